/*
 * Keeps each run's recovery copies as files named after a session string, one per document, beside
 * a lock file that the run takes on its first write through ensureSession. A copy reaches disk
 * whole through QSaveFile, either in one call to write or in the prepare, writeFile and written
 * steps, and m_has records it so that remove and finish delete only this run's own files.
 * adoptOrphans scans for the copies of other sessions, claims each session by taking its lock,
 * then parses and sorts what it finds; discard deletes one copy and releaseAdopted lets go of the
 * claimed locks.
 */
#include "files/RecoveryStore.h"

#include "files/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace trellick {

namespace {

const QString Suffix = QStringLiteral(".recovery");

QString documentName(RecoveryCopy::Document document)
{
    return document == RecoveryCopy::Autoexec ? QStringLiteral("autoexec") : QStringLiteral("config");
}

} // namespace

// The string holds no dot, which adoptOrphans relies on when it reads the session as the part of a
// file name before the first dot.
RecoveryStore::RecoveryStore(const QString &directory) : m_directory(directory)
{
    // The start time leads, so that runs sort by age; the process id keeps
    // two runs started in the same millisecond apart.
    m_session = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'hhmmsszzz")) + u'-'
              + QString::number(QCoreApplication::applicationPid());
}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::defaultDirectory()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The base directory rules ignore a relative path.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Trellick/recovery");
}

QString RecoveryStore::lockPath(const QString &session) const
{
    return m_directory + u'/' + session + QStringLiteral(".lock");
}

QString RecoveryStore::copyPath(const QString &session, RecoveryCopy::Document document) const
{
    return m_directory + u'/' + session + u'.' + documentName(document) + Suffix;
}

QString RecoveryStore::copyPath(RecoveryCopy::Document document) const
{
    return copyPath(m_session, document);
}

bool RecoveryStore::has(RecoveryCopy::Document document) const
{
    return m_has[document];
}

bool RecoveryStore::ensureSession(QString &error)
{
    // A held lock means the folder and the lock were already made in this run, so later writes
    // skip that work.
    if (m_lock)
        return true;
    QDir dir(m_directory);
    if (!dir.mkpath(QStringLiteral("."))) {
        error = QCoreApplication::translate("RecoveryStore", "The folder \"%1\" cannot be made.")
                    .arg(QDir::toNativeSeparators(m_directory));
        return false;
    }
    // Unsaved scripts are nobody else's business.
    QFile::setPermissions(m_directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto lock = std::make_unique<QLockFile>(lockPath(m_session));
    // With a stale time of zero, age never makes a lock stale, so only a lock whose holder no
    // longer runs can be taken over; tryLock(0) does not wait.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        error = QCoreApplication::translate("RecoveryStore", "The lock file \"%1\" cannot be made.")
                    .arg(QDir::toNativeSeparators(lockPath(m_session)));
        return false;
    }
    // Kept until finish, so that other runs see this session as live and leave its copies alone.
    m_lock = std::move(lock);
    return true;
}

QByteArray RecoveryStore::serialize(const RecoveryCopy &copy)
{
    // The length is a string because parse reads it back as one, and parse compares it with the
    // bytes that follow to notice a cut-off file.
    QJsonObject header{{QStringLiteral("format"), 1},
                       {QStringLiteral("document"), documentName(copy.document)},
                       {QStringLiteral("file"), copy.file},
                       {QStringLiteral("written"), copy.written.toUTC().toString(Qt::ISODateWithMs)},
                       {QStringLiteral("length"), QString::number(copy.bytes.size())},
                       {QStringLiteral("base"), QString::fromLatin1(copy.baseHash.toHex())}};
    // Compact JSON escapes every line break, so the header is one line.
    QByteArray data = QJsonDocument(header).toJson(QJsonDocument::Compact);
    data.reserve(data.size() + 1 + copy.bytes.size());
    data.append('\n');
    data.append(copy.bytes);
    return data;
}

bool RecoveryStore::parse(const QByteArray &data, RecoveryCopy &copy)
{
    // The header ends at the first newline; the bytes after it may hold any newlines.
    const qsizetype end = data.indexOf('\n');
    if (end < 0)
        return false;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(data.left(end), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return false;
    const QJsonObject header = json.object();
    // Any other format number is refused, and so is a missing one, since it reads as 0.
    if (header.value(QStringLiteral("format")).toInt() != 1)
        return false;
    const QString document = header.value(QStringLiteral("document")).toString();
    if (document == QLatin1String("autoexec"))
        copy.document = RecoveryCopy::Autoexec;
    else if (document == QLatin1String("config"))
        copy.document = RecoveryCopy::Config;
    else
        return false;
    bool lengthOk = false;
    const qint64 length = header.value(QStringLiteral("length")).toString().toLongLong(&lengthOk);
    // For example, a header ending at index 40 of a 141-byte file leaves 100 bytes, so the length
    // must read "100".
    if (!lengthOk || length != data.size() - end - 1)
        return false;
    copy.file = header.value(QStringLiteral("file")).toString();
    copy.written = QDateTime::fromString(header.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
    // An empty or missing base gives an empty hash, and a bad timestamp gives an invalid
    // QDateTime; neither refuses the copy.
    copy.baseHash = QByteArray::fromHex(header.value(QStringLiteral("base")).toString().toLatin1());
    copy.bytes = data.mid(end + 1);
    return true;
}

// Stamps the time as now; m_has is set only after the file is in place, so a failed write leaves
// the record as it was.
bool RecoveryStore::write(RecoveryCopy::Document document, const QByteArray &bytes, const QString &file,
                          const QByteArray &baseHash, QString &error)
{
    if (!ensureSession(error))
        return false;
    RecoveryCopy copy;
    copy.document = document;
    copy.file = file;
    copy.written = QDateTime::currentDateTimeUtc();
    copy.bytes = bytes;
    copy.baseHash = baseHash;
    if (!writeFile(copyPath(m_session, document), copy, error))
        return false;
    m_has[document] = true;
    return true;
}

// Touches no member of the store, which is why startCopy runs it on a thread of its own.
bool RecoveryStore::writeFile(const QString &path, const RecoveryCopy &copy, QString &error)
{
    // Renamed into place only when complete: a copy is never half written,
    // and a failed write leaves the previous copy.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        error = out.errorString();
        return false;
    }
    const QByteArray data = serialize(copy);
    QString writeError;
    if (!writeAllBytes(out, data, writeError) || !out.commit()) {
        // The error from writing the bytes comes first, because it says more than what the save
        // file reports afterwards.
        error = writeError.isEmpty() ? out.errorString() : writeError;
        out.cancelWriting();
        return false;
    }
    return true;
}

void RecoveryStore::remove(RecoveryCopy::Document document)
{
    // A copy this run does not know it has stays, including one a thread has written that has not
    // yet been reported through written().
    if (!m_has[document])
        return;
    QFile::remove(copyPath(m_session, document));
    m_has[document] = false;
}

void RecoveryStore::finish(bool keepCopies)
{
    if (!keepCopies) {
        remove(RecoveryCopy::Autoexec);
        remove(RecoveryCopy::Config);
    }
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

QList<RecoveryCopy> RecoveryStore::adoptOrphans()
{
    QList<RecoveryCopy> found;
    const QDir dir(m_directory);
    // Lock files end in ".lock" and never match; name order reads the files of one session
    // together.
    const QStringList names = dir.entryList({u'*' + Suffix}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QString session = name.section(u'.', 0, 0);
        if (session == m_session)
            continue;
        // A session is claimed once; if its lock is held, the claim is not recorded, so the
        // session's next file tries the lock again.
        if (!m_adopted.count(session)) {
            // A live run holds its lock; the lock of a run that ended, however
            // it ended, is free or stale.
            auto lock = std::make_unique<QLockFile>(lockPath(session));
            lock->setStaleLockTime(0);
            if (!lock->tryLock(0))
                continue;
            m_adopted.emplace(session, std::move(lock));
        }
        QFile in(dir.filePath(name));
        RecoveryCopy copy;
        if (!in.open(QIODevice::ReadOnly) || !parse(in.readAll(), copy))
            continue;
        // A file whose name does not match the document in its own header is skipped.
        if (name != session + u'.' + documentName(copy.document) + Suffix)
            continue;
        copy.session = session;
        copy.copyPath = dir.filePath(name);
        found.append(copy);
    }
    // The session begins with a fixed-width UTC time, so a descending string order puts the newest
    // run first; Autoexec sorts before Config by its enum value.
    std::stable_sort(found.begin(), found.end(), [](const RecoveryCopy &a, const RecoveryCopy &b) {
        if (a.session != b.session)
            return a.session > b.session;
        return a.document < b.document;
    });
    return found;
}

void RecoveryStore::discard(const RecoveryCopy &copy)
{
    // Copies from adoptOrphans always carry a path; one without a path is left untouched.
    if (!copy.copyPath.isEmpty())
        QFile::remove(copy.copyPath);
}

void RecoveryStore::releaseAdopted()
{
    // Destroying each QLockFile unlocks it, so a later start can offer again the copies that were
    // kept.
    m_adopted.clear();
}

} // namespace trellick
