/*
 * Checks that the program's windows can be used from the keyboard and by a screen reader. Every
 * input control in each top-level window needs a name to announce, and Tab must move through each
 * main-window page in layout order. Ctrl+digit shortcuts may reach only enabled tabs, document
 * editors must be left with Ctrl+Tab, the about window's links must open from the keys, and the
 * key map must describe each key's state. The helpers in the anonymous namespace decide which
 * widgets count as inputs, whether one is named, and how it is reported in a failure message.
 */
#include "WindowFixture.h"
#include "categories/StatsWindow.h"
#include "categories/StatsWindowHost.h"
#include "core/ScriptDocument.h"
#include "shell/KeyMapWindow.h"
#include "shell/Shell.h"
#include "shell/SplashScreen.h"
#include "ui/KeyChecks.h"
#include "ui/MainWindow.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

using namespace trellick;
using Shown = test::ScriptedPrompts::Shown;

namespace {

// Decides which widgets need a name: text, list, slider, spin, check, option and drop-down
// controls. A line edit inside a drop-down or spin box is left out, since its owner is checked
// instead.
bool isInput(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w)) {
        // The text field of a drop-down or spin box is named through its owner.
        const QWidget *owner = w->parentWidget();
        return !qobject_cast<const QComboBox *>(owner) && !qobject_cast<const QAbstractSpinBox *>(owner);
    }
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QSlider *>(w)
        || qobject_cast<const QListWidget *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w);
}

// What a screen reader announces for the control: its own accessible name,
// the label the toolkit relates to it (a buddy label beside it), or, for a
// check box or option button, its caption.
bool isNamed(QWidget *w)
{
    if (!w->accessibleName().trimmed().isEmpty())
        return true;
    // Removing & drops the mnemonic marker, so a caption made only of & counts as unnamed.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return !button->text().remove(u'&').trimmed().isEmpty();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    // Without an accessible interface there is no related label to find, so the widget counts as
    // unnamed.
    if (!iface)
        return false;
    // Any one related label with a non-blank name is enough.
    for (const auto &[label, relation] : iface->relations(QAccessible::Label)) {
        if (label && !label->text(QAccessible::Name).trimmed().isEmpty())
            return true;
    }
    return false;
}

QString nameOf(const QWidget *w)
{
    // The tab bar is listed as tabbar whatever its object name, to match the expected orders
    // below.
    if (qobject_cast<const QTabBar *>(w))
        return QStringLiteral("tabbar");
    // Widgets with no object name are reported by class name.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

class TestKeyboardAccess : public QObject, public test::WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyInputIsNamed_data();
    void everyInputIsNamed();
    void tabbingFollowsTheLayout_data();
    void tabbingFollowsTheLayout();
    void shortcutsSwitchToEnabledTabsOnly();
    void documentEditorsCanBeLeftByKeyboard();
    void aboutLinksOpenByKeyboard();
    void keyMapNamesEveryKeyAndItsState();

private:
    QWidget *openTopLevel(const QString &name);
    QStringList tabWalk(QWidget *start, int limit = 80) const;

    // Created only for the splash_screen row, owned here and deleted in cleanup.
    SplashScreen *m_splash = nullptr;
};

void TestKeyboardAccess::init()
{
    openWindow();
}

void TestKeyboardAccess::cleanup()
{
    delete m_splash;
    m_splash = nullptr;
    closeWindow();
}

QWidget *TestKeyboardAccess::openTopLevel(const QString &name)
{
    // Maps a row name to its window. The main window, stats, key map and splash come directly. The
    // rest open through a menu action and are found among the visible top-level widgets by object
    // name, or nullptr if none shows.
    if (name == QLatin1String("form1"))
        return window;
    if (name == QLatin1String("Form3"))
        return window->statsWindows()->window();
    if (name == QLatin1String("form2"))
        return shell()->keyMap();
    if (name == QLatin1String("splash_screen")) {
        // The splash gets a callback that runs the program's start-up.
        m_splash = new SplashScreen([this] { return program->startUp(); });
        return m_splash;
    }
    static const QHash<QString, QString> menuItems = {{QStringLiteral("fullscreen"), QStringLiteral("mnufull")},
                                                      {QStringLiteral("Form4"), QStringLiteral("mnupath")},
                                                      {QStringLiteral("about"), QStringLiteral("mnuabout")},
                                                      {QStringLiteral("howtouse"), QStringLiteral("mnuhowtouse")}};
    window->action(menuItems.value(name))->trigger();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

void TestKeyboardAccess::everyInputIsNamed_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"form1", "Form3", "form2", "fullscreen", "Form4", "about", "howtouse", "splash_screen"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestKeyboardAccess::everyInputIsNamed()
{
    QFETCH(QString, window);
    QWidget *top = openTopLevel(window);
    QVERIFY(top);
    // Every tab page of the main window counts, shown or not.
    QStringList unnamed;
    for (QWidget *w : top->findChildren<QWidget *>()) {
        // The window() check leaves out widgets that belong to another window parented below this
        // one.
        if (w->window() == top && isInput(w) && !isNamed(w))
            unnamed << nameOf(w);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no label or name: ") + unnamed.join(u", ")));
}

QStringList TestKeyboardAccess::tabWalk(QWidget *start, int limit) const
{
    // Focuses start as if reached by Tab, then records each widget that takes focus. The walk
    // stops on returning to start, on losing focus, when a key leaves focus where it was, or after
    // limit steps, so start is listed once, first.
    start->setFocus(Qt::TabFocusReason);
    QStringList seen{nameOf(start)};
    QWidget *at = start;
    for (int i = 0; i < limit; ++i) {
        // A document editor types Tab; Ctrl+Tab is its way on.
        auto *editor = qobject_cast<QPlainTextEdit *>(at);
        const bool typesTab = editor && !editor->tabChangesFocus();
        QTest::keyClick(at, Qt::Key_Tab, typesTab ? Qt::ControlModifier : Qt::NoModifier);
        QWidget *now = QApplication::focusWidget();
        if (!now || now == start)
            break;
        seen << nameOf(now);
        if (now == at)
            break; // stuck
        at = now;
    }
    return seen;
}

void TestKeyboardAccess::tabbingFollowsTheLayout_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    // The controls above the tabs that begin every page's walk, ending with the tab bar.
    const QStringList bar{"Check6", "Check1", "Check5", "Check7", "Check8", "key_select", "key_capture", "ins",
                          "Command3", "preview", "tabbar"};
    QTest::newRow("Configuration Files") << 0 << bar + QStringList{"check", "check2"};
    QTest::newRow("Weapons") << 1
                             << bar + QStringList{"weapon_select", "pistol_select", "clip_select", "clip2_select",
                                                  "item_select", "conc_select", "he_select", "nightvision_select",
                                                  "nv_select", "alias", "Command1"};
    QTest::newRow("Chat") << 2
                          // The option buttons are one stop; the arrow keys choose between them.
                          << bar + QStringList{"pre_option", "topic_select", "message_select", "message",
                                               "directed_chat", "Command2"};
    QTest::newRow("Radio") << 3 << bar + QStringList{"radio", "radioclear"};
    QTest::newRow("Custom Scripts") << 4 << bar + QStringList{"script_opt", "scriptclear"};
    QTest::newRow("Ping Optimizer")
        << 5
        << bar + QStringList{"connection", "ping", "pingclear", "Slider1", "rate", "pushlatency", "decals",
                             "frames", "transfer", "dynamic", "weapvis", "shadows", "texsort", "reverb", "eax",
                             "a3d", "console", "filter", "joystick", "mmx"};
}

void TestKeyboardAccess::tabbingFollowsTheLayout()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    QTabWidget *tabs = window->tabs();
    // A disabled page is out of reach, so each row enables its page before walking it.
    tabs->setTabEnabled(page, true);
    tabs->setCurrentIndex(page);
    // The walk starts at Check6, the first stop of the shared row.
    QCOMPARE(tabWalk(window->findChild<QWidget *>(QStringLiteral("Check6"))).join(u' '), order.join(u' '));
}

void TestKeyboardAccess::shortcutsSwitchToEnabledTabsOnly()
{
    QTabWidget *tabs = window->tabs();
    QWidget *editor = window->findChild<QPlainTextEdit *>(QStringLiteral("check2"));
    editor->setFocus();
    // Categories off: their pages stay out of reach.
    QTest::keyClick(editor, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);

    // Checking Check1 enables the tab at index 2, which Ctrl+3 then reaches.
    window->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(true);
    QVERIFY(tabs->isTabEnabled(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 2);
    // The page's first control takes the keyboard.
    QVERIFY(tabs->currentWidget()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    // Ctrl+1 returns to the first tab with focus in its first control, the check editor.
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("check"));
}

void TestKeyboardAccess::documentEditorsCanBeLeftByKeyboard()
{
    // Tab types into a document; Ctrl+Tab and Ctrl+Shift+Tab leave it.
    auto *check = window->findChild<QPlainTextEdit *>(QStringLiteral("check"));
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Tab);
    // Plain Tab is typed as a tab character.
    QCOMPARE(check->toPlainText(), QStringLiteral("\t"));
    QTest::keyClick(check, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("check2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("check"));
    // The Ctrl keys moved focus without typing into the editor.
    QCOMPARE(check->toPlainText(), QStringLiteral("\t"));

    // Full-screen mode: Ctrl+Tab goes from one document's window to the other.
    QWidget *fullscreen = openTopLevel(QStringLiteral("fullscreen"));
    QVERIFY(fullscreen);
    // The full-screen window must be active before keys go to its editors.
    QTRY_COMPARE(QApplication::activeWindow(), fullscreen);
    QWidget *autoexecEdit = fullscreen->findChild<QWidget *>(QStringLiteral("autoexec_edit"));
    autoexecEdit->setFocus();
    QTest::keyClick(autoexecEdit, Qt::Key_Tab, Qt::ControlModifier);
    QTRY_COMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("config_edit"));
}

void TestKeyboardAccess::aboutLinksOpenByKeyboard()
{
    QWidget *about = openTopLevel(QStringLiteral("about"));
    QVERIFY(about);
    about->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), about);
    // The two link labels take focus in order, before the Command1 button.
    const QStringList order = tabWalk(about->findChild<QWidget *>(QStringLiteral("Label13")));
    QCOMPARE(order.join(u' '), QStringLiteral("Label13 Label14 Command1"));
    // Both Return and Space on each link should open it.
    for (const char *link : {"Label13", "Label14"}) {
        QWidget *label = about->findChild<QWidget *>(QString::fromLatin1(link));
        label->setFocus();
        QTest::keyClick(label, Qt::Key_Return);
        QTest::keyClick(label, Qt::Key_Space);
    }
    // Two keys on two links give four entries in the fixture's prompt log, each one a URL.
    QCOMPARE(prompts->log.size(), 4);
    for (const Shown &s : prompts->log)
        QCOMPARE(s.kind, Shown::Url);
    // Escape closes the about window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!about->isVisible());
}

void TestKeyboardAccess::keyMapNamesEveryKeyAndItsState()
{
    QWidget *map = openTopLevel(QStringLiteral("form2"));
    // Binds F1 so the check below marks it as in use.
    window->configDocument()->setText(QStringLiteral("bind \"F1\" \"+attack\"\r\n"));
    // Runs the key check directly, which sets each key's accessible description on the map.
    window->keyChecks()->bindcheck_Click();
    QWidget *f1 = map->findChild<QWidget *>(QStringLiteral("f1"));
    QWidget *f2 = map->findChild<QWidget *>(QStringLiteral("f2"));
    QCOMPARE(f1->accessibleName(), QStringLiteral("F1"));
    QCOMPARE(f1->accessibleDescription(), QStringLiteral("Key is Already in Use"));
    QCOMPARE(f2->accessibleDescription(), QStringLiteral("Key is Available for Binding"));
    // The map itself also carries a description.
    QVERIFY(!map->accessibleDescription().isEmpty());
}

QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboardaccess.moc"
