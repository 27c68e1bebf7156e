#pragma once

#include "categories/CategoryTab.h"
#include "core/InsertComposer.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace trellick {

struct FormState;

// The "Custom Scripts" page: the ready-made multi-alias scripts. A pick shows
// the script's description and keeps its press alias in `scriptfind`.
class ScriptsTab : public QWidget, public CategoryTab
{
    Q_OBJECT
public:
    ScriptsTab(FormState &state, QWidget *parent = nullptr);

    QPushButton *clearButton() const override { return m_clear; }
    void clearFields() override { scriptclear_Click(); }
    void contribute(InsertInput &in) const override { in.scriptOpt = scriptOpt(); }
    // Ticked or not, a fresh start: no script chosen.
    void boxToggled(bool) override { clearFields(); }
    // "Clear Fields".
    void scriptclear_Click();
    QString scriptOpt() const;

    void script_opt_Click();

private:
    FormState &m_state;
    QComboBox *m_scriptOpt;
    QLabel *m_scriptDesc;
    QPushButton *m_clear;
};

} // namespace trellick
