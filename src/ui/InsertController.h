#pragma once

#include <QObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace trellick {

class ChatTab;
class DocumentView;
class KeyChecks;
class PingTab;
class Prompts;
class RadioTab;
class ScriptsTab;
class WeaponsTab;
struct FormState;
struct InsertInput;

// The five category boxes, "Clear All Fields" and "Insert Alias/Bind": gathers
// what the tabs hold, lets the composer decide, and carries its plan out.
class InsertController : public QObject
{
    Q_OBJECT
public:
    struct Parts {
        FormState *state;
        DocumentView *autoexec;
        DocumentView *config;
        QTabWidget *tabs;
        QCheckBox *check6, *check1, *check5, *check7, *check8;
        QLineEdit *alias;
        QComboBox *keySelect;
        QLabel *label16;
        WeaponsTab *weapons;
        ChatTab *chat;
        RadioTab *radio;
        ScriptsTab *scripts;
        PingTab *ping;
        KeyChecks *keyChecks;
        Prompts *prompts;
    };
    explicit InsertController(const Parts &parts, QObject *parent = nullptr);

    void Check6_Click();
    void Check1_Click();
    void Check5_Click();
    void Check7_Click();
    void Check8_Click();
    void Command3_Click();
    void ins_Click();

    // What an insert pressed now would read.
    InsertInput gatherInput() const;

private:
    void resetWeaponInputs();
    void untickWeaponsChatRadio();

    Parts m_p;
};

} // namespace trellick
