#include "files/FileAccess.h"

#include "files/UnfinishedSaves.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trellick {

namespace {

// Closes a descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Closes now; a late write error (network file systems) shows here.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

QString systemReason(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("The disk is full (or your disk quota is reached).");
    case EDQUOT:
        return QStringLiteral("Your disk quota is used up.");
    case EROFS:
        return QStringLiteral("The disk is mounted read-only.");
    case EFBIG:
        return QStringLiteral("The file would be larger than this disk allows.");
    default:
        return qt_error_string(error);
    }
}

bool isOutOfRoom(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

QString notOrdinaryReason(mode_t mode, const char *verb)
{
    if (S_ISDIR(mode))
        return QStringLiteral("It is a folder, not a file.");
    QString kind;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        kind = QStringLiteral("a device");
    else if (S_ISFIFO(mode))
        kind = QStringLiteral("a pipe");
    else if (S_ISSOCK(mode))
        kind = QStringLiteral("a socket");
    else
        kind = QStringLiteral("a special file");
    return QStringLiteral("It is %1, not an ordinary file. Trellick %2 only ordinary files.").arg(kind, QLatin1String(verb));
}

QString tooLargeReason()
{
    return QStringLiteral("It is larger than %1 MB, far more than any script. Trellick opens files of up to %1 MB.")
        .arg(MaxScriptFileSize / (1024 * 1024));
}

bool writeAll(int fd, const QByteArray &bytes, qint64 offset, int &error)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        done += n;
    }
    return true;
}

// The new file takes the old one's owner, group and permissions. Only root
// may give a file away; a user may still set a group of their own. What
// cannot be kept is left as the system made it.
void takeIdentity(int fd, const struct stat &original)
{
    if (::fchown(fd, original.st_uid, original.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), original.st_gid);
    // After the owner: a change of owner clears the set-id bits.
    (void)::fchmod(fd, original.st_mode & 07777);
}

// The folder the file is really in: a link is followed to its target.
QString realFolderOf(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return QFileInfo(canonical.isEmpty() ? path : canonical).absolutePath();
}

bool folderIsWritable(const QString &folder)
{
    return ::access(nativePath(folder).constData(), W_OK | X_OK) == 0;
}

// A save through QSaveFile, written by hand on its descriptor so that the
// system's own reason for a failure (a full disk above all) is known.
class AtomicWrite
{
public:
    explicit AtomicWrite(const QString &path) : m_file(path) {}

    bool open(const struct stat *original, QString &error)
    {
        if (!m_file.open(QIODevice::WriteOnly)) {
            error = m_file.errorString();
            return false;
        }
        m_record.emplace(m_file.handle(), m_file.fileName());
        if (original)
            takeIdentity(m_file.handle(), *original);
        return true;
    }

    // Writes and flushes to the disk; the target is not touched yet.
    bool write(const QByteArray &bytes, QString &error, bool &outOfRoom)
    {
        int err = 0;
        if (!writeAll(m_file.handle(), bytes, 0, err) || (::fsync(m_file.handle()) != 0 && (err = errno) != EINVAL)) {
            error = systemReason(err);
            outOfRoom = isOutOfRoom(err);
            m_file.cancelWriting();
            return false;
        }
        return true;
    }

    bool commit(QString &error)
    {
        const bool ok = m_file.commit();
        if (!ok)
            error = m_file.errorString();
        m_record.reset();
        return ok;
    }

private:
    // Destroyed without a commit, QSaveFile removes its temporary file.
    QSaveFile m_file;
    std::optional<UnfinishedSaves::Record> m_record;
};

const QString UnchangedNote = QStringLiteral(" The file is as it was before, and your changes are still open here.");

} // namespace

QByteArray nativePath(const QString &path)
{
    if (!hasRawBytes(path))
        return path.toUtf8();
    QByteArray out;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        const bool pairedLow = i > 0 && QChar::isHighSurrogate(path.at(i - 1).unicode());
        if (c >= 0xDC80 && c <= 0xDCFF && !pairedLow) {
            out += QStringView(path).mid(runStart, i - runStart).toUtf8();
            out += char(c - 0xDC00);
            runStart = i + 1;
        }
    }
    out += QStringView(path).mid(runStart).toUtf8();
    return out;
}

bool hasRawBytes(const QString &path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        if (c >= 0xDC80 && c <= 0xDCFF && !(i > 0 && QChar::isHighSurrogate(path.at(i - 1).unicode())))
            return true;
    }
    return false;
}

bool pathExists(const QString &path)
{
    struct stat st;
    return ::stat(nativePath(path).constData(), &st) == 0;
}

qint64 ordinaryFileSize(const QString &path)
{
    struct stat st;
    if (::stat(nativePath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return qint64(st.st_size);
}

QString pathFromNative(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out += QChar(b);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0, min = 0;
        if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; min = 0x800; }
        else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; min = 0x10000; }
        bool valid = len > 0 && i + len <= n;
        for (int k = 1; valid && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        valid = valid && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!valid) {
            out += QChar(char16_t(0xDC00 + b));
            ++i;
            continue;
        }
        out += QString::fromUcs4(&cp, 1);
        i += len;
    }
    return out;
}

bool readWholeFile(const QString &path, QByteArray &bytes, QString &error)
{
    const QByteArray name = nativePath(path);
    // Looked at before opening: opening a pipe waits for a writer, and
    // opening some devices does something by itself.
    struct stat st;
    if (::stat(name.constData(), &st) != 0) {
        error = qt_error_string(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = notOrdinaryReason(st.st_mode, "opens");
        return false;
    }
    // Never blocking, and checked again on what was opened, in case the
    // name was given to something else meanwhile.
    Descriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        error = qt_error_string(errno);
        return false;
    }
    if (::fstat(fd.get(), &st) != 0) {
        error = qt_error_string(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = notOrdinaryReason(st.st_mode, "opens");
        return false;
    }
    if (st.st_size > MaxScriptFileSize) {
        error = tooLargeReason();
        return false;
    }
    // The size is a hint (files of the system report 0, a file may grow
    // while it is read); the limit holds whatever the file does.
    QByteArray data;
    data.resize(qsizetype(st.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (data.size() > MaxScriptFileSize) {
                error = tooLargeReason();
                return false;
            }
            data.resize(std::min<qsizetype>(data.size() * 2 + 4096, MaxScriptFileSize + 1));
        }
        const ssize_t n = ::read(fd.get(), data.data() + filled, size_t(data.size() - filled));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = qt_error_string(errno);
            return false;
        }
        if (n == 0)
            break;
        filled += n;
    }
    if (filled > MaxScriptFileSize) {
        error = tooLargeReason();
        return false;
    }
    data.truncate(filled);
    bytes = std::move(data);
    return true;
}

namespace {

// Writes over the existing file's own bytes, so that every name of it sees
// the new content. The room for the new size is claimed before the first
// byte is written, and the backup kept before that byte: a full disk then
// leaves the file as it was, and a later failure leaves its old content in
// the backup.
SaveReport saveInPlace(const QString &path, const QByteArray &bytes, bool keepBackup, const QByteArray &oldBytes)
{
    SaveReport report;
    report.inPlace = true;
    Descriptor fd(::open(nativePath(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        report.error = qt_error_string(errno);
        return report;
    }
    if (!S_ISREG(st.st_mode)) {
        report.error = notOrdinaryReason(st.st_mode, "saves");
        return report;
    }
    if (bytes.size() > st.st_size) {
        const int err = ::posix_fallocate(fd.get(), 0, off_t(bytes.size()));
        // A file system that cannot claim room ahead is written all the same.
        if (err != 0 && err != EOPNOTSUPP && err != EINVAL && err != ENOSYS) {
            report.error = systemReason(err) + UnchangedNote;
            return report;
        }
    }
    if (keepBackup) {
        AtomicWrite backup(backupPathOf(path));
        bool ignored = false;
        report.backupMade = backup.open(&st, report.backupError) && backup.write(oldBytes, report.backupError, ignored)
                            && backup.commit(report.backupError);
    }
    int err = 0;
    if (!writeAll(fd.get(), bytes, 0, err) || ::ftruncate(fd.get(), off_t(bytes.size())) != 0
        || (::fsync(fd.get()) != 0 && errno != EINVAL) || fd.close() != 0) {
        if (err == 0)
            err = errno;
        report.error = systemReason(err) + QStringLiteral(" The file may now be incomplete; your changes are still open here.");
        if (report.backupMade)
            report.error += QStringLiteral(" Its old content is in \"%1\".")
                                .arg(QDir::toNativeSeparators(backupPathOf(path)));
    }
    return report;
}

} // namespace

QString backupPathOf(const QString &path)
{
    return path + QStringLiteral(".bak");
}

SaveReport saveWholeFile(const QString &path, const QByteArray &bytes, bool keepBackup)
{
    SaveReport report;
    UnfinishedSaves::cleanUp();
    if (hasRawBytes(path)) {
        report.error = QStringLiteral("Its name holds bytes that are not valid UTF-8, and Trellick cannot replace such "
                                      "a file safely. Save it under another name with Save As.");
        return report;
    }
    struct stat st;
    const bool exists = ::stat(nativePath(path).constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        report.error = notOrdinaryReason(st.st_mode, "saves");
        return report;
    }
    QByteArray oldBytes;
    if (exists && keepBackup && !readWholeFile(path, oldBytes, report.backupError))
        keepBackup = false;

    if (exists) {
        const bool linked = st.st_nlink > 1;
        report.readOnlyFolder = !folderIsWritable(realFolderOf(path)) && ::access(nativePath(path).constData(), W_OK) == 0;
        if (linked || report.readOnlyFolder) {
            // A backup beside a file in a read-only folder cannot be made.
            if (report.readOnlyFolder && keepBackup) {
                keepBackup = false;
                report.backupError = qt_error_string(EACCES);
            }
            SaveReport inPlace = saveInPlace(path, bytes, keepBackup, oldBytes);
            inPlace.readOnlyFolder = report.readOnlyFolder;
            if (inPlace.backupError.isEmpty())
                inPlace.backupError = report.backupError;
            return inPlace;
        }
    }

    AtomicWrite file(path);
    bool outOfRoom = false;
    if (!file.open(exists ? &st : nullptr, report.error))
        return report;
    if (!file.write(bytes, report.error, outOfRoom)) {
        if (outOfRoom)
            report.error += UnchangedNote;
        return report;
    }
    // The old content is kept only once the new one is safely written, and
    // the copy goes in only when the file has been replaced.
    std::optional<AtomicWrite> backup;
    if (exists && keepBackup) {
        backup.emplace(backupPathOf(path));
        bool ignored = false;
        if (!backup->open(&st, report.backupError) || !backup->write(oldBytes, report.backupError, ignored))
            backup.reset();
    }
    if (!file.commit(report.error))
        return report;
    if (backup)
        report.backupMade = backup->commit(report.backupError);
    return report;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &error)
{
    const SaveReport report = saveWholeFile(path, bytes, false);
    error = report.error;
    return error.isEmpty();
}

bool isSameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

bool writeAllBytes(QIODevice &device, const QByteArray &bytes, QString &error)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            error = n < 0 && !device.errorString().isEmpty()
                        ? device.errorString()
                        : QStringLiteral("Only %1 of %2 bytes could be written.").arg(done).arg(bytes.size());
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace trellick
