#include "files/ExitGuard.h"

#include "files/FileController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

namespace trellick {

ExitGuard::ExitGuard(FileController *files, QWidget *mainWindow, QObject *parent)
    : QObject(parent), m_files(files), m_mainWindow(mainWindow)
{
    m_mainWindow->installEventFilter(this);
    // A quit asked for from outside (the desktop, the session, a quit()
    // call) would close the windows one by one in no set order: a side
    // window could go, with its View check mark, before the main window
    // asks about the documents. Ask first, and only then let it through.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ExitGuard::askAboutDocuments()
{
    return m_files->askToSave(FileController::Autoexec) == FileController::Outcome::Proceed
        && m_files->askToSave(FileController::Config) == FileController::Outcome::Proceed;
}

bool ExitGuard::exitProcedure()
{
    if (m_ending)
        return true;
    if (!askAboutDocuments())
        return false;
    endProgram();
    return true;
}

void ExitGuard::endProgram()
{
    m_ending = true;
    if (m_endProgram) {
        m_endProgram();
        return;
    }
    m_mainWindow->close();
    for (const char *name : {"form2", "Form3", "about", "howtouse"}) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name))
                w->close();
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
    if (!askAboutDocuments()) {
        event->ignore();
        return true;
    }
    endProgram();
    return QObject::eventFilter(watched, event);
}

} // namespace trellick
