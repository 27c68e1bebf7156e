#include "FilesFixture.h"
#include "WindowFixture.h"
#include "UnsavedQuestions.h"

#include "categories/StatsWindow.h"
#include "categories/StatsWindowHost.h"
#include "core/ScriptDocument.h"
#include "files/ExitGuard.h"
#include "files/FileController.h"
#include "shell/AboutWindow.h"
#include "shell/HowToUseWindow.h"
#include "shell/KeyMapWindow.h"
#include "shell/Shell.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace trellick;
using namespace trellick::test;
using Answer = Prompts::Answer;
using Shown = ScriptedPrompts::Shown;

class TestExitGuard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exit_data();
    void exit();
    void yesAtExit_ignoresKnownPathAndLeavesDocumentChanged();
    void writeFailureAtExit_reportedAndCalledOff();
    void closingMainWindow_refusedOnCancel();
    void closingMainWindow_endsWhenNothingChanged();
    void ending_closesTheWindows_data();
    void ending_closesTheWindows();
    void quitFromOutside_cancelKeepsEveryWindow_data();
    void quitFromOutside_cancelKeepsEveryWindow();
    void yesAtQuestion_proposesTheDocumentsOwnFile_data();
    void yesAtQuestion_proposesTheDocumentsOwnFile();

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompts m_prompts;
    test::Program m_window;
    int m_ended = 0;
};

void TestExitGuard::init()
{
    clearSettings();
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = ScriptedPrompts();
    m_window.start(m_prompts);
    m_ended = 0;
    m_window.program()->exitGuard()->setEndProgram([this] { ++m_ended; });
}

void TestExitGuard::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

void TestExitGuard::exit_data()
{
    QTest::addColumn<bool>("autoexecChanged");
    QTest::addColumn<bool>("configChanged");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("saveAs"); // chosen in the Save dialogs; "" cancels
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QStringList>("written");

    QTest::newRow("nothing changed") << false << false << QList<Answer>{} << QStringList{} << QStringList{} << true
                                     << QStringList{};
    QTest::newRow("only config changed, no") << false << true << QList<Answer>{Answer::No} << QStringList{}
                                             << QStringList{ConfigQuestion} << true << QStringList{};
    QTest::newRow("autoexec no, config cancel")
        << true << true << QList<Answer>{Answer::No, Answer::Cancel} << QStringList{}
        << QStringList{AutoexecQuestion, ConfigQuestion} << false << QStringList{};
    QTest::newRow("autoexec yes and saved, config cancel")
        << true << true << QList<Answer>{Answer::Yes, Answer::Cancel} << QStringList{"a.cfg"}
        << QStringList{AutoexecQuestion, ConfigQuestion} << false << QStringList{"a.cfg"};
    QTest::newRow("autoexec cancel asks nothing more")
        << true << true << QList<Answer>{Answer::Cancel} << QStringList{} << QStringList{AutoexecQuestion} << false
        << QStringList{};
    QTest::newRow("save dialog cancelled") << true << false << QList<Answer>{Answer::Yes} << QStringList{""}
                                           << QStringList{AutoexecQuestion} << false << QStringList{};
    QTest::newRow("both saved") << true << true << QList<Answer>{Answer::Yes, Answer::Yes}
                                << QStringList{"a.cfg", "c.cfg"} << QStringList{AutoexecQuestion, ConfigQuestion}
                                << true << QStringList{"a.cfg", "c.cfg"};
}

void TestExitGuard::exit()
{
    QFETCH(bool, autoexecChanged);
    QFETCH(bool, configChanged);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, saveAs);
    QFETCH(QStringList, questions);
    QFETCH(bool, ends);
    QFETCH(QStringList, written);
    if (autoexecChanged)
        m_window->autoexecDocument()->setText("alias a b\r\n");
    if (configChanged)
        m_window->configDocument()->setText("bind a b\r\n");
    for (Answer a : answers)
        m_prompts.answers.enqueue(a);
    for (const QString &f : saveAs)
        m_prompts.fileNames.enqueue(f.isEmpty() ? f : file(f));

    m_window->action("mnuexit")->trigger();

    QStringList asked;
    for (const Shown &s : m_prompts.log) {
        if (s.kind == Shown::Question)
            asked << s.text;
    }
    QCOMPARE(asked, questions);
    QCOMPARE(m_ended, ends ? 1 : 0);
    for (const QString &f : {QStringLiteral("a.cfg"), QStringLiteral("c.cfg")})
        QCOMPARE(QFile::exists(file(f)), written.contains(f));
    if (!ends) {
        // Everything as it was; a document written at exit still counts as changed.
        QCOMPARE(m_window->autoexecDocument()->isChanged(), autoexecChanged);
        QCOMPARE(m_window->configDocument()->isChanged(), configChanged);
        QVERIFY(m_window->findChild<QLabel *>("autoexec_path")->text().isEmpty());
    }
}

void TestExitGuard::yesAtExit_ignoresKnownPathAndLeavesDocumentChanged()
{
    writeBytes(file("autoexec.cfg"), "old");
    m_prompts.fileNames.enqueue(file("autoexec.cfg"));
    m_window->action("openauto")->trigger();
    m_window->autoexecDocument()->setText("new");
    m_prompts.clear();
    m_prompts.answers << Answer::Yes;
    m_prompts.fileNames.enqueue(QString());
    QVERIFY(!m_window.program()->exitGuard()->exitProcedure());
    QCOMPARE(m_prompts.log.size(), 2);
    QCOMPARE(m_prompts.log.at(1).kind, Shown::SaveDialog);
    QCOMPARE(readBytes(file("autoexec.cfg")), QByteArray("old"));
    QCOMPARE(m_ended, 0);
}

void TestExitGuard::writeFailureAtExit_reportedAndCalledOff()
{
    m_window->configDocument()->setText("bind a b\r\n");
    m_prompts.answers << Answer::Yes;
    m_prompts.fileNames.enqueue(file("no/such/dir/config.cfg"));
    QVERIFY(!m_window.program()->exitGuard()->exitProcedure());
    QCOMPARE(m_prompts.messages().size(), 1);
    QVERIFY(m_prompts.messages().at(0).contains("config.cfg"));
    QCOMPARE(m_ended, 0);
    QVERIFY(m_window->configDocument()->isChanged());
}

void TestExitGuard::closingMainWindow_refusedOnCancel()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->configDocument()->setText("bind a b\r\n");
    m_prompts.answers << Answer::Cancel;
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->configDocument()->text(), "bind a b\r\n");
    QCOMPARE(m_prompts.log.size(), 1);
    QCOMPARE(m_ended, 0);
}

void TestExitGuard::closingMainWindow_endsWhenNothingChanged()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->close());
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_prompts.log.isEmpty());
    QCOMPARE(m_ended, 1);
}

void TestExitGuard::ending_closesTheWindows_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("E&xit") << true;
    QTest::newRow("closing form1") << false;
}

void TestExitGuard::ending_closesTheWindows()
{
    QFETCH(bool, fromMenu);
    // The real ending this time.
    m_window.program()->exitGuard()->setEndProgram({});
    m_window->show();
    m_window->statsWindows()->window()->show();
    m_window.program()->shell()->keyMap()->show();
    for (const char *item : {"mnuabout", "mnuhowtouse"})
        m_window->action(item)->trigger();
    Shell *shell = m_window.program()->shell();
    const QList<QPointer<QWidget>> others{shell->keyMap(), m_window->statsWindows()->existing(),
                                          shell->aboutWindow(), shell->howToUseWindow()};
    for (const QPointer<QWidget> &w : others)
        QVERIFY(w && w->isVisible());
    if (fromMenu)
        m_window->action("mnuexit")->trigger();
    else
        QVERIFY(m_window->close());
    QVERIFY(!m_window->isVisible());
    for (const QPointer<QWidget> &w : others)
        QVERIFY2(!w || !w->isVisible(), w ? qPrintable(w->objectName()) : "deleted");
    QVERIFY(m_prompts.log.isEmpty());
    QVERIFY(m_window.program()->exitGuard()->exitProcedure()); // already ending: nothing more is asked
}

void TestExitGuard::quitFromOutside_cancelKeepsEveryWindow_data()
{
    QTest::addColumn<bool>("running"); // through a running event loop's quit()
    QTest::newRow("quit event from the desktop") << false;
    QTest::newRow("QCoreApplication::quit()") << true;
}

// The desktop or the session asks the program to quit, and the user cancels
// at the question: every window stays open with its View check mark.
void TestExitGuard::quitFromOutside_cancelKeepsEveryWindow()
{
    QFETCH(bool, running);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->statsWindows()->window()->show();
    m_window.program()->shell()->keyMap()->show();
    for (const char *item : {"mnufull", "mnuabout", "mnuhowtouse"})
        m_window->action(item)->trigger();
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            windows << w;
    }
    QCOMPARE(windows.size(), 6);
    m_window->configDocument()->setText("bind a b\r\n");
    m_prompts.answers << Answer::Cancel;

    if (running) {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    } else {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
        QVERIFY(!quit.isAccepted());
    }

    QCOMPARE(m_prompts.log.size(), 1);
    QCOMPARE(m_prompts.log.at(0).text, ConfigQuestion);
    for (const QPointer<QWidget> &w : windows)
        QVERIFY2(w && w->isVisible(), qPrintable(w ? w->objectName() : QString("a deleted window")));
    for (const char *item : {"mnubound", "mnustats", "mnufull"})
        QVERIFY2(m_window->action(item)->isChecked(), item);
    QCOMPARE(m_window->configDocument()->text(), "bind a b\r\n");
    QCOMPARE(m_ended, 0);
}

void TestExitGuard::yesAtQuestion_proposesTheDocumentsOwnFile_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("asked"); // the files whose question is answered Yes, in order
    QTest::newRow("E&xit") << "mnuexit" << QStringList{"autoexec.cfg", "config.cfg"};
    QTest::newRow("Open Autoexec") << "openauto" << QStringList{"autoexec.cfg"};
    QTest::newRow("Open Config") << "openconfig" << QStringList{"config.cfg"};
    QTest::newRow("New Autoexec") << "newauto" << QStringList{"autoexec.cfg"};
    QTest::newRow("New All") << "mnunew" << QStringList{"autoexec.cfg", "config.cfg"};
}

// Files loaded at start, both edited: Yes proposes the game's own files, and
// accepting the proposal writes them, not a copy elsewhere.
void TestExitGuard::yesAtQuestion_proposesTheDocumentsOwnFile()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, asked);
    QVERIFY(QDir(m_dir->path()).mkdir("game"));
    const QString game = file("game");
    writeBytes(game + "/autoexec.cfg", "alias old\r\n");
    writeBytes(game + "/config.cfg", "bind old\r\n");
    setOption("Load", "1");
    setOption("AutoPath", game + "/autoexec.cfg");
    setOption("ConfigPath", game + "/config.cfg");
    m_window.start(m_prompts);
    m_window.program()->exitGuard()->setEndProgram([this] { ++m_ended; });
    QCOMPARE(m_window->autoexecDocument()->text(), "alias old\r\n");
    // A dialog used elsewhere before must not lead the save astray.
    m_window.program()->files()->dialog(FileController::Config).fileName = file("elsewhere.cfg");
    m_window->autoexecDocument()->append("alias new\r\n");
    m_window->configDocument()->append("bind new\r\n");

    for (const QString &name : asked) {
        m_prompts.answers.enqueue(Answer::Yes);
        m_prompts.fileNames.enqueue(game + "/" + name);
    }
    m_window->action(operation)->trigger();

    QStringList proposed;
    for (const Shown &s : m_prompts.log) {
        if (s.kind == Shown::SaveDialog)
            proposed << s.proposed;
    }
    QStringList expected;
    for (const QString &name : asked)
        expected << game + "/" + name;
    QCOMPARE(proposed, expected);
    if (asked.contains("autoexec.cfg"))
        QCOMPARE(readBytes(game + "/autoexec.cfg"), QByteArray("alias old\r\nalias new\r\n"));
    if (asked.contains("config.cfg"))
        QCOMPARE(readBytes(game + "/config.cfg"), QByteArray("bind old\r\nbind new\r\n"));
    QVERIFY(m_prompts.messages().isEmpty());
}

QTEST_MAIN(TestExitGuard)
#include "tst_exitguard.moc"
