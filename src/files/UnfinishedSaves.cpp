#include "files/UnfinishedSaves.h"

#include "files/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <cerrno>
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trellick {

namespace {

QList<QByteArray> readNotes()
{
    QFile file(UnfinishedSaves::notesPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

void writeNotes(const QList<QByteArray> &lines)
{
    const QString path = UnfinishedSaves::notesPath();
    if (lines.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (const QByteArray &line : lines)
        file.write(line + '\n');
    file.commit();
}

// "<name>." and six letters or digits: the shape of a temporary file of a
// save, and nothing else is ever removed.
bool looksTemporary(const QByteArray &path)
{
    const qsizetype dot = path.lastIndexOf('.');
    if (dot < 0 || path.size() - dot - 1 != 6 || path.lastIndexOf('/') > dot)
        return false;
    for (qsizetype i = dot + 1; i < path.size(); ++i) {
        const char c = path.at(i);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool runIsGone(pid_t pid)
{
    return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

} // namespace

QString UnfinishedSaves::notesPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Trellick/unfinished-saves");
}

UnfinishedSaves::Record::Record(int fd, const QString &target)
{
    struct stat own;
    // An unnamed temporary file has no link until it becomes the target.
    if (fd < 0 || ::fstat(fd, &own) != 0 || own.st_nlink == 0)
        return;
    const QString canonical = QFileInfo(target).canonicalFilePath();
    const QFileInfo final(canonical.isEmpty() ? target : canonical);
    const QByteArray folder = nativePath(final.absolutePath());
    const QByteArray prefix = nativePath(final.fileName()) + '.';
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QByteArray found;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (entry->d_ino != own.st_ino || !name.startsWith(prefix))
            continue;
        const QByteArray full = folder + '/' + name;
        struct stat st;
        if (::lstat(full.constData(), &st) == 0 && st.st_ino == own.st_ino && st.st_dev == own.st_dev) {
            found = full;
            break;
        }
    }
    ::closedir(dir);
    if (found.isEmpty() || !looksTemporary(found))
        return;
    m_entry = QByteArray::number(::getpid()) + ' ' + found.toPercentEncoding("/");
    QList<QByteArray> notes = readNotes();
    notes.append(m_entry);
    writeNotes(notes);
}

UnfinishedSaves::Record::~Record()
{
    if (m_entry.isEmpty())
        return;
    QList<QByteArray> notes = readNotes();
    notes.removeAll(m_entry);
    writeNotes(notes);
}

void UnfinishedSaves::cleanUp()
{
    const QList<QByteArray> notes = readNotes();
    if (notes.isEmpty())
        return;
    QList<QByteArray> kept;
    for (const QByteArray &line : notes) {
        const qsizetype space = line.indexOf(' ');
        bool ok = false;
        const pid_t pid = pid_t(line.left(space).toLongLong(&ok));
        const QByteArray path = QByteArray::fromPercentEncoding(line.mid(space + 1));
        if (space < 0 || !ok || !looksTemporary(path))
            continue;
        if (!runIsGone(pid)) {
            kept.append(line);
            continue;
        }
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.constData()) != 0
            && errno != ENOENT)
            kept.append(line);
    }
    if (kept != notes)
        writeNotes(kept);
}

} // namespace trellick
