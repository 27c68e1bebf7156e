#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace trellick {

// The predefined chat messages, grouped by topic in the order the topic
// drop-down lists them. The texts are said in game exactly as written here.
struct ChatTopic {
    QString name;
    QStringList messages;
};

const QList<ChatTopic> &chatTopics();
// The topic with this exact name, or nullptr.
const ChatTopic *findChatTopic(const QString &name);

// Who a chat message goes to: the entry of the direction drop-down and the
// console command that says it (with its trailing blank).
struct ChatDirection {
    QString entry;
    QString prefix;
};

const QList<ChatDirection> &chatDirections();
const ChatDirection *findChatDirection(const QString &entry);

} // namespace trellick
