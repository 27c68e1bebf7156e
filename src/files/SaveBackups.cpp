#include "files/SaveBackups.h"

#include "files/FileAccess.h"

#include <QFileInfo>

namespace trellick {

QString SaveBackups::keyOf(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString SaveBackups::backupPath(const QString &path)
{
    return path + QStringLiteral(".bak");
}

bool SaveBackups::isDue(const QString &path) const
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !m_done.contains(keyOf(path));
}

bool SaveBackups::keep(const QString &path, QString &error) const
{
    QByteArray bytes;
    if (!readWholeFile(path, bytes, error))
        return false;
    return writeWholeFile(backupPath(path), bytes, error);
}

void SaveBackups::markDone(const QString &path)
{
    m_done.insert(keyOf(path));
}

} // namespace trellick
