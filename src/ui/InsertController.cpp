/*
 * Drives the category checkboxes and the insert button. Each box's toggle runs followBox, which
 * enforces which categories may be ticked together, enables or disables the box's tab page and
 * tells the tab. ins_Click gathers every input into an InsertInput and passes it to composeInsert.
 * It then carries out the returned plan's actions in order, clears and unticks what the plan asks
 * for, and finally refreshes the bound-key check.
 */
#include "ui/InsertController.h"

#include "categories/ChatTab.h"
#include "categories/PingTab.h"
#include "categories/RadioTab.h"
#include "categories/ScriptsTab.h"
#include "categories/WeaponsTab.h"
#include "core/FormState.h"
#include "core/InsertComposer.h"
#include "ui/KeyChecks.h"
#include "widgets/DocumentView.h"
#include "widgets/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace trellick {

namespace {
// Tab indexes in tab order, passed straight to setTabEnabled.
enum Page { ConfigurationFiles, Weapons, Chat, Radio, CustomScripts, PingOptimizer };
}

InsertController::InsertController(const Parts &parts, QObject *parent) : QObject(parent), m_p(parts)
{
    // In the order of Row.
    m_categories = {
        {m_p.weaponsBox, Weapons, m_p.weapons, &InsertInput::weapons, &InsertController::Check6_Click},
        {m_p.chatBox, Chat, m_p.chat, &InsertInput::chat, &InsertController::Check1_Click},
        {m_p.radioBox, Radio, m_p.radio, &InsertInput::radio, &InsertController::Check5_Click},
        {m_p.scriptBox, CustomScripts, m_p.scripts, &InsertInput::customScript, &InsertController::Check7_Click,
         true},
        {m_p.pingBox, PingOptimizer, m_p.ping, &InsertInput::pingOptimizer, &InsertController::Check8_Click, true,
         true},
    };
    // The handlers index m_categories by Row, so the table above must keep the Row order.
    for (const Category &category : std::as_const(m_categories))
        connect(category.box, &QCheckBox::toggled, this, category.handler);
}

void InsertController::Check6_Click()
{
    followBox(m_categories[WeaponsRow]);
}

void InsertController::Check1_Click()
{
    followBox(m_categories[ChatRow]);
}

void InsertController::Check5_Click()
{
    followBox(m_categories[RadioRow]);
}

void InsertController::Check7_Click()
{
    followBox(m_categories[ScriptRow]);
}

void InsertController::Check8_Click()
{
    followBox(m_categories[PingRow]);
}

void InsertController::followBox(const Category &category)
{
    const bool ticked = category.box->isChecked();
    if (ticked) {
        for (const Category &other : std::as_const(m_categories)) {
            // Ticking a lone category unticks all others, and ticking a combinable one unticks
            // only the lone ones. Weapons and Chat, for instance, stay ticked together. Each
            // untick fires that box's own toggled and so its own followBox, which disables its
            // page and unlocks the key if it had locked it.
            if (&other != &category && (category.standsAlone || other.standsAlone))
                other.box->setChecked(false);
        }
        m_p.tabs->setTabEnabled(category.page, true);
        // A lone category binds nothing the Weapons page chose.
        if (category.standsAlone)
            resetWeaponInputs();
    } else {
        m_p.tabs->setTabEnabled(category.page, false);
    }
    if (category.takesNoKey)
        lockKey(ticked);
    category.tab->boxToggled(ticked);
    // Enabled whether the box was ticked or unticked.
    category.tab->clearButton()->setEnabled(true);
}

void InsertController::resetWeaponInputs()
{
    m_p.alias->clear();
    m_p.keySelect->setEditText(NoneSelected);
    m_p.weapons->resetSelections();
}

void InsertController::lockKey(bool locked)
{
    m_p.keySelect->setEnabled(!locked);
    m_p.keyLabel->setEnabled(!locked);
}

void InsertController::Command3_Click()
{
    for (const Category &category : std::as_const(m_categories))
        category.tab->clearFields();
}

InsertInput InsertController::gatherInput() const
{
    InsertInput in;
    for (const Category &category : m_categories) {
        // Sets this category's own flag in the input through the member pointer.
        in.*category.ticked = category.box->isChecked();
        category.tab->contribute(in);
    }
    in.alias = m_p.alias->text();
    in.key = m_p.keySelect->currentText();
    // These FormState fields are written by KeyChecks: the rejected alias and key from the in-use
    // checks, and the key for the bind codes.
    in.error3 = m_p.state->error3;
    in.error4 = m_p.state->error4;
    in.bind2Code = m_p.state->bind2_code;
    in.bind3Code = m_p.state->bind3_code;
    in.code = m_p.state->code;
    in.autoexec = m_p.autoexec->document()->text();
    return in;
}

void InsertController::ins_Click()
{
    const InsertPlan plan = composeInsert(gatherInput());
    if (plan.refreshSearchKeys) {
        // Stored so that the later in-use checks search for what this insert wrote.
        m_p.state->alerror = plan.aliasSearchKey;
        m_p.state->error = plan.keySearchKey;
    }
    // Actions run in the plan's order, so messages and document writes happen in the sequence the
    // composer chose.
    for (const InsertAction &action : plan.actions) {
        switch (action.type) {
        case InsertAction::Beep: m_p.prompts->beep(); break;
        case InsertAction::Warning: m_p.prompts->message(Prompts::Icon::Warning, action.text); break;
        case InsertAction::Information: m_p.prompts->message(Prompts::Icon::Information, action.text); break;
        case InsertAction::PrependAutoexec: m_p.autoexec->prepend(action.text); break;
        case InsertAction::AppendAutoexec: m_p.autoexec->append(action.text); break;
        case InsertAction::AppendConfig: m_p.config->append(action.text); break;
        }
    }
    if (plan.clearWeaponsTab)
        m_p.weapons->Command1_Click();
    if (plan.succeeded) {
        // Emptied only once something was written: after a refused insert the
        // fields still match what the lists show, so a retry writes it all.
        // The secondary clips field is left as the closing steps always left it.
        CodeFields &code = m_p.state->code;
        // clearWeaponCodes also empties clip2_code, so it is saved and put back.
        const QString clip2 = code.clip2_code;
        code.clearWeaponCodes();
        code.clip2_code = clip2;
    }
    if (plan.untickWeaponsChatRadio) {
        for (const Category &category : std::as_const(m_categories)) {
            if (!category.standsAlone)
                category.box->setChecked(false);
        }
    }
    if (plan.clearAllAndUntickScript) {
        // Fields are cleared before the script box is unticked.
        Command3_Click();
        m_categories[ScriptRow].box->setChecked(false);
    }
    // Refreshes the free-key list so that it takes account of what was just written; it does
    // nothing unless the bound-keys option is ticked.
    m_p.keyChecks->bindcheck_Click();
}

} // namespace trellick
