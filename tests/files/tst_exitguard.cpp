/*
 * Tests the exit guard on each way the program can be asked to end: the exit menu item, closing
 * the main window, and Quit events sent to the application, with or without a running event loop.
 * Each case scripts the user's replies by queueing answers and file names on the fixture's
 * prompts, triggers the action, then reads the prompts log to check which questions and dialogs
 * appeared and in what order. The guard's end-of-program hook is replaced with a counter, so a
 * finished exit only counts and the windows stay for inspection. One case puts the real ending
 * back to see the other windows really close.
 */
#include "FilesFixture.h"
#include "UnsavedQuestions.h"
#include "WindowFixture.h"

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
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace trellick;
using namespace trellick::test;

// The fixture supplies the built main window, the scripted prompts and the temporary-folder paths
// that every case uses.
class TestExitGuard : public QObject, public FilesFixture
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
    void quitWhileSaving_waitsForTheSave_data();
    void quitWhileSaving_waitsForTheSave();

private:
    // Times the end-of-program hook ran in the current case: 0 means the exit was called off, 1
    // means it went through once.
    int m_ended = 0;
};

// The hook can only be set once the window and its guard exist, so it comes after buildWindow; a
// case that rebuilds the window must set it again.
void TestExitGuard::init()
{
    startCase();
    buildWindow();
    m_ended = 0;
    // The counter stands in for the ending, so a passing exit leaves the process and its windows
    // in place for the checks that follow.
    exitGuard()->setEndProgram([this] { ++m_ended; });
}

void TestExitGuard::cleanup()
{
    endCase();
}

// Answers and file names are used up in order by the questions and Save dialogs the exit shows,
// autoexec first and then config.
void TestExitGuard::exit_data()
{
    QTest::addColumn<bool>("autoexecChanged");
    QTest::addColumn<bool>("configChanged");
    QTest::addColumn<QList<Answer>>("answers");
    // Example: in "autoexec yes and saved, config cancel", Yes writes a.cfg and then Cancel at the
    // config question calls off the exit. a.cfg stays on disk although the program does not end.
    QTest::addColumn<QStringList>("saveAs"); // chosen in the Save dialogs; "" cancels
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QStringList>("written");

    // With no edited document, nothing is asked and the program ends at once.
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

// Runs one row: it edits the documents, queues the replies, triggers the exit, then checks the
// questions asked, whether the end hook ran and which files exist.
void TestExitGuard::exit()
{
    QFETCH(bool, autoexecChanged);
    QFETCH(bool, configChanged);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, saveAs);
    QFETCH(QStringList, questions);
    QFETCH(bool, ends);
    QFETCH(QStringList, written);
    // The document starts empty, so any text makes it differ from its saved copy and count as
    // changed.
    if (autoexecChanged)
        window->autoexecDocument()->setText("alias a b\r\n");
    if (configChanged)
        window->configDocument()->setText("bind a b\r\n");
    for (Answer a : answers)
        prompts->answers.enqueue(a);
    for (const QString &f : saveAs)
        prompts->fileNames.enqueue(f.isEmpty() ? f : file(f));

    window->action("mnuexit")->trigger();

    QStringList asked;
    // Save dialogs are logged too, but only the questions are compared with the row.
    for (const Shown &s : prompts->log) {
        if (s.kind == Shown::Question)
            asked << s.text;
    }
    QCOMPARE(asked, questions);
    QCOMPARE(m_ended, ends ? 1 : 0);
    // Each of the two possible files must exist exactly when the row lists it as written, so a
    // stray write also fails.
    for (const QString &f : {QStringLiteral("a.cfg"), QStringLiteral("c.cfg")})
        QCOMPARE(QFile::exists(file(f)), written.contains(f));
    if (!ends) {
        // Everything as it was; a document written at exit still counts as changed.
        QCOMPARE(window->autoexecDocument()->isChanged(), autoexecChanged);
        QCOMPARE(window->configDocument()->isChanged(), configChanged);
        // A file written at exit is not taken as the document's path: the autoexec label stays
        // empty even in the row that saved a.cfg.
        QVERIFY(window->findChild<QLabel *>("autoexec_path")->text().isEmpty());
    }
}

// The autoexec document has a known path, yet Yes at exit still shows a Save dialog instead of
// writing there. Cancelling that dialog leaves the old bytes and calls off the exit. The two log
// entries are the question and that dialog, because the Open dialog was cleared away.
void TestExitGuard::yesAtExit_ignoresKnownPathAndLeavesDocumentChanged()
{
    writeBytes(file("autoexec.cfg"), "old");
    prompts->fileNames.enqueue(file("autoexec.cfg"));
    window->action("openauto")->trigger();
    window->autoexecDocument()->setText("new");
    prompts->clear();
    prompts->answers << Answer::Yes;
    prompts->fileNames.enqueue(QString());
    QVERIFY(!exitGuard()->exitProcedure());
    QCOMPARE(prompts->log.size(), 2);
    QCOMPARE(prompts->log.at(1).kind, Shown::SaveDialog);
    QCOMPARE(readBytes(file("autoexec.cfg")), QByteArray("old"));
    QCOMPARE(m_ended, 0);
}

// A path inside folders that do not exist makes the write fail. The failure is shown as a single
// message naming the file, the exit is called off, and the document keeps its change.
void TestExitGuard::writeFailureAtExit_reportedAndCalledOff()
{
    window->configDocument()->setText("bind a b\r\n");
    prompts->answers << Answer::Yes;
    prompts->fileNames.enqueue(file("no/such/dir/config.cfg"));
    QVERIFY(!exitGuard()->exitProcedure());
    QCOMPARE(prompts->messages().size(), 1);
    QVERIFY(prompts->messages().at(0).contains("config.cfg"));
    QCOMPARE(m_ended, 0);
    QVERIFY(window->configDocument()->isChanged());
}

// Cancel makes the close refused, so close() returns false, the window stays visible and its text
// is untouched. Only the one question is logged.
void TestExitGuard::closingMainWindow_refusedOnCancel()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->configDocument()->setText("bind a b\r\n");
    prompts->answers << Answer::Cancel;
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(window->configDocument()->text(), "bind a b\r\n");
    QCOMPARE(prompts->log.size(), 1);
    QCOMPARE(m_ended, 0);
}

// With nothing edited, closing the window asks nothing and runs the end hook once.
void TestExitGuard::closingMainWindow_endsWhenNothingChanged()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QVERIFY(prompts->log.isEmpty());
    QCOMPARE(m_ended, 1);
}

void TestExitGuard::ending_closesTheWindows_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("E&xit") << true;
    QTest::newRow("closing form1") << false;
}

// With the real ending back, every other top-level window must be hidden or gone once the program
// ends, whichever of the two routes the row takes.
void TestExitGuard::ending_closesTheWindows()
{
    QFETCH(bool, fromMenu);
    // The real ending this time.
    exitGuard()->setEndProgram({});
    window->show();
    window->statsWindows()->window()->show();
    shell()->keyMap()->show();
    // These items create and show their windows, so the windows exist before their pointers are
    // taken below.
    for (const char *item : {"mnuabout", "mnuhowtouse"})
        window->action(item)->trigger();
    Shell *shell = this->shell();
    // QPointer turns null when its widget is deleted, so the later loop accepts a window that is
    // either hidden or deleted.
    const QList<QPointer<QWidget>> others{shell->keyMap(), window->statsWindows()->existing(),
                                          shell->aboutWindow(), shell->howToUseWindow()};
    for (const QPointer<QWidget> &w : others)
        QVERIFY(w && w->isVisible());
    if (fromMenu)
        window->action("mnuexit")->trigger();
    else
        QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    for (const QPointer<QWidget> &w : others)
        QVERIFY2(!w || !w->isVisible(), w ? qPrintable(w->objectName()) : "deleted");
    QVERIFY(prompts->log.isEmpty());
    QVERIFY(exitGuard()->exitProcedure()); // already ending: nothing more is asked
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
    // Either a Quit event is sent straight to the application, or quit() is called inside a
    // running loop. Each time the config question is answered Cancel, and all six visible windows,
    // their check marks and the text must survive.
    QFETCH(bool, running);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->statsWindows()->window()->show();
    shell()->keyMap()->show();
    for (const char *item : {"mnufull", "mnuabout", "mnuhowtouse"})
        window->action(item)->trigger();
    QList<QPointer<QWidget>> windows;
    // The windows are collected as guarded pointers, so one deleted by the quit fails the check
    // instead of being read after it is freed.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            windows << w;
    }
    // The main window and the five opened beside it by the stats, key map and three menu actions.
    QCOMPARE(windows.size(), 6);
    window->configDocument()->setText("bind a b\r\n");
    prompts->answers << Answer::Cancel;

    if (running) {
        // Both timers fire once exec() runs. quit() reaches the guard, which asks and gets Cancel;
        // exit(0) then makes exec() return even though the quit was refused, so the test does not
        // block.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    } else {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
        // Refusing the quit leaves the event unaccepted.
        QVERIFY(!quit.isAccepted());
    }

    QCOMPARE(prompts->log.size(), 1);
    QCOMPARE(prompts->log.at(0).text, ConfigQuestion);
    for (const QPointer<QWidget> &w : windows)
        QVERIFY2(w && w->isVisible(), qPrintable(w ? w->objectName() : QString("a deleted window")));
    // The check marks must stay set, so the cancelled quit did not close these windows through
    // their actions.
    for (const char *item : {"mnubound", "mnustats", "mnufull"})
        QVERIFY2(window->action(item)->isChecked(), item);
    QCOMPARE(window->configDocument()->text(), "bind a b\r\n");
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
    // Both game files are loaded at start through the stored options, then edited. For each
    // operation the Save dialog shown after Yes must propose the file's own path, and the save
    // must write that file.
    QFETCH(QString, operation);
    QFETCH(QStringList, asked);
    QVERIFY(QDir(dir->path()).mkdir("game"));
    const QString game = file("game");
    writeBytes(game + "/autoexec.cfg", "alias old\r\n");
    writeBytes(game + "/config.cfg", "bind old\r\n");
    setOption("Load", "1");
    setOption("AutoPath", game + "/autoexec.cfg");
    setOption("ConfigPath", game + "/config.cfg");
    // The window is rebuilt so that the options just set are read at start; the end hook has to be
    // set again on the new guard.
    buildWindow();
    exitGuard()->setEndProgram([this] { ++m_ended; });
    QCOMPARE(window->autoexecDocument()->text(), "alias old\r\n");
    // A dialog used elsewhere before must not lead the save astray.
    fileController()->dialog(FileController::Config).fileName = file("elsewhere.cfg");
    window->autoexecDocument()->append("alias new\r\n");
    window->configDocument()->append("bind new\r\n");

    // Each listed file gets a Yes and then an accepted Save dialog at its game path, in the same
    // order the questions come.
    for (const QString &name : asked) {
        prompts->answers.enqueue(Answer::Yes);
        prompts->fileNames.enqueue(game + "/" + name);
    }
    window->action(operation)->trigger();

    // Each Save dialog logs the file name it proposed; the list must match the game paths, not the
    // elsewhere.cfg left in the dialog state.
    QStringList proposed;
    for (const Shown &s : prompts->log) {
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
    // No error message may appear on the way.
    QVERIFY(prompts->messages().isEmpty());
}

void TestExitGuard::quitWhileSaving_waitsForTheSave_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("typed"); // typed while the save runs
    for (const char *how : {"E&xit", "closing form1", "quit()"}) {
        QTest::newRow(how) << how << false;
        QTest::newRow(QByteArray(how) + ", typed meanwhile") << how << true;
    }
}

// Quitting while a save runs away from the window ends nothing under it:
// the exit follows once the file is written, and asks about what was typed
// meanwhile.
void TestExitGuard::quitWhileSaving_waitsForTheSave()
{
    // With the background size at 0, the save runs away from the window and saveStarted fires
    // while it is under way. The handler then types (in the typed rows) and tries to quit in the
    // row's way. Nothing may end at that moment, and the quit or close is refused. The exit
    // follows once the file is written, and it asks only if something was typed.
    QFETCH(QString, how);
    QFETCH(bool, typed);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QString path = file("config.cfg");
    writeBytes(path, "bind a b\r\n");
    // The config document gets a known path, so the save writes there without a dialog.
    prompts->fileNames.enqueue(path);
    window->action("openconfig")->trigger();
    FileController *files = fileController();
    files->setBackgroundSaveSize(0);
    window->configDocument()->append("bind c d\r\n");
    // The Open dialog is cleared from the log, so only what the exit asks is counted.
    prompts->clear();
    if (typed)
        prompts->answers << Answer::No;

    int endedMeanwhile = -1;
    bool accepted = false; // the close or quit, where there is one to refuse
    // The handler captures locals by reference, which is why it is disconnected before they go out
    // of scope.
    const auto quitting = connect(files, &FileController::saveStarted, this, [&] {
        if (typed) {
            auto *editor = window->findChild<QPlainTextEdit *>("check2");
            editor->setFocus();
            editor->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor, "mine");
        }
        if (how == "E&xit") {
            window->action("mnuexit")->trigger();
        } else if (how == "closing form1") {
            accepted = window->close();
        } else {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
            accepted = quit.isAccepted();
        }
        // Read right after the attempt, so a nonzero value would mean the program ended under the
        // running save.
        endedMeanwhile = m_ended;
    });
    window->action("saveconfig")->trigger();
    disconnect(quitting);

    QCOMPARE(endedMeanwhile, 0);
    QVERIFY(!accepted);
    QCOMPARE(readBytes(path), QByteArray("bind a b\r\nbind c d\r\n"));
    // The deferred exit runs through the event loop after the write completes, so the count is
    // waited for rather than read at once.
    QTRY_COMPARE(m_ended, 1);
    QStringList asked;
    for (const Shown &s : std::as_const(prompts->log))
        asked << s.text;
    QCOMPARE(asked, typed ? QStringList{ConfigQuestion} : QStringList());
    QCOMPARE(window->configDocument()->isChanged(), typed);
}

QTEST_MAIN(TestExitGuard)
#include "tst_exitguard.moc"
