#pragma once

#include "WindowFixture.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace trellick::test {

// The answers the cases script and the prompts they expect to see.
using Answer = Prompts::Answer;
using Shown = ScriptedPrompts::Shown;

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

// The main window over a folder of its own. A case starts with empty
// settings, an empty folder and fresh prompts but no window: what the
// program's start is to find (settings, files, answers) comes first, then
// buildWindow().
struct FilesFixture : WindowFixture {
    std::unique_ptr<QTemporaryDir> dir;

    QString file(const QString &name) const { return dir->filePath(name); }

    void startCase()
    {
        clearSettings();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        preparePrompts();
    }
    void endCase()
    {
        closeWindow();
        dir.reset();
    }
};

} // namespace trellick::test
