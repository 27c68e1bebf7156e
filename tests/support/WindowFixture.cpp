/*
 * Builds and tears down the program under test around a ScriptedPrompts object. Creation runs in
 * two steps, preparePrompts then buildWindow, so a test can queue answers before the program
 * starts or rebuild it on the same prompts. closeWindow deletes both; deleteWindow deletes only
 * the program. `window` is only a pointer read from the program, and it is cleared, never deleted,
 * here.
 */
#include "WindowFixture.h"

#include "core/ScriptDocument.h"
#include "shell/Shell.h"
#include "widgets/DocumentView.h"

#include <utility>

namespace trellick::test {

void quietPopupWarnings()
{
    static QtMessageHandler previous = nullptr;
    static bool installed = false;
    // exchange returns the old flag, so only the first call installs the handler; a second install
    // would make the handler its own previous one and call itself.
    if (std::exchange(installed, true))
        return;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &msg) {
        if (type == QtWarningMsg && msg.startsWith(QLatin1String("This plugin does not support")))
            return;
        // Every other message goes on to the handler that was installed before.
        previous(type, context, msg);
    });
}

void WindowFixture::createWindow()
{
    preparePrompts();
    buildWindow();
}

void WindowFixture::preparePrompts()
{
    // Closing first deletes the old prompts, so any answers queued on them are dropped.
    closeWindow();
    prompts = new ScriptedPrompts;
}

void WindowFixture::buildWindow()
{
    deleteWindow();
    quietPopupWarnings();
    if (!prompts)
        prompts = new ScriptedPrompts;
    program = new Application(*prompts);
    window = program->window();
}

void WindowFixture::showWindow()
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void WindowFixture::openWindow()
{
    createWindow();
    showWindow();
}

void WindowFixture::openWindow(const QString &autoexec, const QString &config)
{
    openWindow();
    // A fresh window's documents are empty; leaving an empty one alone keeps
    // it as the program starts.
    if (!autoexec.isEmpty())
        window->autoexecView()->setText(autoexec);
    if (!config.isEmpty())
        window->configView()->setText(config);
}

QString WindowFixture::autoexec() const
{
    return window->autoexecDocument()->text();
}

QString WindowFixture::config() const
{
    return window->configDocument()->text();
}

void WindowFixture::closeWindow()
{
    deleteWindow();
    delete std::exchange(prompts, nullptr);
}

void WindowFixture::deleteWindow()
{
    window = nullptr;
    delete std::exchange(program, nullptr);
}

BindsWindow *WindowFixture::bindsWindow() const
{
    return shell()->bindsWindow();
}

void WindowFixture::trigger(const QString &name) const
{
    QAction *action = window->action(name);
    if (!action)
        qFatal("no action %s", qPrintable(name));
    action->trigger();
}

} // namespace trellick::test
