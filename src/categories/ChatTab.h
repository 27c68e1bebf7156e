#pragma once

#include "categories/CategoryTab.h"
#include "core/InsertComposer.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace trellick {

struct FormState;

// The "Chat" page: a predefined or custom chat message for everyone or the
// team. It keeps the message in `message2` and the command that says it in
// `directed_code`.
class ChatTab : public QWidget, public CategoryTab
{
    Q_OBJECT
public:
    ChatTab(FormState &state, QWidget *parent = nullptr);

    QPushButton *clearButton() const override { return m_clear; }
    void clearFields() override { Command2_Click(); }
    void contribute(InsertInput &in) const override;
    // "Clear Fields".
    void Command2_Click();
    bool preOption() const;
    bool customOption() const;
    QString directedChat() const;

    void topic_select_Click();
    void message_select_Click();
    void message_Change();
    void pre_option_Click();
    void custom_option_Click();
    void directed_chat_Click();

private:
    void buildControls();
    void setPredefinedEnabled(bool on);
    void clearMessageList();

    FormState &m_state;
    QRadioButton *m_preOption;
    QRadioButton *m_customOption;
    QGroupBox *m_frame1;
    QLabel *m_label21;
    QComboBox *m_topicSelect;
    QListWidget *m_messageSelect;
    QGroupBox *m_frame2;
    QPlainTextEdit *m_message;
    QComboBox *m_directedChat;
    QPushButton *m_clear;
    // Set while code empties or fills the list, which is no pick.
    bool m_fillingList = false;
};

} // namespace trellick
