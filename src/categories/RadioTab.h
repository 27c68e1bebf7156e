#pragma once

#include "core/InsertComposer.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace trellick {

struct FormState;

// The "Radio" page: one of the game's radio messages, kept in `radiocode`.
class RadioTab : public QWidget
{
    Q_OBJECT
public:
    RadioTab(FormState &state, QWidget *parent = nullptr);

    QPushButton *clearButton() const { return m_clear; }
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
