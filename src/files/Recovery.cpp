#include "files/Recovery.h"

#include "core/ScriptDocument.h"
#include "widgets/Prompts.h"

#include <QDir>
#include <QTimer>

#include <cstdlib>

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
        m_store.remove(storeDocument(which));
    else
        m_timer->start();
}

void Recovery::writeCopy(FileController::Which which)
{
    QString error;
    if (m_store.write(storeDocument(which), m_files->fileBytes(which), m_files->filePath(which),
                      m_files->fileBase(which), error)
        || m_failureReported)
        return;
    // Said once per run: the work goes on, only the safety net is missing.
    m_failureReported = true;
    m_prompts->message(Prompts::Icon::Warning,
                       QStringLiteral("Trellick cannot keep recovery copies of your unsaved changes in \"%1\".")
                               .arg(QDir::toNativeSeparators(m_store.directory()))
                           + QStringLiteral("\r\n\r\n") + error);
}

void Recovery::writeNow()
{
    m_timer->stop();
    for (FileController::Which which : {FileController::Autoexec, FileController::Config}) {
        if (m_files->document(which)->isChanged())
            writeCopy(which);
        else
            m_store.remove(storeDocument(which));
    }
}

void Recovery::leaveCopies()
{
    // No questions may be shown on this path.
    m_failureReported = true;
    writeNow();
    m_keepAtEnd = true;
    m_store.finish(true);
}

bool Recovery::restore(const RecoveryCopy &copy)
{
    const FileController::Which which = controllerDocument(copy.document);
    m_files->restore(which, copy.bytes, copy.file, copy.baseHash);
    // This run's own copy comes before the old one goes.
    if (m_files->document(which)->isChanged())
        writeCopy(which);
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
