#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace trellick {

// Alias bodies by case-folded name; a later definition replaces an earlier
// one, as when the console runs the script from the top.
using AliasTable = QHash<QString, QString>;
AliasTable aliasDefinitions(QStringView script);

// One line of an expansion: a command sent to the console, or an alias
// looked up, with how deep in aliases it stands.
struct ExpansionStep {
    enum Kind {
        Command,  // sent as it is
        Alias,    // its body follows, one level deeper
        Cycle,    // an alias already being expanded: not followed
        TooDeep,  // an alias below the depth limit: not followed
        Truncated // the expansion grew too long; the rest is left out
    };
    Kind kind = Command;
    int depth = 0;
    QString text;
    QStringList cycle; // Cycle: the aliases round the loop, back to this one

    bool operator==(const ExpansionStep &other) const = default;
};

constexpr int MaxAliasDepth = 8;
constexpr int MaxExpansionSteps = 200;

// What running `commands` does, aliases expanded depth first.
QList<ExpansionStep> expandCommands(QStringView commands, const AliasTable &aliases,
                                    int maxDepth = MaxAliasDepth);

// What the console runs when a key goes down and when it comes up. The
// release of a binding that starts with '+' sends the whole bound text with
// that '+' turned into '-'; any other binding sends nothing on release.
struct KeyExplanation {
    bool bound = false;
    QList<int> bindLines; // every line binding the key; the last one counts
    QString bindLine;     // the last bind line, without its line end
    QString command;      // of the last bind line
    QString releaseCommand;
    QList<ExpansionStep> press;
    QList<ExpansionStep> release;
};
// The command a key's release sends for a bound command: the whole text
// with its leading '+' turned into '-'; empty when the release sends nothing.
QString releaseCommand(QStringView boundCommand);

KeyExplanation explainKey(QStringView key, QStringView config, QStringView autoexec);
// The same with the autoexec document's aliases already read.
KeyExplanation explainKey(QStringView key, QStringView config, const AliasTable &aliases);

// The explanation as lines of text for a tool tip or a window.
QStringList describeExplanation(QStringView key, const KeyExplanation &explanation);

} // namespace trellick
