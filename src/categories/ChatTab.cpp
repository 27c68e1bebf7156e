/*
 * Builds the chat page's controls and keeps the shared FormState's message2 and directed_code in
 * step with them as the user picks. Two radio buttons switch between a predefined mode, where a
 * topic drop-down fills a list of messages, and a custom mode with a free-text editor. Each
 * handler writes the chosen text straight into m_state.code, so the message is held in the shared
 * state, while contribute() adds only the mode and the direction. The m_fillingList flag marks
 * list changes made by code, so the selection signals they raise are not taken as picks. Clearing
 * empties the controls but leaves the chosen mode as it was.
 */
#include "categories/ChatTab.h"

#include "categories/ClearButton.h"
#include "categories/DropDown.h"
#include "core/CatalogueLookup.h"
#include "core/ChatCatalogue.h"
#include "core/FormState.h"
#include "widgets/ScriptEditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trellick {

namespace {

// A chat command is one console line: a line break typed into the message
// would end the bind line early and leave the rest of the message in the
// config file as a command of its own.
QString asOneLine(QString text)
{
    // Each break character is swapped for one space in place, so the length is kept: "hi\r\nthere"
    // comes back as "hi  there", with two spaces.
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

} // namespace

ChatTab::ChatTab(FormState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("chatPage"));
    buildControls();

    // toggled fires for the button turned off as well as the one turned on; reacting only to true
    // means a change of mode runs exactly one of the two handlers.
    connect(m_preOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            pre_option_Click();
    });
    connect(m_customOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            custom_option_Click();
    });
    // The box comes from makeDropDown, so only a choice from its list emits activated; typing a
    // topic name fills nothing.
    connect(m_topicSelect, &QComboBox::activated, this, &ChatTab::topic_select_Click);
    // A click on the entry already selected is a pick too: after a change of
    // mode it takes the message back.
    connect(m_messageSelect, &QListWidget::itemClicked, this, &ChatTab::message_select_Click);
    // The user's picks select an entry (click, arrow keys, typing its first
    // letters, Space). Tabbing into the list only makes the first row
    // current, unselected: that is no pick.
    connect(m_messageSelect, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_fillingList)
            message_select_Click();
    });
    // textChanged also fires when code clears or sets the editor, so clearing a filled editor
    // writes an empty message2.
    connect(m_message, &QPlainTextEdit::textChanged, this, &ChatTab::message_Change);
    connect(m_directedChat, &QComboBox::activated, this, &ChatTab::directed_chat_Click);
    connect(m_clear, &QPushButton::clicked, this, &ChatTab::Command2_Click);
}

void ChatTab::buildControls()
{
    m_preOption = new QRadioButton(QStringLiteral("Predefined Message"), this);
    m_preOption->setObjectName(QStringLiteral("pre_option"));
    m_preOption->setToolTip(QStringLiteral("Use a predefined message"));
    m_customOption = new QRadioButton(QStringLiteral("Custom Message"), this);
    m_customOption->setObjectName(QStringLiteral("custom_option"));
    m_customOption->setToolTip(QStringLiteral("Type in your own custom message"));

    m_frame1 = new QGroupBox(QStringLiteral("Predefined Message"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_label21 = new QLabel(QStringLiteral("Topic of Message:"), m_frame1);
    m_label21->setObjectName(QStringLiteral("Label21"));
    m_topicSelect = makeDropDown(m_frame1, "topic_select", QStringLiteral("Topic of predefined message"),
                                 entryTexts(chatTopics(), &ChatTopic::name, {NoneSelected}), NoneSelected);
    m_label21->setBuddy(m_topicSelect);
    m_messageSelect = new QListWidget(m_frame1);
    m_messageSelect->setObjectName(QStringLiteral("message_select"));
    m_messageSelect->setToolTip(QStringLiteral("Predefined message"));
    // Named after their frames: the frame titles are what a sighted user reads.
    m_messageSelect->setAccessibleName(QStringLiteral("Predefined Message"));
    auto *predefined = new QGridLayout(m_frame1);
    predefined->addWidget(m_label21, 0, 0);
    predefined->addWidget(m_topicSelect, 0, 1);
    predefined->addWidget(m_messageSelect, 1, 0, 1, 2);
    predefined->setColumnStretch(1, 1);

    m_frame2 = new QGroupBox(QStringLiteral("Custom Message"), this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_message = new ScriptEditor(m_frame2);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setToolTip(QStringLiteral("Enter in your custom message"));
    m_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_message->setTabChangesFocus(true);
    m_message->setAccessibleName(QStringLiteral("Custom Message"));
    auto *custom = new QVBoxLayout(m_frame2);
    custom->addWidget(m_message);

    auto *label18 = new QLabel(QStringLiteral("Directed At:"), this);
    label18->setObjectName(QStringLiteral("Label18"));
    // "None Selected" is only the starting text, no entry.
    m_directedChat = makeDropDown(this, "directed_chat", QStringLiteral("Direction of chat message"),
                                  entryTexts(chatDirections(), &ChatDirection::entry), NoneSelected);
    m_directedChat->setMinimumContentsLength(14);
    label18->setBuddy(m_directedChat);

    m_clear = makeClearButton(this, "Command2", QStringLiteral("Bind Chat"));

    auto *options = new QHBoxLayout;
    options->addWidget(m_preOption);
    options->addWidget(m_customOption);
    options->addStretch(1);
    auto *frames = new QHBoxLayout;
    frames->addWidget(m_frame1, 3);
    frames->addWidget(m_frame2, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(label18);
    bottom->addWidget(m_directedChat);
    bottom->addStretch(1);
    bottom->addWidget(m_clear);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(frames, 1);
    layout->addLayout(bottom);
}

void ChatTab::clearMessageList()
{
    // Clearing a list that holds a selection emits itemSelectionChanged; the flag keeps that from
    // being read as a pick.
    m_fillingList = true;
    m_messageSelect->clear();
    m_fillingList = false;
}

void ChatTab::topic_select_Click()
{
    // The list is emptied first, so a new topic never adds to the previous topic's messages; if no
    // topic is found for the text, the list stays empty.
    clearMessageList();
    if (const ChatTopic *topic = findChatTopic(m_topicSelect->currentText())) {
        // Rows are added under the flag, so any selection signal they raise does not count as a
        // pick.
        m_fillingList = true;
        m_messageSelect->addItems(topic->messages);
        m_fillingList = false;
    }
}

void ChatTab::message_select_Click()
{
    // Only the first selected row is read; with nothing selected, message2 keeps what it held.
    const QList<QListWidgetItem *> selected = m_messageSelect->selectedItems();
    if (!selected.isEmpty())
        m_state.code.message2 = selected.first()->text();
}

void ChatTab::message_Change()
{
    // The editor may hold several lines; they are joined with spaces before being stored.
    m_state.code.message2 = asOneLine(m_message->toPlainText());
}

void ChatTab::setPredefinedEnabled(bool on)
{
    // The two frames are opposites: one mode's controls are usable only while the other mode's are
    // not.
    m_message->setEnabled(!on);
    m_topicSelect->setEnabled(on);
    m_label21->setEnabled(on);
    m_messageSelect->setEnabled(on);
    m_frame1->setEnabled(on);
    m_frame2->setEnabled(!on);
}

void ChatTab::pre_option_Click()
{
    setPredefinedEnabled(true);
    // Dropping the message from the other mode means a predefined message is held only after a
    // pick from the list.
    m_state.code.message2.clear();
}

void ChatTab::custom_option_Click()
{
    setPredefinedEnabled(false);
    m_state.code.message2.clear();
    // The custom message is taken back from the editor if it holds text, so switching to custom
    // mode restores what was typed.
    if (!m_message->toPlainText().isEmpty())
        message_Change();
}

void ChatTab::directed_chat_Click()
{
    // When the text names no known direction, directed_code keeps its previous value.
    if (const ChatDirection *direction = findChatDirection(m_directedChat->currentText()))
        m_state.code.directed_code = direction->prefix;
}

void ChatTab::contribute(InsertInput &in) const
{
    // Only the mode and the direction text go in; the message itself stays in m_state.code.
    in.preOption = preOption();
    in.customOption = customOption();
    in.directedChat = directedChat();
}

void ChatTab::Command2_Click()
{
    // Setting only the edit text chooses no entry and emits no activated, so directed_chat_Click
    // does not run.
    m_directedChat->setEditText(NoneSelected);
    // Only a change of text runs message_Change: an empty box leaves the
    // message held from the list alone.
    if (!m_message->toPlainText().isEmpty())
        m_message->clear();
    // The list is emptied under the flag; the topic text is reset afterwards, which fills nothing,
    // because only activated reads the topic.
    clearMessageList();
    m_topicSelect->setEditText(NoneSelected);
}

bool ChatTab::preOption() const
{
    return m_preOption->isChecked();
}

bool ChatTab::customOption() const
{
    return m_customOption->isChecked();
}

QString ChatTab::directedChat() const
{
    // This is the box's visible text: it may be NoneSelected or text the user typed, not only an
    // entry.
    return m_directedChat->currentText();
}

} // namespace trellick
