/*
 * Records, by resolved path, which files have been saved over in this run, so that only the first
 * save over an existing file keeps a backup of it.
 */
#include "files/SaveBackups.h"

#include "files/FileAccess.h"

#include <QFileInfo>

namespace trellick {

QString SaveBackups::keyOf(const QString &path)
{
    // Links resolve to one key; a file that does not exist yet has no canonical path and falls
    // back to its absolute one.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString SaveBackups::backupPath(const QString &path)
{
    return backupPathOf(path);
}

bool SaveBackups::isDue(const QString &path) const
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !m_done.contains(keyOf(path));
}

void SaveBackups::markDone(const QString &path)
{
    m_done.insert(keyOf(path));
}

} // namespace trellick
