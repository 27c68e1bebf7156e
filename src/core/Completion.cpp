/*
 * Works out, from the text before the cursor on one line, whether a key name is being typed inside
 * `bind "` or a command word inside a bind's command or an alias body, and lists the words that
 * could complete it. spotAt finds that Spot and candidates filters the key vocabulary, or the
 * given alias and command lists, by its prefix. The alias list comes from aliasNames, which reads
 * a script's alias definitions; the command list from commandWords, which takes the first word of
 * every command in console texts such as composerTexts gives and follows alias and bind bodies
 * inward. Both match names case-folded and sort ignoring case.
 */
#include "core/Completion.h"

#include "core/ConsoleScript.h"
#include "core/InsertComposer.h"
#include "core/KeyVocabulary.h"
#include "core/LineFormats.h"
#include "core/ScriptCatalogue.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace trellick::completion {

namespace {

using console::isBlank;
using console::isQuote;
using console::isSeparator;

// A quoted token that runs to the end of its command: its quote was opened
// and the cursor stands inside it.
bool isOpenQuoted(const console::Token &token, QStringView command)
{
    // tokenize runs an unclosed quote to the end of the command, so only then does the token's
    // view end where the command ends; a closed quote's token stops one character short, before
    // its closing quote.
    return token.quoted && token.text.data() + token.text.size() == command.data() + command.size();
}

// Where a command starts inside an open quoted body (a bind's command, an
// alias body): after the body's last ';', past blanks. A blank after the
// word means its arguments are being typed, with nothing to offer.
Spot commandSpot(QStringView body, qsizetype bodyColumn)
{
    // The last ';' in the body ends the commands before the one being typed. For the body
    // `+attack; wa`, the ';' is at 7, blanks are skipped from 8, and the spot starts at 9 with
    // prefix "wa".
    qsizetype from = 0;
    for (qsizetype i = body.size() - 1; i >= 0; --i) {
        if (isSeparator(body[i])) {
            from = i + 1;
            break;
        }
    }
    while (from < body.size() && isBlank(body[from]))
        ++from;
    const QStringView word = body.mid(from);
    // A blank inside the word means the cursor is past the command word, among its arguments.
    if (std::any_of(word.begin(), word.end(), [](QChar c) { return isBlank(c); }))
        return {};
    return {Spot::Command, bodyColumn + from, word.toString()};
}

// Words equal ignoring case are ordered case-sensitively, so "Bob" comes before "bob" and the
// order does not depend on the input order.
void sortIgnoringCase(QStringList &words)
{
    std::sort(words.begin(), words.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

// Records the first word of a command under its case-folded name, the last spelling seen winning,
// then for an alias or a bind goes through each command of its body in turn, so `bind "k" "+jump;
// wait"` adds bind, +jump and wait.
void collectWords(QStringView command, QHash<QString, QString> &words, QSet<QString> &defined)
{
    const QList<console::Token> tokens = console::tokenize(command);
    // A command such as `""` has an empty first word and contributes nothing.
    if (tokens.isEmpty() || tokens.first().text.isEmpty())
        return;
    const QString first = tokens.first().text.toString();
    words.insert(console::nameKey(first), first);
    const console::Definition def = console::readDefinition(command);
    if (def.kind == console::Definition::None)
        return;
    // Alias names are collected separately so that commandWords can drop them once every text has
    // been read.
    if (def.kind == console::Definition::Alias)
        defined.insert(console::nameKey(def.name));
    for (QStringView inner : console::splitCommands(def.command))
        collectWords(inner, words, defined);
}

} // namespace

Spot spotAt(QStringView line, qsizetype column)
{
    // The column is clamped first, so the limit below is tested against text that really lies
    // before the cursor.
    column = qBound(qsizetype(0), column, line.size());
    if (column > LineLimit)
        return {};
    // The command the cursor is in starts after the last ';' outside quotes;
    // a "//" outside quotes makes the rest a comment.
    qsizetype commandStart = 0;
    bool inQuote = false;
    // Quotes toggle on and off, and a ';' or "//" inside quotes is part of the quoted text, not
    // the end of a command.
    for (qsizetype i = 0; i < column; ++i) {
        const QChar c = line[i];
        if (isQuote(c))
            inQuote = !inQuote;
        else if (!inQuote && isSeparator(c))
            commandStart = i + 1;
        else if (!inQuote && console::startsComment(line.left(column), i))
            return {};
    }
    // Both kinds of spot lie inside an open quote, so with every quote closed there is nothing to
    // offer.
    if (!inQuote)
        return {};
    const QStringView command = line.mid(commandStart, column - commandStart);
    const QList<console::Token> tokens = console::tokenize(command);
    // A verb and an open quoted last word are needed; a quoted verb such as `"bind"` is not the
    // bind command.
    if (tokens.size() < 2 || tokens.first().quoted || !isOpenQuoted(tokens.last(), command))
        return {};
    // Tokens are views into `command`, which is a view into `line`, so a pointer difference turns
    // a token back into a column of the line.
    const auto columnOf = [&](QStringView part) { return commandStart + (part.data() - command.data()); };
    const QStringView verb = tokens.first().text;
    const QStringView open = tokens.last().text;
    if (verb.compare(u"bind", Qt::CaseInsensitive) == 0) {
        // `bind "ke` gives two tokens, the second open, so a key name with prefix "ke" is being
        // typed.
        if (tokens.size() == 2) {
            // No key has a blank in its name.
            if (std::any_of(open.begin(), open.end(), [](QChar c) { return isBlank(c); }))
                return {};
            return {Spot::KeyName, columnOf(open), open.toString()};
        }
        // `bind "k" "+at`: the key is closed and quoted and the command is open, so a command can
        // be offered from its last ';'.
        if (tokens.size() == 3 && tokens[1].quoted)
            return commandSpot(open, columnOf(open));
        return {};
    }
    // `alias name "body`: the name may be quoted or bare, but the body must be the third token and
    // still open.
    if (verb.compare(u"alias", Qt::CaseInsensitive) == 0 && tokens.size() == 3)
        return commandSpot(open, columnOf(open));
    return {};
}

QList<Candidate> candidates(const Spot &spot, const QStringList &aliases, const QStringList &commands)
{
    QList<Candidate> found;
    // The prefix is matched ignoring case; an empty prefix fits every word.
    const auto fits = [&spot](const QString &word) {
        return word.startsWith(spot.prefix, Qt::CaseInsensitive);
    };
    if (spot.kind == Spot::KeyName) {
        for (const KeyInfo &key : keyVocabulary()) {
            if (fits(key.name))
                found.append({key.name, Candidate::Key});
        }
    } else if (spot.kind == Spot::Command) {
        // Names are compared case-folded, so a command "Wait" is left out once an alias "wait" has
        // been offered.
        QSet<QString> offered;
        for (const QString &alias : aliases) {
            if (fits(alias)) {
                found.append({alias, Candidate::Alias});
                offered.insert(console::nameKey(alias));
            }
        }
        for (const QString &command : commands) {
            if (fits(command) && !offered.contains(console::nameKey(command)))
                found.append({command, Candidate::Command});
        }
    }
    return found;
}

QStringList aliasNames(QStringView script)
{
    QHash<QString, QString> names;
    console::forEachLine(script, [&](const console::Line &line) {
        for (QStringView command : console::splitCommands(line.text)) {
            const console::Definition def = console::readDefinition(command);
            // An empty alias name is skipped; for repeated names the later definition's spelling
            // replaces the earlier one.
            if (def.kind == console::Definition::Alias && !def.name.isEmpty())
                names.insert(console::nameKey(def.name), def.name);
        }
    });
    QStringList sorted = names.values();
    sortIgnoringCase(sorted);
    return sorted;
}

QStringList commandWords(const QStringList &consoleTexts)
{
    QHash<QString, QString> words;
    QSet<QString> defined;
    for (const QString &text : consoleTexts) {
        console::forEachLine(text, [&](const console::Line &line) {
            for (QStringView command : console::splitCommands(line.text))
                collectWords(command, words, defined);
        });
    }
    // Removed only after all texts are read, so an alias defined in one text hides its name even
    // where another text uses it as a command.
    for (const QString &name : defined)
        words.remove(name);
    QStringList sorted = words.values();
    sortIgnoringCase(sorted);
    return sorted;
}

QStringList composerTexts()
{
    QStringList texts;
    for (const CustomScript &script : customScripts())
        texts << script.block;
    // Both frame-rate settings: one is written for a fast connection, the
    // other for a slow one.
    for (const QString &frames : {QStringLiteral("45"), QStringLiteral("33")}) {
        InsertInput in;
        in.pingOptimizer = true;
        in.ping.rate = QStringLiteral("10000");
        in.ping.pushlatency = QStringLiteral("-50");
        in.ping.decals = QStringLiteral("0");
        in.ping.frames = frames;
        const InsertPlan plan = composeInsert(in);
        texts << plan.autoexecBack() << plan.configBack();
    }
    const QString name = QStringLiteral("name");
    texts << lines::aliasChatLine(name, QString(), QString())
          << lines::aliasBindLine(QStringLiteral("k"), name);
    return texts;
}

} // namespace trellick::completion
