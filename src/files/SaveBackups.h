#pragma once

#include <QSet>
#include <QString>

namespace trellick {

// The first save over an existing file in a run keeps what the file held
// before beside it as "<name>.bak", byte for byte, so one mistaken save can
// be undone outside the program. Later saves of the same file in the run
// leave that copy alone: it keeps the content from before the run's work.
class SaveBackups
{
public:
    // Whether a save to `path` is to keep a copy first: the file exists and
    // has not been saved over yet in this run.
    bool isDue(const QString &path) const;
    // The file has been saved over (or its copy is kept): no more copies.
    void markDone(const QString &path);

    static QString backupPath(const QString &path);

private:
    static QString keyOf(const QString &path);
    QSet<QString> m_done;
};

} // namespace trellick
