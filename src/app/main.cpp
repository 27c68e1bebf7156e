#include "ui/MainWindow.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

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
    trellick::MainWindow window(prompts);
    prompts.setParent(&window);
    window.show();
    return app.exec();
}
