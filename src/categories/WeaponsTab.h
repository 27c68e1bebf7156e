#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace trellick {

struct FormState;

// The "Weapons" page: the buy list that becomes the weapon code fields, and
// the alias name box.
class WeaponsTab : public QWidget
{
    Q_OBJECT
public:
    WeaponsTab(FormState &state, QWidget *parent = nullptr);

    QLineEdit *aliasEdit() const { return m_alias; }
    QPushButton *clearButton() const { return m_clear; }

    // "Clear Fields".
    void Command1_Click();
    // What ticking Custom Script or Ping Optimizer resets: every list back to
    // "None Selected" and every figure to "0", without running any handler.
    void resetSelections();
    // Blank the statistics window's values (Weapons unticked).
    void blankStatistics();

private:
    FormState &m_state;
    QLineEdit *m_alias;
    QPushButton *m_clear;
};

} // namespace trellick
