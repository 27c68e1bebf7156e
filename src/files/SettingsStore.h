#pragma once

#include <QString>

namespace trellick {

class Prompts;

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

    // The empty string when the key is absent. A value whose bytes are no
    // UTF-8 (a path typed into the file by hand) comes back byte for byte,
    // in the form of nativePath() (files/FileAccess.h).
    QString value(const QString &key) const;
    // Stores the value at once. The values of other keys are kept as they
    // are in the file, also where they are no UTF-8.
    void setValue(const QString &key, const QString &value);

    // Trellick's own settings beyond the five options live in sections of
    // their own, so "Options" keeps exactly the five keys.
    static inline const QString Encodings = QStringLiteral("Encodings");
    static inline const QString Fallback = QStringLiteral("Fallback"); // code page of files not in UTF-8
    static inline const QString View = QStringLiteral("View");
    static inline const QString LineNumbers = QStringLiteral("LineNumbers"); // "0" hides them
    QString value(const QString &group, const QString &key) const;
    void setValue(const QString &group, const QString &key, const QString &value);
    // Where a value could not be stored, the user is told, once a run.
    void setPrompts(Prompts *prompts) { m_prompts = prompts; }

    // Only the exact "1" switches an option on.
    static bool isOn(const QString &value) { return value == QLatin1String("1"); }
    static QString fromSwitch(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

private:
    Prompts *m_prompts = nullptr;
    bool m_toldFailure = false;
};

} // namespace trellick
