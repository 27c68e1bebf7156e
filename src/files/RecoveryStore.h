#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLockFile>
#include <QString>

#include <map>
#include <memory>

namespace trellick {

// One document's unsaved text as a run of Trellick left it.
struct RecoveryCopy {
    enum Document { Autoexec, Config };
    Document document = Autoexec;
    QString file;        // the file the document belongs to; empty for a new one
    QDateTime written;   // UTC
    QByteArray bytes;    // exactly what saving the document would have written
    QByteArray baseHash; // the file as that run last read or wrote it, to notice later rewrites
    QString session;     // the run that wrote it
    QString copyPath;    // where the copy lies
};

// The recovery copies on disk: one file per document and run, each written
// whole or not at all, in `$XDG_STATE_HOME/Trellick/recovery`. A run holds a
// lock beside its copies while it lives, so that a second Trellick started
// meanwhile neither offers nor removes them.
class RecoveryStore
{
public:
    explicit RecoveryStore(const QString &directory = defaultDirectory());
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    static QString defaultDirectory();
    const QString &directory() const { return m_directory; }
    const QString &session() const { return m_session; }

    bool write(RecoveryCopy::Document document, const QByteArray &bytes, const QString &file,
               const QByteArray &baseHash, QString &error);
    // The same write in three steps, so that the middle one may run on
    // another thread: the folder and the lock are made first, the file is
    // written touching nothing of the store, and the store learns of it last.
    bool prepare(QString &error) { return ensureSession(error); }
    static bool writeFile(const QString &path, const RecoveryCopy &copy, QString &error);
    void written(RecoveryCopy::Document document) { m_has[document] = true; }
    void remove(RecoveryCopy::Document document);
    bool has(RecoveryCopy::Document document) const;
    QString copyPath(RecoveryCopy::Document document) const;
    // Ends this run's part: its copies are removed, or kept for the next
    // start; either way the lock goes.
    void finish(bool keepCopies);

    // Copies of runs that have ended, newest run first and autoexec before
    // config within a run. The runs stay claimed by this one until
    // releaseAdopted(), so nobody else offers them meanwhile.
    QList<RecoveryCopy> adoptOrphans();
    void discard(const RecoveryCopy &copy);
    void releaseAdopted();

    // The file format, for the tests: a one-line header, then the bytes.
    static QByteArray serialize(const RecoveryCopy &copy);
    static bool parse(const QByteArray &data, RecoveryCopy &copy);

private:
    bool ensureSession(QString &error);
    QString lockPath(const QString &session) const;
    QString copyPath(const QString &session, RecoveryCopy::Document document) const;

    QString m_directory;
    QString m_session;
    std::unique_ptr<QLockFile> m_lock;
    bool m_has[2] = {false, false};
    std::map<QString, std::unique_ptr<QLockFile>> m_adopted;
};

} // namespace trellick
