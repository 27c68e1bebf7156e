#pragma once

#include <QString>

namespace trellick::test {

// What the two documents hold before an insert; an insert keeps it and only
// adds to it.
inline const QString AutoexecBefore = QStringLiteral("exec extra.cfg\r\n");
inline const QString ConfigBefore = QStringLiteral("bind \"w\" \"+forward\"\r\n");

// The waits that close every alias carrying a chat or radio message.
inline const QString SlotTail = QStringLiteral(
    "wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; slot10");

inline const QString AliasInserted = QStringLiteral("Alias code has been inserted into autoexec file.");
inline const QString BindInserted = QStringLiteral("Bind code has been inserted into config file.");

} // namespace trellick::test
