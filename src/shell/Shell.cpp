/*
 * Connects the main window's non-file menu items and buttons to handlers that build their
 * secondary windows (about, how-to, script check, binds overview, full screen) on first use and
 * then show, raise and activate them. The constructor creates the key-map window and the start-up
 * refresh timer, and attaches a highlighter and theme follower to each editor the factory hands
 * its callback. At start-up, showAtStartup restores or places the main and side windows before
 * showing them. The check marks of mnubound and mnufull hold the on/off state, and closing the
 * key-map or full-screen window clears them.
 */
#include "shell/Shell.h"

#include "categories/StatsWindow.h"
#include "categories/StatsWindowHost.h"

#include "shell/AboutWindow.h"
#include "shell/BindsWindow.h"
#include "shell/FullScreenWindow.h"
#include "shell/HowToUseWindow.h"
#include "shell/KeyMapWindow.h"
#include "shell/ScriptCheckWindow.h"
#include "shell/ScriptHighlighter.h"
#include "ui/KeyChecks.h"
#include "widgets/DocumentEditor.h"
#include "widgets/DocumentView.h"
#include "widgets/EditorFactory.h"
#include "widgets/EditorLines.h"
#include "widgets/Prompts.h"
#include "widgets/SideWindows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

namespace trellick {

namespace {

// Copies only the chosen family, style flags and text colour onto the editor's own font and
// palette, so its other font settings stay. The size is taken only when the choice reports a
// positive point size; a pixel-sized font reports -1 and leaves the current size.
void applyFont(QPlainTextEdit *editor, const FontChoice &choice)
{
    QFont font = editor->font();
    font.setFamily(choice.font.family());
    if (choice.font.pointSizeF() > 0)
        font.setPointSizeF(choice.font.pointSizeF());
    font.setBold(choice.font.bold());
    font.setItalic(choice.font.italic());
    font.setUnderline(choice.font.underline());
    font.setStrikeOut(choice.font.strikeOut());
    editor->setFont(font);
    // Only the Text role changes, so the Base colour that ThemeFollower compares is unchanged and
    // no recolouring follows.
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, choice.colour);
    editor->setPalette(palette);
}

// Gives the syntax colours again when the editor's palette changes, as with
// a switch between a light and a dark desktop theme.
class ThemeFollower : public QObject
{
public:
    // Parented to the editor, so it is destroyed along with it.
    ThemeFollower(QPlainTextEdit *editor, ScriptHighlighter *highlighter)
        : QObject(editor), m_editor(editor), m_highlighter(highlighter)
    {
        // Gives the highlighter its formats once, before the first paint.
        m_base = editor->palette().color(QPalette::Base);
        m_highlighter->setBackground(m_base);
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_editor && event->type() == QEvent::PaletteChange) {
            const QColor base = m_editor->palette().color(QPalette::Base);
            // PaletteChange also fires when only other roles change, as applyFont's text colour
            // does; comparing with the stored base skips needless recolouring.
            if (base != m_base) {
                m_base = base;
                m_highlighter->setBackground(base);
            }
        }
        // Only observes; the event still reaches the editor.
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit *m_editor;
    ScriptHighlighter *m_highlighter;
    QColor m_base;
};

// A null action, or one without an icon, falls back to the style's standard pixmap.
QIcon toolbarIcon(QAction *action, QStyle::StandardPixmap fallback)
{
    if (action && !action->icon().isNull())
        return action->icon();
    return QApplication::style()->standardIcon(fallback);
}

} // namespace

Shell::Shell(const Parts &parts) : QObject(parts.form1), m_p(parts), m_updater(*parts.prompts)
{
    setObjectName(QStringLiteral("shell"));
    QWidget *form1 = m_p.form1;
    // Closing the main window is the default exit until setExitProcedure replaces it;
    // mnucheck_Click calls it after the updater starts.
    m_exit = [form1] { form1->close(); };

    m_keyMap = new KeyMapWindow(m_p.config, m_p.autoexec, *m_p.prompts, form1);
    connect(m_p.keyChecks, &KeyChecks::boundKeysRefreshed, m_keyMap, &KeyMapWindow::paint);
    connect(m_keyMap, &KeyMapWindow::closing, this, &Shell::form2_QueryUnload);
    // A free key picked on the map becomes the key selector's edit text.
    connect(m_keyMap, &KeyMapWindow::freeKeyPicked, this,
            [keySelect = m_p.keySelect](const QString &key) { keySelect->setEditText(key); });

    windowMemory::keep(form1);
    windowMemory::keep(m_keyMap);
    keepAboveMainWindow(m_keyMap, form1);

    // One shot, two seconds, on a precise timer like the splash screen's, so it keeps its place in
    // the start-up sequence; the splash screen starts it once the main window has loaded.
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setTimerType(Qt::PreciseTimer);
    m_timer2->setSingleShot(true);
    m_timer2->setInterval(2000);
    connect(m_timer2, &QTimer::timeout, this, &Shell::Timer2_Timer);

    // Every document editor, those of full-screen mode too, colours its
    // script and follows the theme.
    m_p.editors->fit([](DocumentEditor *editor, ScriptDocument *, EditorFactory::Place) {
        new ThemeFollower(editor, new ScriptHighlighter(editor));
    });

    connect(m_p.mnubound, &QAction::triggered, this, &Shell::mnubound_Click);
    connect(m_p.mnufull, &QAction::triggered, this, &Shell::mnufull_Click);
    // The toolbar button triggers the menu action, so the check mark toggles and mnufull_Click
    // runs through the action's own signal.
    connect(m_p.fullbutton, &QAction::triggered, m_p.mnufull, &QAction::trigger);
    connect(m_p.mnufonts, &QAction::triggered, this, &Shell::mnufonts_Click);
    connect(m_p.mnuabout, &QAction::triggered, this, &Shell::mnuabout_Click);
    connect(m_p.mnuhowtouse, &QAction::triggered, this, &Shell::mnuhowtouse_Click);
    connect(m_p.mnucheck, &QAction::triggered, this, &Shell::mnucheck_Click);
    connect(m_p.mnucheckscripts, &QAction::triggered, this, &Shell::mnucheckscripts_Click);
    connect(m_p.mnubinds, &QAction::triggered, this, &Shell::showBindsOverview);
}

Shell::~Shell() = default;

FullScreenWindow *Shell::fullScreen() const
{
    return m_fullScreen;
}

AboutWindow *Shell::aboutWindow() const
{
    return m_about;
}

HowToUseWindow *Shell::howToUseWindow() const
{
    return m_howToUse;
}

ScriptCheckWindow *Shell::scriptCheck() const
{
    return m_scriptCheck;
}

void Shell::showAtStartup()
{
    // Both side windows are shown at start, whatever happened before. Each
    // window stands where the user left it last time if that is still on a
    // screen; the others are placed around the main window.
    QWidget *stats = m_p.stats->window();
    StartWindows windows{m_p.form1, m_keyMap, stats};
    // Each place flag is true where no saved position could be restored, so only those windows are
    // placed.
    windows.placeMain = !windowMemory::restore(m_p.form1);
    windows.placeMap = !windowMemory::restore(m_keyMap);
    windows.placeStats = !windowMemory::restore(stats);
    placeStartWindows(windows);

    stats->show();
    m_keyMap->show();
    m_p.form1->show();
    // Runs after the windows are shown.
    placeStartWindowsWhenFramed(windows);
    if (m_p.mnufullon->isChecked())
        enterFullScreen();
}

void Shell::raiseSideWindows()
{
    // existing() may give null, which the loop skips; the key map always exists.
    for (QWidget *side : {static_cast<QWidget *>(m_p.stats->existing()), static_cast<QWidget *>(m_keyMap)}) {
        if (side && side->isVisible()) {
            // Both have their native windows by now.
            if (side->windowHandle() && m_p.form1->windowHandle())
                side->windowHandle()->setTransientParent(m_p.form1->windowHandle());
            side->raise();
        }
    }
}

// The start-up's single key check, two seconds after load.
void Shell::Timer2_Timer()
{
    m_p.keyChecks->bindcheck_Click();
    m_timer2->stop();
}

void Shell::mnucheckscripts_Click()
{
    // Built once and reused; the QPointer turns null if the window is destroyed, and then a new
    // one is built here.
    if (!m_scriptCheck) {
        m_scriptCheck = new ScriptCheckWindow(m_p.autoexec, m_p.config, m_p.form1);
        connect(m_scriptCheck, &ScriptCheckWindow::lineChosen, this, &Shell::showScriptLine);
    }
    m_scriptCheck->show();
    m_scriptCheck->raise();
    m_scriptCheck->activateWindow();
}

void Shell::showScriptLine(ScriptProblem::Document document, int line)
{
    QPlainTextEdit *editor = document == ScriptProblem::Document::Autoexec ? m_p.autoexecView->editor()
                                                                         : m_p.configView->editor();
    QTabWidget *tabs = m_p.tabs;
    // Selects whichever page contains the editor; if none does, the current tab stays.
    for (int page = 0; page < tabs->count(); ++page) {
        if (tabs->widget(page)->isAncestorOf(editor))
            tabs->setCurrentIndex(page);
    }
    editorlines::goTo(editor, line);
    m_p.form1->raise();
    m_p.form1->activateWindow();
    editor->setFocus();
}

void Shell::mnubound_Click()
{
    // The action has already toggled its own check mark.
    const bool on = m_p.mnubound->isChecked();
    // The main window is placed for both side windows' states together.
    placeMainWindow(m_p.form1, on, m_p.mnustats->isChecked());
    m_keyMap->setVisible(on);
}

// Runs when the key map closes. The main window is moved back to its no-side-windows place only
// when the stats window is also off.
void Shell::form2_QueryUnload()
{
    m_p.mnubound->setChecked(false);
    if (!m_p.mnustats->isChecked())
        placeMainWindow(m_p.form1, false, false);
}

void Shell::showFullScreenWindow()
{
    // Only the first creation maximizes; later calls show the existing window in whatever state it
    // was left.
    if (!m_fullScreen) {
        m_fullScreen = new FullScreenWindow(*m_p.editors, m_p.autoexec, m_p.config, m_p.form1);
        // F11 leaves the mode from the full-screen window too.
        m_fullScreen->addAction(m_p.mnufull);
        connect(m_fullScreen, &FullScreenWindow::closing, this, &Shell::fullscreen_QueryUnload);
        m_fullScreen->showMaximized();
    } else {
        m_fullScreen->show();
    }
    m_fullScreen->raise();
    m_fullScreen->activateWindow();
}

// By the time this runs the action has already toggled. Unchecking only hides the window, so it is
// reused later.
void Shell::mnufull_Click()
{
    // The views of the full-screen editors follow their documents all the
    // time, so entering the mode shows the current texts without copying.
    if (m_p.mnufull->isChecked())
        showFullScreenWindow();
    else if (m_fullScreen)
        m_fullScreen->hide();
}

void Shell::enterFullScreen()
{
    // setChecked emits toggled, not triggered, so mnufull_Click does not run and the window is
    // shown directly.
    m_p.mnufull->setChecked(true);
    showFullScreenWindow();
}

void Shell::fullscreen_QueryUnload()
{
    // Keeps the check mark in step when the user closes the window.
    m_p.mnufull->setChecked(false);
}

void Shell::mnufonts_Click()
{
    // An empty result means the dialog was cancelled, and nothing changes.
    const std::optional<FontChoice> choice = m_p.prompts->chooseFont();
    if (!choice)
        return;
    // Full-screen editors take it only while the mode is on.
    const bool fullScreenOn = m_p.mnufull->isChecked();
    for (DocumentEditor *editor : m_p.editors->editors()) {
        if (fullScreenOn || m_p.editors->placeOf(editor) == EditorFactory::Place::MainWindow)
            applyFont(editor, *choice);
    }
}

void Shell::mnuabout_Click()
{
    if (!m_about)
        m_about = new AboutWindow(*m_p.prompts, m_p.form1);
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void Shell::mnuhowtouse_Click()
{
    if (!m_howToUse) {
        // The icons are captured once, when the window is first built.
        m_howToUse = new HowToUseWindow(toolbarIcon(m_p.openauto, QStyle::SP_DialogOpenButton),
                                        toolbarIcon(m_p.openconfig, QStyle::SP_DialogOpenButton),
                                        toolbarIcon(m_p.saveproject, QStyle::SP_DialogSaveButton), m_p.form1);
    }
    m_howToUse->show();
    m_howToUse->raise();
    m_howToUse->activateWindow();
}

void Shell::showBindsOverview()
{
    if (!m_binds) {
        QPlainTextEdit *check2 = m_p.configView->editor();
        // The first callback jumps to a config line on tab 0; the second reruns the key check.
        m_binds = new BindsWindow({m_p.config, m_p.autoexec, check2, m_keyMap, m_p.prompts,
                                   [this, check2](int line) {
                                       m_p.tabs->setCurrentIndex(0);
                                       editorlines::goTo(check2, line, true);
                                       m_p.form1->activateWindow();
                                       m_p.form1->raise();
                                       check2->setFocus(Qt::OtherFocusReason);
                                   },
                                   [this] { m_p.keyChecks->bindcheck_Click(); }},
                                  m_p.form1);
    }
    m_binds->show();
    m_binds->raise();
    m_binds->activateWindow();
}

void Shell::mnucheck_Click()
{
    // The program exits only if the updater launched; on failure the updater has already warned
    // and the program stays open.
    if (m_updater.start())
        m_exit();
}

} // namespace trellick
