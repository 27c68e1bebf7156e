#include "app/Application.h"
#include "files/Recovery.h"
#include "files/TerminationSignals.h"
#include "shell/SplashScreen.h"
#include "ui/MainWindow.h"
#include "widgets/Prompts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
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

void describeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Trellick"));
    QCoreApplication::setOrganizationName(QStringLiteral("Trellick"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRELLICK_VERSION));
}

// --help and --version answer on the command line, before any window or
// display is needed. Other arguments are left to Qt's own options.
void answerCommandLine(int argc, char *argv[])
{
    QCoreApplication core(argc, argv);
    describeApplication();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes console scripts for Vantor: binds keys to buy, chat, radio and script aliases in autoexec.cfg "
        "and config.cfg."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(help))
        parser.showHelp(EXIT_SUCCESS);
    if (parser.isSet(version))
        parser.showVersion();
}

} // namespace

int main(int argc, char *argv[])
{
    answerCommandLine(argc, argv);
    if (!displayAvailable()) {
        std::fprintf(stderr, "trellick: no display found (set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run)\n");
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    describeApplication();

    trellick::QtPrompts prompts;
    std::unique_ptr<trellick::Application> program;
    // Ended from outside (log-out without a session manager, a closed
    // terminal, kill, Ctrl+C): unsaved work is left as recovery copies.
    trellick::TerminationSignals termination;
    QObject::connect(&termination, &trellick::TerminationSignals::received, [&program](int signalNumber) {
        if (program && program->recovery())
            program->recovery()->leaveCopies();
        trellick::TerminationSignals::endBy(signalNumber);
    });
    trellick::Recovery::installExitHook();
    // The splash is the start-up window; the main window is loaded, hidden,
    // the first time the splash reaches for it.
    auto *splash = new trellick::SplashScreen([&] {
        if (!program) {
            program = std::make_unique<trellick::Application>(prompts);
            prompts.setParent(program->window());
        }
        return program->startUp();
    });
    splash->show();
    return app.exec();
}
