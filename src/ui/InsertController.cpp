#include "ui/InsertController.h"

#include "categories/ChatTab.h"
#include "categories/PingTab.h"
#include "categories/RadioTab.h"
#include "categories/ScriptsTab.h"
#include "categories/WeaponsTab.h"
#include "core/InsertComposer.h"
#include "ui/DocumentView.h"
#include "ui/FormState.h"
#include "ui/KeyChecks.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace trellick {

namespace {
enum Page { ConfigurationFiles, Weapons, Chat, Radio, CustomScripts, PingOptimizer };
}

InsertController::InsertController(const Parts &parts, QObject *parent) : QObject(parent), m_p(parts)
{
    connect(m_p.check6, &QCheckBox::toggled, this, &InsertController::Check6_Click);
    connect(m_p.check1, &QCheckBox::toggled, this, &InsertController::Check1_Click);
    connect(m_p.check5, &QCheckBox::toggled, this, &InsertController::Check5_Click);
    connect(m_p.check7, &QCheckBox::toggled, this, &InsertController::Check7_Click);
    connect(m_p.check8, &QCheckBox::toggled, this, &InsertController::Check8_Click);
}

void InsertController::Check6_Click()
{
    if (m_p.check6->isChecked()) {
        m_p.check7->setChecked(false);
        m_p.check8->setChecked(false);
        m_p.tabs->setTabEnabled(Weapons, true);
    } else {
        m_p.tabs->setTabEnabled(Weapons, false);
        m_p.weapons->blankStatistics();
        m_p.weapons->Command1_Click();
    }
    m_p.weapons->clearButton()->setEnabled(true);
}

void InsertController::Check1_Click()
{
    if (m_p.check1->isChecked()) {
        m_p.check7->setChecked(false);
        m_p.check8->setChecked(false);
        m_p.tabs->setTabEnabled(Chat, true);
    } else {
        m_p.tabs->setTabEnabled(Chat, false);
        m_p.chat->Command2_Click();
    }
    m_p.chat->clearButton()->setEnabled(true);
}

void InsertController::Check5_Click()
{
    if (m_p.check5->isChecked()) {
        m_p.check7->setChecked(false);
        m_p.check8->setChecked(false);
        m_p.tabs->setTabEnabled(Radio, true);
    } else {
        m_p.tabs->setTabEnabled(Radio, false);
        m_p.radio->radioclear_Click();
    }
    m_p.radio->clearButton()->setEnabled(true);
}

void InsertController::resetWeaponInputs()
{
    m_p.alias->clear();
    m_p.keySelect->setEditText(NoneSelected);
    m_p.weapons->resetSelections();
}

void InsertController::Check7_Click()
{
    if (m_p.check7->isChecked()) {
        m_p.check6->setChecked(false);
        m_p.check1->setChecked(false);
        m_p.check5->setChecked(false);
        m_p.check8->setChecked(false);
        m_p.tabs->setTabEnabled(CustomScripts, true);
        resetWeaponInputs();
    } else {
        m_p.tabs->setTabEnabled(CustomScripts, false);
    }
    m_p.scripts->scriptclear_Click();
    m_p.scripts->clearButton()->setEnabled(true);
}

void InsertController::Check8_Click()
{
    if (m_p.check8->isChecked()) {
        m_p.check6->setChecked(false);
        m_p.check1->setChecked(false);
        m_p.check5->setChecked(false);
        m_p.check7->setChecked(false);
        m_p.tabs->setTabEnabled(PingOptimizer, true);
        m_p.alias->clear();
        m_p.keySelect->setEditText(NoneSelected);
        m_p.keySelect->setEnabled(false);
        m_p.label16->setEnabled(false);
        m_p.weapons->resetSelections();
    } else {
        m_p.tabs->setTabEnabled(PingOptimizer, false);
        m_p.label16->setEnabled(true);
        m_p.keySelect->setEnabled(true);
        m_p.ping->pingclear_Click();
    }
    m_p.ping->clearButton()->setEnabled(true);
}

void InsertController::Command3_Click()
{
    m_p.ping->pingclear_Click();
    m_p.weapons->Command1_Click();
    m_p.chat->Command2_Click();
    m_p.scripts->scriptclear_Click();
    m_p.radio->radioclear_Click();
}

InsertInput InsertController::gatherInput() const
{
    InsertInput in;
    in.weapons = m_p.check6->isChecked();
    in.chat = m_p.check1->isChecked();
    in.radio = m_p.check5->isChecked();
    in.customScript = m_p.check7->isChecked();
    in.pingOptimizer = m_p.check8->isChecked();
    in.alias = m_p.alias->text();
    in.key = m_p.keySelect->currentText();
    in.error3 = m_p.state->error3;
    in.error4 = m_p.state->error4;
    in.bind2Code = m_p.state->bind2_code;
    in.bind3Code = m_p.state->bind3_code;
    in.preOption = m_p.chat->preOption();
    in.customOption = m_p.chat->customOption();
    in.directedChat = m_p.chat->directedChat();
    in.radioText = m_p.radio->radioText();
    in.scriptOpt = m_p.scripts->scriptOpt();
    in.code = m_p.state->code;
    in.ping = m_p.ping->settings();
    in.autoexec = m_p.autoexec->document()->text();
    return in;
}

void InsertController::untickWeaponsChatRadio()
{
    m_p.check6->setChecked(false);
    m_p.check1->setChecked(false);
    m_p.check5->setChecked(false);
}

void InsertController::ins_Click()
{
    const InsertPlan plan = composeInsert(gatherInput());
    if (plan.refreshSearchKeys) {
        m_p.state->alerror = plan.aliasSearchKey;
        m_p.state->error = plan.keySearchKey;
    }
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
        const QString clip2 = code.clip2_code;
        code.clearWeaponCodes();
        code.clip2_code = clip2;
    }
    if (plan.untickWeaponsChatRadio)
        untickWeaponsChatRadio();
    if (plan.clearAllAndUntickScript) {
        Command3_Click();
        m_p.check7->setChecked(false);
    }
    m_p.keyChecks->bindcheck_Click();
}

} // namespace trellick
