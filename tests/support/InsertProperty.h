#pragma once

// The promise every insert makes, checked against the console's own reading
// of the lines: either nothing is written, or the lines define exactly the
// alias the player named and bind exactly the key the player chose to
// exactly the commands the tool meant. Shared by the seeded test and the
// fuzz target; `draw(n)` supplies the choices, each below n.

#include "core/ConsoleScript.h"
#include "core/InsertComposer.h"
#include "core/KeyExplainer.h"
#include "core/KeyVocabulary.h"

#include <QHash>
#include <QStringList>

#include <iterator>

namespace trellick::property {

struct InsertCase {
    bool weapons = false, chat = false, radio = false, script = false, ping = false;
    bool team = false;
    QString alias, key, message;
    QString rate, decals;
    bool safeText = false; // every typed text drawn from plain letters only
};

inline const QString WeaponCode = QStringLiteral("buy; menuselect 3; menuselect 1; buyammo1; ");
inline const QString RadioCode = QStringLiteral("radio3; menuselect 3 ");
inline const QString SlotPairs = QStringLiteral("wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; "
                                                "slot10; wait; slot10; wait; slot10; wait; slot10");

template<typename Draw>
QString drawText(Draw &&draw, int maxLength, bool safe)
{
    // Plain letters most of the time, so that whole words and names of every
    // length come up, and now and then each character the console reads
    // specially or that looks as if it might be.
    static const char16_t plain[] = {u'a', u'b', u'Z', u'0', u'7', u'_', u'-', u'+', u'.', u'!', u'\'', 0xE9};
    static const char16_t special[] = {u' ', u';', u'"', u'/', u'/', u'\t', u'\r', u'\n', 0x00A0, u'\\', u'{', u':'};
    const int length = draw(maxLength + 1);
    QString out;
    for (int i = 0; i < length; ++i) {
        if (!safe && draw(6) == 0)
            out += QChar(special[draw(int(std::size(special)))]);
        else
            out += QChar(plain[draw(int(std::size(plain)))]);
    }
    return out;
}

template<typename Draw>
InsertCase drawCase(Draw &&draw)
{
    InsertCase c;
    switch (draw(9)) {
    case 0: c.script = true; break;
    case 1: c.ping = true; break;
    case 2: break; // nothing ticked: the Weapons insert
    default: {
        const int mask = 1 + draw(7);
        c.weapons = mask & 1;
        c.chat = mask & 2;
        c.radio = mask & 4;
    }
    }
    c.team = draw(2);
    c.safeText = draw(4) == 0;
    // Around the console's alias name limit as often as well below it.
    c.alias = drawText(draw, draw(2) ? 12 : 36, c.safeText);
    if (draw(2)) {
        const QList<KeyInfo> &keys = keyVocabulary();
        c.key = keys[draw(int(keys.size()))].name;
    } else {
        c.key = drawText(draw, 6, c.safeText);
    }
    c.message = drawText(draw, 24, c.safeText);
    c.rate = drawText(draw, 6, c.safeText);
    c.decals = drawText(draw, 4, c.safeText);
    return c;
}

inline InsertInput inputOf(const InsertCase &c)
{
    InsertInput in;
    in.weapons = c.weapons;
    in.chat = c.chat;
    in.radio = c.radio;
    in.customScript = c.script;
    in.pingOptimizer = c.ping;
    in.alias = c.alias;
    in.key = in.bind2Code = in.bind3Code = c.key;
    in.customOption = true;
    in.directedChat = c.team ? QStringLiteral("Team Only") : QStringLiteral("Everyone");
    in.code.directed_code = c.team ? QStringLiteral("say_team ") : QStringLiteral("say ");
    in.code.message2 = c.message;
    in.radioText = QStringLiteral("Need Backup");
    in.code.radiocode = RadioCode;
    in.scriptOpt = QStringLiteral("Quick Knife Slash");
    in.code.scriptfind = QStringLiteral("+slash");
    in.code.weapon_code = WeaponCode;
    in.ping.rate = c.rate;
    in.ping.decals = c.decals;
    return in;
}

inline QStringList commandsOf(QStringView text)
{
    QStringList out;
    for (QStringView command : console::splitCommands(text))
        out << command.toString();
    return out;
}

// Every command of a document piece, line by line, as the console runs them.
inline QStringList documentCommands(QStringView text)
{
    QStringList out;
    console::forEachLine(text, [&](const console::Line &line) { out << commandsOf(line.text); });
    return out;
}

// What the insert is meant to make the key (or the alias, where there is
// one) run, built from the pieces as the player and the tabs meant them: the
// tool's own fragments split as written, the chat text whole.
inline QStringList intendedCommands(const InsertCase &c, bool *throughAlias)
{
    const QString chat = ((c.team ? QStringLiteral("say_team ") : QStringLiteral("say ")) + c.message).trimmed();
    const QStringList weapons = commandsOf(WeaponCode), radio = commandsOf(RadioCode), tail = commandsOf(SlotPairs);
    *throughAlias = c.weapons || (!c.chat && !c.radio && !c.script && !c.ping);
    if (c.script)
        return {QStringLiteral("+slash")};
    if (*throughAlias) {
        if (c.chat && c.radio)
            return weapons + QStringList{chat} + radio + tail;
        if (c.chat)
            return weapons + QStringList{QStringLiteral("menuselect 0"), chat} + tail;
        if (c.radio)
            return weapons + radio + tail;
        return weapons + tail;
    }
    if (c.chat && c.radio)
        return QStringList{chat} + radio + tail;
    if (c.chat)
        return {chat};
    return radio;
}

// Empty when the plan keeps the promise; otherwise what went wrong.
inline QString propertyFault(const InsertCase &c, const InsertPlan &plan)
{
    const QString autoexec = plan.autoexecFront() + plan.autoexecBack();
    const QString config = plan.configBack();
    if (autoexec.isEmpty() && config.isEmpty()) {
        if (plan.actions.size() != 1
            || (plan.actions[0].type != InsertAction::Warning && plan.actions[0].type != InsertAction::Beep))
            return QStringLiteral("wrote nothing but did not say why");
        // Plain text is never refused once the inputs are complete.
        const bool needsAlias = c.weapons || (!c.chat && !c.radio && !c.script && !c.ping);
        const bool complete = c.ping
                              || (!c.key.isEmpty() && (!needsAlias || !c.alias.isEmpty())
                                  && (!c.chat || !c.message.isEmpty()));
        if (c.safeText && complete && c.alias.size() < console::AliasNameLimit)
            return QStringLiteral("refused plain text: ") + plan.actions[0].text;
        return {};
    }

    if (c.ping) {
        // Each setting line sets its variable to exactly the typed value.
        QHash<QString, QString> set;
        for (const QString &command : documentCommands(config) + documentCommands(autoexec)) {
            const QList<console::Token> words = console::tokenize(command);
            if (words.size() != 2 || words[0].quoted || !words[1].quoted)
                return QStringLiteral("setting line read as ") + command;
            set.insert(words[0].text.toString(), words[1].text.toString());
        }
        if ((!c.rate.isEmpty() && set.value(QStringLiteral("rate")) != c.rate)
            || (!c.decals.isEmpty() && set.value(QStringLiteral("r_decals")) != c.decals))
            return QStringLiteral("a setting is not the typed value");
        return {};
    }

    bool throughAlias = false;
    const QStringList intended = intendedCommands(c, &throughAlias);

    const QStringList binds = documentCommands(config);
    if (binds.size() != 1)
        return QStringLiteral("the config gets %1 commands instead of one bind").arg(binds.size());
    const console::Definition bind = console::readDefinition(binds[0]);
    if (bind.kind != console::Definition::Bind || bind.name != c.key)
        return QStringLiteral("the bind does not bind the key: ") + binds[0];

    QStringList runs = commandsOf(bind.command);
    if (throughAlias) {
        const QStringList defined = documentCommands(autoexec);
        if (defined.size() != 1)
            return QStringLiteral("the autoexec gets %1 commands instead of one alias").arg(defined.size());
        const console::Definition alias = console::readDefinition(defined[0]);
        if (alias.kind != console::Definition::Alias || alias.name != c.alias)
            return QStringLiteral("the alias line defines something else: ") + defined[0];
        if (alias.name.size() >= console::AliasNameLimit)
            return QStringLiteral("the console refuses this alias name");
        const QList<console::Token> words = runs.size() == 1 ? console::tokenize(runs[0]) : QList<console::Token>{};
        if (words.size() != 1 || words[0].text != c.alias)
            return QStringLiteral("the key runs %1, not the alias").arg(runs.join(QStringLiteral(" | ")));
        runs = commandsOf(alias.command);
    } else if (!autoexec.isEmpty() && !c.script) {
        return QStringLiteral("a bind-only insert wrote into the autoexec document");
    }
    if (runs != intended)
        return QStringLiteral("runs [%1], meant [%2]").arg(runs.join(QStringLiteral(" | ")),
                                                          intended.join(QStringLiteral(" | ")));

    // And the key explainer, which follows the alias as the game does, agrees.
    const KeyExplanation explained = explainKey(c.key, config, autoexec);
    QStringList sent;
    for (const ExpansionStep &step : explained.press) {
        if (step.kind == ExpansionStep::Command)
            sent << step.text;
    }
    if (!c.script && sent != intended)
        return QStringLiteral("the key explainer reads [%1]").arg(sent.join(QStringLiteral(" | ")));
    return {};
}

} // namespace trellick::property
