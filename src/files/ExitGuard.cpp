#include "files/ExitGuard.h"

#include "core/ScriptDocument.h"
#include "files/FileController.h"
#include "files/Recovery.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

namespace trellick {

ExitGuard::ExitGuard(const Parts &parts, QObject *parent)
    : QObject(parent), m_files(parts.files), m_mainWindow(parts.mainWindow), m_sideWindows(parts.sideWindows)
{
    m_mainWindow->installEventFilter(this);
    // A quit asked for from outside (the desktop, the session, a quit()
    // call) would close the windows one by one in no set order: a side
    // window could go, with its View check mark, before the main window
    // asks about the documents. Ask first, and only then let it through.
    QCoreApplication::instance()->installEventFilter(this);
    for (FileController::Which which : {FileController::Autoexec, FileController::Config}) {
        connect(m_files->document(which), &ScriptDocument::textChanged, this, [this] {
            m_sessionAnswered = false;
            m_keepCopiesAtEnd = false;
        });
    }
#if QT_CONFIG(sessionmanager)
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &ExitGuard::commitDataRequest,
                Qt::DirectConnection);
#endif
}

void ExitGuard::commitData(SessionSave &session)
{
    if (!m_files->document(FileController::Autoexec)->isChanged()
        && !m_files->document(FileController::Config)->isChanged())
        return;
    // Questions cannot wait for a save under way: the copies hold everything.
    if (session.allowsInteraction() && !m_files->isSaving()) {
        const bool answered = askAboutDocuments();
        session.release();
        if (!answered) {
            session.cancel();
            return;
        }
        m_keepCopiesAtEnd = false;
    } else {
        if (m_recovery)
            m_recovery->leaveCopies();
        m_keepCopiesAtEnd = true;
    }
    m_sessionAnswered = true;
}

void ExitGuard::commitDataRequest(QSessionManager &manager)
{
#if QT_CONFIG(sessionmanager)
    struct Adapter : SessionSave {
        explicit Adapter(QSessionManager &m) : manager(m) {}
        bool allowsInteraction() override { return manager.allowsInteraction(); }
        void release() override { manager.release(); }
        void cancel() override { manager.cancel(); }
        QSessionManager &manager;
    } session(manager);
    commitData(session);
#else
    Q_UNUSED(manager);
#endif
}

bool ExitGuard::askAboutDocuments()
{
    if (m_sessionAnswered)
        return true;
    return m_files->askToSave(FileController::Autoexec) == FileController::Outcome::Proceed
        && m_files->askToSave(FileController::Config) == FileController::Outcome::Proceed;
}

bool ExitGuard::waitForSave()
{
    if (!m_files->isSaving())
        return false;
    // Nothing ends under a save: the exit comes back once it is done, and
    // asks about what was typed meanwhile.
    if (!m_exitAfterSave) {
        m_exitAfterSave = true;
        connect(
            m_files, &FileController::saveFinished, this,
            [this] {
                m_exitAfterSave = false;
                exitProcedure();
            },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    return true;
}

bool ExitGuard::exitProcedure()
{
    if (m_ending)
        return true;
    if (waitForSave())
        return false;
    if (!askAboutDocuments())
        return false;
    endProgram();
    return true;
}

void ExitGuard::endProgram()
{
    m_ending = true;
    // Every document has been saved or discarded by now, unless the session
    // ended without letting us ask.
    if (m_recovery)
        m_recovery->setKeepAtEnd(m_sessionAnswered && m_keepCopiesAtEnd);
    if (m_endProgram) {
        m_endProgram();
        return;
    }
    m_mainWindow->close();
    if (m_sideWindows) {
        for (QWidget *side : m_sideWindows()) {
            if (side)
                side->close();
        }
    }
    // Any other window (full-screen editing, the directory dialog) goes
    // with the program.
    QCoreApplication::quit();
}

bool ExitGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && !m_ending) {
        // Either the exit is called off, or the program ends through the
        // exit procedure's own closing, which quits again.
        if (!exitProcedure())
            event->ignore();
        return true;
    }
    if (watched != m_mainWindow || event->type() != QEvent::Close || m_ending)
        return QObject::eventFilter(watched, event);
    if (waitForSave() || !askAboutDocuments()) {
        event->ignore();
        return true;
    }
    endProgram();
    return QObject::eventFilter(watched, event);
}

} // namespace trellick
