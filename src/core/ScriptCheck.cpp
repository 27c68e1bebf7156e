/*
 * Finds problems in an autoexec text and a config text, and returns each as an explanation tied to
 * a document and a line. checkScripts scans the autoexec, then the config, with one lambda.
 * Per-line faults are appended as each line comes; repeated definitions are gathered into Uses
 * records and reported once the document ends. First alias definitions are shared across both
 * scans, so the closing check for "+" aliases without a "-" pair sees both documents. A stable
 * sort then orders everything by document and line.
 */
#include "core/ScriptCheck.h"

#include "core/ConsoleScript.h"

#include <QHash>

#include <algorithm>

namespace trellick {

namespace {

using Document = ScriptProblem::Document;

// Where one name (an alias or a key) is defined, in order, and how it was
// first spelt.
struct Uses {
    QString spelling;
    // Distinct line numbers in ascending order: lines arrive in order, and a second definition on
    // the same line is not added again.
    QList<int> lines;
};

QString lineList(const QList<int> &lines)
{
    QStringList parts;
    for (int line : lines)
        parts << QString::number(line);
    return (lines.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) + parts.join(QStringLiteral(", "));
}

// Every line of a name that is defined more than once: the earlier ones are
// overridden, the last one counts.
void reportRepeats(QList<ScriptProblem> &out, Document document, const QList<QString> &order,
                   const QHash<QString, Uses> &uses, const QString &what, const QString &verb)
{
    for (const QString &key : order) {
        const Uses &u = uses[key];
        if (u.lines.size() < 2)
            continue;
        const int last = u.lines.last();
        for (int line : u.lines) {
            if (line == last) {
                QList<int> others = u.lines;
                others.removeAll(last);
                out.append({document, line,
                            QStringLiteral("%1 \"%2\" is also %3 on %4; this line wins.")
                                .arg(what, u.spelling, verb, lineList(others))});
            } else {
                out.append({document, line,
                            QStringLiteral("%1 \"%2\" is %3 again on line %4, which wins over this one.")
                                .arg(what, u.spelling, verb, QString::number(last))});
            }
        }
    }
}

bool isChatCommand(QStringView word)
{
    return word.compare(u"say", Qt::CaseInsensitive) == 0 || word.compare(u"say_team", Qt::CaseInsensitive) == 0;
}

// The tool's own chat-and-radio binds follow the chat text with a radio menu.
bool isRadioMenu(QStringView word)
{
    // Passes "radio3" in any case; "radio" fails for having no digit, and "radiox" fails for the
    // letter after it.
    if (word.size() < 6 || !word.startsWith(u"radio", Qt::CaseInsensitive))
        return false;
    for (QChar c : word.mid(5)) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// A bound chat text that a ';' ends early: the key says less and runs the
// rest as commands. Empty when the bind runs what it appears to.
QString splitChat(const console::Definition &bind)
{
    const QList<QStringView> commands = console::splitCommands(bind.command);
    // Each command but the last is tried, since a split needs something after the chat text. For
    // `say hi; kill` the message names "kill" as what also runs. Only the first split found is
    // reported.
    for (qsizetype i = 0; i + 1 < commands.size(); ++i) {
        const QList<console::Token> words = console::tokenize(commands[i]);
        if (words.isEmpty() || words.first().quoted || !isChatCommand(words.first().text))
            continue;
        const QList<console::Token> next = console::tokenize(commands[i + 1]);
        // Skipping here lets such a bind's chat text end at its ';' without a report, while a
        // later chat command in the same bind is still tried.
        if (!next.isEmpty() && isRadioMenu(next.first().text))
            continue;
        QStringList rest;
        for (qsizetype j = i + 1; j < commands.size(); ++j)
            rest << commands[j].toString();
        return QStringLiteral("Key \"%1\": the \";\" ends the chat text \"%2\", so pressing the key also runs "
                              "\"%3\".")
            .arg(bind.name, commands[i].toString(), rest.join(QStringLiteral("; ")));
    }
    return {};
}

struct AliasSeen {
    QString spelling;
    Document document;
    int line;
};

} // namespace

QList<ScriptProblem> checkScripts(QStringView autoexec, QStringView config)
{
    QList<ScriptProblem> out;
    // Aliases of both documents, first definition of each: a "+" alias may
    // find its "-" pair in either, as the console runs both.
    QHash<QString, AliasSeen> aliases;
    QList<QString> aliasOrder;

    // `repeats` is fresh for each document, so repeated names are counted within one document
    // only, while `aliases` and `out` gather across both.
    const auto scan = [&](QStringView text, Document document) {
        QHash<QString, Uses> repeats;
        QList<QString> repeatOrder;
        int lastLine = 0;
        // When no line is visited, lastEnded stays true and nothing is reported about the end.
        bool lastEnded = true;
        console::forEachLine(text, [&](const console::Line &line) {
            lastLine = line.number;
            lastEnded = line.ended;
            if (console::hasUnbalancedQuotes(line.text))
                out.append({document, line.number,
                            QStringLiteral("Unbalanced double quotes: the quoted text runs on to the end of the "
                                           "line.")});
            for (QStringView command : console::splitCommands(line.text)) {
                const console::Definition def = console::readDefinition(command);
                if (def.kind == console::Definition::None || def.name.isEmpty())
                    continue;
                const QString key = console::nameKey(def.name);
                // Repeats are counted only for aliases in the autoexec and for binds in the
                // config. An alias in the config or a bind in the autoexec still goes through the
                // other checks below.
                const bool counted = (def.kind == console::Definition::Alias && document == Document::Autoexec)
                                     || (def.kind == console::Definition::Bind && document == Document::Config);
                if (counted) {
                    auto it = repeats.find(key);
                    if (it == repeats.end()) {
                        it = repeats.insert(key, Uses{def.name, {}});
                        repeatOrder.append(key);
                    }
                    // Two definitions on one line still count twice, but the
                    // line is listed once.
                    if (it->lines.isEmpty() || it->lines.last() != line.number)
                        it->lines.append(line.number);
                }
                if (def.kind == console::Definition::Bind) {
                    const QString split = splitChat(def);
                    if (!split.isEmpty())
                        out.append({document, line.number, split});
                }
                if (def.kind != console::Definition::Alias)
                    continue;
                if (def.name.size() >= AliasNameLimit)
                    out.append({document, line.number,
                                QStringLiteral("Alias name \"%1\" has %2 characters; the console refuses names of "
                                               "%3 or more.")
                                    .arg(def.name)
                                    .arg(def.name.size())
                                    .arg(AliasNameLimit)});
                // Only the first definition across both documents is kept, so a config alias that
                // repeats an autoexec one keeps the autoexec place.
                if (!aliases.contains(key)) {
                    aliases.insert(key, {def.name, document, line.number});
                    aliasOrder.append(key);
                }
            }
        });
        // Repeats are reported after the whole document is read, because only then is it known
        // which line wins.
        reportRepeats(out, document, repeatOrder, repeats,
                      document == Document::Config ? QStringLiteral("Key") : QStringLiteral("Alias"),
                      document == Document::Config ? QStringLiteral("bound") : QStringLiteral("defined"));
        if (!lastEnded)
            out.append({document, lastLine,
                        QStringLiteral("The document does not end with a line end, so a line added after it "
                                       "joins this one.")});
    };
    scan(autoexec, Document::Autoexec);
    scan(config, Document::Config);

    for (const QString &key : aliasOrder) {
        // A lone "+" has nothing to pair with. The pair is built from the key, so a key "+attack2"
        // needs "-attack2" defined in either document.
        if (key.size() < 2 || !key.startsWith(u'+'))
            continue;
        const QString pair = QLatin1Char('-') + key.mid(1);
        if (aliases.contains(pair))
            continue;
        const AliasSeen &seen = aliases[key];
        out.append({seen.document, seen.line,
                    QStringLiteral("Alias \"%1\" has no \"-%2\" pair: releasing its key runs an unknown command.")
                        .arg(seen.spelling, seen.spelling.mid(1))});
    }

    // Problems are appended per line during a scan, then come the repeats, the missing line end
    // and the missing pairs. The stable sort puts Autoexec before Config and orders by line, while
    // keeping that appended order among problems on one line.
    std::stable_sort(out.begin(), out.end(), [](const ScriptProblem &a, const ScriptProblem &b) {
        return a.document != b.document ? a.document < b.document : a.line < b.line;
    });
    return out;
}

} // namespace trellick
