/*
 * Builds the main window's menus, toolbar, binder bar and tab pages, then hands the widgets to the
 * controllers that carry the behaviour: KeyChecks, InsertController, KeyCapture and InsertPreview.
 * The constructor's order matters. Menus come first so that action() can find `mnubound` and
 * `mnustats` by object name. The binder bar and configuration page create the key drop-down and
 * the two editors before any controller takes a pointer to them. buildExtras runs last because it
 * places its items relative to entries already in the File and View menus and to the editors'
 * grid.
 */
#include "ui/MainWindow.h"

#include "categories/ChatTab.h"
#include "categories/DropDown.h"
#include "categories/PingTab.h"
#include "categories/RadioTab.h"
#include "categories/ScriptsTab.h"
#include "categories/StatsWindowHost.h"
#include "categories/WeaponsTab.h"
#include "core/KeyVocabulary.h"
#include "ui/InsertController.h"
#include "ui/InsertPreview.h"
#include "ui/KeyCapture.h"
#include "ui/KeyChecks.h"
#include "widgets/DocumentEditor.h"
#include "widgets/DocumentView.h"
#include "widgets/EditorFactory.h"
#include "widgets/FindBar.h"
#include "widgets/FocusWatcher.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/Prompts.h"
#include "widgets/ScriptCompleter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

namespace trellick {

namespace {
// One tooltip shared by all five category check boxes made in buildBinderBar.
const QString CategoryTip = QStringLiteral("Select these for different types of binds. You can combine them also");

} // namespace

// The window keeps `prompts` by reference, so the Prompts object must outlive it.
MainWindow::MainWindow(Prompts &prompts, QWidget *parent) : QMainWindow(parent), m_prompts(prompts)
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("Trellick - Beta v0.5"));
    m_autoexec.setObjectName(QStringLiteral("cfg"));
    m_config.setObjectName(QStringLiteral("bind"));

    buildMenus();
    buildToolBar();
    // The factory has to exist before buildConfigurationPage, which addTab calls below and which
    // makes both editors through it.
    m_editors = new EditorFactory(this);
    // Every document editor offers the autoexec's aliases, whichever document it shows.
    m_editors->fit([this](DocumentEditor *editor, ScriptDocument *, EditorFactory::Place) {
        ScriptCompleter::attach(editor, &m_autoexec);
    });

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(buildBinderBar());
    m_preview = new InsertPreview(central);
    layout->addWidget(m_preview);

    // The tab widget comes before the configuration page because that page is parented to it.
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_weapons = new WeaponsTab(m_state, m_tabs);
    m_chat = new ChatTab(m_state, m_tabs);
    m_radio = new RadioTab(m_state, m_tabs);
    m_scripts = new ScriptsTab(m_state, m_tabs);
    m_ping = new PingTab(m_tabs);
    // This page is added first, so it is index 0, the one page left enabled by the loop below and
    // the one the find bar switches to.
    m_tabs->addTab(buildConfigurationPage(), QStringLiteral("&Configuration Files"));
    m_tabs->addTab(m_weapons, QStringLiteral("Weapons"));
    m_tabs->addTab(m_chat, QStringLiteral("Chat"));
    m_tabs->addTab(m_radio, QStringLiteral("Radio"));
    m_tabs->addTab(m_scripts, QStringLiteral("Custom Scripts"));
    m_tabs->addTab(m_ping, QStringLiteral("Ping Optimizer"));
    // Only the documents can be used until a category is ticked.
    for (int page = 1; page < m_tabs->count(); ++page)
        m_tabs->setTabEnabled(page, false);
    layout->addWidget(m_tabs, 1);
    setCentralWidget(central);
    new TabShortcuts(m_tabs, this);

    // The side-window host gets the two View menu actions by object name, so buildMenus must
    // already have run; a missing name would hand it a null action.
    m_stats = new StatsWindowHost(this, action(QStringLiteral("mnustats")), action(QStringLiteral("mnubound")), this);
    m_weapons->setStatistics(m_stats);
    // The Weapons tab shares the key drop-down built in the binder bar rather than owning one.
    m_weapons->setKeySelect(m_keySelect);

    // Each view is found from its editor, so both editors must already be made by
    // buildConfigurationPage.
    m_autoexecView = DocumentView::of(m_check);
    m_configView = DocumentView::of(m_check2);

    // The braced list fills KeyChecks::Parts in field order: state, autoexec, config, alias edit,
    // key drop-down, the `mnubound` action, prompts; reordering the fields means reordering this
    // list.
    m_keyChecks = new KeyChecks({&m_state, &m_autoexec, &m_config, m_weapons->aliasEdit(), m_keySelect,
                                 action(QStringLiteral("mnubound")), &m_prompts},
                                this);
    // A key let go in any editor of the config, here or in full-screen mode.
    m_editors->fit([this](DocumentEditor *editor, ScriptDocument *document, EditorFactory::Place) {
        // Only editors showing the config document get a FocusWatcher; its key releases trigger
        // KeyChecks::check2_KeyUp.
        if (document == &m_config)
            connect(new FocusWatcher(editor), &FocusWatcher::keyReleased, m_keyChecks, &KeyChecks::check2_KeyUp);
    });

    // The controller is made after KeyChecks because the check object is one of the parts it is
    // given.
    m_insert = new InsertController({&m_state, m_autoexecView, m_configView, m_tabs, m_weaponsBox, m_chatBox,
                                     m_radioBox, m_scriptBox, m_pingBox, m_weapons->aliasEdit(), m_keySelect, m_label16, m_weapons,
                                     m_chat, m_radio, m_scripts, m_ping, m_keyChecks, &m_prompts},
                                    this);
    // The two binder-bar buttons are wired straight to the controller's handlers.
    connect(m_ins, &QPushButton::clicked, m_insert, &InsertController::ins_Click);
    connect(m_command3, &QPushButton::clicked, m_insert, &InsertController::Command3_Click);
    // Key capture writes into the same drop-down KeyChecks checks, and is given KeyChecks to run
    // those checks.
    m_keyCapture = new KeyCapture({m_keyCaptureButton, m_keySelect, m_keyChecks}, this);
    // The composer is called later, when the preview is built, so it always uses the controller's
    // current input; it needs m_insert set first.
    m_preview->setComposer([this] { return composeInsert(m_insert->gatherInput()); });
    m_preview->watch(central);
    m_preview->watch(&m_autoexec);
    m_preview->watch(&m_config);
    m_preview->explainWith(&m_autoexec);

    // Runs last: it inserts into menus built above and adds a row to the configuration page's
    // grid.
    buildExtras();

    resize(900, 680);
}

MainWindow::~MainWindow() = default;

// findChild searches every descendant by object name and returns nullptr when nothing matches, so
// callers get null for a misspelled name.
QAction *MainWindow::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// The same name lookup, for menus and submenus.
QMenu *MainWindow::menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

// The menu owns the new action; an empty sequence, the default, leaves the action without a
// shortcut.
QAction *MainWindow::addAction(QMenu *menu, const char *name, const QString &text, const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

// The submenu is left empty here; it can later be found through menu() by its object name.
QMenu *MainWindow::addSubmenu(QMenu *menu, const char *name, const QString &text)
{
    QMenu *sub = menu->addMenu(text);
    sub->setObjectName(QString::fromLatin1(name));
    return sub;
}

// Every item is given an object name, the key action() and menu() use to find it; the menus carry
// no handlers here.
void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnufile"));
    addAction(file, "mnunew", QStringLiteral("&New All"), QKeySequence(QStringLiteral("Ctrl+N")));
    file->addSeparator();
    addAction(file, "mnunewauto", QStringLiteral("New A&utoexec File"));
    addAction(file, "mnunewconfig", QStringLiteral("New C&onfig File"));
    file->addSeparator();
    addAction(file, "mnuopen", QStringLiteral("Open Au&toexec File"));
    addAction(file, "mnuopen2", QStringLiteral("Open &Config File"));
    addSubmenu(file, "mnureopenauto", QStringLiteral("Reopen Autoexec with Encoding"));
    addSubmenu(file, "mnureopenconfig", QStringLiteral("Reopen Config with Encoding"));
    file->addSeparator();
    addAction(file, "mnuproject", QStringLiteral("Save A&ll"), QKeySequence(QStringLiteral("Ctrl+S")));
    file->addSeparator();
    addAction(file, "mnusave3", QStringLiteral("Sa&ve Autoexec"));
    addAction(file, "mnusave", QStringLiteral("Save Autoexec &As"));
    addSubmenu(file, "mnusaveencauto", QStringLiteral("Save Autoexec with Encoding"));
    file->addSeparator();
    addAction(file, "mnusave4", QStringLiteral("Sav&e Config"));
    addAction(file, "mnnusave2", QStringLiteral("Save Con&fig As"));
    addSubmenu(file, "mnusaveencconfig", QStringLiteral("Save Config with Encoding"));
    file->addSeparator();
    addAction(file, "mnuexit", QStringLiteral("E&xit"));

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuoptions"));
    // Checkable options start unchecked.
    addAction(options, "mnuload", QStringLiteral("Load CFG Files On Startup"))->setCheckable(true);
    addAction(options, "mnupath", QStringLiteral("Specify Vantor Directory"));
    options->addSeparator();
    addAction(options, "mnufullon", QStringLiteral("Start in Fullscreen Mode"))->setCheckable(true);
    addSubmenu(options, "mnuencoding", QStringLiteral("Encoding of Files Not in UTF-8"));
    options->addSeparator();
    addAction(options, "mnucheck", QStringLiteral("Check for Updates"));

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuview"));
    // The check mark is the state: the menu handlers toggle it themselves.
    QAction *bound = addAction(view, "mnubound", QStringLiteral("Bound Keys/Buttons"));
    bound->setCheckable(true);
    bound->setChecked(true);
    QAction *stats = addAction(view, "mnustats", QStringLiteral("Weapon Statistics"));
    stats->setCheckable(true);
    stats->setChecked(true);
    view->addSeparator();
    // Full Screen Mode toggles on F11 and shows a check mark.
    addAction(view, "mnufull", QStringLiteral("Full Screen Mode"), QKeySequence(Qt::Key_F11))->setCheckable(true);
    view->addSeparator();
    addAction(view, "mnufonts", QStringLiteral("&Fonts"));
    addAction(view, "mnulinenumbers", QStringLiteral("&Line Numbers"))->setCheckable(true);
    view->addSeparator();
    addAction(view, "mnucheckscripts", QStringLiteral("Check Scripts"));

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    addAction(help, "mnuhowtouse", QStringLiteral("How to &Use"), QKeySequence(Qt::Key_F1));
    addAction(help, "mnuabout", QStringLiteral("A&bout"));
}

// A fixed, unmovable toolbar whose buttons show their text, which is also their tooltip; no
// handlers are connected here.
void MainWindow::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Files"));
    m_toolBar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolBar->setMovable(false);
    static const std::pair<const char *, const char *> buttons[] = {
        {"newauto", "New Autoexec File"}, {"newconfig", "New Config File"}, {"newproject", "New All"},
        {nullptr, nullptr},
        {"openauto", "Open Autoexec File"}, {"openconfig", "Open Config File"},
        {nullptr, nullptr},
        {"Command7", "Save Autoexec File"}, {"saveconfig", "Save Config File"}, {"saveproject", "Save All"},
        {nullptr, nullptr},
        {"fullbutton", "Enter Fullscreen Mode"}};
    // A null name marks a separator; the table's null pairs give three separators between the four
    // button groups.
    for (const auto &[name, tip] : buttons) {
        if (!name) {
            m_toolBar->addSeparator();
            continue;
        }
        // Handlers are attached elsewhere by finding these actions through action() with the names
        // set here.
        QAction *a = m_toolBar->addAction(QString::fromLatin1(tip));
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(QString::fromLatin1(tip));
    }
}

// Lays out a two-column grid: captions in row 0, each file's path and encoding in row 1, the
// editors in row 2, and row 3 left free for the find bar added by buildExtras.
QWidget *MainWindow::buildConfigurationPage()
{
    auto *page = new QWidget(m_tabs);
    page->setObjectName(QStringLiteral("configurationPage"));
    auto *grid = new QGridLayout(page);
    auto *autoexecPath = new QLabel(page);
    autoexecPath->setObjectName(QStringLiteral("autoexec_path"));
    auto *configPath = new QLabel(page);
    configPath->setObjectName(QStringLiteral("config_path"));
    // Paths can be selected and copied, and plain-text format keeps a name containing markup from
    // being shown as rich text.
    for (QLabel *label : {autoexecPath, configPath}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setTextFormat(Qt::PlainText);
    }
    // Both editors are made in the main-window place and tied to their document by the factory.
    m_check = m_editors->make(EditorFactory::Place::MainWindow, "check", &m_autoexec, this, page);
    m_check->setToolTip(QStringLiteral("Autoexec file (aliases go in here)"));
    m_check2 = m_editors->make(EditorFactory::Place::MainWindow, "check2", &m_config, this, page);
    m_check2->setToolTip(QStringLiteral("Config file (binds/chat/radio goes in here)"));
    auto *autoexecCaption = new QLabel(QStringLiteral("autoexec.cfg"), page);
    auto *configCaption = new QLabel(QStringLiteral("config.cfg"), page);
    autoexecCaption->setBuddy(m_check);
    configCaption->setBuddy(m_check2);
    grid->addWidget(autoexecCaption, 0, 0);
    grid->addWidget(configCaption, 0, 1);
    // Each file's encoding sits at the end of its path line.
    for (auto [path, name, column] : {std::tuple{autoexecPath, "autoexec_encoding", 0},
                                      std::tuple{configPath, "config_encoding", 1}}) {
        auto *encoding = new QLabel(page);
        encoding->setObjectName(QString::fromLatin1(name));
        encoding->setTextFormat(Qt::PlainText);
        // The row layout is made without a parent; addLayout makes the grid its owner.
        auto *line = new QHBoxLayout;
        line->addWidget(path, 1);
        line->addWidget(encoding);
        grid->addLayout(line, 1, column);
    }
    grid->addWidget(m_check, 2, 0);
    grid->addWidget(m_check2, 2, 1);
    // Only the editors' row grows when the window is resized.
    grid->setRowStretch(2, 1);
    return page;
}

// The row above the tabs: category check boxes, the key drop-down with its capture button, and the
// Insert and Clear buttons.
QWidget *MainWindow::buildBinderBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    // No margins, so the bar lines up with the tabs under it.
    row->setContentsMargins(0, 0, 0, 0);

    auto *categories = new QGroupBox(QStringLiteral("Bind Categories"), bar);
    categories->setObjectName(QStringLiteral("categories"));
    auto *boxes = new QHBoxLayout(categories);
    // Each box is parented to the group and added to its row, with the shared tooltip.
    auto makeBox = [&](const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption, categories);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(CategoryTip);
        boxes->addWidget(box);
        return box;
    };
    m_weaponsBox = makeBox("Check6", QStringLiteral("Weapons"));
    m_chatBox = makeBox("Check1", QStringLiteral("Chat"));
    m_radioBox = makeBox("Check5", QStringLiteral("Radio"));
    m_scriptBox = makeBox("Check7", QStringLiteral("Custom Script"));
    m_pingBox = makeBox("Check8", QStringLiteral("Ping Optimizer"));
    row->addWidget(categories);

    m_label16 = new QLabel(QStringLiteral("Bind to:"), bar);
    m_label16->setObjectName(QStringLiteral("Label16"));
    // A typed key name is used as typed; only a choice from the list is a pick.
    m_keySelect = makeDropDown(bar, "key_select", QStringLiteral("Selects the key that will activate the alias"),
                               startupKeyList(), NoneSelected);
    // Keeps the drop-down about twelve characters wide whatever key is shown.
    m_keySelect->setMinimumContentsLength(12);
    m_label16->setBuddy(m_keySelect);
    row->addWidget(m_label16);
    row->addWidget(m_keySelect);
    m_keyCaptureButton = new QPushButton(QStringLiteral("Press a key..."), bar);
    m_keyCaptureButton->setObjectName(QStringLiteral("key_capture"));
    m_keyCaptureButton->setToolTip(
        QStringLiteral("Press the key, mouse button or wheel to bind to; Escape cancels"));
    row->addWidget(m_keyCaptureButton);

    m_ins = new QPushButton(QStringLiteral("Insert Alias/Bind"), bar);
    m_ins->setObjectName(QStringLiteral("ins"));
    m_ins->setToolTip(QStringLiteral("Insert the alias/bind"));
    m_command3 = new QPushButton(QStringLiteral("Clear All Fields"), bar);
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_command3->setToolTip(QStringLiteral("Clear all fields in all tabs"));
    row->addWidget(m_ins);
    row->addWidget(m_command3);
    row->addStretch(1);
    return bar;
}

// A null `run` marks Find Next and Find Previous, which share the lambda's fallback; the other
// three call their FindBar method directly.
void addFindActions(QWidget *owner, FindBar *bar, const QString &prefix)
{
    struct Item {
        const char *name;
        const char *text;
        QKeySequence key;
        void (FindBar::*run)();
    };
    const Item items[] = {
        {"find", "&Find...", QKeySequence(QStringLiteral("Ctrl+F")), &FindBar::openFind},
        {"findnext", "Find &Next", QKeySequence(Qt::Key_F3), nullptr},
        {"findprevious", "Find &Previous", QKeySequence(QStringLiteral("Shift+F3")), nullptr},
        {"replace", "&Replace...", QKeySequence(QStringLiteral("Ctrl+H")), &FindBar::openReplace},
        {"gotoline", "&Go to Line...", QKeySequence(QStringLiteral("Ctrl+G")), &FindBar::openGoToLine},
    };
    for (const Item &item : items) {
        // The separator before Go to Line is added only when the owner is a menu; a plain window
        // has nowhere to show one.
        if (item.run == &FindBar::openGoToLine) {
            if (auto *menu = qobject_cast<QMenu *>(owner))
                menu->addSeparator();
        }
        auto *a = new QAction(QString::fromLatin1(item.text), owner);
        a->setObjectName(prefix + QString::fromLatin1(item.name));
        // Adding the action to the owner is what makes its shortcut work, whether the owner is a
        // menu or a window.
        a->setShortcut(item.key);
        owner->addAction(a);
        // Next and Previous both have a null `run`, so the direction is read from the item name.
        const bool backward = QByteArray(item.name) == "findprevious";
        // Using `bar` as the context object drops the connection when the bar is destroyed.
        QObject::connect(a, &QAction::triggered, bar, [bar, run = item.run, backward] {
            if (run) {
                (bar->*run)();
                return;
            }
            // F3 with nothing to look for yet opens the bar instead.
            if (bar->searchText().isEmpty())
                bar->openFind();
            else if (backward)
                bar->findPrevious();
            else
                bar->findNext();
        });
    }
}

// Adds the Recent Files submenu, the Edit menu with find and go to line, and Binds Overview, and
// ties Line Numbers to the editor factory.
void MainWindow::buildExtras()
{
    QAction *exit = action(QStringLiteral("mnuexit"));
    QMenu *file = menu(QStringLiteral("mnufile"));
    auto *recent = new QMenu(QStringLiteral("Recent F&iles"), file);
    recent->setObjectName(QStringLiteral("mnurecent"));
    recent->menuAction()->setObjectName(QStringLiteral("mnurecentmenu"));
    // Inserting both before Exit turns the menu's tail from separator, Exit into separator, Recent
    // Files, separator, Exit.
    file->insertMenu(exit, recent);
    file->insertSeparator(exit);

    // Find and go to line work on the document editors of this window; the
    // full-screen window has a bar of its own.
    QMenu *edit = new QMenu(QStringLiteral("&Edit"), menuBar());
    edit->setObjectName(QStringLiteral("mnuedit"));
    // Inserting before the Options menu's action puts Edit between File and Options.
    menuBar()->insertMenu(menu(QStringLiteral("mnuoptions"))->menuAction(), edit);
    // The bar is parented to the configuration page, the editors' parent.
    m_findBar = new FindBar(m_check->parentWidget());
    // Relies on the page's layout being the grid built in buildConfigurationPage; the bar takes
    // row 3 across both columns.
    static_cast<QGridLayout *>(m_check->parentWidget()->layout())->addWidget(m_findBar, 3, 0, 1, 2);
    m_findBar->addEditor(m_check2);
    m_findBar->addEditor(m_check);
    // Opening the bar switches to the Configuration Files tab so the editors it searches can be
    // seen.
    connect(m_findBar, &FindBar::opened, this, [this] { m_tabs->setCurrentIndex(0); });
    // With the `mnu` prefix the actions are named mnufind, mnufindnext, mnufindprevious,
    // mnureplace and mnugotoline.
    addFindActions(edit, m_findBar, QStringLiteral("mnu"));

    // Set apart just above "Check Scripts", which stays the last entry.
    QMenu *view = menu(QStringLiteral("mnuview"));
    const QList<QAction *> viewItems = view->actions();
    // The entry just before Check Scripts is the separator added after Line Numbers in buildMenus.
    QAction *checkSeparator = viewItems.at(viewItems.indexOf(action(QStringLiteral("mnucheckscripts"))) - 1);
    auto *binds = new QAction(QStringLiteral("B&inds Overview"), view);
    binds->setObjectName(QStringLiteral("mnubinds"));
    // Inserting both before that separator gives Line Numbers, new separator, Binds Overview, old
    // separator, Check Scripts.
    view->insertSeparator(checkSeparator);
    view->insertAction(checkSeparator, binds);

    // Every document editor, full-screen ones included.
    QAction *lineNumbers = action(QStringLiteral("mnulinenumbers"));
    // The check mark starts from the factory's current setting, so it matches the editors before
    // any click.
    lineNumbers->setChecked(m_editors->lineNumbersShown());
    // triggered passes the new checked state, which the factory applies to its editors.
    connect(lineNumbers, &QAction::triggered, m_editors, &EditorFactory::setLineNumbersShown);
}

} // namespace trellick
