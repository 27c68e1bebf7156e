/*
 * Tests the file controller behind Open, Save, Save As, New and save-all for the autoexec and
 * config documents. It covers byte-exact reading and writing, questions before an edited document
 * is replaced, failures reported without losing text, large files read and written away from the
 * window, rewrites by other programs, and a one-time .bak copy. Each case queues answers and file
 * names on the fixture's prompts, triggers actions by object name, and then checks the documents,
 * the path labels, the files in the temporary folder and the prompts log. A signal spy counts
 * bound-keys refreshes, which the cases expect from config operations and not from autoexec ones.
 */
#include "FilesFixture.h"
#include "UnsavedQuestions.h"
#include "WindowFixture.h"

#include "core/ScriptDocument.h"
#include "files/FileController.h"
#include "ui/KeyChecks.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QGuiApplication>
#include <QThread>
#include <QToolBar>

#include <memory>

#include <sys/stat.h>

using namespace trellick;
using namespace trellick::test;

// The fixture provides the window, the scripted prompts, file() paths in a temporary folder, and
// helpers such as trigger, setOption, writeBytes and readBytes.
class TestFileController : public QObject, public FilesFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void open_readsFileAndMakesItClean_data();
    void open_readsFileAndMakesItClean();
    void open_thenSave_givesBackTheSameBytes_data();
    void open_thenSave_givesBackTheSameBytes();
    void open_abandoned_refreshesKeysForConfigOnly_data();
    void open_abandoned_refreshesKeysForConfigOnly();
    void open_rereadsFullscreenSetting_data();
    void open_rereadsFullscreenSetting();
    void yesAtPrompt_alwaysShowsSaveDialog_andKeepsOldPath();
    void cleanDocument_isReplacedWithoutQuestion();

    void save_withoutPath_proposesDefaultName_data();
    void save_withoutPath_proposesDefaultName();
    void save_withPath_writesWithoutDialog();
    void saveAs_setsPathAndSavedCopy();
    void saveAll_secondRunsAfterFirstCancelled();
    void save_typedMeanwhile_staysAChange_data();
    void save_typedMeanwhile_staysAChange();

    void new_emptiesDocumentAndPath();
    void new_cancelled_leavesDocumentPathAndSavedCopy_data();
    void new_cancelled_leavesDocumentPathAndSavedCopy();
    void newAll_cancelAtAutoexecPrompt_leavesConfig();
    void newAll_saveDialogCancelled_goesOnToConfig();

    void failure_reportedAndNothingLost_data();
    void failure_reportedAndNothingLost();
    void openFailure_reportedAndDocumentKept();

    void backgroundOpen_givesTheFileBackByteForByte_data();
    void backgroundOpen_givesTheFileBackByteForByte();
    void backgroundOpen_editedMeanwhile_askedAndNothingLost_data();
    void backgroundOpen_editedMeanwhile_askedAndNothingLost();
    void backgroundOpen_takenOverMeanwhile_neverArrives_data();
    void backgroundOpen_takenOverMeanwhile_neverArrives();

    void changedOnDisk_askedBeforeOverwrite_data();
    void changedOnDisk_askedBeforeOverwrite();
    void changedOnDisk_cleanDocumentOfferedReload_data();
    void changedOnDisk_cleanDocumentOfferedReload();
    void changedOnDisk_stillGuardedAfterAReload_data();
    void changedOnDisk_stillGuardedAfterAReload();

    void backup_keptOnceWithTheOldBytes_data();
    void backup_keptOnceWithTheOldBytes();
    void backup_notWrittenForANewFile();
    void backup_failureReportedAndSaveGoesOn();

    void toolbar_buttonsHaveIcons();

private:
    // Any value other than Autoexec yields the config document.
    ScriptDocument *doc(FileController::Which w)
    {
        return w == FileController::Autoexec ? window->autoexecDocument() : window->configDocument();
    }
    // The label shows the document's known path; empty text means the document has no path.
    QLabel *pathLabel(FileController::Which w)
    {
        return window->findChild<QLabel *>(w == FileController::Autoexec ? "autoexec_path" : "config_path");
    }
    // Opens `name` holding `bytes` into the document through the toolbar.
    void openFile(FileController::Which w, const QString &name, const QByteArray &bytes)
    {
        writeBytes(file(name), bytes);
        prompts->fileNames.enqueue(file(name));
        trigger(w == FileController::Autoexec ? "openauto" : "openconfig");
        // A failing QCOMPARE returns only from this helper, not from the calling test, which then
        // runs on with the document in an unexpected state.
        QCOMPARE(pathLabel(w)->text(), file(name));
        // Clearing the log keeps this Open dialog out of the caller's counts.
        prompts->clear();
    }
    // Counts the refreshes since init, so cases compare differences taken before and after an
    // action.
    int refreshes() const { return m_refreshSpy->count(); }
    FileController *controller() const { return fileController(); }
    QPlainTextEdit *editor(FileController::Which w) const
    {
        // The two editors are found by their object names, "check" for autoexec and "check2" for
        // config.
        return window->findChild<QPlainTextEdit *>(w == FileController::Autoexec ? "check" : "check2");
    }

    // Held by pointer so that it can be dropped before the window it watches goes, both in cleanup
    // and in the case that deletes the window.
    std::unique_ptr<QSignalSpy> m_refreshSpy;
};

void TestFileController::init()
{
    startCase();
    buildWindow();
    // The spy is made after buildWindow, so it watches this window's key checks.
    m_refreshSpy = std::make_unique<QSignalSpy>(window->keyChecks(), &KeyChecks::boundKeysRefreshed);
}

void TestFileController::cleanup()
{
    m_refreshSpy.reset();
    endCase();
}

// Each document is opened once through its toolbar button and once through its menu item.
void TestFileController::open_readsFileAndMakesItClean_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("menuItem");
    QTest::newRow("autoexec") << int(FileController::Autoexec) << "openauto" << "mnuopen";
    QTest::newRow("config") << int(FileController::Config) << "openconfig" << "mnuopen2";
}

// Two files are opened in turn, each holding its own action name after a CRLF line, so the second
// Open must replace the first text. Each Open leaves the document clean, with the new path shown.
void TestFileController::open_readsFileAndMakesItClean()
{
    QFETCH(int, which);
    QFETCH(QString, button);
    QFETCH(QString, menuItem);
    const auto w = FileController::Which(which);
    QSignalSpy replaced(fileController(), &FileController::documentReplaced);
    for (const QString &name : {button, menuItem}) {
        const QString path = file(name + ".cfg");
        writeBytes(path, "bind \"x\" \"+jump\"\r\n" + name.toLatin1());
        prompts->fileNames.enqueue(path);
        window->action(name)->trigger();
        QCOMPARE(doc(w)->text(), "bind \"x\" \"+jump\"\r\n" + name);
        QCOMPARE(pathLabel(w)->text(), path);
        QVERIFY(!doc(w)->isChanged());
    }
    // One replacement signal per Open, and its argument names the document that was replaced.
    QCOMPARE(replaced.count(), 2);
    QCOMPARE(replaced.at(0).at(0).value<FileController::Which>(), w);
    // The editor shows it, one line per line end.
    auto *editor = window->findChild<QPlainTextEdit *>(w == FileController::Autoexec ? "check" : "check2");
    // The editor shows the last file opened, the menu item's, with CRLF shown as a plain line feed
    // while the document keeps CRLF.
    QCOMPARE(editor->toPlainText(), "bind \"x\" \"+jump\"\n" + menuItem);
    // Each config Open refreshes the bound keys once, two in all; autoexec Opens refresh nothing.
    QCOMPARE(refreshes(), w == FileController::Config ? 2 : 0);
    QCOMPARE(prompts->log.size(), 2); // the two Open dialogs, nothing else
}

// The rows cover empty files, every kind of line end, a missing final line end, UTF-8 with BOM,
// Latin-1, invalid UTF-8 and NUL bytes. All must survive an open and a save unchanged.
void TestFileController::open_thenSave_givesBackTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("crlf") << QByteArray("alias a \"b\"\r\n\r\nalias c \"d\"\r\n");
    QTest::newRow("lf") << QByteArray("a\nb\n");
    QTest::newRow("lone cr") << QByteArray("a\rb");
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd\r\n\n\r");
    QTest::newRow("no final end") << QByteArray("bind x y");
    QTest::newRow("utf8 with bom") << QByteArray("\xef\xbb\xbfsay \"\xc3\xa9\xe2\x82\xac\"\r\n");
    QTest::newRow("latin1") << QByteArray("say \"caf\xe9\"\r\n");
    QTest::newRow("invalid utf8") << QByteArray("x\xff\xfe\xc3(\r\n");
    QTest::newRow("nul and tab") << QByteArray("a\0\tb\r\n", 6);
}

// Both documents are opened from the same bytes and then overwritten on disk. Saving both must put
// the original bytes back, so the text round-trips exactly, whatever its encoding.
void TestFileController::open_thenSave_givesBackTheSameBytes()
{
    QFETCH(QByteArray, bytes);
    for (auto w : {FileController::Autoexec, FileController::Config}) {
        const QString name = w == FileController::Autoexec ? "autoexec.cfg" : "config.cfg";
        openFile(w, name, bytes);
        // Another program's write, which the save is allowed to replace: it
        // proves the save really writes.
        writeBytes(file(name), "overwritten");
        // One Yes for each file, answering the changed-by-another-program question that the
        // overwrite causes at save.
        prompts->answers.enqueue(Answer::Yes);
    }
    trigger("saveproject");
    QCOMPARE(readBytes(file("autoexec.cfg")), bytes);
    QCOMPARE(readBytes(file("config.cfg")), bytes);
}

// There are four ways to abandon an Open of an edited document: Cancel at the question, Yes then a
// cancelled Save dialog, No then a cancelled Open dialog, and No then a file that does not exist.
void TestFileController::open_abandoned_refreshesKeysForConfigOnly_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("files");
    const QList<Answer> none;
    for (auto w : {FileController::Autoexec, FileController::Config}) {
        const QByteArray n = w == FileController::Autoexec ? "autoexec: " : "config: ";
        QTest::newRow(n + "cancel at prompt") << int(w) << QList<Answer>{Answer::Cancel} << QStringList();
        QTest::newRow(n + "yes, save dialog cancelled") << int(w) << QList<Answer>{Answer::Yes} << QStringList{""};
        QTest::newRow(n + "no, open dialog cancelled") << int(w) << QList<Answer>{Answer::No} << QStringList{""};
        QTest::newRow(n + "missing file") << int(w) << QList<Answer>{Answer::No} << QStringList{"missing.cfg"};
    }
}

// After any abandoned Open, the edited text, its saved copy, the path and the file on disk are all
// as they were. A config attempt still refreshes the bound keys once, an autoexec attempt never.
void TestFileController::open_abandoned_refreshesKeysForConfigOnly()
{
    QFETCH(int, which);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, files);
    const auto w = FileController::Which(which);
    openFile(w, "old.cfg", "old\r\n");
    doc(w)->setText("edited\r\n");
    const int before = refreshes();
    for (Answer a : answers)
        prompts->answers.enqueue(a);
    for (const QString &f : files)
        prompts->fileNames.enqueue(f.isEmpty() ? f : file(f));
    trigger(w == FileController::Autoexec ? "openauto" : "openconfig");
    QCOMPARE(doc(w)->text(), "edited\r\n");
    QCOMPARE(doc(w)->savedText(), "old\r\n");
    QCOMPARE(pathLabel(w)->text(), file("old.cfg"));
    QCOMPARE(refreshes() - before, w == FileController::Config ? 1 : 0);
    QCOMPARE(readBytes(file("old.cfg")), QByteArray("old\r\n"));
}

// Only a stored "1" requests fullscreen; "0", another word or no value at all do not.
void TestFileController::open_rereadsFullscreenSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("requested");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("word") << "yes" << false;
    QTest::newRow("absent") << QString() << false;
}

// The setting is read again at each completed Open; fullscreenreg holds the stored text, or ""
// when there is none.
void TestFileController::open_rereadsFullscreenSetting()
{
    QFETCH(QString, stored);
    QFETCH(bool, requested);
    if (!stored.isNull())
        setOption("Fullscreen", stored); // changed after start: Open reads it again
    QSignalSpy spy(fileController(), &FileController::fullscreenRequested);
    openFile(FileController::Autoexec, "a.cfg", "x");
    QCOMPARE(fileController()->fullscreenreg(), stored.isNull() ? QString("") : stored);
    QCOMPARE(spy.count(), requested ? 1 : 0);
    // Cancelled Opens do not look at it.
    prompts->fileNames.enqueue(QString());
    trigger("openauto");
    QCOMPARE(spy.count(), requested ? 1 : 0);
}

// The config file has a known path, yet Yes shows a Save dialog. The copy goes to copy.cfg,
// config.cfg stays untouched and the label still shows it. After the Open dialog is cancelled, the
// document is still changed, so the log holds the question, the Save dialog and the Open dialog.
void TestFileController::yesAtPrompt_alwaysShowsSaveDialog_andKeepsOldPath()
{
    openFile(FileController::Config, "config.cfg", "bind a b\r\n");
    doc(FileController::Config)->setText("bind a c\r\n");
    prompts->answers.enqueue(Answer::Yes);
    prompts->fileNames.enqueue(file("copy.cfg"));
    prompts->fileNames.enqueue(QString()); // then cancel the Open dialog
    trigger("openconfig");
    QCOMPARE(prompts->log.size(), 3);
    QCOMPARE(prompts->log.at(0).kind, Shown::Question);
    QCOMPARE(prompts->log.at(0).text, ConfigQuestion);
    QCOMPARE(prompts->log.at(1).kind, Shown::SaveDialog);
    QCOMPARE(prompts->log.at(2).kind, Shown::OpenDialog);
    QCOMPARE(readBytes(file("copy.cfg")), QByteArray("bind a c\r\n"));
    QCOMPARE(readBytes(file("config.cfg")), QByteArray("bind a b\r\n"));
    QCOMPARE(pathLabel(FileController::Config)->text(), file("config.cfg"));
    QVERIFY(doc(FileController::Config)->isChanged());
}

// A document whose text matches its saved copy is replaced without a question, whether both are
// empty after New All or it was just opened.
void TestFileController::cleanDocument_isReplacedWithoutQuestion()
{
    // Both empty counts as clean too.
    trigger("newproject");
    prompts->fileNames.enqueue(QString());
    trigger("openauto");
    QCOMPARE(prompts->log.size(), 1);
    QCOMPARE(prompts->log.at(0).kind, Shown::OpenDialog);
    prompts->clear();
    openFile(FileController::Autoexec, "a.cfg", "alias x y\r\n");
    trigger("newauto");
    QVERIFY(prompts->log.isEmpty());
    QCOMPARE(doc(FileController::Autoexec)->text(), QString());
}

// Each document is saved through both of its save actions while it has no path.
void TestFileController::save_withoutPath_proposesDefaultName_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("defaultName");
    QTest::newRow("Save Autoexec") << int(FileController::Autoexec) << "Command7" << "autoexec.cfg";
    QTest::newRow("Sa&ve Autoexec") << int(FileController::Autoexec) << "mnusave3" << "autoexec.cfg";
    QTest::newRow("Save Config") << int(FileController::Config) << "saveconfig" << "config.cfg";
    QTest::newRow("Sav&e Config") << int(FileController::Config) << "mnusave4" << "config.cfg";
}

// Without a path, Save shows a Save dialog whose state is reset to the document's default name and
// the cfg filter, overriding the name left there. Cancelling leaves no path and the change in
// place. Accepting writes the file, takes it as the path and makes the document clean.
void TestFileController::save_withoutPath_proposesDefaultName()
{
    QFETCH(int, which);
    QFETCH(QString, action);
    QFETCH(QString, defaultName);
    const auto w = FileController::Which(which);
    FileDialogState &dialog = fileController()->dialog(w);
    dialog.fileName = "something else.cfg";
    doc(w)->setText("echo 1\r\n");
    prompts->fileNames.enqueue(QString());
    window->action(action)->trigger();
    QCOMPARE(prompts->log.size(), 1);
    QCOMPARE(prompts->log.at(0).kind, Shown::SaveDialog);
    QCOMPARE(dialog.fileName, defaultName);
    QCOMPARE(dialog.filter, "Configuration Files (*.cfg)");
    QVERIFY(pathLabel(w)->text().isEmpty());
    QVERIFY(doc(w)->isChanged());

    prompts->fileNames.enqueue(file(defaultName));
    window->action(action)->trigger();
    QCOMPARE(readBytes(file(defaultName)), QByteArray("echo 1\r\n"));
    QCOMPARE(pathLabel(w)->text(), file(defaultName));
    QVERIFY(!doc(w)->isChanged());
}

// With a known path, Save writes without any dialog, and the dialog state's name follows that
// path.
void TestFileController::save_withPath_writesWithoutDialog()
{
    openFile(FileController::Config, "config.cfg", "a\r\n");
    doc(FileController::Config)->append("b\r\n");
    trigger("saveconfig");
    QVERIFY(prompts->log.isEmpty());
    QCOMPARE(readBytes(file("config.cfg")), QByteArray("a\r\nb\r\n"));
    QVERIFY(!doc(FileController::Config)->isChanged());
    QCOMPARE(fileController()->dialog(FileController::Config).fileName, file("config.cfg"));
}

// Save As always shows its dialog. A cancelled one leaves the bare default name in the dialog
// state and writes nothing. An accepted one writes the new file, moves the path there and leaves
// the old file as it was; mnnusave2 does the same for config.
void TestFileController::saveAs_setsPathAndSavedCopy()
{
    openFile(FileController::Autoexec, "autoexec.cfg", "a\r\n");
    doc(FileController::Autoexec)->append("b\r\n");
    prompts->fileNames.enqueue(QString());
    trigger("mnusave");
    QCOMPARE(fileController()->dialog(FileController::Autoexec).fileName, "autoexec.cfg");
    QVERIFY(doc(FileController::Autoexec)->isChanged());
    QCOMPARE(readBytes(file("autoexec.cfg")), QByteArray("a\r\n"));

    prompts->fileNames.enqueue(file("other.cfg"));
    trigger("mnusave");
    QCOMPARE(readBytes(file("other.cfg")), QByteArray("a\r\nb\r\n"));
    QCOMPARE(readBytes(file("autoexec.cfg")), QByteArray("a\r\n"));
    QCOMPARE(pathLabel(FileController::Autoexec)->text(), file("other.cfg"));
    QVERIFY(!doc(FileController::Autoexec)->isChanged());

    prompts->fileNames.enqueue(file("config2.cfg"));
    doc(FileController::Config)->setText("c");
    trigger("mnnusave2");
    QCOMPARE(readBytes(file("config2.cfg")), QByteArray("c"));
    QCOMPARE(pathLabel(FileController::Config)->text(), file("config2.cfg"));
}

// Save all on Ctrl+S shows a Save dialog for each document without a path. Cancelling the autoexec
// one does not stop the config one, which writes its file and becomes clean.
void TestFileController::saveAll_secondRunsAfterFirstCancelled()
{
    doc(FileController::Autoexec)->setText("a");
    doc(FileController::Config)->setText("c");
    prompts->fileNames.enqueue(QString());
    prompts->fileNames.enqueue(file("config.cfg"));
    QVERIFY(window->action("mnuproject")->shortcut() == QKeySequence("Ctrl+S"));
    trigger("mnuproject");
    QCOMPARE(prompts->log.size(), 2);
    QCOMPARE(readBytes(file("config.cfg")), QByteArray("c"));
    QVERIFY(doc(FileController::Autoexec)->isChanged());
    QVERIFY(!doc(FileController::Config)->isChanged());
}

// A save, a save as, and saves asked for again while the first one runs, either alone or inside
// save all.
void TestFileController::save_typedMeanwhile_staysAChange_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("target"); // the file the save writes
    QTest::addColumn<bool>("saveAgain"); // Save asked for again while it runs
    QTest::newRow("save") << "saveconfig" << "config.cfg" << false;
    QTest::newRow("save as") << "mnnusave2" << "other.cfg" << false;
    QTest::newRow("save, and save again meanwhile") << "saveconfig" << "config.cfg" << true;
    QTest::newRow("save all, and save again meanwhile") << "saveproject" << "config.cfg" << true;
}

// A save writes the text as it stood when it began. What is typed while it
// runs away from the window stays a change, and a second save asked for
// meanwhile follows once the first is done.
void TestFileController::save_typedMeanwhile_staysAChange()
{
    QFETCH(QString, operation);
    QFETCH(QString, target);
    QFETCH(bool, saveAgain);
    const auto config = FileController::Config;
    openFile(config, "config.cfg", "bind a b\r\n");
    // At size 0 every save runs away from the window, so the handler runs while isSaving() is
    // true.
    controller()->setBackgroundSaveSize(0);
    doc(config)->append("bind c d\r\n");
    const QByteArray first("bind a b\r\nbind c d\r\n");
    int started = 0;
    bool savingMeanwhile = false;
    const auto typing = connect(controller(), &FileController::saveStarted, this, [&] {
        if (++started > 1)
            return;
        savingMeanwhile = controller()->isSaving();
        editor(config)->setFocus();
        editor(config)->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor(config), "mine");
        if (saveAgain)
            trigger("saveconfig");
    });
    // Only Save As needs a file name; the other operations write the known path.
    if (operation == "mnnusave2")
        prompts->fileNames.enqueue(file(target));
    trigger(qPrintable(operation));
    QVERIFY(savingMeanwhile);
    // The typed text joins the document at once, while the save under way keeps the text from when
    // it began.
    QCOMPARE(doc(config)->text(), QString::fromLatin1(first + "mine"));
    if (saveAgain) {
        QTRY_VERIFY(!doc(config)->isChanged());
        // The second save started once the first was done, and it wrote the typed text too.
        QCOMPARE(started, 2);
        QCOMPARE(readBytes(file(target)), first + "mine");
    } else {
        QCOMPARE(readBytes(file(target)), first);
        QCOMPARE(doc(config)->savedText(), QString::fromLatin1(first));
        QVERIFY(doc(config)->isChanged());
        QCOMPARE(pathLabel(config)->text(), file(target));
        // The file is known as it was written: the next save takes it for
        // Trellick's own, not another program's.
        trigger("saveconfig");
        QCOMPARE(readBytes(file(target)), first + "mine");
        QVERIFY(!doc(config)->isChanged());
    }
    disconnect(typing);
    QVERIFY(!controller()->isSaving());
    QVERIFY2(prompts->messages().isEmpty(), qPrintable(prompts->messages().join('\n')));
    for (const Shown &shown : std::as_const(prompts->log))
        QVERIFY2(shown.kind != Shown::Question, qPrintable(shown.text));
}

// New on the edited config document asks once, and No empties its text, saved copy and path and
// refreshes the bound keys once. New on the clean autoexec document asks nothing and refreshes
// nothing. The file on disk is never touched.
void TestFileController::new_emptiesDocumentAndPath()
{
    openFile(FileController::Config, "config.cfg", "bind a b\r\n");
    openFile(FileController::Autoexec, "autoexec.cfg", "alias a b\r\n");
    doc(FileController::Config)->append("x");
    prompts->answers.enqueue(Answer::No);
    const int before = refreshes();
    QSignalSpy replaced(fileController(), &FileController::documentReplaced);
    trigger("mnunewconfig");
    QCOMPARE(prompts->log.size(), 1);
    QCOMPARE(prompts->log.at(0).text, ConfigQuestion);
    QCOMPARE(doc(FileController::Config)->text(), QString());
    QCOMPARE(doc(FileController::Config)->savedText(), QString());
    QVERIFY(pathLabel(FileController::Config)->text().isEmpty());
    QCOMPARE(refreshes() - before, 1);
    QCOMPARE(replaced.count(), 1);
    trigger("newauto");
    QCOMPARE(doc(FileController::Autoexec)->text(), QString());
    QVERIFY(pathLabel(FileController::Autoexec)->text().isEmpty());
    QCOMPARE(refreshes() - before, 1);
    QCOMPARE(readBytes(file("config.cfg")), QByteArray("bind a b\r\n"));
}

// Either Cancel at the question, or Yes and then a cancelled Save dialog.
void TestFileController::new_cancelled_leavesDocumentPathAndSavedCopy_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("cancelAtDialog");
    QTest::newRow("autoexec, cancel") << int(FileController::Autoexec) << false;
    QTest::newRow("autoexec, yes then cancel dialog") << int(FileController::Autoexec) << true;
    QTest::newRow("config, cancel") << int(FileController::Config) << false;
    QTest::newRow("config, yes then cancel dialog") << int(FileController::Config) << true;
}

// An abandoned New leaves text, saved copy and path as they were. cancelcheck reads "1" only in
// the autoexec row cancelled at the question, and "0" in the other three.
void TestFileController::new_cancelled_leavesDocumentPathAndSavedCopy()
{
    QFETCH(int, which);
    QFETCH(bool, cancelAtDialog);
    const auto w = FileController::Which(which);
    openFile(w, "f.cfg", "saved");
    doc(w)->setText("edited");
    prompts->answers.enqueue(cancelAtDialog ? Answer::Yes : Answer::Cancel);
    prompts->fileNames.enqueue(QString());
    trigger(w == FileController::Autoexec ? "newauto" : "newconfig");
    QCOMPARE(doc(w)->text(), "edited");
    QCOMPARE(doc(w)->savedText(), "saved");
    QCOMPARE(pathLabel(w)->text(), file("f.cfg"));
    QCOMPARE(fileController()->cancelcheck(),
             w == FileController::Autoexec && !cancelAtDialog ? "1" : "0");
}

// Cancel at the autoexec question ends New All there: config is not asked about and keeps its edit
// and path, cancelcheck stays "0", and the bound keys are still refreshed once.
void TestFileController::newAll_cancelAtAutoexecPrompt_leavesConfig()
{
    openFile(FileController::Config, "config.cfg", "bind a b\r\n");
    doc(FileController::Autoexec)->setText("alias");
    doc(FileController::Config)->append("more");
    prompts->answers.enqueue(Answer::Cancel);
    const int before = refreshes();
    QCOMPARE(window->action("mnunew")->shortcut(), QKeySequence("Ctrl+N"));
    trigger("mnunew");
    QCOMPARE(prompts->log.size(), 1);
    QCOMPARE(prompts->log.at(0).text, AutoexecQuestion);
    QCOMPARE(doc(FileController::Autoexec)->text(), "alias");
    QCOMPARE(doc(FileController::Config)->text(), "bind a b\r\nmore");
    QCOMPARE(pathLabel(FileController::Config)->text(), file("config.cfg"));
    QCOMPARE(fileController()->cancelcheck(), "0");
    QCOMPARE(refreshes() - before, 1);
}

// A cancelled Save dialog keeps the autoexec text, yet New All goes on to config. Config is clean,
// so it is emptied without a question and loses its path.
void TestFileController::newAll_saveDialogCancelled_goesOnToConfig()
{
    openFile(FileController::Config, "config.cfg", "bind a b\r\n");
    doc(FileController::Autoexec)->setText("alias");
    prompts->answers.enqueue(Answer::Yes);
    prompts->fileNames.enqueue(QString());
    trigger("newproject");
    QCOMPARE(doc(FileController::Autoexec)->text(), "alias");
    QCOMPARE(doc(FileController::Config)->text(), QString());
    QVERIFY(pathLabel(FileController::Config)->text().isEmpty());
    QCOMPARE(fileController()->cancelcheck(), "0");
}

// Rows marked away set the background save size to 0, so the same failures happen in a save that
// runs away from the window.
void TestFileController::failure_reportedAndNothingLost_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("target"); // relative to the temporary folder
    QTest::addColumn<bool>("away");      // written away from the window
    QTest::newRow("save as into missing folder") << "mnusave" << "no/such/dir/autoexec.cfg" << false;
    QTest::newRow("save over a folder") << "mnusave" << "folder" << false;
    QTest::newRow("save over a pipe") << "mnusave" << "pipe" << false;
    QTest::newRow("save to known path in missing folder") << "Command7" << "gone/autoexec.cfg" << false;
    QTest::newRow("save without path into missing folder") << "Command7" << "no/such/autoexec.cfg" << false;
    QTest::newRow("save at the prompt into missing folder") << "newauto" << "no/such/autoexec.cfg" << false;
    QTest::newRow("read-only file") << "Command7" << "readonly.cfg" << false;
    QTest::newRow("away: save over a pipe") << "mnusave" << "pipe" << true;
    QTest::newRow("away: save at the prompt into missing folder") << "newauto" << "no/such/autoexec.cfg" << true;
    QTest::newRow("away: read-only file") << "Command7" << "readonly.cfg" << true;
}

// Each row builds the failing target, puts precious text in the autoexec document and runs the
// operation. Exactly one warning must name the native path, say the file could not be saved and
// give a reason after a blank CRLF line. Text, saved copy, changed state and path label must all
// stay as they were.
void TestFileController::failure_reportedAndNothingLost()
{
    QFETCH(QString, operation);
    QFETCH(QString, target);
    QFETCH(bool, away);
    if (away)
        controller()->setBackgroundSaveSize(0);
    const QString path = file(target);
    // Made for every row, since the "folder" row saves over it.
    QDir(dir->path()).mkdir("folder");
    // This stays empty for rows where the document has no known path, so the label must stay empty
    // after the failure.
    QString oldPath;
    // The file is opened and then its folder deleted, so Save meets a known path whose folder is
    // gone.
    if (target.startsWith("gone/")) {
        QDir(dir->path()).mkdir("gone");
        openFile(FileController::Autoexec, target, "old");
        QVERIFY(QDir(file("gone")).removeRecursively());
        oldPath = path;
        prompts->answers.enqueue(Answer::Yes); // yes, save the deleted file again
    } else if (target == "readonly.cfg") {
        openFile(FileController::Autoexec, target, "old");
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        // Some accounts, such as root, write through permissions; the row cannot fail there, so it
        // is skipped.
        if (QFileInfo(path).isWritable())
            QSKIP("running with rights that ignore file permissions");
        oldPath = path;
    } else {
        if (target == "pipe")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
        // These rows choose the target in a Save dialog.
        prompts->fileNames.enqueue(path);
    }
    ScriptDocument *d = doc(FileController::Autoexec);
    const QString saved = d->savedText();
    d->setText("precious\r\n");
    // New asks first, and Yes leads to the Save dialog that gets the queued path.
    if (operation == "newauto")
        prompts->answers.enqueue(Answer::Yes);
    window->action(operation)->trigger();

    const QStringList messages = prompts->messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.at(0).contains(QDir::toNativeSeparators(path)), qPrintable(messages.at(0)));
    QVERIFY(messages.at(0).contains("could not be saved"));
    // section gives everything after the first blank line, which must not be empty.
    QVERIFY2(messages.at(0).section("\r\n\r\n", 1).size() > 0, "the reason is given");
    QCOMPARE(prompts->log.last().icon, Prompts::Icon::Warning);
    QCOMPARE(d->text(), "precious\r\n");
    QCOMPARE(d->savedText(), saved);
    QVERIFY(d->isChanged());
    QCOMPARE(pathLabel(FileController::Autoexec)->text(), oldPath);
    // A failed write must leave the read-only file's old bytes in place.
    if (target == "readonly.cfg")
        QCOMPARE(readBytes(path), QByteArray("old"));
    if (target == "pipe") {
        QVERIFY(messages.at(0).endsWith("It is a pipe, not an ordinary file. Trellick saves only ordinary files."));
        // The pipe must not be replaced by an ordinary file.
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile()); // still the pipe
    }
}

// Opening a folder, then a file that does not exist, gives one "could not be opened" message each,
// naming the native path. The config document and its path are kept, and each failed Open still
// refreshes the bound keys, two in all.
void TestFileController::openFailure_reportedAndDocumentKept()
{
    openFile(FileController::Config, "config.cfg", "bind a b\r\n");
    QDir(dir->path()).mkdir("folder");
    const int before = refreshes();
    for (const QString &bad : {file("folder"), file("missing.cfg")}) {
        prompts->clear();
        prompts->fileNames.enqueue(bad);
        trigger("openconfig");
        const QStringList messages = prompts->messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.at(0).contains(QDir::toNativeSeparators(bad)));
        QVERIFY(messages.at(0).contains("could not be opened"));
        QCOMPARE(doc(FileController::Config)->text(), "bind a b\r\n");
        QCOMPARE(pathLabel(FileController::Config)->text(), file("config.cfg"));
    }
    QCOMPARE(refreshes() - before, 2);
}

// The expected text column gives each decoding: plain UTF-8, bytes with no BOM that are not UTF-8
// and so fall back to the code page set in the test, and UTF-16LE marked by its BOM.
void TestFileController::backgroundOpen_givesTheFileBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8, crlf") << QByteArray("bind \"x\" \"+jump\"\r\nsay \"caf\xc3\xa9\"\r\n")
                                 << QStringLiteral("bind \"x\" \"+jump\"\r\nsay \"café\"\r\n");
    QTest::newRow("the code page of the settings") << QByteArray("say \"\xcf\xf0\xe8\xe2\xe5\xf2\"\nx\r")
                                                   << QStringLiteral("say \"Привет\"\nx\r");
    QTest::newRow("utf-16le with bom") << QByteArray("\xff\xfe" "a\0\r\0\n\0", 8) << QStringLiteral("a\r\n");
}

// old.cfg is opened before the background size is lowered, so it opens at once. With the size at
// 1, big.cfg is read away from the window, and the old document stays as it was until the read
// lands.
void TestFileController::backgroundOpen_givesTheFileBackByteForByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const auto config = FileController::Config;
    controller()->setFallbackEncoding(TextEncoding::Windows1251);
    openFile(config, "old.cfg", "bind a b\r\n");
    controller()->setBackgroundOpenSize(1);
    const QString path = file("big.cfg");
    writeBytes(path, bytes);
    const int before = refreshes();
    prompts->fileNames.enqueue(path);
    trigger("openconfig");
    // Until the file is in, the document is the old one, as it was.
    QVERIFY(controller()->isOpening(config));
    QCOMPARE(doc(config)->text(), "bind a b\r\n");
    QCOMPARE(pathLabel(config)->text(), file("old.cfg"));
    QTRY_VERIFY(!controller()->isOpening(config));
    QCOMPARE(doc(config)->text(), text);
    QVERIFY(!doc(config)->isChanged());
    QCOMPARE(pathLabel(config)->text(), path);
    // The editor shows both CRLF and a lone CR as one line feed each.
    QCOMPARE(editor(config)->toPlainText(), QString(text).replace("\r\n", "\n").replace('\r', '\n'));
    // Waited for because the refresh may follow the document change through the event loop.
    QTRY_COMPARE(refreshes() - before, 1); // the keys bound by the new file
    QCOMPARE(prompts->log.size(), 1); // the Open dialog, nothing else
    // Another program's write makes sure the save really writes.
    writeBytes(path, "overwritten");
    prompts->answers.enqueue(Answer::Yes);
    trigger("saveconfig");
    // The save must rebuild the file's original bytes in its original encoding.
    QCOMPARE(readBytes(path), bytes);
}

void TestFileController::backgroundOpen_editedMeanwhile_askedAndNothingLost_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("cancel keeps the edited text") << Answer::Cancel;
    QTest::newRow("no gives it up") << Answer::No;
    QTest::newRow("yes saves it first") << Answer::Yes;
}

// The document is clean when the Open begins, so nothing is asked then. Typing during the read
// makes it changed, so the question comes when the read is done, right after the Open dialog in
// the log. Cancel keeps the typed text, No drops it, and Yes saves it to old.cfg before the new
// file goes in.
void TestFileController::backgroundOpen_editedMeanwhile_askedAndNothingLost()
{
    QFETCH(Answer, answer);
    const auto config = FileController::Config;
    openFile(config, "old.cfg", "bind a b\r\n");
    controller()->setBackgroundOpenSize(1);
    writeBytes(file("new.cfg"), "bind c d\r\n");
    prompts->fileNames.enqueue(file("new.cfg"));
    trigger("openconfig");
    // Typed while the file is read: the Open's question came before it.
    editor(config)->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(config), "x");
    QCOMPARE(doc(config)->text(), "bind a b\r\nx");
    prompts->answers.enqueue(answer);
    if (answer == Answer::Yes)
        prompts->fileNames.enqueue(file("old.cfg"));
    QTRY_VERIFY(!controller()->isOpening(config));
    QCOMPARE(prompts->log.at(1).kind, Shown::Question);
    QCOMPARE(prompts->log.at(1).text, ConfigQuestion);
    if (answer == Answer::Cancel) {
        QCOMPARE(doc(config)->text(), "bind a b\r\nx");
        QVERIFY(doc(config)->isChanged());
        QCOMPARE(pathLabel(config)->text(), file("old.cfg"));
        QCOMPARE(readBytes(file("old.cfg")), QByteArray("bind a b\r\n"));
        return;
    }
    QCOMPARE(doc(config)->text(), "bind c d\r\n");
    QVERIFY(!doc(config)->isChanged());
    QCOMPARE(pathLabel(config)->text(), file("new.cfg"));
    QCOMPARE(readBytes(file("old.cfg")), QByteArray(answer == Answer::Yes ? "bind a b\r\nx" : "bind a b\r\n"));
}

// Each row takes over the config document while a large read is under way: by New, by an Open of a
// small or a large file, or by deleting the window.
void TestFileController::backgroundOpen_takenOverMeanwhile_neverArrives_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("new") << "newconfig";
    QTest::newRow("open of a small file") << "small.cfg";
    QTest::newRow("open of another large file") << "large.cfg";
    QTest::newRow("window closed") << QString();
}

// The threshold of 1000 bytes sends the 2000-byte files to a background read, while the 10-byte
// small.cfg opens at once. Whatever takes over, the first file's text must never arrive. A busy
// pointer is shown while any read runs, and it must be gone once the window is gone or the last
// read ends.
void TestFileController::backgroundOpen_takenOverMeanwhile_neverArrives()
{
    QFETCH(QString, then);
    const auto config = FileController::Config;
    openFile(config, "old.cfg", "bind a b\r\n");
    controller()->setBackgroundOpenSize(1000);
    writeBytes(file("first.cfg"), QByteArray("bind f g\r\n").repeated(200));
    writeBytes(file("small.cfg"), "bind s t\r\n");
    writeBytes(file("large.cfg"), QByteArray("bind l m\r\n").repeated(200));
    prompts->fileNames.enqueue(file("first.cfg"));
    trigger("openconfig");
    QVERIFY(controller()->isOpening(config));
    QVERIFY(QGuiApplication::overrideCursor());
    if (then.isEmpty()) {
        // The window goes with the read still under way.
        m_refreshSpy.reset();
        deleteWindow();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        return;
    }
    if (then.endsWith(".cfg")) {
        prompts->fileNames.enqueue(file(then));
        trigger("openconfig");
    } else {
        trigger(then.toLatin1().constData());
    }
    // Every read done and its thread gone: the first file's would be in.
    QTRY_VERIFY(!controller()->isOpening(config));
    // No reading thread may remain under the controller, so a late result cannot land afterwards.
    QTRY_VERIFY(controller()->findChildren<QThread *>().isEmpty());
    // The files hold plain ASCII, so Latin-1 gives their text; New leaves the document empty.
    const QString expected = then.endsWith(".cfg") ? QString::fromLatin1(readBytes(file(then))) : QString();
    QCOMPARE(doc(config)->text(), expected);
    QVERIFY(!doc(config)->isChanged());
    QCOMPARE(pathLabel(config)->text(), then.endsWith(".cfg") ? file(then) : QString());
    QCOMPARE(prompts->messages(), QStringList());
    // The busy pointer shown while reading is gone with the last read.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestFileController::changedOnDisk_askedBeforeOverwrite_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("away"); // read, hashed and written away from the window
    QTest::newRow("yes overwrites") << Answer::Yes << false;
    QTest::newRow("no keeps the other program's file") << Answer::No << false;
    QTest::newRow("away: yes overwrites") << Answer::Yes << true;
    QTest::newRow("away: no keeps the other program's file") << Answer::No << true;
}

// After the game rewrites the file, Save asks whether to overwrite, naming the path. Yes writes
// the document and is not asked again at the next save. No keeps the other program's bytes and
// leaves the document changed.
void TestFileController::changedOnDisk_askedBeforeOverwrite()
{
    QFETCH(Answer, answer);
    QFETCH(bool, away);
    if (away)
        controller()->setBackgroundSaveSize(0);
    openFile(FileController::Config, "config.cfg", "bind a b\r\n");
    doc(FileController::Config)->append("bind c d\r\n");
    writeBytes(file("config.cfg"), "bind w +forward\r\n"); // the game rewrote it
    prompts->answers.enqueue(answer);
    trigger("saveconfig");
    QCOMPARE(prompts->log.size(), 1);
    QVERIFY(prompts->log.at(0).text.contains("changed by another program"));
    QVERIFY(prompts->log.at(0).text.contains(file("config.cfg")));
    if (answer == Answer::Yes) {
        QCOMPARE(readBytes(file("config.cfg")), QByteArray("bind a b\r\nbind c d\r\n"));
        QVERIFY(!doc(FileController::Config)->isChanged());
        // Trellick's own write is not mistaken for another program's.
        prompts->clear();
        doc(FileController::Config)->append("x");
        trigger("saveconfig");
        QVERIFY(prompts->log.isEmpty());
    } else {
        QCOMPARE(readBytes(file("config.cfg")), QByteArray("bind w +forward\r\n"));
        QVERIFY(doc(FileController::Config)->isChanged());
    }
}

void TestFileController::changedOnDisk_cleanDocumentOfferedReload_data()
{
    QTest::addColumn<bool>("away"); // the file read away from the window
    QTest::newRow("small file") << false;
    QTest::newRow("large file") << true;
}

// A rewrite of a clean document's file offers a reload. The first offer finds no queued answer and
// is declined, and the same contents are not offered again. The second rewrite is accepted: the
// new text loads clean, and a config reload refreshes the bound keys once.
void TestFileController::changedOnDisk_cleanDocumentOfferedReload()
{
    QFETCH(bool, away);
    if (away)
        controller()->setBackgroundSaveSize(0);
    openFile(FileController::Config, "config.cfg", "bind a b\r\n");
    writeBytes(file("config.cfg"), "bind w +forward\r\n");
    // Declined once: not asked again for the same contents.
    QTRY_COMPARE(prompts->log.size(), 1);
    QVERIFY(prompts->log.at(0).text.contains("Would you like to reload it?"));
    QCOMPARE(doc(FileController::Config)->text(), "bind a b\r\n");

    prompts->answers.enqueue(Answer::Yes);
    const int before = refreshes();
    writeBytes(file("config.cfg"), "bind q +back\r\n");
    QTRY_COMPARE(doc(FileController::Config)->text(), QString("bind q +back\r\n"));
    QVERIFY(!doc(FileController::Config)->isChanged());
    QCOMPARE(prompts->log.size(), 2);
    QCOMPARE(refreshes() - before, 1);
}

void TestFileController::changedOnDisk_stillGuardedAfterAReload_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("typed"); // typed into the editor after the reload
    QTest::addColumn<bool>("away");  // a large file: read and written away from the window
    for (auto w : {FileController::Autoexec, FileController::Config}) {
        const QByteArray n = w == FileController::Autoexec ? "autoexec: " : "config: ";
        QTest::newRow(n + "edited, then save asks") << int(w) << true << false;
        QTest::newRow(n + "clean, offered again") << int(w) << false << false;
    }
    QTest::newRow("away: config: edited, then save asks") << int(FileController::Config) << true << true;
    QTest::newRow("away: config: clean, offered again") << int(FileController::Config) << false << true;
}

// A reload accepted once keeps following the file: the next rewrite by the
// game is offered again, or guarded at the save of an edited document.
void TestFileController::changedOnDisk_stillGuardedAfterAReload()
{
    QFETCH(int, which);
    QFETCH(bool, typed);
    QFETCH(bool, away);
    if (away)
        controller()->setBackgroundSaveSize(0);
    const auto w = FileController::Which(which);
    const QString name = w == FileController::Autoexec ? "autoexec.cfg" : "config.cfg";
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    openFile(w, name, "first\r\n");
    prompts->answers.enqueue(Answer::Yes);
    writeBytes(file(name), "second\r\n");
    QTRY_COMPARE(doc(w)->text(), QString("second\r\n"));
    QCOMPARE(prompts->log.size(), 1);
    QVERIFY(prompts->log.at(0).text.contains("Would you like to reload it?"));
    prompts->clear();

    if (typed) {
        auto *editor = window->findChild<QPlainTextEdit *>(w == FileController::Autoexec ? "check" : "check2");
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, "mine");
        QCOMPARE(doc(w)->text(), QString("second\r\nmine"));
        writeBytes(file(name), "third\r\n");
        prompts->answers.enqueue(Answer::No);
        trigger(w == FileController::Autoexec ? "Command7" : "saveconfig");
        QCOMPARE(prompts->log.size(), 1);
        QVERIFY(prompts->log.at(0).text.contains("changed by another program"));
        QVERIFY(prompts->log.at(0).text.contains("Would you like to overwrite it?"));
        QCOMPARE(readBytes(file(name)), QByteArray("third\r\n"));
        QVERIFY(doc(w)->isChanged());
    } else {
        prompts->answers.enqueue(Answer::Yes);
        writeBytes(file(name), "third\r\n");
        QTRY_COMPARE(doc(w)->text(), QString("third\r\n"));
        QCOMPARE(prompts->log.size(), 1);
        QVERIFY(prompts->log.at(0).text.contains("Would you like to reload it?"));
        QVERIFY(!doc(w)->isChanged());
    }
}

void TestFileController::toolbar_buttonsHaveIcons()
{
    // The action's object name in the failure message tells which button has no icon.
    for (QAction *a : window->toolBar()->actions()) {
        if (a->isSeparator())
            continue;
        QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
        QVERIFY(!a->toolTip().isEmpty());
    }
}

void TestFileController::backup_keptOnceWithTheOldBytes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("save autoexec") << "Command7" << false;
    QTest::newRow("save autoexec from the menu") << "mnusave3" << false;
    QTest::newRow("save all") << "saveproject" << false;
    QTest::newRow("save as over the same file") << "mnusave" << true;
    // This row has no column of its own; its "away" tag prefix is what turns on the background
    // save.
    QTest::newRow("away: save all") << "saveproject" << false;
}

// The first save over a file that existed before the run keeps its old bytes exactly in name.bak.
// Later saves leave that copy alone, and another file saved over gets its own copy.
void TestFileController::backup_keptOnceWithTheOldBytes()
{
    QFETCH(QString, operation);
    QFETCH(bool, dialog);
    if (QByteArray(QTest::currentDataTag()).startsWith("away"))
        controller()->setBackgroundSaveSize(0);
    // Line ends of every kind and bytes that are no UTF-8 must come back as they were.
    const QByteArray old("alias \"a\" \"b\"\r\nbind x\ry\n\xe9\xff\x00end");
    openFile(FileController::Autoexec, "autoexec.cfg", old);
    const QString bak = file("autoexec.cfg.bak");
    QVERIFY(!QFileInfo::exists(bak));

    ScriptDocument *d = doc(FileController::Autoexec);
    d->append("\r\nfirst");
    // Save As over the same file needs its name given in the dialog.
    if (dialog)
        prompts->fileNames.enqueue(file("autoexec.cfg"));
    trigger(qPrintable(operation));
    QVERIFY(prompts->messages().isEmpty());
    QCOMPARE(readBytes(bak), old);
    QVERIFY(readBytes(file("autoexec.cfg")).endsWith("\r\nfirst"));

    // Later saves in the run leave the copy of the content from before it.
    d->append("\r\nsecond");
    if (dialog)
        prompts->fileNames.enqueue(file("autoexec.cfg"));
    trigger(qPrintable(operation));
    QCOMPARE(readBytes(bak), old);
    QVERIFY(readBytes(file("autoexec.cfg")).endsWith("\r\nfirst\r\nsecond"));

    // Another existing file saved over gets its own copy, also once.
    writeBytes(file("other.cfg"), "other\n");
    prompts->fileNames.enqueue(file("other.cfg"));
    trigger("mnusave");
    QCOMPARE(readBytes(file("other.cfg.bak")), QByteArray("other\n"));
    QCOMPARE(readBytes(bak), old);
    QVERIFY(prompts->messages().isEmpty());
}

void TestFileController::backup_notWrittenForANewFile()
{
    // A file the run creates gets no copy, neither at its first save nor later.
    doc(FileController::Config)->setText("bind a b");
    prompts->fileNames.enqueue(file("config.cfg"));
    trigger("mnnusave2");
    QCOMPARE(readBytes(file("config.cfg")), QByteArray("bind a b"));
    QVERIFY(!QFileInfo::exists(file("config.cfg.bak")));
    doc(FileController::Config)->append("\r\nbind c d");
    // By this point the file exists, yet the save over it makes no copy.
    trigger("saveconfig");
    QCOMPARE(readBytes(file("config.cfg")), QByteArray("bind a b\r\nbind c d"));
    QVERIFY(!QFileInfo::exists(file("config.cfg.bak")));
    QVERIFY(prompts->messages().isEmpty());
}

// The copy cannot be written (a folder stands in its place): the save still
// happens, the user is told once, and nothing beside the file is harmed.
void TestFileController::backup_failureReportedAndSaveGoesOn()
{
    openFile(FileController::Config, "config.cfg", "old\r\n");
    // The folder takes the backup's name, so writing the copy fails while the file itself can
    // still be saved.
    QVERIFY(QDir(dir->path()).mkdir("config.cfg.bak"));
    doc(FileController::Config)->append("new\r\n");
    trigger("saveconfig");
    QCOMPARE(readBytes(file("config.cfg")), QByteArray("old\r\nnew\r\n"));
    QVERIFY(!doc(FileController::Config)->isChanged());
    const QStringList messages = prompts->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(prompts->log.last().icon, Prompts::Icon::Warning);
    QVERIFY2(messages[0].startsWith("The file has been saved, but its backup copy \""
                                    + QDir::toNativeSeparators(file("config.cfg.bak")) + "\" could not be written."),
             qPrintable(messages[0]));
    QVERIFY2(messages[0].section("\r\n\r\n", 1).size() > 0, "the reason is given");
    // The folder in the backup's place is left as it was.
    QVERIFY(QFileInfo(file("config.cfg.bak")).isDir());

    // The next save writes the file and shows no question and no message at all.
    prompts->clear();
    doc(FileController::Config)->append("newer\r\n");
    trigger("saveconfig");
    QVERIFY(prompts->log.isEmpty());
    QCOMPARE(readBytes(file("config.cfg")), QByteArray("old\r\nnew\r\nnewer\r\n"));
}

QTEST_MAIN(TestFileController)
#include "tst_filecontroller.moc"
