#pragma once

#include <QList>
#include <QString>

namespace trellick {

inline const QString NoneSelected = QStringLiteral("None Selected");

// The hidden code fields the category tabs fill and the insert reads.
struct CodeFields {
    QString weapon_code, pistol_code, clip_code, clip2_code, kevlar_code, conc_code, he_code, nv_code,
        nightvision_code;
    QString directed_code; // "say " or "say_team "
    QString message2;      // the chat message itself
    QString radiocode;
    QString scriptfind;    // press alias of the last picked script

    void clearWeaponCodes();
};

// The Ping Optimizer tab's values, as its controls hold them.
struct PingSettings {
    QString rate, pushlatency, decals, frames;
    QString console = QStringLiteral("3000");
    bool transfer = false, dynamic = false, weapvis = false, shadows = false, texsort = false;
    bool a3d = false, eax = false, reverb = false;
    bool mmx = true, filter = false, joystick = false;
};

// Everything an insert reads, gathered from the window at the moment of the press.
struct InsertInput {
    bool weapons = false, chat = false, radio = false, customScript = false, pingOptimizer = false;
    QString alias;
    QString key = NoneSelected;
    // The alias name and key last reported in use; a placeholder until then
    // so that an empty name or key never equals them by accident.
    QString error3 = QStringLiteral("Label19");
    QString error4 = QStringLiteral("Label19");
    QString bind2Code, bind3Code; // copies of the key for the chat and radio lines
    bool preOption = false, customOption = false;
    QString directedChat = NoneSelected;
    QString radioText = NoneSelected;
    QString scriptOpt = NoneSelected;
    CodeFields code;
    PingSettings ping;
    QString autoexec; // searched by the custom-script check
};

enum class InsertKind {
    Weapons, Chat, Radio, WeaponsChat, WeaponsRadio, ChatRadio, WeaponsChatRadio, CustomScript, PingOptimizer
};

// One thing the insert does, in order: a beep, a report, or a piece of text
// put in front of or after a document.
struct InsertAction {
    enum Type { Beep, Warning, Information, PrependAutoexec, AppendAutoexec, AppendConfig };
    Type type;
    QString text;
    bool operator==(const InsertAction &o) const { return type == o.type && text == o.text; }
};

struct InsertPlan {
    InsertKind kind = InsertKind::Weapons;
    QList<InsertAction> actions;
    bool succeeded = false;
    // The Weapons insert refreshes the two search keys once the in-use
    // checks passed, whether it then goes on or not.
    bool refreshSearchKeys = false;
    QString aliasSearchKey, keySearchKey;
    // Follow-ups on success.
    bool clearWeaponsTab = false;
    bool untickWeaponsChatRadio = false;
    bool clearAllAndUntickScript = false;
    // The key the written bind line binds; empty when none is written.
    QString boundKey;

    // The texts written, joined per document (what a preview shows).
    QString autoexecFront() const;
    QString autoexecBack() const;
    QString configBack() const;
};

InsertKind chooseInsert(const InsertInput &in);
InsertPlan composeInsert(const InsertInput &in);

// Messages the insert shows.
namespace insertmsg {
inline const QString KeyMissing = QStringLiteral("Please enter a valid key to bind to!");
inline const QString AliasInUse = QStringLiteral("Please choose another alias - that alias is already in use!");
inline const QString KeyInUse = QStringLiteral("Please choose another key - that key is already in use!");
inline const QString AliasInserted = QStringLiteral("Alias code has been inserted into autoexec file.");
inline const QString BindInserted = QStringLiteral("Bind code has been inserted into config file.");
inline const QString ChatInserted = QStringLiteral("Chat code has been inserted into config file.");
inline const QString RadioInserted = QStringLiteral("Radio code has been inserted into config file.");
inline const QString ChatRadioInserted = QStringLiteral("Alias code has been inserted into CFG file.");
inline const QString ScriptInserted = QStringLiteral("Custom script code has been inserted into autoexec file.");
inline const QString ScriptInUse = QStringLiteral(
    "This custom script alias is already in use! Please select another custom script, or go to the "
    "'Configuration Files' tab, select the autoexec.cfg file and edit the code relating to this script. You "
    "may also have to change code in the config.cfg file.");
inline const QString PingInserted =
    QStringLiteral("The ping optimiser settings have been inserted into your config files.");
} // namespace insertmsg

} // namespace trellick
