#include "files/Recovery.h"

#include "core/ScriptDocument.h"
#include "widgets/Prompts.h"

#include <QDir>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <utility>

namespace trellick {

namespace {

Recovery *liveRun = nullptr;

RecoveryCopy::Document storeDocument(FileController::Which which)
{
    return which == FileController::Autoexec ? RecoveryCopy::Autoexec : RecoveryCopy::Config;
}

FileController::Which controllerDocument(RecoveryCopy::Document document)
{
    return document == RecoveryCopy::Autoexec ? FileController::Autoexec : FileController::Config;
}

// What a copy holds: the file's bytes of the text, as saving would write
// them. Touches only its arguments, so that it may run on any thread.
QByteArray copyBytes(const QString &text, TextEncoding encoding, bool byteOrderMark)
{
    EncodedText encoded = encodeDocument(text, encoding, byteOrderMark);
    // Every character typed, even one the file's encoding cannot hold: the
    // save asks about those, the copy cannot.
    if (!encoded.ok())
        return encodeDocument(text, TextEncoding::Utf8, false).bytes;
    return std::move(encoded.bytes);
}

QString offerText(const RecoveryCopy &copy)
{
    const QString kind = copy.document == RecoveryCopy::Autoexec ? QStringLiteral("autoexec")
                                                                 : QStringLiteral("config");
    const QString what = copy.file.isEmpty()
        ? QStringLiteral("Trellick ended before the new %1 file was saved.").arg(kind)
        : QStringLiteral("Trellick ended before the changes to the %1 file \"%2\" were saved.")
              .arg(kind, QDir::toNativeSeparators(copy.file));
    return what
         + QStringLiteral("\r\n\r\nA copy of them was kept at %1. Would you like to restore it?\r\n\r\n"
                          "Yes restores it (save it to keep it), No discards it, Cancel keeps it for the next "
                          "start.")
               .arg(copy.written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

} // namespace

// A copy written away from the window. All but the outcome is fixed before
// the thread starts; `ok` and `error` are the thread's alone until it has
// finished, `removed` the window's.
struct Recovery::CopyWrite {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    RecoveryCopy copy;
    QString path;
    bool ok = false;
    QString error;
    // The document came to need no copy while this one was written.
    bool removed = false;
};

Recovery::Recovery(FileController *files, Prompts *prompts, QObject *parent, const QString &directory)
    : QObject(parent), m_files(files), m_prompts(prompts), m_store(directory), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("recovery"));
    m_timer->setObjectName(QStringLiteral("recoveryTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(QuietMs);
    connect(m_timer, &QTimer::timeout, this, &Recovery::writeNow);
    for (FileController::Which which : {FileController::Autoexec, FileController::Config}) {
        ScriptDocument *document = m_files->document(which);
        // Every keystroke only restarts the timer: nothing here looks at
        // the text, however long it is.
        connect(document, &ScriptDocument::textChanged, m_timer, qOverload<>(&QTimer::start));
        connect(document, &ScriptDocument::savedTextChanged, this, [this, which] { documentSaved(which); });
    }
    liveRun = this;
}

Recovery::~Recovery()
{
    if (liveRun == this)
        liveRun = nullptr;
    // A copy finished after the end would outlive a run that removed them.
    m_failureReported = true;
    waitForCopies();
    m_store.finish(m_keepAtEnd);
}

void Recovery::installExitHook()
{
    static const bool installed = std::atexit(&Recovery::atExit) == 0;
    Q_UNUSED(installed);
}

void Recovery::atExit()
{
    // A normal end has destroyed the live run before exit(); one still here
    // means the program is being ended from inside a library.
    if (liveRun)
        liveRun->leaveCopies();
}

void Recovery::documentSaved(FileController::Which which)
{
    // Saved, opened, started new or reloaded: a clean document needs no
    // copy, at once, so that no stale copy is offered after a crash.
    if (!m_files->document(which)->isChanged())
        removeCopy(which);
    else
        m_timer->start();
}

void Recovery::removeCopy(FileController::Which which)
{
    Writing &writing = m_writing[which];
    const RecoveryCopy::Document document = storeDocument(which);
    if (writing.job) {
        // The copy under way goes too: now if it has landed already, else
        // once it has.
        writing.job->removed = true;
        writing.again = false;
        m_store.written(document);
    }
    m_store.remove(document);
}

void Recovery::reportFailure(const QString &error)
{
    if (m_failureReported)
        return;
    // Said once per run: the work goes on, only the safety net is missing.
    m_failureReported = true;
    m_prompts->message(Prompts::Icon::Warning,
                       QStringLiteral("Trellick cannot keep recovery copies of your unsaved changes in \"%1\".")
                               .arg(QDir::toNativeSeparators(m_store.directory()))
                           + QStringLiteral("\r\n\r\n") + error);
}

void Recovery::writeCopy(FileController::Which which, bool away)
{
    Writing &writing = m_writing[which];
    if (writing.thread) {
        // Never two at once, nor an older text over a newer one.
        if (away) {
            writing.again = true;
            return;
        }
        waitForCopy(which);
    }
    if (away && m_files->document(which)->text().size() >= m_backgroundCopySize) {
        startCopy(which);
        return;
    }
    QString error;
    const QByteArray bytes =
        copyBytes(m_files->document(which)->text(), m_files->encoding(which), m_files->byteOrderMark(which));
    if (!m_store.write(storeDocument(which), bytes, m_files->filePath(which), m_files->fileBase(which), error))
        reportFailure(error);
}

void Recovery::startCopy(FileController::Which which)
{
    QString error;
    if (!m_store.prepare(error)) {
        reportFailure(error);
        return;
    }
    auto job = std::make_shared<CopyWrite>();
    // A shared copy of the text: typing on leaves this one as it was.
    job->text = m_files->document(which)->text();
    job->encoding = m_files->encoding(which);
    job->byteOrderMark = m_files->byteOrderMark(which);
    job->copy.document = storeDocument(which);
    job->copy.file = m_files->filePath(which);
    job->copy.baseHash = m_files->fileBase(which);
    job->copy.written = QDateTime::currentDateTimeUtc();
    job->path = m_store.copyPath(job->copy.document);
    QThread *thread = QThread::create([job] {
        job->copy.bytes = copyBytes(job->text, job->encoding, job->byteOrderMark);
        job->ok = RecoveryStore::writeFile(job->path, job->copy, job->error);
        // The memory goes as soon as it can, not when the window gets to it.
        job->copy.bytes = QByteArray();
        job->text = QString();
    });
    thread->setParent(this);
    Writing &writing = m_writing[which];
    writing.job = job;
    writing.thread = thread;
    connect(thread, &QThread::finished, this, [this, which, job] { finishCopy(which, job); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void Recovery::finishCopy(FileController::Which which, std::shared_ptr<CopyWrite> job)
{
    Writing &writing = m_writing[which];
    // Already taken by a wait for it.
    if (writing.job != job)
        return;
    writing.job.reset();
    writing.thread = nullptr;
    const RecoveryCopy::Document document = storeDocument(which);
    if (job->ok) {
        m_store.written(document);
        if (job->removed)
            m_store.remove(document);
    }
    if (std::exchange(writing.again, false)) {
        if (m_files->document(which)->isChanged())
            writeCopy(which, true);
        else
            removeCopy(which);
    }
    if (!job->ok && !job->removed)
        reportFailure(job->error);
}

void Recovery::waitForCopy(FileController::Which which)
{
    Writing &writing = m_writing[which];
    if (!writing.thread)
        return;
    // Whoever waits writes the newest text itself.
    writing.again = false;
    writing.thread->wait();
    finishCopy(which, writing.job);
}

void Recovery::waitForCopies()
{
    waitForCopy(FileController::Autoexec);
    waitForCopy(FileController::Config);
}

void Recovery::bringUpToDate(bool away)
{
    m_timer->stop();
    for (FileController::Which which : {FileController::Autoexec, FileController::Config}) {
        if (m_files->document(which)->isChanged())
            writeCopy(which, away);
        else
            removeCopy(which);
    }
}

void Recovery::writeNow()
{
    bringUpToDate(true);
}

void Recovery::leaveCopies()
{
    // No questions may be shown on this path, and the program may end
    // right after it: the newest text is written here and now.
    m_failureReported = true;
    waitForCopies();
    bringUpToDate(false);
    m_keepAtEnd = true;
    m_store.finish(true);
}

bool Recovery::restore(const RecoveryCopy &copy)
{
    const FileController::Which which = controllerDocument(copy.document);
    m_files->restore(which, copy.bytes, copy.file, copy.baseHash);
    // This run's own copy comes before the old one goes.
    if (m_files->document(which)->isChanged())
        writeCopy(which, false);
    return true;
}

void Recovery::offerAtStart()
{
    const QList<RecoveryCopy> copies = m_store.adoptOrphans();
    bool restored[2] = {false, false};
    for (const RecoveryCopy &copy : copies) {
        // An older copy of a document already restored waits for a later
        // start rather than replacing it.
        if (restored[copy.document])
            continue;
        switch (m_prompts->askYesNoCancel(offerText(copy))) {
        case Prompts::Answer::Yes:
            restore(copy);
            restored[copy.document] = true;
            m_store.discard(copy);
            break;
        case Prompts::Answer::No:
            m_store.discard(copy);
            break;
        default:
            break;
        }
    }
    m_store.releaseAdopted();
}

} // namespace trellick
