#pragma once

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>

namespace trellick::test {

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write test file %s", qPrintable(path));
    f.write(bytes);
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Each test executable has its own settings file; start every case empty.
inline void clearSettings()
{
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    settings.clear();
    settings.sync();
}

inline void setOption(const QString &key, const QString &value)
{
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    settings.beginGroup(QStringLiteral("Options"));
    settings.setValue(key, value);
    settings.sync();
}

} // namespace trellick::test
