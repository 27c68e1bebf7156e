#pragma once

#include <QString>

namespace trellick {

// The five options kept between runs, in the per-user settings store
// (application "Trellick", section "Options"). Every value is a string.
class SettingsStore
{
public:
    static inline const QString Path = QStringLiteral("Path");
    static inline const QString ConfigPath = QStringLiteral("ConfigPath");
    static inline const QString AutoPath = QStringLiteral("AutoPath");
    static inline const QString Load = QStringLiteral("Load");
    static inline const QString Fullscreen = QStringLiteral("Fullscreen");

    // The empty string when the key is absent.
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);

    // Only the exact "1" switches an option on.
    static bool isOn(const QString &value) { return value == QLatin1String("1"); }
    static QString fromSwitch(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
};

} // namespace trellick
