/*
 * Turns the form's input into an InsertPlan without touching any document. chooseInsert() picks a
 * kind from the ticked weapons, chat and radio boxes, then from the custom script and ping
 * options, and composeInsert() runs that kind's function. Each function checks its input in a
 * fixed order and ends at the first failure with a Warning or a Beep action. Otherwise it appends
 * the text pieces for the top or end of the autoexec and the end of the config, Information
 * messages, and flags for the form, with the gate refusals always checked last. autoexecFront(),
 * autoexecBack() and configBack() join the texts of one action type for whatever applies the plan.
 */
#include "core/InsertComposer.h"

#include "core/InsertGate.h"
#include "core/LineFormats.h"
#include "core/NumberText.h"
#include "core/ScriptCatalogue.h"
#include "core/TextSearch.h"

namespace trellick {

// Empties the nine fields that weaponFragments() reads.
void CodeFields::clearWeaponCodes()
{
    weapon_code.clear();
    pistol_code.clear();
    clip_code.clear();
    clip2_code.clear();
    kevlar_code.clear();
    conc_code.clear();
    he_code.clear();
    nv_code.clear();
    nightvision_code.clear();
}

namespace {

using A = InsertAction;

// Each prepend goes in front of what came before, so the joined text reads as if each was put at
// the top in turn: prepending "A" then "B" yields "BA". Other types join in order.
QString joinedOf(const QList<InsertAction> &actions, InsertAction::Type type)
{
    QString out;
    for (const InsertAction &a : actions) {
        if (a.type == type)
            out = type == A::PrependAutoexec ? a.text + out : out + a.text;
    }
    return out;
}

// A key counts as missing when nothing is chosen, and also when the box was
// emptied: a bind line for an empty key name would bind nothing.
bool keyMissing(const InsertInput &in)
{
    return in.key == NoneSelected || in.key.isEmpty();
}

bool chatIncomplete(const InsertInput &in)
{
    // Incomplete when neither option is chosen, when the message is empty, or when the chat is
    // directed anywhere but "Everyone" or "Team Only".
    if (!in.customOption && !in.preOption)
        return true;
    if (in.code.message2.isEmpty())
        return true;
    return in.directedChat != QStringLiteral("Everyone") && in.directedChat != QStringLiteral("Team Only");
}

QString weaponFragments(const CodeFields &c)
{
    return lines::WeaponFragments{c.weapon_code, c.pistol_code, c.clip_code, c.clip2_code, c.kevlar_code,
                                  c.conc_code, c.he_code, c.nv_code, c.nightvision_code}
        .joined();
}

QString chatOf(const InsertInput &in)
{
    return lines::chatCommand(in.code.directed_code, in.code.message2);
}

void stop(InsertPlan &plan, const QString &warning)
{
    plan.actions.append({A::Warning, warning});
}

void beep(InsertPlan &plan)
{
    plan.actions.append(InsertAction{A::Beep, QString()});
}

// The last check of every insert, after the ones it always made: whatever
// the player typed that reaches a line must reach the console unchanged.
// Each argument is a refusal (empty when that text is safe); the first one
// stops the insert.
bool refused(InsertPlan &plan, std::initializer_list<QString> refusals)
{
    // All refusals are computed when the initializer list is built at the call; only the first
    // non-empty one is reported.
    for (const QString &reason : refusals) {
        if (!reason.isEmpty()) {
            stop(plan, reason);
            return true;
        }
    }
    return false;
}

void aliasAndBind(InsertPlan &plan, const InsertInput &in, const QString &aliasLine)
{
    // Used by the combined kinds that have an alias: the alias line goes at the top of the
    // autoexec, its bind at the end of the config, and the weapons, chat and radio ticks are
    // cleared.
    plan.actions.append({A::PrependAutoexec, lines::topPiece(aliasLine)});
    plan.actions.append({A::Information, insertmsg::AliasInserted});
    plan.actions.append({A::AppendConfig, lines::afterCrlfPiece(lines::aliasBindLine(in.key, in.alias))});
    plan.actions.append({A::Information, insertmsg::BindInserted});
    plan.untickWeaponsChatRadio = true;
    plan.succeeded = true;
    plan.boundKey = in.key;
}

// Chat, radio and their pair write no alias: one bind line at the end of the
// config, with its own message.
void bindOnly(InsertPlan &plan, const QString &key, const QString &bindLine, const QString &inserted)
{
    plan.actions.append({A::AppendConfig, lines::afterCrlfPiece(bindLine)});
    plan.actions.append({A::Information, inserted});
    plan.untickWeaponsChatRadio = true;
    plan.succeeded = true;
    plan.boundKey = key;
}

void weaponsInsert(InsertPlan &plan, const InsertInput &in)
{
    // Checks run in this order: an alias or key equal to the one last reported in use, then an
    // empty alias, a missing key, and the gate refusals.
    if (in.alias == in.error3)
        return stop(plan, insertmsg::AliasInUse);
    if (in.key == in.error4)
        return stop(plan, insertmsg::KeyInUse);
    // Set before the emptiness checks, so the search keys refresh even when the insert then beeps
    // or warns of a missing key, but not when the alias or key was already in use.
    plan.refreshSearchKeys = true;
    plan.aliasSearchKey = lines::aliasSearchKey(in.alias);
    plan.keySearchKey = lines::keySearchKey(in.key);
    if (in.alias.isEmpty())
        return beep(plan);
    if (keyMissing(in))
        return stop(plan, insertmsg::KeyMissing);
    if (refused(plan, {gate::aliasNameRefusal(in.alias), gate::keyRefusal(in.key)}))
        return;
    plan.actions.append({A::PrependAutoexec, lines::topPiece(lines::aliasLine(in.alias, weaponFragments(in.code)))});
    plan.actions.append({A::Information, insertmsg::AliasInserted});
    // Unlike the combined kinds, the bind goes in through lineEndedPiece, and the weapons tab is
    // cleared as well.
    plan.actions.append({A::AppendConfig, lines::lineEndedPiece(lines::aliasBindLine(in.key, in.alias))});
    plan.actions.append({A::Information, insertmsg::BindInserted});
    plan.clearWeaponsTab = true;
    plan.untickWeaponsChatRadio = true;
    plan.succeeded = true;
    plan.boundKey = in.key;
}

void chatInsert(InsertPlan &plan, const InsertInput &in)
{
    if (keyMissing(in))
        return stop(plan, insertmsg::KeyMissing);
    // A missing key gives a warning, but an incomplete chat only beeps.
    if (chatIncomplete(in))
        return beep(plan);
    if (refused(plan, {gate::keyRefusal(in.bind2Code), gate::chatMessageRefusal(in.code.message2)}))
        return;
    bindOnly(plan, in.bind2Code, lines::chatBindLine(in.bind2Code, chatOf(in)), insertmsg::ChatInserted);
}

void radioInsert(InsertPlan &plan, const InsertInput &in)
{
    if (keyMissing(in))
        return stop(plan, insertmsg::KeyMissing);
    if (in.radioText == NoneSelected)
        return beep(plan);
    if (refused(plan, {gate::keyRefusal(in.bind3Code)}))
        return;
    bindOnly(plan, in.bind3Code, lines::radioBindLine(in.bind3Code, in.code.radiocode), insertmsg::RadioInserted);
}

void weaponsChatInsert(InsertPlan &plan, const InsertInput &in)
{
    // An empty message or alias beeps before the key is checked.
    if (in.code.message2.isEmpty() || in.alias.isEmpty())
        return beep(plan);
    if (keyMissing(in))
        return stop(plan, insertmsg::KeyMissing);
    if (chatIncomplete(in))
        return beep(plan);
    if (refused(plan, {gate::aliasNameRefusal(in.alias), gate::keyRefusal(in.key),
                       gate::chatMessageRefusal(in.code.message2)}))
        return;
    aliasAndBind(plan, in, lines::aliasChatLine(in.alias, weaponFragments(in.code), chatOf(in)));
}

void weaponsRadioInsert(InsertPlan &plan, const InsertInput &in)
{
    if (in.alias.isEmpty())
        return beep(plan);
    if (keyMissing(in))
        return stop(plan, insertmsg::KeyMissing);
    if (in.radioText == NoneSelected)
        return beep(plan);
    if (refused(plan, {gate::aliasNameRefusal(in.alias), gate::keyRefusal(in.key)}))
        return;
    aliasAndBind(plan, in, lines::aliasRadioLine(in.alias, weaponFragments(in.code), in.code.radiocode));
}

void chatRadioInsert(InsertPlan &plan, const InsertInput &in)
{
    // A missing radio choice beeps before the key check here, the reverse of the order in
    // radioInsert.
    if (in.radioText == NoneSelected)
        return beep(plan);
    if (keyMissing(in))
        return stop(plan, insertmsg::KeyMissing);
    if (chatIncomplete(in))
        return beep(plan);
    if (refused(plan, {gate::keyRefusal(in.key), gate::chatMessageRefusal(in.code.message2)}))
        return;
    bindOnly(plan, in.key, lines::chatRadioBindLine(in.key, chatOf(in), in.code.radiocode),
             insertmsg::ChatRadioInserted);
}

void weaponsChatRadioInsert(InsertPlan &plan, const InsertInput &in)
{
    // All four preconditions are checked before any gate refusal; only a missing key gives a
    // warning, and the rest beep.
    if (in.alias.isEmpty())
        return beep(plan);
    if (keyMissing(in))
        return stop(plan, insertmsg::KeyMissing);
    if (in.radioText == NoneSelected)
        return beep(plan);
    if (chatIncomplete(in))
        return beep(plan);
    if (refused(plan, {gate::aliasNameRefusal(in.alias), gate::keyRefusal(in.key),
                       gate::chatMessageRefusal(in.code.message2)}))
        return;
    aliasAndBind(plan, in,
                 lines::aliasChatRadioLine(in.alias, weaponFragments(in.code), chatOf(in), in.code.radiocode));
}

void customScriptInsert(InsertPlan &plan, const InsertInput &in)
{
    // A whole-word match of the script's search text anywhere in the autoexec means the script is
    // already there.
    if (findText(in.autoexec, in.code.scriptfind, SearchMode::WholeWord) >= 0)
        return stop(plan, insertmsg::ScriptInUse);
    if (keyMissing(in))
        return stop(plan, insertmsg::KeyMissing);
    const CustomScript *script = findCustomScript(in.scriptOpt);
    // A script option with no catalogue entry only beeps.
    if (!script)
        return beep(plan);
    if (refused(plan, {gate::keyRefusal(in.key)}))
        return;
    // The script block goes at the end of the autoexec, not the top, and the bind line uses the
    // script's press alias.
    plan.actions.append({A::AppendAutoexec, lines::blockPiece(script->block)});
    plan.actions.append({A::AppendConfig, lines::afterCrlfPiece(lines::scriptBindLine(in.key, script->pressAlias))});
    plan.actions.append({A::Information, insertmsg::ScriptInserted});
    plan.actions.append({A::Information, insertmsg::BindInserted});
    plan.clearAllAndUntickScript = true;
    plan.succeeded = true;
    plan.boundKey = in.key;
}

QString flag(bool on)
{
    // Switch settings are written as "1" or "0".
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void pingInsert(InsertPlan &plan, const InsertInput &in)
{
    const PingSettings &p = in.ping;
    // Only the typed values go through the gate, before any line is built; the switches come from
    // flag() and can only be "1" or "0".
    if (refused(plan, {gate::settingValueRefusal(u"Rate", p.rate),
                       gate::settingValueRefusal(u"Pushlatency", p.pushlatency),
                       gate::settingValueRefusal(u"Decals", p.decals),
                       gate::settingValueRefusal(u"Frame Rate", p.frames),
                       gate::settingValueRefusal(u"Console Speed", p.console)}))
        return;
    QString config;
    auto add = [&config](const char *name, const QString &value) {
        config += lines::afterCrlfPiece(lines::settingLine(QString::fromLatin1(name), value));
    };
    // Empty typed fields are left out, while the switch settings below are always written.
    if (!p.rate.isEmpty())
        add("rate", p.rate);
    if (!p.pushlatency.isEmpty())
        add("pushlatency", p.pushlatency);
    if (!p.decals.isEmpty())
        add("r_decals", p.decals);
    // Both transfer settings come from the one transfer switch.
    const QString autoexec = lines::afterCrlfPiece(lines::settingLine(QStringLiteral("cl_allowdownload"), flag(p.transfer)))
        + lines::afterCrlfPiece(lines::settingLine(QStringLiteral("cl_allowupload"), flag(p.transfer)));
    QString rest;
    auto addRest = [&rest](const char *name, const QString &value) {
        rest += lines::afterCrlfPiece(lines::settingLine(QString::fromLatin1(name), value));
    };
    addRest("r_mmx", flag(p.mmx));
    if (!p.frames.isEmpty()) {
        // The number read from the frame rate picks the setting: 60 writes fps_lan, 30 writes
        // fps_modem, and a value between 44 and 45, such as 44.5, writes both.
        const double fps = leadingNumber(p.frames);
        if (fps > 44)
            addRest("fps_lan", p.frames);
        if (fps < 45)
            addRest("fps_modem", p.frames);
    }
    addRest("r_dynamic", flag(p.dynamic));
    addRest("r_drawviewmodel", flag(p.weapvis));
    addRest("r_shadows", flag(p.shadows));
    addRest("gl_texsort", flag(p.texsort));
    addRest("s_a3d", flag(p.a3d));
    addRest("s_eax", flag(p.eax));
    addRest("s_reverb", flag(p.reverb));
    if (!p.console.isEmpty())
        addRest("scr_conspeed", p.console);
    addRest("joystick", flag(p.joystick));
    addRest("m_filter", flag(p.filter));

    // The config lines before and after the autoexec pair end up next to each
    // other; one edit per document keeps each a single undo step.
    plan.actions.append({A::AppendAutoexec, autoexec});
    plan.actions.append({A::AppendConfig, config + rest});
    plan.actions.append({A::Information, insertmsg::PingInserted});
    // Ping sets no boundKey and no form flags, only success.
    plan.succeeded = true;
}

} // namespace

// Each joins the texts of its action type, in the order joinedOf describes.
QString InsertPlan::autoexecFront() const { return joinedOf(actions, A::PrependAutoexec); }
QString InsertPlan::autoexecBack() const { return joinedOf(actions, A::AppendAutoexec); }
QString InsertPlan::configBack() const { return joinedOf(actions, A::AppendConfig); }

InsertKind chooseInsert(const InsertInput &in)
{
    // Exact tick combinations come first, so any ticked weapons, chat or radio box overrides the
    // custom script and ping options. With nothing chosen, the kind falls back to Weapons, whose
    // own checks then apply.
    const bool w = in.weapons, c = in.chat, r = in.radio;
    if (w && !c && !r)
        return InsertKind::Weapons;
    if (c && !w && !r)
        return InsertKind::Chat;
    if (r && !w && !c)
        return InsertKind::Radio;
    if (w && c && !r)
        return InsertKind::WeaponsChat;
    if (w && r && !c)
        return InsertKind::WeaponsRadio;
    if (c && r && !w)
        return InsertKind::ChatRadio;
    if (w && c && r)
        return InsertKind::WeaponsChatRadio;
    if (in.customScript)
        return InsertKind::CustomScript;
    if (in.pingOptimizer)
        return InsertKind::PingOptimizer;
    return InsertKind::Weapons;
}

InsertPlan composeInsert(const InsertInput &in)
{
    InsertPlan plan;
    // The kind is stored before dispatch, so a plan that stopped early still reports it.
    plan.kind = chooseInsert(in);
    switch (plan.kind) {
    case InsertKind::Weapons: weaponsInsert(plan, in); break;
    case InsertKind::Chat: chatInsert(plan, in); break;
    case InsertKind::Radio: radioInsert(plan, in); break;
    case InsertKind::WeaponsChat: weaponsChatInsert(plan, in); break;
    case InsertKind::WeaponsRadio: weaponsRadioInsert(plan, in); break;
    case InsertKind::ChatRadio: chatRadioInsert(plan, in); break;
    case InsertKind::WeaponsChatRadio: weaponsChatRadioInsert(plan, in); break;
    case InsertKind::CustomScript: customScriptInsert(plan, in); break;
    case InsertKind::PingOptimizer: pingInsert(plan, in); break;
    }
    return plan;
}

} // namespace trellick
