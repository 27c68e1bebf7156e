/*
 * Launches the separate updater program from a given directory, or from the application's own
 * directory when none is given. It shows a warning through Prompts when the program cannot be
 * started.
 */
#include "shell/Updater.h"

#include "widgets/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace trellick {

Updater::Updater(Prompts &prompts, QString directory) : m_prompts(prompts), m_directory(std::move(directory)) {}

QString Updater::programName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Trellick Updater.exe");
#else
    return QStringLiteral("Trellick Updater");
#endif
}

QString Updater::programPath() const
{
    // An empty directory means the application's directory.
    const QString dir = m_directory.isEmpty() ? QCoreApplication::applicationDirPath() : m_directory;
    return QDir(dir).filePath(programName());
}

bool Updater::start()
{
    const QString path = programPath();
    const QFileInfo info(path);
    // startDetached is tried only on an existing executable file; every failure leads to the same
    // warning naming the expected path.
    const bool started = info.isFile() && info.isExecutable() && m_prompts.startDetached(path, {});
    if (!started) {
        m_prompts.message(Prompts::Icon::Warning,
                          QStringLiteral("The updater could not be started. It should be installed beside "
                                         "Trellick as:\n\n%1")
                              .arg(QDir::toNativeSeparators(path)));
    }
    return started;
}

} // namespace trellick
