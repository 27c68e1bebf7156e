#include "shell/SplashScreen.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Without a display Qt aborts with a long message about platform plugins;
// say what is wrong in one line instead.
bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayAvailable()) {
        std::fprintf(stderr, "trellick: no display found (set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run)\n");
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trellick"));
    QApplication::setOrganizationName(QStringLiteral("Trellick"));

    trellick::QtPrompts prompts;
    std::unique_ptr<trellick::MainWindow> window;
    // The splash is the start-up window; the main window is loaded, hidden,
    // the first time the splash reaches for it.
    auto *splash = new trellick::SplashScreen([&]() -> trellick::MainWindow & {
        if (!window) {
            window = std::make_unique<trellick::MainWindow>(prompts);
            prompts.setParent(window.get());
        }
        return *window;
    });
    splash->show();
    return app.exec();
}
