#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QSessionManager;
class QWidget;

namespace trellick {

class FileController;
class Recovery;

// The exit procedure: asks about the autoexec document, then the config
// document, and either ends the program or leaves everything as it was.
// It also guards closing the main window.
class ExitGuard : public QObject
{
    Q_OBJECT
public:
    struct Parts {
        FileController *files;
        QWidget *mainWindow;
        // The side windows there are now, closed after the main window at
        // the end; they may be created late or go away meanwhile.
        std::function<QList<QWidget *>()> sideWindows;
    };
    explicit ExitGuard(const Parts &parts, QObject *parent = nullptr);

    // Returns whether the program ends; false when the user called it off.
    bool exitProcedure();
    void mnuexit_Click() { exitProcedure(); }

    // What ending the program does: by default close the windows and quit
    // the event loop. Tests replace it.
    void setEndProgram(std::function<void()> end) { m_endProgram = std::move(end); }
    void setRecovery(Recovery *recovery) { m_recovery = recovery; }

    // The session manager's save phase before a log-out, as far as the
    // guard needs it.
    class SessionSave
    {
    public:
        virtual ~SessionSave() = default;
        virtual bool allowsInteraction() = 0;
        virtual void release() = 0;
        virtual void cancel() = 0;
    };
    // With changed documents: where the session lets us, the usual questions,
    // and Cancel calls the log-out off; otherwise recovery copies are left.
    // Either way the end that follows asks nothing more, unless the
    // documents change again meanwhile.
    void commitData(SessionSave &session);
    void commitDataRequest(QSessionManager &manager);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool askAboutDocuments();
    // True while a save is under way; the exit is then asked for again
    // when it is done.
    bool waitForSave();
    void endProgram();

    FileController *m_files;
    QWidget *m_mainWindow;
    std::function<QList<QWidget *>()> m_sideWindows;
    Recovery *m_recovery = nullptr;
    std::function<void()> m_endProgram;
    bool m_ending = false;
    // Set by the session's save phase until the next edit.
    bool m_sessionAnswered = false;
    bool m_keepCopiesAtEnd = false;
    bool m_exitAfterSave = false;
};

} // namespace trellick
