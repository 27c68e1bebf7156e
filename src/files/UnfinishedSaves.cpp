/*
 * Notes, while a save runs, the path of its named temporary file, and removes the temporary files
 * that dead runs left behind. A Record finds the temporary's name by scanning the target's folder
 * for an entry with the same inode and the "<name>." prefix. It writes that path into a new note
 * named after the process id and a counter, and unlinks the note when destroyed. cleanUp reads the
 * notes of processes that are gone. It unlinks each listed file that still has the temporary shape
 * and is a regular file, then drops the note.
 */
#include "files/UnfinishedSaves.h"

#include "files/FileAccess.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trellick {

namespace {

// "<name>." and six letters or digits: the shape of a temporary file of a
// save. Nothing else is ever removed.
bool looksTemporary(const QByteArray &path)
{
    // The dot must be followed by exactly six characters, with no '/' after it. For example,
    // "dir/b.txt.Ab3xY9" passes, while "b.txt" and "a.b/cdefgh" do not. An empty path fails here.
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
    // A note carrying this process's own id also counts as gone. Otherwise signal 0 probes the
    // process, and only ESRCH counts as gone; EPERM keeps the note.
    return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

QByteArray readNote(const QByteArray &note)
{
    // O_NOFOLLOW refuses a symbolic link in place of a note, and O_NONBLOCK keeps open from
    // waiting on a FIFO.
    const int fd = ::open(note.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return {};
    // There is one read of at most 8192 bytes. A failed or empty read yields an empty path, which
    // looksTemporary rejects.
    char buffer[8192];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return n > 0 ? QByteArray(buffer, n) : QByteArray();
}

} // namespace

QString UnfinishedSaves::notesFolder()
{
    // This follows the XDG rule: when XDG_STATE_HOME is unset or empty, ~/.local/state is used.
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
    // The canonical path resolves links, so the scan covers the folder the temporary really sits
    // in. A target that does not exist yet has an empty canonical path and is used as given.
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
        // d_ino is a cheap first filter. lstat then checks both inode and device, since an inode
        // number alone can repeat on another file system.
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
    // The counter keeps the notes of one process apart. For example, process 4120's second Record
    // writes "4120.2".
    static int counter = 0;
    const QString notes = notesFolder();
    QDir().mkpath(notes);
    const QByteArray note = nativePath(notes) + '/' + QByteArray::number(::getpid()) + '.' + QByteArray::number(++counter);
    // O_EXCL never opens a note that already exists, and the mode limits the note to its owner.
    const int noteFd = ::open(note.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (noteFd < 0)
        return;
    // A short write unlinks the partial note, so cleanUp never reads a path that was cut short.
    const bool written = ::write(noteFd, found.constData(), size_t(found.size())) == found.size();
    ::close(noteFd);
    if (written)
        m_note = note;
    else
        ::unlink(note.constData());
}

UnfinishedSaves::Record::~Record()
{
    if (!m_note.isEmpty())
        ::unlink(m_note.constData());
}

void UnfinishedSaves::cleanUp()
{
    const QByteArray folder = nativePath(notesFolder());
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QList<QByteArray> stale;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        bool ok = false;
        // The process id is the part before the first dot, so "4120.2" gives 4120. "." and ".."
        // give an empty string, which fails to parse and is skipped.
        const pid_t pid = pid_t(name.left(name.indexOf('.')).toLongLong(&ok));
        if (ok && pid > 0 && runIsGone(pid))
            stale.append(folder + '/' + name);
    }
    ::closedir(dir);
    for (const QByteArray &note : stale) {
        const QByteArray path = readNote(note);
        struct stat st;
        // lstat does not follow a link, so only a regular file with the temporary shape is
        // unlinked. A failed unlink other than ENOENT keeps the note for a later run. Every other
        // case drops the note.
        if (looksTemporary(path) && ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)
            && ::unlink(path.constData()) != 0 && errno != ENOENT)
            continue; // kept for a later try
        ::unlink(note.constData());
    }
}

} // namespace trellick
