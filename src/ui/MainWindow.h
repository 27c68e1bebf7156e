#pragma once

#include "core/FormState.h"
#include "core/ScriptDocument.h"

#include <QMainWindow>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace trellick {

class ChatTab;
class DocumentView;
class EditorFactory;
class FindBar;
class InsertController;
class InsertPreview;
class KeyCapture;
class KeyChecks;
class PingTab;
class Prompts;
class RadioTab;
class ScriptsTab;
class StatsWindowHost;
class WeaponsTab;

// The main window `form1`: builds the controls and menus and wires the
// bind categories to the documents. The handlers live in the classes that
// own them; the files and the side windows are wired to it from outside.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(Prompts &prompts, QWidget *parent = nullptr);
    ~MainWindow() override;

    FormState &state() { return m_state; }
    ScriptDocument *autoexecDocument() { return &m_autoexec; }
    ScriptDocument *configDocument() { return &m_config; }
    DocumentView *autoexecView() const { return m_autoexecView; }
    DocumentView *configView() const { return m_configView; }
    // Makes and lists every editor of the two documents, full-screen ones too.
    EditorFactory *editorFactory() const { return m_editors; }

    // A menu item or toolbar button by its name (`mnubound`, `openauto` ...).
    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;
    QToolBar *toolBar() const { return m_toolBar; }
    QTabWidget *tabs() const { return m_tabs; }
    QComboBox *keySelect() const { return m_keySelect; }

    WeaponsTab *weaponsTab() const { return m_weapons; }
    ChatTab *chatTab() const { return m_chat; }
    RadioTab *radioTab() const { return m_radio; }
    ScriptsTab *scriptsTab() const { return m_scripts; }
    PingTab *pingTab() const { return m_ping; }
    KeyChecks *keyChecks() const { return m_keyChecks; }
    InsertPreview *insertPreview() const { return m_preview; }
    KeyCapture *keyCapture() const { return m_keyCapture; }
    // The weapon statistics window `Form3` and its menu entry.
    StatsWindowHost *statsWindows() const { return m_stats; }

private:
    void buildMenus();
    void buildToolBar();
    QWidget *buildConfigurationPage();
    QWidget *buildBinderBar();
    // Recent files, find and go to line, the binds overview: added after the
    // original menus and kept together here.
    void buildExtras();
    QAction *addAction(QMenu *menu, const char *name, const QString &text, const QKeySequence &shortcut = {});
    QMenu *addSubmenu(QMenu *menu, const char *name, const QString &text);

    Prompts &m_prompts;
    FormState m_state;
    ScriptDocument m_autoexec;
    ScriptDocument m_config;

    QTabWidget *m_tabs = nullptr;
    QToolBar *m_toolBar = nullptr;
    QPlainTextEdit *m_check = nullptr;
    QPlainTextEdit *m_check2 = nullptr;
    QComboBox *m_keySelect = nullptr;
    QLabel *m_label16 = nullptr;
    QCheckBox *m_weaponsBox = nullptr, *m_chatBox = nullptr, *m_radioBox = nullptr, *m_scriptBox = nullptr,
              *m_pingBox = nullptr;
    QPushButton *m_ins = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_keyCaptureButton = nullptr;

    EditorFactory *m_editors = nullptr;
    DocumentView *m_autoexecView = nullptr;
    DocumentView *m_configView = nullptr;
    WeaponsTab *m_weapons = nullptr;
    ChatTab *m_chat = nullptr;
    RadioTab *m_radio = nullptr;
    ScriptsTab *m_scripts = nullptr;
    PingTab *m_ping = nullptr;
    KeyChecks *m_keyChecks = nullptr;
    InsertController *m_insert = nullptr;
    InsertPreview *m_preview = nullptr;
    KeyCapture *m_keyCapture = nullptr;
    StatsWindowHost *m_stats = nullptr;
    FindBar *m_findBar = nullptr;
};

// Find, Find Next, Find Previous, Replace and Go to Line as actions of
// `owner` (a menu, or a window without one) driving `bar`; named
// `<prefix>find`, `<prefix>findnext` ... `<prefix>gotoline`.
void addFindActions(QWidget *owner, FindBar *bar, const QString &prefix);

} // namespace trellick
