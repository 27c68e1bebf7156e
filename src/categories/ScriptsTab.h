#pragma once

#include "core/InsertComposer.h"

#include <QWidget>

class QPushButton;

namespace trellick {

struct FormState;

// The "Custom Scripts" page: the ready-made multi-alias scripts.
class ScriptsTab : public QWidget
{
    Q_OBJECT
public:
    ScriptsTab(FormState &state, QWidget *parent = nullptr);

    QPushButton *clearButton() const { return m_clear; }
    // "Clear Fields".
    void scriptclear_Click();
    QString scriptOpt() const;

private:
    FormState &m_state;
    QPushButton *m_clear;
};

} // namespace trellick
