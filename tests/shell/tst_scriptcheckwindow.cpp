/*
 * Drives the script-check window from the main window's View menu and checks what it lists. Each
 * test gets a fresh main window from the fixture, sets the autoexec and config documents' text and
 * triggers the menu action. It then reads the problem list back as "document line message" strings
 * through rows(). The check window is found by object name and does not exist until the action is
 * first triggered. The tests cover the listed messages, refreshing while the window is shown or
 * hidden, and jumping to a problem's line on double-click.
 */
#include "WindowFixture.h"
#include "shell/ScriptCheckWindow.h"
#include "shell/Shell.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

using namespace trellick;

class TestScriptCheckWindow : public QObject, public test::WindowFixture
{
    Q_OBJECT

private:
    // Returns null until the menu action has created the window, which lets a test check that it
    // is absent first.
    ScriptCheckWindow *checkWindow() const { return window->findChild<ScriptCheckWindow *>(QStringLiteral("scriptcheck")); }
    QTreeWidget *list() const { return checkWindow()->findChild<QTreeWidget *>(QStringLiteral("problemlist")); }
    // Joins the three columns of each top-level row with single spaces, e.g. "config 2 Key ...";
    // the middle column is the 1-based line number.
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list()->topLevelItem(i);
            out << item->text(0) + QLatin1Char(' ') + item->text(1) + QLatin1Char(' ') + item->text(2);
        }
        return out;
    }

private slots:
    // Each test gets its own main window, so the check window, made on demand, starts out absent.
    void init()
    {
        openWindow();
    }
    void cleanup()
    {
        closeWindow();
    }

    void menuEntryOpensTheList()
    {
        // The last entry of the View menu, set apart.
        const QList<QAction *> view = window->menu(QStringLiteral("mnuview"))->actions();
        QCOMPARE(view.last()->objectName(), QStringLiteral("mnucheckscripts"));
        QCOMPARE(view.last()->text(), QStringLiteral("Check Scripts"));
        // The separator just before the entry is what sets it apart from the rest of the menu.
        QVERIFY(view.at(view.size() - 2)->isSeparator());

        window->autoexecDocument()->setText(QStringLiteral("alias +go \"x\"\r\nsay \"hi\r\n"));
        window->configDocument()->setText(QStringLiteral("bind \"e\" \"a\"\r\nbind \"E\" \"b\""));
        QVERIFY(!checkWindow());
        trigger(QStringLiteral("mnucheckscripts"));
        QVERIFY(checkWindow());
        QTRY_VERIFY(checkWindow()->isVisible());
        // Rows run in document order, autoexec before config and by line within each; a key bound
        // twice is reported on both lines, and the later line wins.
        QCOMPARE(rows(),
                 (QStringList{"autoexec 1 Alias \"+go\" has no \"-go\" pair: releasing its key runs an unknown command.",
                              "autoexec 2 Unbalanced double quotes: the quoted text runs on to the end of the line.",
                              "config 1 Key \"e\" is bound again on line 2, which wins over this one.",
                              "config 2 Key \"e\" is also bound on line 1; this line wins.",
                              "config 2 The document does not end with a line end, so a line added after it joins "
                              "this one."}));
        QCOMPARE(checkWindow()->findChild<QLabel *>(QStringLiteral("problemsummary"))->text(),
                 QStringLiteral("5 problems found."));
    }

    void splitChatTextIsListed()
    {
        window->configDocument()->setText(QStringLiteral("bind \"w\" \"+forward\"\r\nbind \"j\" \"say gg; quit\" \r\n"));
        trigger(QStringLiteral("mnucheckscripts"));
        QTRY_VERIFY(checkWindow()->isVisible());
        QCOMPARE(rows(), QStringList{"config 2 Key \"j\": the \";\" ends the chat text \"say gg\", so pressing the key "
                                     "also runs \"quit\"."});
    }

    void listFollowsTheDocumentsWhileShown()
    {
        trigger(QStringLiteral("mnucheckscripts"));
        QTRY_VERIFY(checkWindow()->isVisible());
        // Empty documents give no rows, and the summary says so in words rather than as a count of
        // zero.
        QCOMPARE(rows(), QStringList{});
        QCOMPARE(checkWindow()->findChild<QLabel *>(QStringLiteral("problemsummary"))->text(),
                 QStringLiteral("No problems found."));

        // Typing restarts one pending check instead of checking each key.
        QTimer *timer = checkWindow()->refreshTimer();
        QVERIFY(timer->isSingleShot());
        window->autoexecView()->editor()->setFocus();
        QTest::keyClicks(window->autoexecView()->editor(), QStringLiteral("say \"x"));
        // Right after typing, the check is only pending: the timer runs and the list still shows
        // the old, empty result.
        QVERIFY(timer->isActive());
        QCOMPARE(rows(), QStringList{});
        QTRY_COMPARE(rows().size(), 2);
        QVERIFY(rows().at(0).startsWith(QStringLiteral("autoexec 1 Unbalanced")));
        QVERIFY(rows().at(1).startsWith(QStringLiteral("autoexec 1 The document does not end")));

        // Hidden, it does no work; shown again, it is up to date at once.
        checkWindow()->hide();
        // An edit while hidden starts no timer at all.
        window->configDocument()->setText(QStringLiteral("x"));
        QVERIFY(!timer->isActive());
        trigger(QStringLiteral("mnucheckscripts"));
        // No QTRY here: showing the window again checks at once, giving the two autoexec rows plus
        // config's missing final line end.
        QCOMPARE(rows().size(), 3);
    }

    void doubleClickJumpsToTheLine_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("configLead"); // comment lines put in front of the config
        QTest::addColumn<int>("line");       // 0-based
        QTest::newRow("autoexec") << 0 << "check" << 0 << 2;
        QTest::newRow("config, after a lone CR") << 1 << "check2" << 0 << 3;
        // Seventy comment lines in front push the bind line to 73, checking that line counting
        // holds far down the document.
        QTest::newRow("config, many lines down") << 1 << "check2" << 70 << 73;
    }

    void doubleClickJumpsToTheLine()
    {
        QFETCH(int, row);
        QFETCH(QString, editor);
        QFETCH(int, configLead);
        QFETCH(int, line);

        window->autoexecDocument()->setText(QStringLiteral("// one\r\n\r\nsay \"three\r\nfour\r\n"));
        window->configDocument()->setText(QStringLiteral("// c\r\n").repeated(configLead)
                                         + QStringLiteral("a\rb\nc\r\nbind \"k\" \"x\r\n"));
        // Moving to tab 1 first means the jump itself must switch back to tab 0.
        window->tabs()->setTabEnabled(1, true);
        window->tabs()->setCurrentIndex(1);
        trigger(QStringLiteral("mnucheckscripts"));
        QTRY_VERIFY(checkWindow()->isVisible());
        QCOMPARE(list()->topLevelItemCount(), 2);

        QTreeWidgetItem *item = list()->topLevelItem(row);
        const QRect at = list()->visualItemRect(item);
        // A widget's double-click event comes after the first press and release.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at.center());
        auto *edit = window->findChild<QPlainTextEdit *>(editor);
        // "check" is the autoexec editor's object name and "check2" the config's, matching the
        // data rows.
        DocumentView *view = editor == QLatin1String("check") ? window->autoexecView() : window->configView();
        QTRY_COMPARE(window->tabs()->currentIndex(), 0);
        QCOMPARE(window->tabs()->tabText(0), QStringLiteral("&Configuration Files"));
        // The list shows 1-based lines while the data column is 0-based.
        QCOMPARE(item->text(1).toInt(), line + 1);
        // The cursor must land where the view says the line starts; selecting from it to the end
        // of the line then yields that line's text.
        QCOMPARE(edit->textCursor().position(), view->lineStart(line));
        QTextCursor rest = edit->textCursor();
        rest.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        // A row reading line "3" is the autoexec problem; every other row is the config's bind
        // line.
        QCOMPARE(rest.selectedText(), item->text(1) == QLatin1String("3") ? QStringLiteral("say \"three")
                                                                          : QStringLiteral("bind \"k\" \"x"));
        // Looking changes nothing.
        QCOMPARE(window->autoexecDocument()->text(), QStringLiteral("// one\r\n\r\nsay \"three\r\nfour\r\n"));
    }
};

QTEST_MAIN(TestScriptCheckWindow)
#include "tst_scriptcheckwindow.moc"
