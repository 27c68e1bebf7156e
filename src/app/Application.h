#pragma once

#include "files/SettingsStore.h"
#include "shell/SplashScreen.h"

#include <memory>

namespace trellick {

class ExitGuard;
class FileController;
class MainWindow;
class Prompts;
class Recovery;
class Shell;

// The program as it runs: the main window, the files read and written from
// it, the exit guard, and the side windows and start-up of the shell. The
// one place where they are wired together; each part is handed only what
// it works on.
class Application
{
public:
    // Builds it all as the splash loads it: the main window filled but not
    // shown, the files of the last run loaded.
    explicit Application(Prompts &prompts);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    MainWindow *window() const { return m_window.get(); }
    Shell *shell() const { return m_shell; }
    FileController *files() const { return m_files; }
    ExitGuard *exitGuard() const { return m_exit; }
    Recovery *recovery() const { return m_recovery; }

    // What the splash brings up once it is loaded.
    SplashScreen::Loaded startUp() const;

private:
    void keepLineNumbers();
    void wireFiles();
    void wireShell();

    Prompts &m_prompts;
    // Declared before the window: the window's parts may use it to the end.
    SettingsStore m_settings;
    std::unique_ptr<MainWindow> m_window;
    FileController *m_files = nullptr;
    ExitGuard *m_exit = nullptr;
    Recovery *m_recovery = nullptr;
    Shell *m_shell = nullptr;
};

} // namespace trellick
