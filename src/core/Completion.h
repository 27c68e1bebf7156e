#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// What the document editors offer to complete while a bind or alias line is
// typed: the key names inside `bind "`, and aliases and console commands
// inside a bind's command or an alias body. Everything here reads one line.
namespace trellick::completion {

struct Spot {
    enum Kind {
        None,    // nothing to offer here
        KeyName, // between the quotes of a bind's key
        Command, // where a command starts in a bind's command or an alias body
    };
    Kind kind = None;
    qsizetype start = 0; // column where the typed part of the word starts
    QString prefix;      // the typed part, up to the cursor

    bool operator==(const Spot &other) const = default;
};

// Lines longer than this are never looked at: no bind typed by hand is,
// and reading a huge line on every keystroke would make typing in it slow.
constexpr qsizetype LineLimit = 4096;

// What can be completed at `column` of a document line (text without its
// line end). Only the text before the column counts.
Spot spotAt(QStringView line, qsizetype column);

struct Candidate {
    enum Source { Key, Alias, Command };
    QString word;
    Source source = Command;

    bool operator==(const Candidate &other) const = default;
};

// The words a spot's prefix can grow into, ignoring case: key names in the
// key vocabulary's order, or the aliases and then the commands (a command
// also defined as an alias is offered once, as the alias).
QList<Candidate> candidates(const Spot &spot, const QStringList &aliases, const QStringList &commands);

// The aliases a script defines, as last spelled, sorted ignoring case.
QStringList aliasNames(QStringView script);

// The command words console texts use: the first word of every command, the
// commands of alias bodies and bound commands included, names the texts
// define as aliases left out; sorted ignoring case, each once.
QStringList commandWords(const QStringList &consoleTexts);

// The console texts the tool itself writes from core: the ready-made
// scripts, a full Ping Optimizer insert, the alias and bind lines.
QStringList composerTexts();

} // namespace trellick::completion
