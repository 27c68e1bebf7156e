/*
 * Works out what the console runs for a key. aliasDefinitions reads alias bodies from a script.
 * explainKey finds the key's last bind in a config. Expander unfolds the bound command through the
 * alias table, depth first, into a flat list of steps, and describeExplanation turns those steps
 * into indented lines. Expansion records a step and stops following when it meets a loop, reaches
 * the depth limit or passes MaxExpansionSteps.
 */
#include "core/KeyExplainer.h"

#include "core/ConsoleScript.h"

namespace trellick {

// Names are case-folded by nameKey, and QHash::insert makes a later definition replace an earlier
// one. Definitions with an empty name are skipped.
AliasTable aliasDefinitions(QStringView script)
{
    AliasTable aliases;
    console::forEachLine(script, [&](const console::Line &line) {
        for (QStringView command : console::splitCommands(line.text)) {
            const console::Definition def = console::readDefinition(command);
            if (def.kind == console::Definition::Alias && !def.name.isEmpty())
                aliases.insert(console::nameKey(def.name), def.command);
        }
    });
    return aliases;
}

namespace {

// m_stack holds the folded names being expanded, used for loop checks. m_shownStack holds the same
// names as written, used for messages. The two are pushed and popped together, so an index into
// one matches the other.
class Expander
{
public:
    Expander(const AliasTable &aliases, int maxDepth) : m_aliases(aliases), m_maxDepth(maxDepth) {}

    void run(QStringView commands, int depth)
    {
        for (QStringView command : console::splitCommands(commands)) {
            // Once the list is truncated, this check ends the remaining commands at every outer
            // level as well.
            if (m_truncated)
                return;
            // The Truncated step is appended when the list reaches MaxExpansionSteps, so it holds
            // at most MaxExpansionSteps + 1 entries.
            if (m_steps.size() >= MaxExpansionSteps) {
                m_steps.append({ExpansionStep::Truncated, depth, {}, {}});
                m_truncated = true;
                return;
            }
            const QList<console::Token> tokens = console::tokenize(command);
            // An empty command has no tokens, gets an empty name and is recorded as a plain
            // command.
            const QString name = tokens.isEmpty() ? QString() : console::nameKey(tokens.first().text);
            const auto alias = m_aliases.constFind(name);
            if (name.isEmpty() || alias == m_aliases.cend()) {
                m_steps.append({ExpansionStep::Command, depth, command.toString(), {}});
                continue;
            }
            const QString shown = tokens.first().text.toString();
            // Example: with alias a "b" and alias b "a", expanding a pushes a and then b. The next
            // a is found at index 0, so loop = [a, b] + a, shown as "a > b > a".
            const qsizetype onStack = m_stack.indexOf(name);
            if (onStack >= 0) {
                QStringList loop = m_shownStack.mid(onStack);
                loop << shown;
                m_steps.append({ExpansionStep::Cycle, depth, shown, loop});
            } else if (depth >= m_maxDepth) {
                m_steps.append({ExpansionStep::TooDeep, depth, shown, {}});
            } else {
                m_steps.append({ExpansionStep::Alias, depth, shown, {}});
                m_stack.append(name);
                m_shownStack.append(shown);
                run(*alias, depth + 1);
                // Popping after the body returns means a repeat outside the chain is not a loop:
                // "a; a" expands a twice.
                m_stack.removeLast();
                m_shownStack.removeLast();
            }
        }
    }

    QList<ExpansionStep> steps() const { return m_steps; }

private:
    const AliasTable &m_aliases;
    const int m_maxDepth;
    QStringList m_stack; // case-folded names being expanded
    QStringList m_shownStack;
    QList<ExpansionStep> m_steps;
    bool m_truncated = false;
};

} // namespace

QList<ExpansionStep> expandCommands(QStringView commands, const AliasTable &aliases, int maxDepth)
{
    Expander expander(aliases, maxDepth);
    expander.run(commands, 0);
    return expander.steps();
}

// The whole text is kept, only its first character is swapped. Example: "+attack" gives "-attack",
// and "+jump; say hi" gives "-jump; say hi".
QString releaseCommand(QStringView boundCommand)
{
    if (!boundCommand.startsWith(u'+'))
        return {};
    return QLatin1Char('-') + boundCommand.mid(1).toString();
}

KeyExplanation explainKey(QStringView key, QStringView config, QStringView autoexec)
{
    return explainKey(key, config, aliasDefinitions(autoexec));
}

// Every matching bind overwrites command and bindLine, so the last one counts. A line that binds
// the key twice adds its number to bindLines only once.
KeyExplanation explainKey(QStringView key, QStringView config, const AliasTable &aliases)
{
    KeyExplanation out;
    const QString wanted = console::nameKey(key);
    console::forEachLine(config, [&](const console::Line &line) {
        for (QStringView command : console::splitCommands(line.text)) {
            const console::Definition def = console::readDefinition(command);
            if (def.kind != console::Definition::Bind || console::nameKey(def.name) != wanted)
                continue;
            out.bound = true;
            out.command = def.command;
            out.bindLine = line.text.toString();
            if (out.bindLines.isEmpty() || out.bindLines.last() != line.number)
                out.bindLines.append(line.number);
        }
    });
    if (!out.bound)
        return out;
    // Expansion runs after the whole config is scanned, so only the last bound command is
    // expanded.
    out.press = expandCommands(out.command, aliases);
    out.releaseCommand = releaseCommand(out.command);
    if (!out.releaseCommand.isEmpty())
        out.release = expandCommands(out.releaseCommand, aliases);
    return out;
}

namespace {
void describeSteps(QStringList &out, const QList<ExpansionStep> &steps)
{
    for (const ExpansionStep &step : steps) {
        // Two spaces per level plus two, so depth 0 is indented by 2 spaces and depth 1 by 4.
        const QString indent(2 * (step.depth + 1), QLatin1Char(' '));
        switch (step.kind) {
        case ExpansionStep::Command:
            out << indent + step.text;
            break;
        case ExpansionStep::Alias:
            out << indent + step.text + QStringLiteral("  (alias)");
            break;
        case ExpansionStep::Cycle:
            out << indent + step.text
                       + QStringLiteral("  (loop: %1; not followed)").arg(step.cycle.join(QStringLiteral(" > ")));
            break;
        case ExpansionStep::TooDeep:
            out << indent + step.text
                       + QStringLiteral("  (more than %1 aliases deep; not followed)").arg(MaxAliasDepth);
            break;
        case ExpansionStep::Truncated:
            out << indent + QStringLiteral("... (too long; the rest is left out)");
            break;
        }
    }
}
} // namespace

QStringList describeExplanation(QStringView key, const KeyExplanation &explanation)
{
    QStringList out;
    if (!explanation.bound) {
        out << QStringLiteral("\"%1\" is not bound in the config file.").arg(key);
        return out;
    }
    // The repeat note appears only when more than one line binds the key, and it names the last
    // line.
    if (explanation.bindLines.size() > 1)
        out << QStringLiteral("Bound %1 times; the last bind, on line %2, counts.")
                   .arg(explanation.bindLines.size())
                   .arg(explanation.bindLines.last());
    out << QStringLiteral("Press runs: %1").arg(explanation.command);
    describeSteps(out, explanation.press);
    if (explanation.releaseCommand.isEmpty()) {
        out << QStringLiteral("Release runs nothing.");
    } else {
        out << QStringLiteral("Release runs: %1").arg(explanation.releaseCommand);
        describeSteps(out, explanation.release);
    }
    return out;
}

} // namespace trellick
