#pragma once

#include <QList>
#include <QString>

namespace trellick {

// A radio message: its entry in the drop-down and the console text that
// opens its radio menu and picks its item.
struct RadioMessage {
    QString name;
    QString code;
};

const QList<RadioMessage> &radioMessages();
// The message with this exact name, or nullptr.
const RadioMessage *findRadioMessage(const QString &name);

} // namespace trellick
