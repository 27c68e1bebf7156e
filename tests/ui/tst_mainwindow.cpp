/*
 * Drives the main window through its widgets, as a user would, and checks what the category check
 * boxes, the key drop-down, the insert button and the two document editors do to the tabs, the
 * window state, the autoexec and config documents and the prompts shown. init opens a window
 * before each test and cleanup closes it after. The helpers find controls by object name, tick
 * boxes, set the key drop-down's edit text, and send keys to whichever widget the keyboard would
 * reach. Several tests call KeyChecks::bindcheck_Click directly to run the bound-key refresh,
 * which otherwise waits on timer1. After a refresh, the key list no longer offers the keys the
 * config binds.
 */
#include "Controls.h"
#include "WindowFixture.h"
#include "core/KeyVocabulary.h"
#include "ui/KeyChecks.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace trellick;
using Shown = test::ScriptedPrompts::Shown;

// Each private slot is one Qt Test case, run in declaration order, with init before it and cleanup
// after it.
class TestMainWindow : public QObject, public test::WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsWithDocumentsOnly();
    void customScriptExcludesTheOthers();
    void categoryBoxes_data();
    void categoryBoxes();
    void pingOptimizerLocksTheKey();
    void weaponsInsertThroughTheWindow();
    void refusedInsertKeepsDocumentsAndCodes();
    void refreshFollowsTheMapItem();
    void aliasInUseIsReportedOnceAndRemembered();
    void keyInUseIsResetAndRemembered();
    void keyReleaseStartsTheRefreshTimer();
    void typingAndInsertKeepLineEnds();
    void typedKeyIsUsedAsTyped();
    void typedKeyIsNotCompleted_data();
    void typedKeyIsNotCompleted();
    void everyDropDownKeepsTypedText();
    void typedKeyIsCheckedWhileItsCompletionsShow();
    void largeConfigIsReadForKeysAcrossTurns();

private:
    // Ticks programmatically through setChecked rather than a mouse click; a box that is already
    // ticked stays as it is and emits nothing.
    void tick(const char *box) { find<QCheckBox>(box)->setChecked(true); }
    void pickKey(const QString &key)
    {
        // Only the edit text changes and focus does not move, so checks that run when the
        // drop-down loses focus need a separate focus change, as keyInUseIsResetAndRemembered
        // makes.
        QComboBox *keys = find<QComboBox>("key_select");
        keys->setEditText(key);
    }

    // Keys go where the keyboard sends them: to an open completion list
    // first, else to the widget with the focus.
    static QWidget *keyboardTarget()
    {
        // QTest sends a key straight to the widget it is given, so without this lookup Down or
        // Return would miss an open completer popup.
        QWidget *to = QApplication::activePopupWidget();
        return to ? to : QApplication::focusWidget();
    }
    static void press(Qt::Key key)
    {
        // Sends nothing when no widget has focus and no popup is open.
        if (QWidget *to = keyboardTarget())
            QTest::keyClick(to, key);
    }
    static void typeKeys(const QString &text)
    {
        for (QChar c : text) {
            // The target is looked up before every character because one character can open or
            // close the popup. toLatin1 gives 0 for characters outside Latin-1, so text is limited
            // to those.
            if (QWidget *to = keyboardTarget())
                QTest::keyClick(to, c.toLatin1());
        }
    }
    // Types into the drop-down and leaves it by Tab; what it shows then.
    QString typeAndLeave(QComboBox *box, const QString &typed, const QList<Qt::Key> &thenPress = {})
    {
        // Returns marker strings instead of failing, so the caller's QCOMPARE shows where the
        // typing got stuck; qWaitFor gives up after its default timeout.
        box->setFocus();
        if (!QTest::qWaitFor([box] { return box->hasFocus(); }))
            return QStringLiteral("<no focus>");
        // Select-all then Delete empties the line edit through key events, so the edit's own key
        // handling runs rather than a setText.
        box->lineEdit()->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeKeys(typed);
        for (Qt::Key key : thenPress)
            press(key);
        // Tab is what takes the focus out of the drop-down, and with it any checks tied to leaving
        // it.
        press(Qt::Key_Tab);
        // Both conditions are needed because an open popup can still hold the keyboard after focus
        // has moved.
        if (!QTest::qWaitFor([box] { return !box->hasFocus() && !QApplication::activePopupWidget(); }))
            return QStringLiteral("<still in the box>");
        return box->currentText();
    }
};

void TestMainWindow::init()
{
    openWindow();
}

void TestMainWindow::cleanup()
{
    closeWindow();
}

// At start only page 0 is enabled; each other page waits for its category box.
void TestMainWindow::startsWithDocumentsOnly()
{
    QCOMPARE(window->objectName(), QStringLiteral("form1"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Trellick - Beta v0.5"));
    QTabWidget *tabs = window->tabs();
    // The ampersand in the first title is kept as the tab text stores it.
    const QStringList pages{"&Configuration Files", "Weapons", "Chat", "Radio", "Custom Scripts", "Ping Optimizer"};
    QCOMPARE(tabs->count(), pages.size());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->tabText(i), pages[i]);
        QCOMPARE(tabs->isTabEnabled(i), i == 0);
    }
    QComboBox *keys = find<QComboBox>("key_select");
    QCOMPARE(keys->count(), 87);
    QCOMPARE(keys->currentText(), NoneSelected);
    // mnubound starts checked; later tests uncheck it to show that the bound-key refresh then
    // leaves the list alone.
    QVERIFY(window->action(QStringLiteral("mnubound"))->isChecked());
    QCOMPARE(find<QPushButton>("ins")->text(), QStringLiteral("Insert Alias/Bind"));
    QCOMPARE(find<QPushButton>("Command3")->toolTip(), QStringLiteral("Clear all fields in all tabs"));
    QVERIFY(find<QPlainTextEdit>("check"));
    QVERIFY(find<QPlainTextEdit>("check2"));
}

// Custom Script (Check7) unticks Weapons (Check6) and Chat (Check1) and closes their pages 1 and
// 2. It opens page 4, empties the alias and resets the key to NoneSelected.
void TestMainWindow::customScriptExcludesTheOthers()
{
    tick("Check6");
    tick("Check1");
    find<QLineEdit>("alias")->setText(QStringLiteral("buy_mp5"));
    pickKey(QStringLiteral("k"));
    // Page 1 being open shows that the Weapons tick took effect before Check7 is tested.
    QVERIFY(window->tabs()->isTabEnabled(1));
    tick("Check7");
    QVERIFY(!find<QCheckBox>("Check6")->isChecked());
    QVERIFY(!find<QCheckBox>("Check1")->isChecked());
    QVERIFY(!window->tabs()->isTabEnabled(1));
    QVERIFY(!window->tabs()->isTabEnabled(2));
    QVERIFY(window->tabs()->isTabEnabled(4));
    QVERIFY(find<QLineEdit>("alias")->text().isEmpty());
    QCOMPARE(find<QComboBox>("key_select")->currentText(), NoneSelected);
    // Weapons again: the script box goes off, its page with it.
    tick("Check6");
    QVERIFY(!find<QCheckBox>("Check7")->isChecked());
    QVERIFY(!window->tabs()->isTabEnabled(4));
}

// Page mapping from the rows: Check6 opens 1, Check1 opens 2, Check5 opens 3, Check7 opens 4 and
// Check8 opens 5. Order matters: Check5 then Check7 leaves only Check7 with pages 0 and 4, while
// the reverse leaves only Check5 with pages 0 and 3.
void TestMainWindow::categoryBoxes_data()
{
    QTest::addColumn<QStringList>("ticked"); // in this order
    QTest::addColumn<QStringList>("stay");   // the boxes ticked afterwards
    QTest::addColumn<QList<int>>("pages");   // the pages usable afterwards
    QTest::newRow("weapons and chat combine") << QStringList{"Check6", "Check1"} << QStringList{"Check6", "Check1"}
                                              << QList<int>{0, 1, 2};
    QTest::newRow("the three combine") << QStringList{"Check1", "Check5", "Check6"}
                                       << QStringList{"Check1", "Check5", "Check6"} << QList<int>{0, 1, 2, 3};
    QTest::newRow("script after radio") << QStringList{"Check5", "Check7"} << QStringList{"Check7"} << QList<int>{0, 4};
    QTest::newRow("radio after script") << QStringList{"Check7", "Check5"} << QStringList{"Check5"} << QList<int>{0, 3};
    QTest::newRow("script after ping") << QStringList{"Check8", "Check7"} << QStringList{"Check7"} << QList<int>{0, 4};
    QTest::newRow("ping after script") << QStringList{"Check7", "Check8"} << QStringList{"Check8"} << QList<int>{0, 5};
    QTest::newRow("ping after the three") << QStringList{"Check6", "Check1", "Check5", "Check8"}
                                          << QStringList{"Check8"} << QList<int>{0, 5};
    QTest::newRow("chat after ping") << QStringList{"Check8", "Check1"} << QStringList{"Check1"} << QList<int>{0, 2};
}

// Each box opens its own page; Custom Script and Ping Optimizer stand alone.
void TestMainWindow::categoryBoxes()
{
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, stay);
    QFETCH(QList<int>, pages);
    for (const QString &name : ticked)
        tick(qPrintable(name));
    // All five boxes are checked, not only the ticked ones, so a stray tick fails too; the box
    // name is the failure message.
    for (const char *name : {"Check6", "Check1", "Check5", "Check7", "Check8"})
        QVERIFY2(find<QCheckBox>(name)->isChecked() == stay.contains(QLatin1String(name)), name);
    // Page 0 is in every row's list because no box controls it.
    for (int page = 0; page < window->tabs()->count(); ++page)
        QVERIFY2(window->tabs()->isTabEnabled(page) == pages.contains(page), qPrintable(QString::number(page)));
    // Only Ping Optimizer binds no key.
    QCOMPARE(find<QComboBox>("key_select")->isEnabled(), !stay.contains("Check8"));
    // Label16 follows the key drop-down's enabled state.
    QCOMPARE(find<QLabel>("Label16")->isEnabled(), !stay.contains("Check8"));
}

void TestMainWindow::pingOptimizerLocksTheKey()
{
    // Ticking Weapons after Ping Optimizer must undo the lock as well as the tick: the key
    // drop-down and Label16 come back on and page 5 closes.
    tick("Check8");
    QVERIFY(!find<QComboBox>("key_select")->isEnabled());
    QVERIFY(!find<QLabel>("Label16")->isEnabled());
    QVERIFY(window->tabs()->isTabEnabled(5));
    tick("Check6");
    QVERIFY(!find<QCheckBox>("Check8")->isChecked());
    QVERIFY(find<QComboBox>("key_select")->isEnabled());
    QVERIFY(find<QLabel>("Label16")->isEnabled());
    QVERIFY(!window->tabs()->isTabEnabled(5));
}

void TestMainWindow::weaponsInsertThroughTheWindow()
{
    // The config already binds a, so after the insert the refresh removes both a and k from the
    // key list.
    window->configDocument()->setText(QStringLiteral("bind \"a\" \"+attack\"\r\n"));
    tick("Check6");
    // The buy codes are set straight in the state. The alias body is weapon_code, then clip_code,
    // then eight "wait; slot10" pairs, the last without a trailing "; ".
    window->state().code.weapon_code = QStringLiteral("buy; menuselect 3; menuselect 1; ");
    window->state().code.clip_code = QStringLiteral("buyammo1; buyammo1; ");
    find<QLineEdit>("alias")->setText(QStringLiteral("buy_mp5"));
    pickKey(QStringLiteral("k"));
    // A real mouse click, so the insert runs from the button's clicked signal.
    QTest::mouseClick(find<QPushButton>("ins"), Qt::LeftButton);

    // The autoexec gets the alias line with a trailing space and a blank line after it. The config
    // gets the bind appended below the existing line, both with CRLF.
    QCOMPARE(window->autoexecDocument()->text(),
             QStringLiteral("alias \"buy_mp5\" \"buy; menuselect 3; menuselect 1; buyammo1; buyammo1; wait; slot10; "
                            "wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; "
                            "slot10\" \r\n\r\n"));
    QCOMPARE(window->configDocument()->text(),
             QStringLiteral("bind \"a\" \"+attack\"\r\nbind \"k\" \"buy_mp5\"\r\n"));
    QCOMPARE(prompts->messages(),
             (QStringList{"Alias code has been inserted into autoexec file.", "Bind code has been inserted into config file."}));
    QCOMPARE(prompts->log.first().icon, Prompts::Icon::Information);
    // After a successful insert the form resets: Weapons unticked, page 1 closed, weapon_code
    // emptied.
    QVERIFY(!find<QCheckBox>("Check6")->isChecked());
    QVERIFY(!window->tabs()->isTabEnabled(1));
    QVERIFY(window->state().code.weapon_code.isEmpty());
    QVERIFY(window->autoexecDocument()->isChanged());
    // The refresh ran: the key list offers neither a nor k now.
    QComboBox *keys = find<QComboBox>("key_select");
    QCOMPARE(keys->count(), KeyCount - 2);
    QCOMPARE(keys->findText(QStringLiteral("k")), -1);
    QCOMPARE(keys->currentText(), NoneSelected);

    // A second alias goes on top.
    find<QLineEdit>("alias")->setText(QStringLiteral("second"));
    pickKey(QStringLiteral("j"));
    // click() emits clicked as the mouse click did.
    find<QPushButton>("ins")->click();
    // The second alias is placed at the start of the autoexec, before buy_mp5.
    QVERIFY(window->autoexecDocument()->text().startsWith(QStringLiteral("alias \"second\"")));
}

void TestMainWindow::refusedInsertKeepsDocumentsAndCodes()
{
    tick("Check6");
    window->state().code.weapon_code = QStringLiteral("buy; menuselect 3; menuselect 1; ");
    find<QLineEdit>("alias")->setText(QStringLiteral("buy_mp5"));
    // No key has been picked: the insert shows exactly one warning and writes neither document,
    // and Weapons stays ticked.
    find<QPushButton>("ins")->click();
    QCOMPARE(prompts->log.size(), 1);
    QCOMPARE(prompts->log.first().icon, Prompts::Icon::Warning);
    QCOMPARE(prompts->log.first().text, QStringLiteral("Please enter a valid key to bind to!"));
    QVERIFY(window->autoexecDocument()->text().isEmpty());
    QVERIFY(window->configDocument()->text().isEmpty());
    QVERIFY(find<QCheckBox>("Check6")->isChecked());
    // The buy code the lists still show is kept, so the retry writes it.
    pickKey(QStringLiteral("k"));
    find<QPushButton>("ins")->click();
    QVERIFY(window->autoexecDocument()->text().contains(QStringLiteral("buy; menuselect 3; menuselect 1; ")));

    // With a key but an empty alias, the window only beeps and shows no message.
    prompts->clear();
    find<QLineEdit>("alias")->clear();
    pickKey(QStringLiteral("j"));
    find<QPushButton>("ins")->click();
    QCOMPARE(prompts->beeps(), 1);
    QCOMPARE(prompts->messages(), QStringList());
}

void TestMainWindow::refreshFollowsTheMapItem()
{
    QComboBox *keys = find<QComboBox>("key_select");
    // With mnubound unchecked, the refresh leaves the list full even though the config binds a.
    window->action(QStringLiteral("mnubound"))->setChecked(false);
    window->configDocument()->setText(QStringLiteral("bind \"a\" \"x\""));
    window->keyChecks()->bindcheck_Click();
    QCOMPARE(keys->count(), 87);

    window->action(QStringLiteral("mnubound"))->setChecked(true);
    // boundKeysRefreshed is emitted once per completed refresh.
    QSignalSpy painted(window->keyChecks(), &KeyChecks::boundKeysRefreshed);
    window->keyChecks()->bindcheck_Click();
    QCOMPARE(painted.count(), 1);
    QCOMPARE(keys->count(), KeyCount - 1);
    // With a removed, the list starts at b, and the selection stays at NoneSelected.
    QCOMPARE(keys->itemText(0), QStringLiteral("b"));
    QCOMPARE(keys->currentText(), NoneSelected);
    // An empty config gives back every key.
    window->configDocument()->setText(QString());
    window->keyChecks()->bindcheck_Click();
    QCOMPARE(keys->count(), KeyCount);
}

void TestMainWindow::aliasInUseIsReportedOnceAndRemembered()
{
    window->autoexecDocument()->setText(QStringLiteral("alias \"buy_mp5\" \"buy; wait\"\r\n"));
    window->tabs()->setCurrentIndex(1);
    tick("Check6");
    // Page 1 is chosen again after the tick has enabled it.
    window->tabs()->setCurrentIndex(1);
    QLineEdit *alias = find<QLineEdit>("alias");
    alias->setFocus();
    QTRY_VERIFY(alias->hasFocus());
    // Upper case typed against a lower-case alias in the autoexec still counts as in use.
    QTest::keyClicks(alias, QStringLiteral("BUY_MP5"));
    QComboBox *keys = find<QComboBox>("key_select");
    keys->setFocus(); // leaving the alias box runs its check
    QCOMPARE(prompts->messages().size(), 1);
    QVERIFY(prompts->messages().first().startsWith(QStringLiteral("That alias is already in use!")));
    // After the message, focus is put back in the alias box.
    QTRY_VERIFY(alias->hasFocus());
    // error3 keeps the refused alias as typed, and search holds "1" while an alias is in use.
    QCOMPARE(window->state().error3, QStringLiteral("BUY_MP5"));
    QCOMPARE(window->state().search, QStringLiteral("1"));
    QCOMPARE(alias->text(), QStringLiteral("BUY_MP5"));

    pickKey(QStringLiteral("k"));
    prompts->clear();
    find<QPushButton>("ins")->click();
    // The insert refuses with its own wording while the alias is remembered as in use.
    QCOMPARE(prompts->messages(), QStringList{"Please choose another alias - that alias is already in use!"});

    // A free name clears the marker on the next focus loss.
    alias->setFocus();
    alias->setText(QStringLiteral("buy"));
    keys->setFocus();
    // setText alone does not run the check; the focus loss does, and it empties search for a free
    // name.
    QCOMPARE(window->state().search, QString());
}

void TestMainWindow::keyInUseIsResetAndRemembered()
{
    window->configDocument()->setText(QStringLiteral("bind \"k\" \"+attack\"\r\n"));
    tick("Check6");
    window->tabs()->setCurrentIndex(1);
    QComboBox *keys = find<QComboBox>("key_select");
    QLineEdit *alias = find<QLineEdit>("alias");
    keys->setFocus();
    QTRY_VERIFY(keys->hasFocus());
    pickKey(QStringLiteral("k"));
    // Leaving the drop-down checks k against the config, resets the drop-down to NoneSelected,
    // records k in error4 and hands the focus back to the drop-down.
    alias->setFocus();
    QCOMPARE(prompts->messages().size(), 1);
    QVERIFY(prompts->messages().first().startsWith(QStringLiteral("That key is already in use!")));
    QCOMPARE(keys->currentText(), NoneSelected);
    QCOMPARE(window->state().error4, QStringLiteral("k"));
    QTRY_VERIFY(keys->hasFocus());

    // The line is gone, the drop-down lets the key pass, the insert does not.
    window->configDocument()->setText(QString());
    alias->setText(QStringLiteral("buy_mp5"));
    pickKey(QStringLiteral("k"));
    prompts->clear();
    // The refusal holds even though no line binds k any more.
    find<QPushButton>("ins")->click();
    QCOMPARE(prompts->messages(), QStringList{"Please choose another key - that key is already in use!"});
}

void TestMainWindow::keyReleaseStartsTheRefreshTimer()
{
    QPlainTextEdit *check2 = find<QPlainTextEdit>("check2");
    QTimer *timer1 = window->keyChecks()->timer1();
    // timer1 waits 1500 ms after a key release in check2 before the refresh.
    QCOMPARE(timer1->interval(), 1500);
    // With mnubound off, a key release in check2 does not start the timer.
    window->action(QStringLiteral("mnubound"))->setChecked(false);
    QTest::keyClick(check2, Qt::Key_A);
    QVERIFY(!timer1->isActive());
    window->action(QStringLiteral("mnubound"))->setChecked(true);
    // With mnubound on, typing the bind starts timer1. The 3000 ms wait covers its 1500 ms, after
    // which the refresh removes z.
    QTest::keyClicks(check2, QStringLiteral("bind \"z\" \"x\""));
    QVERIFY(timer1->isActive());
    QComboBox *keys = find<QComboBox>("key_select");
    QTRY_COMPARE_WITH_TIMEOUT(keys->count(), KeyCount - 1, 3000);
    // Once the refresh has run, the timer is no longer active.
    QVERIFY(!timer1->isActive());
}

void TestMainWindow::typingAndInsertKeepLineEnds()
{
    // Plain LF line ends, so any conversion to CRLF would show in the comparisons below.
    const QString original = QStringLiteral("// mine\nbind \"a\" \"+attack\"\n");
    window->configDocument()->setText(original);
    // isChanged compares against this saved text: typing x makes the document changed, and
    // Backspace back to the same text makes it unchanged again.
    window->configDocument()->markSaved();
    QPlainTextEdit *check2 = find<QPlainTextEdit>("check2");
    check2->moveCursor(QTextCursor::End);
    QTest::keyClicks(check2, QStringLiteral("x"));
    QCOMPARE(window->configDocument()->text(), original + QStringLiteral("x"));
    QVERIFY(window->configDocument()->isChanged());
    QTest::keyClick(check2, Qt::Key_Backspace);
    QVERIFY(!window->configDocument()->isChanged());

    tick("Check6");
    find<QLineEdit>("alias")->setText(QStringLiteral("n"));
    pickKey(QStringLiteral("k"));
    find<QPushButton>("ins")->click();
    // The existing LF lines stay LF; only the new bind line ends in CRLF.
    QCOMPARE(window->configDocument()->text(), original + QStringLiteral("bind \"k\" \"n\"\r\n"));
    // One Ctrl+Z in check2 removes the whole inserted line, so the insert is a single undo step in
    // that editor.
    QTest::keyClick(check2, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->configDocument()->text(), original);
}

// A key typed by hand and confirmed with Return is kept exactly as typed, both in the drop-down
// and in bind2_code, once focus leaves.
void TestMainWindow::typedKeyIsUsedAsTyped()
{
    QComboBox *keys = find<QComboBox>("key_select");
    keys->setFocus();
    QTRY_VERIFY(keys->hasFocus());
    keys->lineEdit()->selectAll();
    QTest::keyClicks(keys, QStringLiteral("A"));
    QTest::keyClick(keys, Qt::Key_Return);
    find<QPlainTextEdit>("check2")->setFocus();
    QTRY_VERIFY(!keys->hasFocus());
    QCOMPARE(keys->currentText(), QStringLiteral("A"));
    QCOMPARE(window->state().bind2_code, QStringLiteral("A"));
}

// Prefixes of list entries, such as sp or mo, stay as typed after Return or Tab. Only moving Down
// into the offered list and pressing Return takes an entry's own text: mo, Down, Down, Return
// gives MOUSE2.
void TestMainWindow::typedKeyIsNotCompleted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<Qt::Key>>("thenPress");
    QTest::addColumn<QString>("shown");
    const QList<Qt::Key> none;
    QTest::newRow("sp") << "sp" << none << "sp";
    QTest::newRow("ent") << "ent" << none << "ent";
    QTest::newRow("MOUSE") << "MOUSE" << none << "MOUSE";
    QTest::newRow("f1") << "f1" << none << "f1";
    QTest::newRow("sp, Return") << "sp" << QList<Qt::Key>{Qt::Key_Return} << "sp";
    // Chosen from the offered list: the entry's own spelling.
    QTest::newRow("sp, chosen") << "sp" << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Return} << "SPACE";
    QTest::newRow("mo, second chosen") << "mo" << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
                                       << "MOUSE2";
}

void TestMainWindow::typedKeyIsNotCompleted()
{
    QFETCH(QString, typed);
    QFETCH(QList<Qt::Key>, thenPress);
    QFETCH(QString, shown);
    // The refreshed list offers SPACE too.
    window->keyChecks()->bindcheck_Click();
    QComboBox *keys = find<QComboBox>("key_select");
    QVERIFY(keys->findText("SPACE") >= 0);
    QCOMPARE(typeAndLeave(keys, typed, thenPress), shown);
    // Both bind2_code and bind3_code take the text the drop-down shows.
    QCOMPARE(window->state().bind2_code, shown);
    QCOMPARE(window->state().bind3_code, shown);
}

// Every editable drop-down of the window: a few letters typed in the other
// case than the entry they begin stay exactly as typed.
void TestMainWindow::everyDropDownKeepsTypedText()
{
    QStringList seen;
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        if (!box->isEditable())
            continue;
        seen << box->objectName();
        // The page holding the box is enabled and shown first, since a box on a disabled page is
        // disabled and cannot take focus.
        for (int page = 0; page < window->tabs()->count(); ++page) {
            if (window->tabs()->widget(page)->isAncestorOf(box)) {
                window->tabs()->setTabEnabled(page, true);
                window->tabs()->setCurrentIndex(page);
            }
        }
        QString entry;
        // Takes the first entry of at least three characters with a letter second, skipping the
        // placeholder, so the two typed letters are a real prefix that a completer could extend.
        for (int i = 0; i < box->count() && entry.isEmpty(); ++i) {
            if (box->itemText(i).size() >= 3 && box->itemText(i) != QLatin1String("None Selected")
                && box->itemText(i).at(1).isLetter())
                entry = box->itemText(i);
        }
        QVERIFY2(!entry.isEmpty(), qPrintable(box->objectName()));
        QString typed = entry.left(2);
        // Flips case so the typed text differs from the entry: an entry beginning "Mo" gives "mo",
        // and one beginning "ab" gives "AB".
        typed = typed == typed.toLower() ? typed.toUpper() : typed.toLower();
        QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
        QCOMPARE(typeAndLeave(box, typed), typed);
    }
    seen.sort();
    // The sorted names must match exactly, so a newly added editable drop-down fails here until it
    // is listed.
    QCOMPARE(seen, QStringList({"connection", "directed_chat", "key_select", "ping", "radio", "script_opt",
                                "topic_select"}));
}

// Leaving the key drop-down while its completion list is open still runs
// the in-use check on the typed key.
void TestMainWindow::typedKeyIsCheckedWhileItsCompletionsShow()
{
    window->configDocument()->setText(QStringLiteral("bind \"k\" \"+attack\"\r\n"));
    QComboBox *keys = find<QComboBox>("key_select");
    keys->setFocus();
    QTRY_VERIFY(keys->hasFocus());
    keys->lineEdit()->selectAll();
    QTest::keyClick(keys, Qt::Key_Delete);
    // typeKeys goes through keyboardTarget, so later keys reach the popup once the k has opened
    // it.
    typeKeys(QStringLiteral("k"));
    // The test waits for the popup before Tab, so the Tab is handled while the completions show.
    QTRY_VERIFY(QApplication::activePopupWidget());
    press(Qt::Key_Tab);
    // QTRY because the check runs only after the popup closes and focus moves on.
    QTRY_COMPARE(prompts->messages().size(), 1);
    QVERIFY(prompts->messages().first().startsWith(QStringLiteral("That key is already in use!")));
    QCOMPARE(keys->currentText(), NoneSelected);
    QCOMPARE(window->state().error4, QStringLiteral("k"));
}

// Above the whole-read limit the key-use refresh reads the config a stretch
// per turn; the marks come out as one read would give them, an edit on the
// way counts, and a key in use is refused before the last stretch is read.
void TestMainWindow::largeConfigIsReadForKeysAcrossTurns()
{
    KeyChecks *checks = window->keyChecks();
    // Lowers the read limits so the text below exceeds them and the refresh runs across several
    // event-loop turns.
    checks->setReadLimits(64, 1);
    window->action(QStringLiteral("mnubound"))->setChecked(true);
    QComboBox *keys = find<QComboBox>("key_select");
    QSignalSpy painted(checks, &KeyChecks::boundKeysRefreshed);
    // Each padding line holds "bind" only as an echo argument; the expected result shows it must
    // not count as a bind.
    const QString padding = QStringLiteral("echo \"bind\" \"nothing\"\r\n").repeated(200);
    // The text binds j on its first line and F10 on its last, the last spelled BIND and without a
    // final line end.
    const QString first = QStringLiteral("bind \"j\" \"x\"\r\n") + padding + QStringLiteral("BIND \"F10\" \"y\"");

    window->configDocument()->setText(first);
    checks->bindcheck_Click();
    // The refresh has started but not finished, so nothing has been emitted yet.
    QVERIFY(checks->isRefreshing());
    QCOMPARE(painted.count(), 0);
    // Past the first line by now, and then it goes: read again from the start.
    for (int turn = 0; turn < 40 && checks->isRefreshing(); ++turn)
        QCoreApplication::processEvents();
    QVERIFY(checks->isRefreshing());
    // Replacing the text mid-refresh makes the single result reflect only the new text: k bound, j
    // free.
    window->configDocument()->setText(QStringLiteral("bind \"k\" \"+attack\"\r\n") + padding);
    QTRY_VERIFY(!checks->isRefreshing());
    QCOMPARE(painted.count(), 1);
    BoundKeys expected;
    expected.setBound(keyIndex(u"k"));
    // The first argument of the one emission is the BoundKeys value.
    QCOMPARE(painted.first().first().value<BoundKeys>(), expected);
    QCOMPARE(keys->count(), KeyCount - 1);
    QCOMPARE(keys->findText(QStringLiteral("k")), -1);
    QVERIFY(keys->findText(QStringLiteral("j")) >= 0);
    QCOMPARE(keys->currentText(), NoneSelected);

    // Asked for before the refresh is through, the answer is the whole text's.
    window->configDocument()->setText(first);
    checks->bindcheck_Click();
    QVERIFY(checks->isRefreshing());
    // Asked mid-refresh, lastBound completes the read at once, since isRefreshing is false right
    // after. The upper-case BIND on the last line counts, so F10 is bound.
    QVERIFY(checks->lastBound().isBound(u"F10"));
    QVERIFY(!checks->isRefreshing());
    QCOMPARE(keys->findText(QStringLiteral("F10")), -1);

    // The key check and the insert do not wait for the refresh.
    window->configDocument()->setText(QStringLiteral("bind \"k\" \"+attack\"\r\n") + padding);
    checks->bindcheck_Click();
    tick("Check6");
    window->tabs()->setCurrentIndex(1);
    QLineEdit *alias = find<QLineEdit>("alias");
    alias->setText(QStringLiteral("buy_mp5"));
    keys->setFocus();
    QTRY_VERIFY(keys->hasFocus());
    pickKey(QStringLiteral("k"));
    prompts->clear();
    alias->setFocus();
    QCOMPARE(prompts->messages().size(), 1);
    QVERIFY(prompts->messages().first().startsWith(QStringLiteral("That key is already in use!")));
    pickKey(QStringLiteral("k"));
    prompts->clear();
    const QString config = window->configDocument()->text();
    QVERIFY(checks->isRefreshing());
    find<QPushButton>("ins")->click();
    QCOMPARE(prompts->messages(), QStringList{"Please choose another key - that key is already in use!"});
    // The refused insert leaves the config text exactly as it was.
    QCOMPARE(window->configDocument()->text(), config);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
