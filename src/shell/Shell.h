#pragma once

#include "core/ScriptCheck.h"
#include "shell/Updater.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QComboBox;
class QTabWidget;
class QTimer;
class QWidget;

namespace trellick {

class AboutWindow;
class BindsWindow;
class DocumentView;
class EditorFactory;
class FullScreenWindow;
class HowToUseWindow;
class KeyChecks;
class KeyMapWindow;
class Prompts;
class ScriptCheckWindow;
class ScriptDocument;
class StatsWindowHost;

// The main window's View, Options and Help items that are not about files:
// the bound-keys map and the binds overview, full-screen editing, fonts, the
// help windows and the update check, with the windows they bring up.
class Shell : public QObject
{
    Q_OBJECT
public:
    struct Parts {
        QWidget *form1;
        Prompts *prompts;
        ScriptDocument *autoexec;
        ScriptDocument *config;
        DocumentView *autoexecView; // `check`
        DocumentView *configView;   // `check2`
        QTabWidget *tabs;           // `SSTab1`
        QComboBox *keySelect;       // `key_select`
        EditorFactory *editors;
        KeyChecks *keyChecks;
        StatsWindowHost *stats; // `Form3`
        // The menu items and buttons handled here.
        QAction *mnubound, *mnustats, *mnufull, *fullbutton, *mnufonts, *mnuabout, *mnuhowtouse, *mnucheck,
            *mnucheckscripts, *mnubinds;
        // Read only: the start-up's full-screen switch, and the toolbar
        // pictures the how-to window shows.
        QAction *mnufullon, *openauto, *openconfig, *saveproject;
    };
    // The shell's objects live as long as `form1`, which owns them.
    explicit Shell(const Parts &parts);
    ~Shell() override;

    KeyMapWindow *keyMap() const { return m_keyMap; }
    // Null until full-screen mode is first entered, and again after the user
    // closed its window.
    FullScreenWindow *fullScreen() const;
    AboutWindow *aboutWindow() const;
    HowToUseWindow *howToUseWindow() const;
    // Null until "Check Scripts" is first chosen.
    ScriptCheckWindow *scriptCheck() const;
    // The binds overview `binds`; null until first shown.
    BindsWindow *bindsWindow() const { return m_binds; }
    Updater &updater() { return m_updater; }
    // The main window's one-shot start-up refresh; the start-up starts it
    // when the main window has loaded.
    QTimer *timer2() const { return m_timer2; }

    // What leaving the program means; "Check for Updates" ends with it.
    void setExitProcedure(std::function<void()> exitProcedure) { m_exit = std::move(exitProcedure); }

    // The start-up's two-second tick: the side windows, the main window and,
    // when so configured, full-screen mode.
    void showAtStartup();
    // Puts full-screen mode on (checks `mnufull`, shows the window) unless
    // it is on already; the window is brought forward either way.
    void enterFullScreen();
    // Brings the shown side windows in front of the main window, where a
    // small screen makes them overlap it.
    void raiseSideWindows();

    void mnubound_Click();
    void form2_QueryUnload();
    void mnufull_Click();
    void fullscreen_QueryUnload();
    void mnufonts_Click();
    void mnuabout_Click();
    void mnuhowtouse_Click();
    void mnucheck_Click();
    void Timer2_Timer();
    void mnucheckscripts_Click();
    void showBindsOverview();
    // Puts the cursor on a line of a document's editor on the main window.
    void showScriptLine(trellick::ScriptProblem::Document document, int line);

private:
    void showFullScreenWindow();

    Parts m_p;
    KeyMapWindow *m_keyMap;
    QPointer<FullScreenWindow> m_fullScreen;
    QPointer<AboutWindow> m_about;
    QPointer<HowToUseWindow> m_howToUse;
    QPointer<ScriptCheckWindow> m_scriptCheck;
    BindsWindow *m_binds = nullptr;
    Updater m_updater;
    QTimer *m_timer2;
    std::function<void()> m_exit;
};

} // namespace trellick
