/*
 * Builds the program: a main window, then the file code, option, exit, encoding, recent-file and
 * recovery objects wired to the window's named actions, menus and labels, then the shell that
 * drives the side windows. The constructor runs these steps in a fixed order because later steps
 * use what earlier ones made. Stored line-number settings are applied to the editors before any
 * file loads. startUp hands the built window and shell to the splash screen.
 */
#include "app/Application.h"

#include "categories/StatsWindow.h"
#include "categories/StatsWindowHost.h"
#include "files/EncodingMenus.h"
#include "files/ExitGuard.h"
#include "files/FileController.h"
#include "files/OptionsController.h"
#include "files/RecentFiles.h"
#include "files/Recovery.h"
#include "files/ToolbarIcons.h"
#include "shell/AboutWindow.h"
#include "shell/HowToUseWindow.h"
#include "shell/KeyMapWindow.h"
#include "shell/Shell.h"
#include "ui/KeyChecks.h"
#include "ui/MainWindow.h"
#include "widgets/EditorFactory.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <utility>

namespace trellick {

// The window comes first because every wiring step looks up its actions by name. wireShell must
// follow wireFiles because it uses m_files and captures m_exit.
Application::Application(Prompts &prompts) : m_prompts(prompts)
{
    m_settings.setPrompts(&m_prompts);
    m_window = std::make_unique<MainWindow>(m_prompts);
    keepLineNumbers();
    wireFiles();
    wireShell();
}

Application::~Application()
{
    // The window owns every part wired to it; they go with it, before the
    // settings they were given.
    m_window.reset();
}

// The window stays owned by the Application; the pair only points at it and at the shell.
SplashScreen::Loaded Application::startUp() const
{
    return {m_window.get(), m_shell};
}

void Application::keepLineNumbers()
{
    // Shown unless the user turned them off, and kept for the next start.
    EditorFactory *editors = m_window->editorFactory();
    // Only the exact stored text "0" hides them; any other stored value shows them.
    editors->setLineNumbersShown(m_settings.value(SettingsStore::View, SettingsStore::LineNumbers)
                                 != QLatin1String("0"));
    QAction *lineNumbers = m_window->action(QStringLiteral("mnulinenumbers"));
    lineNumbers->setChecked(editors->lineNumbersShown());
    // The window is the connection's context, so the connection ends when the window goes.
    QObject::connect(lineNumbers, &QAction::triggered, m_window.get(), [this](bool shown) {
        m_settings.setValue(SettingsStore::View, SettingsStore::LineNumbers, SettingsStore::fromSwitch(shown));
    });
}

void Application::wireFiles()
{
    MainWindow *form1 = m_window.get();
    auto action = [form1](const char *name) { return form1->action(QString::fromLatin1(name)); };
    auto menu = [form1](const char *name) { return form1->menu(QString::fromLatin1(name)); };
    auto label = [form1](const char *name) { return form1->findChild<QLabel *>(QString::fromLatin1(name)); };

    KeyChecks *keyChecks = form1->keyChecks();
    // The callback captures the key-check object itself, so the file code can ask for a bound-key
    // check without knowing the window.
    m_files = new FileController({&m_prompts, &m_settings, form1->autoexecDocument(), form1->configDocument(),
                                  label("autoexec_path"), label("config_path"), action("mnuload"),
                                  action("mnufullon"), [keyChecks] { keyChecks->bindcheck_Click(); }},
                                 form1);
    // Pairs each object name with the handler it triggers; most handlers appear twice, once under
    // a button name and once under a menu name.
    static const std::pair<const char *, void (FileController::*)()> fileActions[] = {
        {"newauto", &FileController::newauto_Click},       {"mnunewauto", &FileController::newauto_Click},
        {"newconfig", &FileController::newconfig_Click},   {"mnunewconfig", &FileController::newconfig_Click},
        {"newproject", &FileController::newproject_Click}, {"mnunew", &FileController::newproject_Click},
        {"openauto", &FileController::openauto_Click},     {"mnuopen", &FileController::openauto_Click},
        {"openconfig", &FileController::openconfig_Click}, {"mnuopen2", &FileController::openconfig_Click},
        {"Command7", &FileController::Command7_Click},     {"mnusave3", &FileController::Command7_Click},
        {"saveconfig", &FileController::saveconfig_Click}, {"mnusave4", &FileController::saveconfig_Click},
        {"saveproject", &FileController::saveproject_Click}, {"mnuproject", &FileController::saveproject_Click},
        {"mnusave", &FileController::mnusave_Click},       {"mnnusave2", &FileController::mnnusave2_Click},
    };
    for (const auto &[name, handler] : fileActions)
        QObject::connect(action(name), &QAction::triggered, m_files, handler);

    auto *options = new OptionsController(m_settings, action("mnuload"), action("mnufullon"), form1, form1);
    QObject::connect(action("mnupath"), &QAction::triggered, options, &OptionsController::mnupath_Click);
    // The side windows close after the main window, in this order; the
    // shell is made after the guard, so they are looked up at the end.
    m_exit = new ExitGuard({m_files, form1,
                            [this]() -> QList<QWidget *> {
                                // The guard is made before wireShell runs, so until then there are
                                // no side windows to close.
                                if (!m_shell)
                                    return {};
                                return {m_shell->keyMap(), m_window->statsWindows()->existing(),
                                        m_shell->aboutWindow(), m_shell->howToUseWindow()};
                            }},
                           form1);
    QObject::connect(action("mnuexit"), &QAction::triggered, m_exit, &ExitGuard::mnuexit_Click);
    applyToolbarIcons(form1);
    // Neither object is stored here: nothing in this class calls either one after construction.
    new EncodingMenus({m_files, menu("mnureopenauto"), menu("mnureopenconfig"), menu("mnusaveencauto"),
                       menu("mnusaveencconfig"), menu("mnuencoding"), label("autoexec_encoding"),
                       label("config_encoding")},
                      form1);
    new RecentFilesMenu(menu("mnurecent"), m_files, form1);

    // Work kept from a run that ended without saving comes before the files
    // the settings name, and takes their place when restored.
    m_recovery = new Recovery(m_files, &m_prompts, form1);
    // The exit guard is made before the recovery object, so it is handed over here rather than at
    // construction.
    m_exit->setRecovery(m_recovery);
    m_recovery->offerAtStart();
    m_files->loadAtStartup();
}

void Application::wireShell()
{
    MainWindow *form1 = m_window.get();
    // In debug builds a misspelt or missing action name stops here; otherwise a null action is
    // passed on.
    auto action = [form1](const char *name) {
        QAction *a = form1->action(QString::fromLatin1(name));
        Q_ASSERT(a);
        return a;
    };
    m_shell = new Shell({form1,
                         &m_prompts,
                         form1->autoexecDocument(),
                         form1->configDocument(),
                         form1->autoexecView(),
                         form1->configView(),
                         form1->tabs(),
                         form1->keySelect(),
                         form1->editorFactory(),
                         form1->keyChecks(),
                         form1->statsWindows(),
                         action("mnubound"),
                         action("mnustats"),
                         action("mnufull"),
                         action("fullbutton"),
                         action("mnufonts"),
                         action("mnuabout"),
                         action("mnuhowtouse"),
                         action("mnucheck"),
                         action("mnucheckscripts"),
                         action("mnubinds"),
                         action("mnufullon"),
                         action("openauto"),
                         action("openconfig"),
                         action("saveproject")});
    // "Check for Updates" leaves through the same questions as Exit, and an
    // Open with "Fullscreen" on switches the mode on.
    m_shell->setExitProcedure([exit = m_exit] { exit->exitProcedure(); });
    // Opening a file with the fullscreen option on emits this signal, and the shell then switches
    // the mode on. The connection needs both m_files and m_shell, so it can only be made once both
    // exist.
    QObject::connect(m_files, &FileController::fullscreenRequested, m_shell, &Shell::enterFullScreen);
}

} // namespace trellick
