#pragma once

#include "core/InsertComposer.h"

#include <QList>
#include <QObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace trellick {

class CategoryTab;
class ChatTab;
class DocumentView;
class KeyChecks;
class PingTab;
class Prompts;
class RadioTab;
class ScriptsTab;
class WeaponsTab;
struct FormState;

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
        QCheckBox *weaponsBox, *chatBox, *radioBox, *scriptBox, *pingBox;
        QLineEdit *alias;
        QComboBox *keySelect;
        QLabel *keyLabel;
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
    // One category: its box, the page it opens, the insert input's flag that
    // says it is ticked and the handler its box runs. A category that stands
    // alone cannot be combined: ticking it unticks every other box, and
    // ticking any other box unticks it. One that takes no key locks the key
    // drop-down while it is ticked.
    struct Category {
        QCheckBox *box;
        int page;
        CategoryTab *tab;
        bool InsertInput::*ticked;
        void (InsertController::*handler)();
        bool standsAlone = false;
        bool takesNoKey = false;
    };
    enum Row { WeaponsRow, ChatRow, RadioRow, ScriptRow, PingRow };

    void followBox(const Category &category);
    void resetWeaponInputs();
    void lockKey(bool locked);

    Parts m_p;
    QList<Category> m_categories;
};

} // namespace trellick
