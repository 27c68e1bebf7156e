#pragma once

#include "core/InsertComposer.h"

#include <QWidget>

class QPushButton;

namespace trellick {

struct FormState;

// The "Chat" page: a predefined or custom chat message for everyone or the team.
class ChatTab : public QWidget
{
    Q_OBJECT
public:
    ChatTab(FormState &state, QWidget *parent = nullptr);

    QPushButton *clearButton() const { return m_clear; }
    // "Clear Fields".
    void Command2_Click();
    bool preOption() const;
    bool customOption() const;
    QString directedChat() const;

private:
    FormState &m_state;
    QPushButton *m_clear;
};

} // namespace trellick
