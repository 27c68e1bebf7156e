#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace trellick {

class FileController;

// The exit procedure: asks about the autoexec document, then the config
// document, and either ends the program or leaves everything as it was.
// It also guards closing the main window.
class ExitGuard : public QObject
{
    Q_OBJECT
public:
    ExitGuard(FileController *files, QWidget *mainWindow, QObject *parent = nullptr);

    // Returns whether the program ends; false when the user called it off.
    bool exitProcedure();
    void mnuexit_Click() { exitProcedure(); }

    // What ending the program does: by default close the windows and quit
    // the event loop. Tests replace it.
    void setEndProgram(std::function<void()> end) { m_endProgram = std::move(end); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool askAboutDocuments();
    void endProgram();

    FileController *m_files;
    QWidget *m_mainWindow;
    std::function<void()> m_endProgram;
    bool m_ending = false;
};

} // namespace trellick
