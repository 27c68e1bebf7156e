#include "ScriptedPrompts.h"
#include "shell/ScriptCheckWindow.h"
#include "shell/Shell.h"
#include "ui/DocumentView.h"
#include "ui/MainWindow.h"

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

class TestScriptCheckWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<MainWindow> form1;

    ScriptCheckWindow *window() const { return form1->findChild<ScriptCheckWindow *>(QStringLiteral("scriptcheck")); }
    QTreeWidget *list() const { return window()->findChild<QTreeWidget *>(QStringLiteral("problemlist")); }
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
    void init()
    {
        prompts = std::make_unique<test::ScriptedPrompts>();
        form1 = std::make_unique<MainWindow>(*prompts);
        form1->show();
    }
    void cleanup()
    {
        form1.reset();
        prompts.reset();
    }

    void menuEntryOpensTheList()
    {
        // The last entry of the View menu, set apart.
        const QList<QAction *> view = form1->menu(QStringLiteral("mnuview"))->actions();
        QCOMPARE(view.last()->objectName(), QStringLiteral("mnucheckscripts"));
        QCOMPARE(view.last()->text(), QStringLiteral("Check Scripts"));
        QVERIFY(view.at(view.size() - 2)->isSeparator());

        form1->autoexecDocument()->setText(QStringLiteral("alias +go \"x\"\r\nsay \"hi\r\n"));
        form1->configDocument()->setText(QStringLiteral("bind \"e\" \"a\"\r\nbind \"E\" \"b\""));
        QVERIFY(!window());
        form1->action(QStringLiteral("mnucheckscripts"))->trigger();
        QVERIFY(window());
        QTRY_VERIFY(window()->isVisible());
        QCOMPARE(rows(),
                 (QStringList{"autoexec 1 Alias \"+go\" has no \"-go\" pair: releasing its key runs an unknown command.",
                              "autoexec 2 Unbalanced double quotes: the quoted text runs on to the end of the line.",
                              "config 1 Key \"e\" is bound again on line 2, which wins over this one.",
                              "config 2 Key \"e\" is also bound on line 1; this line wins.",
                              "config 2 The document does not end with a line end, so a line added after it joins "
                              "this one."}));
        QCOMPARE(window()->findChild<QLabel *>(QStringLiteral("problemsummary"))->text(),
                 QStringLiteral("5 problems found."));
    }

    void splitChatTextIsListed()
    {
        form1->configDocument()->setText(QStringLiteral("bind \"w\" \"+forward\"\r\nbind \"j\" \"say gg; quit\" \r\n"));
        form1->action(QStringLiteral("mnucheckscripts"))->trigger();
        QTRY_VERIFY(window()->isVisible());
        QCOMPARE(rows(), QStringList{"config 2 Key \"j\": the \";\" ends the chat text \"say gg\", so pressing the key "
                                     "also runs \"quit\"."});
    }

    void listFollowsTheDocumentsWhileShown()
    {
        form1->action(QStringLiteral("mnucheckscripts"))->trigger();
        QTRY_VERIFY(window()->isVisible());
        QCOMPARE(rows(), QStringList{});
        QCOMPARE(window()->findChild<QLabel *>(QStringLiteral("problemsummary"))->text(),
                 QStringLiteral("No problems found."));

        // Typing restarts one pending check instead of checking each key.
        QTimer *timer = window()->refreshTimer();
        QVERIFY(timer->isSingleShot());
        form1->autoexecView()->editor()->setFocus();
        QTest::keyClicks(form1->autoexecView()->editor(), QStringLiteral("say \"x"));
        QVERIFY(timer->isActive());
        QCOMPARE(rows(), QStringList{});
        QTRY_COMPARE(rows().size(), 2);
        QVERIFY(rows().at(0).startsWith(QStringLiteral("autoexec 1 Unbalanced")));
        QVERIFY(rows().at(1).startsWith(QStringLiteral("autoexec 1 The document does not end")));

        // Hidden, it does no work; shown again, it is up to date at once.
        window()->hide();
        form1->configDocument()->setText(QStringLiteral("x"));
        QVERIFY(!timer->isActive());
        form1->action(QStringLiteral("mnucheckscripts"))->trigger();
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
        QTest::newRow("config, many lines down") << 1 << "check2" << 70 << 73;
    }

    void doubleClickJumpsToTheLine()
    {
        QFETCH(int, row);
        QFETCH(QString, editor);
        QFETCH(int, configLead);
        QFETCH(int, line);

        form1->autoexecDocument()->setText(QStringLiteral("// one\r\n\r\nsay \"three\r\nfour\r\n"));
        form1->configDocument()->setText(QStringLiteral("// c\r\n").repeated(configLead)
                                         + QStringLiteral("a\rb\nc\r\nbind \"k\" \"x\r\n"));
        form1->tabs()->setTabEnabled(1, true);
        form1->tabs()->setCurrentIndex(1);
        form1->action(QStringLiteral("mnucheckscripts"))->trigger();
        QTRY_VERIFY(window()->isVisible());
        QCOMPARE(list()->topLevelItemCount(), 2);

        QTreeWidgetItem *item = list()->topLevelItem(row);
        const QRect at = list()->visualItemRect(item);
        // A widget's double-click event comes after the first press and release.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at.center());
        auto *edit = form1->findChild<QPlainTextEdit *>(editor);
        DocumentView *view = editor == QLatin1String("check") ? form1->autoexecView() : form1->configView();
        QTRY_COMPARE(form1->tabs()->currentIndex(), 0);
        QCOMPARE(form1->tabs()->tabText(0), QStringLiteral("&Configuration Files"));
        QCOMPARE(item->text(1).toInt(), line + 1);
        QCOMPARE(edit->textCursor().position(), view->lineStart(line));
        QTextCursor rest = edit->textCursor();
        rest.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        QCOMPARE(rest.selectedText(), item->text(1) == QLatin1String("3") ? QStringLiteral("say \"three")
                                                                          : QStringLiteral("bind \"k\" \"x"));
        // Looking changes nothing.
        QCOMPARE(form1->autoexecDocument()->text(), QStringLiteral("// one\r\n\r\nsay \"three\r\nfour\r\n"));
    }
};

QTEST_MAIN(TestScriptCheckWindow)
#include "tst_scriptcheckwindow.moc"
