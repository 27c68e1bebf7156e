#pragma once

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "TabDriving.h"
#include "app/Application.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QTest>

namespace trellick {
class BindsWindow;
}

namespace trellick::test {

// The offscreen platform warns about every list popup it cannot raise or
// grab for; those lines would bury a real failure.
void quietPopupWarnings();

// The main window as a user meets it: shown, active, every prompt answered
// from a script. Open it in init(), close it in cleanup(); drive it with the
// helpers of TabDriving.h.
class WindowFixture
{
public:
    WindowFixture() = default;
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;
    ~WindowFixture() { closeWindow(); }

    ScriptedPrompts *prompts = nullptr;
    MainWindow *window = nullptr;
    // What main() builds around the window: files, exit guard, shell.
    Application *program = nullptr;

    Shell *shell() const { return program->shell(); }
    FileController *fileController() const { return program->files(); }
    ExitGuard *exitGuard() const { return program->exitGuard(); }
    Recovery *recovery() const { return program->recovery(); }
    // Null until first shown.
    BindsWindow *bindsWindow() const;

    // Built as the splash loads it: filled, not shown yet.
    void createWindow();
    // Fresh prompts and no window yet: answers can be queued, and settings
    // written, before the program starts.
    void preparePrompts();
    // A new window on the prompts there are (made if none), the old one
    // gone first: their queued answers and their log carry over, as into
    // the program's next start.
    void buildWindow();
    // Shows the window built and waits until it is the active one.
    void showWindow();
    void openWindow();
    // ... with these texts in the documents, as if typed there.
    void openWindow(const QString &autoexec, const QString &config);
    void closeWindow();
    // The window goes; the prompts stay, with their log.
    void deleteWindow();

    // What the documents hold now.
    QString autoexec() const;
    QString config() const;

    // The window's control named `name`; a missing one stops the test program.
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return control<T>(window, name);
    }
    // Runs the window's menu entry or shortcut action `name`.
    void trigger(const QString &name) const;
};

} // namespace trellick::test
