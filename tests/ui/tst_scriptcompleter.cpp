/*
 * Types into the four document editors with real key and mouse events and checks the completion
 * popup each editor owns. It covers when the popup opens, what it offers, how a chosen word
 * replaces the typed part, and that the document changes only when a word is accepted. check and
 * check2 sit in the main window; autoexec_edit and config_edit sit in the full-screen window.
 * editor() shows and activates the right window, puts the cursor at the end and returns the
 * editor. offered() reads the popup by object name and gives an empty list while it is hidden.
 * init leaves the +jumpthrow alias in the autoexec for the tests that expect it offered.
 */
#include "WindowFixture.h"
#include "core/KeyVocabulary.h"
#include "shell/FullScreenWindow.h"
#include "shell/Shell.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"
#include "widgets/EditorLines.h"
#include "widgets/FocusWatcher.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace trellick;

// Completion while typing in the four document editors, through the real
// windows and keys.
class TestScriptCompleter : public QObject, public test::WindowFixture
{
    Q_OBJECT

    QPlainTextEdit *editor(const QString &name)
    {
        QWidget *in = window;
        if (name == "autoexec_edit" || name == "config_edit") {
            // The full-screen window is opened through mnufull only when the shell has none yet.
            if (!shell()->fullScreen())
                trigger("mnufull");
            in = shell()->fullScreen();
        }
        auto *edit = test::control<QPlainTextEdit>(in, name);
        edit->window()->show();
        edit->window()->activateWindow();
        // QVERIFY returns from the function it is in on failure, so it is wrapped in a void
        // lambda; the failure is recorded but editor() still goes on.
        [&] { QVERIFY(QTest::qWaitForWindowActive(edit->window())); }();
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        return edit;
    }
    static QListWidget *popup(QPlainTextEdit *edit)
    {
        return test::control<QListWidget>(edit, "completionPopup");
    }
    static QStringList offered(QPlainTextEdit *edit)
    {
        QStringList words;
        QListWidget *list = popup(edit);
        if (list->isVisible()) {
            for (int i = 0; i < list->count(); ++i)
                words << list->item(i)->text();
        }
        return words;
    }
    ScriptDocument *documentOf(const QString &name)
    {
        // check and autoexec_edit show the autoexec document; check2 and config_edit show the
        // config.
        return name.contains("auto") || name == "check" ? window->autoexecDocument() : window->configDocument();
    }

private slots:
    void init()
    {
        createWindow();
        window->configDocument()->setText(QStringLiteral("// top\r\n"));
        window->autoexecDocument()->setText(QStringLiteral("alias +jumpthrow \"+jump; -attack\"\r\n"));
    }
    void cleanup() { closeWindow(); }

    void appearsAndFilters_data();
    void appearsAndFilters();
    void acceptReplacesTheTypedPart_data();
    void acceptReplacesTheTypedPart();
    void escapeClosesAndEnterThenBreaksTheLine();
    void nothingChangesUnlessAccepted();
    void offersTheAutoexecAliasesAsTheyChange();
    void clickingAWordAcceptsIt();
    void completesPastTheEditorsPiecesOfALongLine();
    void keyboardStaysWithTheEditor();
};

void TestScriptCompleter::appearsAndFilters_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"check", "check2", "autoexec_edit", "config_edit"})
        QTest::newRow(name) << name;
}

void TestScriptCompleter::appearsAndFilters()
{
    QFETCH(QString, name);
    QPlainTextEdit *edit = editor(name);
    // No popup after bind and a space. The opening quote starts a key name, opens the full key
    // list and makes row 0 current.
    QTest::keyClicks(edit, "bind ");
    QVERIFY(!popup(edit)->isVisible());
    QTest::keyClick(edit, '"');
    QCOMPARE(offered(edit).size(), KeyCount);
    QCOMPARE(popup(edit)->currentRow(), 0);
    // Filtering ignores case: Mw gives MWHEELUP and MWHEELDOWN.
    QTest::keyClicks(edit, "Mw");
    QCOMPARE(offered(edit), (QStringList{"MWHEELUP", "MWHEELDOWN"}));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(offered(edit), (QStringList{"m", "MOUSE1", "MOUSE2", "MOUSE3", "MWHEELUP", "MWHEELDOWN"}));
    // No key goes on like this: the list closes, and erasing does not bring it back.
    QTest::keyClicks(edit, "q");
    QVERIFY(!popup(edit)->isVisible());
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(!popup(edit)->isVisible());
    // Only the M is left on the last line: q was erased, and section takes the text after the last
    // '\n' of the CRLF text.
    QCOMPARE(documentOf(name)->text().section(u'\n', -1), QStringLiteral("bind \"M"));
    // Typing on brings it back.
    QTest::keyClicks(edit, "O");
    QCOMPARE(offered(edit), (QStringList{"MOUSE1", "MOUSE2", "MOUSE3"}));
    // Leaving the word closes it.
    QTest::keyClick(edit, Qt::Key_Left);
    QVERIFY(!popup(edit)->isVisible());
}

void TestScriptCompleter::acceptReplacesTheTypedPart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    // The number of Down presses before accepting; a negative number means Up presses, so -1 from
    // row 0 goes round to the last weapon_ entry.
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("acceptKey");
    QTest::addColumn<QString>("line");

    QTest::newRow("key name, Enter") << "check2" << "bind \"mo" << 1 << int(Qt::Key_Return)
                                     << "bind \"MOUSE2";
    QTest::newRow("command, Tab") << "check2" << "bind \"k\" \"+at" << 0 << int(Qt::Key_Tab)
                                  << "bind \"k\" \"+attack";
    QTest::newRow("after ';', keypad Enter") << "config_edit" << "bind \"k\" \"+attack; LAST" << 0
                                             << int(Qt::Key_Enter) << "bind \"k\" \"+attack; lastinv";
    // With nothing typed after the quote, the first offer is the autoexec alias +jumpthrow.
    QTest::newRow("nothing typed yet, aliases first") << "check2" << "bind \"k\" \"" << 0 << int(Qt::Key_Return)
                                                      << "bind \"k\" \"+jumpthrow";
    QTest::newRow("alias body, round the top") << "check" << "alias x \"weapon_" << -1 << int(Qt::Key_Tab)
                                               << "alias x \"weapon_knife";
    QTest::newRow("alias from the autoexec") << "autoexec_edit" << "alias y \"+jumpt" << 0
                                             << int(Qt::Key_Return) << "alias y \"+jumpthrow";
}

void TestScriptCompleter::acceptReplacesTheTypedPart()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(int, acceptKey);
    QFETCH(QString, line);
    QPlainTextEdit *edit = editor(name);
    ScriptDocument *document = documentOf(name);
    const QString before = document->text();
    QTest::keyClicks(edit, typed);
    QVERIFY(popup(edit)->isVisible());
    for (int i = 0; i < qAbs(downs); ++i)
        QTest::keyClick(edit, downs < 0 ? Qt::Key_Up : Qt::Key_Down);
    // Qt::Key_Enter is sent with the keypad modifier, as the keypad sends it.
    QTest::keyClick(edit, Qt::Key(acceptKey), acceptKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(!popup(edit)->isVisible());
    QCOMPARE(document->text(), before + line);
    // The cursor ends at the document's end; characterCount counts a final paragraph separator,
    // hence the minus one.
    QCOMPARE(edit->textCursor().position(), edit->document()->characterCount() - 1);
    // One undo step takes the word back to what was typed.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document->text(), before + typed);
    QVERIFY(!popup(edit)->isVisible());
}

void TestScriptCompleter::escapeClosesAndEnterThenBreaksTheLine()
{
    QPlainTextEdit *edit = editor("check2");
    QTest::keyClicks(edit, "bind \"mo");
    QVERIFY(popup(edit)->isVisible());
    const int lines = editorlines::count(edit);
    // Escape only closes the popup. The Return that follows inserts a line break and moves the
    // cursor onto the new line.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!popup(edit)->isVisible());
    QCOMPARE(window->configDocument()->text(), QStringLiteral("// top\r\nbind \"mo"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(editorlines::count(edit), lines + 1);
    QCOMPARE(editorlines::current(edit), lines + 1);
    QVERIFY(window->configDocument()->text().startsWith(QStringLiteral("// top\r\nbind \"mo")));
    // Tab without the list types a tab, as always.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(window->configDocument()->text().endsWith(u'\t'));
}

void TestScriptCompleter::nothingChangesUnlessAccepted()
{
    // A whole line typed through lists that come and go, some offering
    // exactly one word in another case: the text is what was typed.
    QPlainTextEdit *edit = editor("check2");
    const QString line = QStringLiteral("bind \"mouse1\" \"+attack; buy; menuselect 3; say_team go\"");
    int shownAt = 0;
    // One keystroke at a time; shownAt counts the keystrokes after which the popup was visible,
    // and more than 10 shows that the lists really came and went.
    for (QChar c : line) {
        QTest::keyClicks(edit, QString(c));
        shownAt += popup(edit)->isVisible();
    }
    QVERIFY(shownAt > 10);
    // The closing quote leaves the popup closed, so the Return ends the line instead of accepting
    // a word.
    QVERIFY(!popup(edit)->isVisible());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(window->configDocument()->text(), QStringLiteral("// top\r\n") + line + QStringLiteral("\r\n"));
}

void TestScriptCompleter::offersTheAutoexecAliasesAsTheyChange()
{
    QPlainTextEdit *edit = editor("check2");
    QTest::keyClicks(edit, "bind \"k\" \"+j");
    QTRY_COMPARE(offered(edit), QStringList{"+jumpthrow"});
    // An alias defined meanwhile joins the open list a moment later.
    window->autoexecView()->append(QStringLiteral("alias \"+JumpDuck\" \"+jump; +duck\"\r\n"));
    QTRY_COMPARE(offered(edit), (QStringList{"+JumpDuck", "+jumpthrow"}));
    QCOMPARE(window->configDocument()->text(), QStringLiteral("// top\r\nbind \"k\" \"+j"));
    // One typed into the autoexec joins once the typing there pauses.
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_Return);
    QPlainTextEdit *check = editor("check");
    // An alias typed into check, the autoexec editor, which is offered back in check2 once the
    // typing pauses.
    QTest::keyClicks(check, "alias +jx \"y\"");
    edit = editor("check2");
    QTest::keyClicks(edit, "bind \"j\" \"+j");
    QTRY_COMPARE(offered(edit), (QStringList{"+JumpDuck", "+jumpthrow", "+jx"}));
}

void TestScriptCompleter::clickingAWordAcceptsIt()
{
    QPlainTextEdit *edit = editor("check2");
    QTest::keyClicks(edit, "bind \"F1");
    QListWidget *list = popup(edit);
    QVERIFY(list->isVisible());
    // A click on the third row accepts it as Return or Tab would, and the editor keeps the focus.
    const QRect row = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(window->configDocument()->text(), QStringLiteral("// top\r\nbind \"F11"));
    QVERIFY(edit->hasFocus());
}

void TestScriptCompleter::completesPastTheEditorsPiecesOfALongLine()
{
    // The editor holds this line in pieces of its own; the word typed after
    // them lands where it was typed in the document.
    const QString head = QStringLiteral("bind \"x\" \"") + QStringLiteral("say hi; ").repeated(200);
    window->configDocument()->setText(QStringLiteral("// top\r\n") + head + QStringLiteral("\r\n// end"));
    QPlainTextEdit *edit = editor("check2");
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(editorlines::position(edit, 2, head.size()));
    edit->setTextCursor(cursor);
    QTest::keyClicks(edit, "wea");
    QCOMPARE(offered(edit), (QStringList{"weapon_flashbang", "weapon_hegrenade", "weapon_knife"}));
    // Tab accepts the first offer, and it is written at the typed place, before the line's CRLF.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(window->configDocument()->text(),
             QStringLiteral("// top\r\n") + head + QStringLiteral("weapon_flashbang\r\n// end"));
}

void TestScriptCompleter::keyboardStaysWithTheEditor()
{
    QPlainTextEdit *edit = editor("check2");
    // The watcher reports focus losses and key releases of the editor while the popup is open.
    FocusWatcher watcher(edit);
    QSignalSpy lost(&watcher, &FocusWatcher::lostFocus);
    QSignalSpy released(&watcher, &FocusWatcher::keyReleased);
    QTest::keyClicks(edit, "bind \"");
    QVERIFY(popup(edit)->isVisible());
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(QApplication::activeWindow(), window);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, 'w');
    QCOMPARE(lost.count(), 0);
    // Eight releases: six for bind and the quote, one for Down and one for w, all reaching the
    // editor with no focus loss.
    QCOMPARE(released.count(), 8);
    // Going elsewhere closes the list and counts as leaving the editor.
    window->keySelect()->setFocus(Qt::TabFocusReason);
    QVERIFY(!popup(edit)->isVisible());
    QCOMPARE(lost.count(), 1);
}

QTEST_MAIN(TestScriptCompleter)
#include "tst_scriptcompleter.moc"
