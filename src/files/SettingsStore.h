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

    // Trellick's own settings beyond the five options live in sections of
    // their own, so "Options" keeps exactly the five keys.
    static inline const QString Encodings = QStringLiteral("Encodings");
    static inline const QString Fallback = QStringLiteral("Fallback"); // code page of files not in UTF-8
    QString value(const QString &group, const QString &key) const;
    void setValue(const QString &group, const QString &key, const QString &value);

    // Only the exact "1" switches an option on.
    static bool isOn(const QString &value) { return value == QLatin1String("1"); }
    static QString fromSwitch(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
};

} // namespace trellick
