#pragma once

#include <QString>

// The unsaved-change questions exactly as the user reads them.
namespace {
const QString AutoexecQuestion =
    QStringLiteral("The current autoexec file has changed.\r\n\r\nWould you like to save the changes?");
const QString ConfigQuestion =
    QStringLiteral("The current config file has changed.\r\n\r\nWould you like to save the changes?");
} // namespace
