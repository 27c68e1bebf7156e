#pragma once

#include "core/InsertComposer.h"

#include <QWidget>

class QPushButton;

namespace trellick {

struct FormState;

// The "Ping Optimizer" page: network and rendering settings.
class PingTab : public QWidget
{
    Q_OBJECT
public:
    PingTab(FormState &state, QWidget *parent = nullptr);

    QPushButton *clearButton() const { return m_clear; }
    // "Clear Fields".
    void pingclear_Click();
    PingSettings settings() const;

private:
    FormState &m_state;
    QPushButton *m_clear;
};

} // namespace trellick
