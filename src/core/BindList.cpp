/*
 * Lists the bind commands of a config text and explains what each bound key runs. The one-argument
 * listBinds walks the text line by line with the console helpers and keeps each command whose
 * first token is an unquoted "bind" and whose second token is quoted. For each one it records
 * offsets into the document, then groups the entries by their folded key so that repeated binds
 * share a count and a winning line. resolveBind then expands the press and release commands
 * through an alias table, and sentCommands flattens the steps into one string. The two-argument
 * listBinds runs both stages, with the aliases read from autoexec.
 */
#include "core/BindList.h"

#include "core/ConsoleScript.h"

#include <QHash>

namespace trellick {

QString sentCommands(const QList<ExpansionStep> &steps)
{
    // Alias steps add nothing of their own; only the commands they lead to appear. For example,
    // steps Command "+jump", Alias "a", Cycle "a" give "+jump; a (loop)".
    QStringList sent;
    for (const ExpansionStep &step : steps) {
        switch (step.kind) {
        case ExpansionStep::Command:
            sent << step.text;
            break;
        case ExpansionStep::Alias:
            break;
        case ExpansionStep::Cycle:
            sent << step.text + QStringLiteral(" (loop)");
            break;
        case ExpansionStep::TooDeep:
            sent << step.text + QStringLiteral(" (too deep)");
            break;
        case ExpansionStep::Truncated:
            sent << QStringLiteral("...");
            break;
        }
    }
    return sent.join(QStringLiteral("; "));
}

QList<BindEntry> listBinds(QStringView config)
{
    QList<BindEntry> entries;
    QHash<QString, QList<qsizetype>> byKey; // case-folded key -> entries
    const QChar *base = config.data();
    console::forEachLine(config, [&](const console::Line &line) {
        // Most lines of a big config are settings and comments.
        if (!line.text.contains(u"bind", Qt::CaseInsensitive))
            return;
        const QList<QStringView> commands = console::splitCommands(line.text);
        for (QStringView command : commands) {
            const QList<console::Token> tokens = console::tokenize(command);
            // Only the quoted-key form counts. `bind "w" "+forward"` is kept, while `bind w
            // "+forward"` is skipped because its key token is unquoted. A lone `bind` is skipped
            // because it has fewer than two tokens.
            if (tokens.size() < 2 || tokens[0].quoted || !tokens[1].quoted
                || tokens[0].text.compare(u"bind", Qt::CaseInsensitive) != 0)
                continue;
            const console::Definition def = console::readDefinition(command);
            BindEntry entry;
            entry.key = def.name;
            entry.command = def.command;
            entry.lineText = line.text.toString();
            entry.line = line.number;
            // These offsets are pointer differences. They are measured from the start of config
            // and from the start of the line, so they place the line, the command and the key for
            // highlighting.
            entry.lineStart = line.text.data() - base;
            entry.commandStart = command.data() - line.text.data();
            entry.commandLength = command.size();
            entry.keyStart = tokens[1].text.data() - line.text.data();
            entry.commandsOnLine = int(commands.size());
            // The index is recorded before the append, so entries.size() is exactly the position
            // this entry is about to take.
            byKey[console::nameKey(entry.key)].append(entries.size());
            entries.append(std::move(entry));
        }
    });
    for (const QList<qsizetype> &same : std::as_const(byKey)) {
        const int winner = entries[same.last()].line;
        for (qsizetype i : same) {
            entries[i].timesBound = int(same.size());
            entries[i].winningLine = winner;
        }
    }
    return entries;
}

void resolveBind(BindEntry &entry, const AliasTable &aliases)
{
    entry.press = sentCommands(expandCommands(entry.command, aliases));
    const QString release = releaseCommand(entry.command);
    // A command with no release part gets an empty release, and it is not run through the
    // expansion.
    entry.release = release.isEmpty() ? QString() : sentCommands(expandCommands(release, aliases));
}

QList<BindEntry> listBinds(QStringView config, QStringView autoexec)
{
    QList<BindEntry> entries = listBinds(config);
    const AliasTable aliases = aliasDefinitions(autoexec);
    for (BindEntry &entry : entries)
        resolveBind(entry, aliases);
    return entries;
}

} // namespace trellick
