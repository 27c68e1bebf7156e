#pragma once

#include "categories/CategoryTab.h"
#include "core/InsertComposer.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace trellick {

struct FormState;

// The "Radio" page: one of the game's radio messages, kept in `radiocode`.
class RadioTab : public QWidget, public CategoryTab
{
    Q_OBJECT
public:
    RadioTab(FormState &state, QWidget *parent = nullptr);

    QPushButton *clearButton() const override { return m_clear; }
    void clearFields() override { radioclear_Click(); }
    void contribute(InsertInput &in) const override { in.radioText = radioText(); }
    // "Clear Fields".
    void radioclear_Click();
    QString radioText() const;

    void radio_Click();

private:
    FormState &m_state;
    QComboBox *m_radio;
    QPushButton *m_clear;
};

} // namespace trellick
