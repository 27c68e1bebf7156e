/*
 * Checks the crash-recovery copies of the two script documents. After a pause in typing, a copy of
 * a changed document is written into a state folder; it is removed when the edit is saved,
 * reverted or discarded. At startup, copies left by runs that ended, and whose lock is no longer
 * held, are offered for restore. Log-out goes through the exit guard with a fake session, and
 * termination signals arrive as events. The state folder is redirected into a temporary directory
 * and emptied before each case, and the program's end is replaced by a counter.
 */
#include "Controls.h"
#include "FilesFixture.h"
#include "UnsavedQuestions.h"
#include "WindowFixture.h"

#include "core/ScriptDocument.h"
#include "files/ExitGuard.h"
#include "files/FileController.h"
#include "files/Recovery.h"
#include "files/RecoveryStore.h"
#include "files/TerminationSignals.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>

using namespace trellick;
using namespace trellick::test;
using Which = FileController::Which;

// Registering the type lets FileController::Which be used as a data column and with QFETCH.
Q_DECLARE_METATYPE(FileController::Which)

namespace {

// CRLF line ends and a byte that is not UTF-8: a copy has to keep all of it.
const QByteArray Original = "bind \"F1\" \"say caf\xe9\"\r\nbind \"F2\" \"kill\"\r\n";
// The name of a run that has already ended; it starts the orphan copies' file names and the lock
// file name in the live-run case.
const QString OrphanSession = QStringLiteral("20260101T120000000-1");

// Stands in for the desktop session during log-out: it reports whether questions may be shown, and
// records how often the guard releases it and whether the guard cancels it.
class FakeSession : public ExitGuard::SessionSave
{
public:
    explicit FakeSession(bool interaction) : interaction(interaction) {}
    bool allowsInteraction() override { return interaction; }
    void release() override { ++released; }
    void cancel() override { cancelled = true; }
    bool interaction;
    int released = 0;
    bool cancelled = false;
};

} // namespace

class TestRecovery : public QObject, public FilesFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copy_followsTheDocument_data();
    void copy_followsTheDocument();
    void copy_removedWhenTheRunEndsAfterTheQuestions();
    void copy_writtenAwayFromTheWindow_data();
    void copy_writtenAwayFromTheWindow();

    void startup_offersCopiesOfEndedRuns_data();
    void startup_offersCopiesOfEndedRuns();
    void startup_leavesCopiesOfALiveRunAlone();
    void startup_newestCopyFirst_olderWaits();
    void restored_saveAsksWhenTheFileChangedSince();

    void logout_data();
    void logout();
    void logout_editAfterwardsAsksAgain();

    void endingSignals_reachTheEventLoop_data();
    void endingSignals_reachTheEventLoop();

private:
    // This folder falls under XDG_STATE_HOME, which initTestCase points into m_state.
    QString stateDir() const { return RecoveryStore::defaultDirectory(); }
    void startWindow();
    QPlainTextEdit *editor(Which w) const
    {
        return control<QPlainTextEdit>(window, w == FileController::Autoexec ? "check" : "check2");
    }
    ScriptDocument *doc(Which w) const { return fileController()->document(w); }
    QString copyPath(Which w) const
    {
        // The path of this run's own copy for the given document, after mapping FileController's
        // enum onto RecoveryCopy's.
        return recovery()->store().copyPath(w == FileController::Autoexec ? RecoveryCopy::Autoexec
                                                                                    : RecoveryCopy::Config);
    }
    // An edit typed at the start of the document's editor.
    void typeInto(Which w, const QString &text)
    {
        QPlainTextEdit *e = editor(w);
        // With focus and the cursor at the start, typed text is prefixed, which is why the
        // expected copy reads "z" followed by Original.
        e->setFocus();
        e->moveCursor(QTextCursor::Start);
        QTest::keyClicks(e, text);
    }
    void openFile(Which w, const QString &path)
    {
        prompts->fileNames.enqueue(path);
        window->action(w == FileController::Autoexec ? "openauto" : "openconfig")->trigger();
    }
    // Writes a serialized copy as an ended run would have left it, named after the session and the
    // document.
    void writeOrphan(RecoveryCopy::Document document, const QString &belongsTo, const QByteArray &bytes,
                     const QByteArray &base = {}, const QString &session = OrphanSession);
    QStringList questions() const
    {
        QStringList asked;
        // Only questions count here, so other kinds of shown entries do not affect the tallies.
        for (const Shown &s : prompts->log) {
            if (s.kind == Shown::Question)
                asked << s.text;
        }
        return asked;
    }

    QTemporaryDir m_state;
    // Counts calls to the end-program hook installed in startWindow, in place of the program
    // actually ending.
    int m_ended = 0;
};

void TestRecovery::initTestCase()
{
    // Each case empties the state folder: never the user's own, also when
    // the test is started by hand.
    QVERIFY(m_state.isValid());
    // Set once before any case runs, so every store path resolves inside the temporary directory.
    qputenv("XDG_STATE_HOME", m_state.path().toLocal8Bit());
}

void TestRecovery::init()
{
    // Emptied before startCase so copies from an earlier case are never offered to this one.
    QDir(stateDir()).removeRecursively();
    startCase();
    m_ended = 0;
}

void TestRecovery::startWindow()
{
    buildWindow();
    exitGuard()->setEndProgram([this] { ++m_ended; });
    // The pause after typing, shortened so the tests need not sit through it.
    control<QTimer>(window, "recoveryTimer")->setInterval(20);
}

void TestRecovery::cleanup()
{
    endCase();
}

void TestRecovery::writeOrphan(RecoveryCopy::Document document, const QString &belongsTo, const QByteArray &bytes,
                               const QByteArray &base, const QString &session)
{
    RecoveryCopy copy;
    copy.document = document;
    copy.file = belongsTo;
    // A fixed write time, which the startup question must show.
    copy.written = QDateTime(QDate(2026, 12, 1), QTime(9, 30, 5)).toUTC();
    copy.bytes = bytes;
    copy.baseHash = base;
    QDir().mkpath(stateDir());
    writeBytes(stateDir() + u'/' + session
                   + (document == RecoveryCopy::Autoexec ? ".autoexec.recovery" : ".config.recovery"),
               RecoveryStore::serialize(copy));
}

void TestRecovery::copy_followsTheDocument_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<QString>("then");          // action triggered after the copy is there
    QTest::addColumn<QList<Answer>>("answers"); // to that action's questions
    QTest::addColumn<bool>("kept");

    for (Which w : {FileController::Autoexec, FileController::Config}) {
        const char *name = w == FileController::Autoexec ? "autoexec" : "config";
        const QString open = w == FileController::Autoexec ? "openauto" : "openconfig";
        const QString save = w == FileController::Autoexec ? "Command7" : "saveconfig";
        const QString fresh = w == FileController::Autoexec ? "newauto" : "newconfig";
        // Saving, backspacing back to the file's text, and answering No to Open or New all remove
        // the copy; cancelling Open or typing on keeps it.
        QTest::addRow("%s saved", name) << w << save << QList<Answer>{} << false;
        QTest::addRow("%s reverted by typing", name) << w << "revert" << QList<Answer>{} << false;
        QTest::addRow("%s discarded by Open", name) << w << open << QList<Answer>{Answer::No} << false;
        QTest::addRow("%s discarded by New", name) << w << fresh << QList<Answer>{Answer::No} << false;
        QTest::addRow("%s Open cancelled", name) << w << open << QList<Answer>{Answer::Cancel} << true;
        QTest::addRow("%s typed on", name) << w << "type" << QList<Answer>{} << true;
    }
}

void TestRecovery::copy_followsTheDocument()
{
    QFETCH(Which, which);
    QFETCH(QString, then);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, kept);
    startWindow();
    writeBytes(file("script.cfg"), Original);
    writeBytes(file("other.cfg"), "other\r\n");
    openFile(which, file("script.cfg"));
    QVERIFY(!QFile::exists(copyPath(which)));

    typeInto(which, "z");
    // Waits for the shortened pause to pass and the first copy to appear.
    QTRY_VERIFY(QFile::exists(copyPath(which)));
    RecoveryCopy copy;
    QVERIFY(RecoveryStore::parse(readBytes(copyPath(which)), copy));
    QCOMPARE(copy.bytes, "z" + Original);
    QCOMPARE(copy.file, file("script.cfg"));
    QCOMPARE(copy.document, which == FileController::Autoexec ? RecoveryCopy::Autoexec : RecoveryCopy::Config);
    QVERIFY(qAbs(copy.written.secsTo(QDateTime::currentDateTimeUtc())) < 60);
    // Only the changed document has a copy.
    const Which other = which == FileController::Autoexec ? FileController::Config : FileController::Autoexec;
    QVERIFY(!QFile::exists(copyPath(other)));

    for (Answer a : answers)
        prompts->answers.enqueue(a);
    // Queued for the Open rows, which ask for a file name; the other actions never take it.
    prompts->fileNames.enqueue(file("other.cfg"));
    if (then == "revert") {
        QTest::keyClick(editor(which), Qt::Key_Backspace);
    } else if (then == "type") {
        QTest::keyClicks(editor(which), "y");
        // Only the tail is compared; the test relies on the serialized copy ending with the
        // document's bytes, here "zy" and then Original.
        QTRY_COMPARE(readBytes(copyPath(which)).right(Original.size() + 2), "zy" + Original);
    } else {
        window->action(then)->trigger();
        // Saved or replaced: gone at once, not at the next pause.
        QCOMPARE(QFile::exists(copyPath(which)), kept);
    }
    // Sleeping well past the 20 ms pause shows whether a late write would bring the copy back or
    // drop it.
    QTest::qWait(100);
    QCOMPARE(QFile::exists(copyPath(which)), kept);
    const bool saved = then == "Command7" || then == "saveconfig";
    // Only the two save rows write the file, with the typed "z" in front.
    QCOMPARE(readBytes(file("script.cfg")), saved ? "z" + Original : Original);
}

void TestRecovery::copy_removedWhenTheRunEndsAfterTheQuestions()
{
    // No at the exit question discards the edit, and its copy with it.
    startWindow();
    typeInto(FileController::Config, "bind x y");
    QTRY_VERIFY(QFile::exists(copyPath(FileController::Config)));
    prompts->answers << Answer::No;
    window->action("mnuexit")->trigger();
    QCOMPARE(m_ended, 1);
    deleteWindow();
    // Once the window is gone, the state folder holds no files at all, neither the copy nor
    // anything else from this run.
    QCOMPARE(QDir(stateDir()).entryList(QDir::Files), QStringList());
}

void TestRecovery::copy_writtenAwayFromTheWindow_data()
{
    QTest::addColumn<bool>("typedOn");    // while the copy is written
    QTest::addColumn<QString>("then");    // also meanwhile: "save", or "end" (a termination signal's answer)
    QTest::addColumn<QByteArray>("left"); // the copy in the end; empty for none

    // Typing "y" at the start of "z…" gives "yz…", the newest text.
    const QByteArray first = "z" + Original, newest = "yz" + Original;
    QTest::newRow("written") << false << QString() << first;
    QTest::newRow("typed on") << true << QString() << newest;
    QTest::newRow("saved") << false << "save" << QByteArray();
    QTest::newRow("typed on, saved") << true << "save" << QByteArray();
    QTest::newRow("ended") << false << "end" << first;
    QTest::newRow("typed on, ended") << true << "end" << newest;
}

void TestRecovery::copy_writtenAwayFromTheWindow()
{
    QFETCH(bool, typedOn);
    QFETCH(QString, then);
    QFETCH(QByteArray, left);
    startWindow();
    Recovery *recovery = this->recovery();
    recovery->setBackgroundCopySize(0);
    const Which w = FileController::Config;
    const auto copied = [this, w] {
        RecoveryCopy copy;
        // An empty result means no readable copy, which matches the empty left column.
        return RecoveryStore::parse(readBytes(copyPath(w)), copy) ? copy.bytes : QByteArray();
    };
    writeBytes(file("script.cfg"), Original);
    openFile(w, file("script.cfg"));

    typeInto(w, "z");
    recovery->writeNow();
    // Its outcome reaches the window only through the event loop, which
    // has not turned since: everything below happens during the write.
    QVERIFY(recovery->isWriting(w));
    if (typedOn) {
        typeInto(w, "y");
        // A second request while the first write is still in progress.
        recovery->writeNow();
    }
    if (then == "save") {
        window->action("saveconfig")->trigger();
        QVERIFY(!doc(w)->isChanged());
        // Saving during the write removes the copy at once; the final checks show the write in
        // progress does not put it back.
        QVERIFY(!QFile::exists(copyPath(w)));
    } else if (then == "end") {
        recovery->leaveCopies();
        // Written before it returns: the program ends right after.
        QVERIFY(!recovery->isWriting(w));
        // The copy already holds the newest text, since leaveCopies returns only after writing.
        QCOMPARE(copied(), left);
    }
    QTRY_VERIFY(!recovery->isWriting(w));
    // A write that came late would land now.
    QTest::qWait(100);
    QVERIFY(!recovery->isWriting(w));
    QCOMPARE(QFile::exists(copyPath(w)), !left.isEmpty());
    QCOMPARE(copied(), left);
    // None of these races may show the user a message.
    QVERIFY(prompts->messages().isEmpty());
}

void TestRecovery::startup_offersCopiesOfEndedRuns_data()
{
    QTest::addColumn<bool>("belongsToFile");
    QTest::addColumn<bool>("loadAtStart"); // the settings name the file and load it
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("orphanKept");

    // Yes restores whether or not the file is loaded at start; No discards the copy; only Cancel
    // leaves it on disk for a later start.
    QTest::newRow("yes restores the file's edit") << true << false << Answer::Yes << true << false;
    QTest::newRow("yes comes before the loading at start") << true << true << Answer::Yes << true << false;
    QTest::newRow("yes restores a new document") << false << false << Answer::Yes << true << false;
    QTest::newRow("no discards it") << true << false << Answer::No << false << false;
    QTest::newRow("no, and the file loads as usual") << true << true << Answer::No << false << false;
    QTest::newRow("cancel keeps it for the next start") << true << true << Answer::Cancel << false << true;
}

void TestRecovery::startup_offersCopiesOfEndedRuns()
{
    QFETCH(bool, belongsToFile);
    QFETCH(bool, loadAtStart);
    QFETCH(Answer, answer);
    QFETCH(bool, restored);
    QFETCH(bool, orphanKept);
    const QString game = file("config.cfg");
    const QByteArray edited = "bind \"F3\" \"say caf\xe9\"\r\n" + Original;
    writeBytes(game, Original);
    writeBytes(file("autoexec.cfg"), "alias a b\r\n");
    if (loadAtStart) {
        // Settings that name both files and load them when the window starts.
        setOption("Load", "1");
        setOption("ConfigPath", game);
        setOption("AutoPath", file("autoexec.cfg"));
    }
    writeOrphan(RecoveryCopy::Config, belongsToFile ? game : QString(), edited);
    prompts->answers << answer;

    startWindow();

    const QStringList asked = questions();
    QCOMPARE(asked.size(), 1);
    // A copy tied to a file names it with native separators; one without a file speaks of the new
    // config file.
    QVERIFY2(asked[0].contains(belongsToFile ? "changes to the config file \"" + QDir::toNativeSeparators(game) + "\""
                                             : QString("the new config file")),
             qPrintable(asked[0]));
    const QString when = QDateTime(QDate(2026, 12, 1), QTime(9, 30, 5)).toString("yyyy-MM-dd hh:mm:ss");
    QVERIFY2(asked[0].contains(when), qPrintable(asked[0]));
    // The restore question is the only thing shown, even when the settings also load files at
    // start.
    QCOMPARE(prompts->log.size(), 1); // nothing else shown

    const QString orphan = stateDir() + u'/' + OrphanSession + ".config.recovery";
    // Cancel keeps the ended run's copy; Yes and No both remove it.
    QCOMPARE(QFile::exists(orphan), orphanKept);
    ScriptDocument *config = doc(FileController::Config);
    const QString label = control<QLabel>(window, "config_path")->text();
    if (restored) {
        QCOMPARE(fileController()->fileBytes(FileController::Config), edited);
        QVERIFY(config->isChanged());
        QCOMPARE(label, belongsToFile ? game : QString());
        // This run keeps its own copy of the restored work.
        QCOMPARE(readBytes(copyPath(FileController::Config)).right(edited.size()), edited);
    } else {
        QCOMPARE(config->isChanged(), false);
        QCOMPARE(label, loadAtStart ? game : QString());
        QCOMPARE(fileController()->fileBytes(FileController::Config),
                 loadAtStart ? Original : QByteArray());
    }
    // The game's file is never written by a restore, and the other document
    // loads as the settings say.
    QCOMPARE(readBytes(game), Original);
    QCOMPARE(doc(FileController::Autoexec)->text(), loadAtStart ? QString("alias a b\r\n") : QString());
}

void TestRecovery::startup_leavesCopiesOfALiveRunAlone()
{
    writeOrphan(RecoveryCopy::Config, QString(), "bind a b\r\n");
    QLockFile live(stateDir() + u'/' + OrphanSession + ".lock");
    // Holding the session's lock marks that run as still live, so its copy is neither offered nor
    // removed.
    QVERIFY(live.tryLock(0));
    startWindow();
    QCOMPARE(prompts->log.size(), 0);
    QVERIFY(QFile::exists(stateDir() + u'/' + OrphanSession + ".config.recovery"));
}

void TestRecovery::startup_newestCopyFirst_olderWaits()
{
    // Two runs ended with unsaved config edits; the later one is offered,
    // and once it is restored the older one waits rather than replace it.
    const QString older = QStringLiteral("20250101T120000000-7");
    writeOrphan(RecoveryCopy::Config, QString(), "bind old\r\n", {}, older);
    writeOrphan(RecoveryCopy::Config, QString(), "bind new\r\n");
    writeOrphan(RecoveryCopy::Autoexec, QString(), "alias new\r\n");
    // Two questions are answered Yes: the autoexec copy is asked first, then the newer config
    // copy.
    prompts->answers << Answer::Yes << Answer::Yes;
    startWindow();
    QCOMPARE(questions().size(), 2);
    QVERIFY(questions()[0].contains("autoexec"));
    QCOMPARE(doc(FileController::Autoexec)->text(), QString("alias new\r\n"));
    QCOMPARE(doc(FileController::Config)->text(), QString("bind new\r\n"));
    // The older config copy stays on disk because the newer one already filled the config
    // document.
    QVERIFY(QFile::exists(stateDir() + u'/' + older + ".config.recovery"));
    QVERIFY(!QFile::exists(stateDir() + u'/' + OrphanSession + ".config.recovery"));
}

void TestRecovery::restored_saveAsksWhenTheFileChangedSince()
{
    // The edit was made over the file as it was; the game rewrote it since.
    const QString game = file("config.cfg");
    writeBytes(game, "rewritten by the game\r\n");
    // The base hash is taken from Original, while the file on disk now differs, so saving the
    // restored edit has to notice the change.
    writeOrphan(RecoveryCopy::Config, game, "z" + Original,
                QCryptographicHash::hash(Original, QCryptographicHash::Blake2b_256));
    // Yes restores the copy at startup; No then declines overwriting at the save question.
    prompts->answers << Answer::Yes << Answer::No;
    startWindow();
    // Clears the restore question so only the save's question is counted.
    prompts->clear();
    window->action("saveconfig")->trigger();
    QCOMPARE(questions().size(), 1);
    QVERIFY2(questions()[0].contains("changed by another program"), qPrintable(questions()[0]));
    QCOMPARE(readBytes(game), "rewritten by the game\r\n");
    QVERIFY(doc(FileController::Config)->isChanged());
}

void TestRecovery::logout_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("interaction");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("copiesLeft"); // once the program has ended after the log-out

    // With no changes nothing is asked; with interaction both documents are asked about; Cancel on
    // the second cancels the log-out; without interaction nothing is asked and both copies stay.
    QTest::newRow("nothing changed") << false << true << QList<Answer>{} << false << false;
    QTest::newRow("asked, no to both") << true << true << QList<Answer>{Answer::No, Answer::No} << false << false;
    QTest::newRow("asked, cancel") << true << true << QList<Answer>{Answer::No, Answer::Cancel} << true << false;
    QTest::newRow("no interaction leaves copies") << true << false << QList<Answer>{} << false << true;
}

void TestRecovery::logout()
{
    QFETCH(bool, changed);
    QFETCH(bool, interaction);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, cancelled);
    QFETCH(bool, copiesLeft);
    startWindow();
    if (changed) {
        typeInto(FileController::Autoexec, "alias a b");
        typeInto(FileController::Config, "bind x a");
    }
    for (Answer a : answers)
        prompts->answers.enqueue(a);
    FakeSession session(interaction);
    exitGuard()->commitData(session);

    QCOMPARE(session.cancelled, cancelled);
    QCOMPARE(questions().size(), answers.size());
    // The session is released only after the questions have been answered, that is, only when
    // interaction is allowed and something changed.
    QCOMPARE(session.released, interaction && changed ? 1 : 0);
    if (copiesLeft) {
        // Written at once: the session may end the program any moment now.
        QVERIFY(QFile::exists(copyPath(FileController::Autoexec)));
        QVERIFY(QFile::exists(copyPath(FileController::Config)));
    }

    // The session then closes the window: after the answers, nothing more is asked.
    prompts->clear();
    prompts->answers << Answer::Cancel;
    window->close();
    // After a cancelled log-out, closing asks again and Cancel keeps the program running;
    // otherwise closing asks nothing and ends it.
    QCOMPARE(questions().size(), cancelled ? 1 : 0);
    QCOMPARE(m_ended, cancelled ? 0 : 1);
    if (cancelled)
        return;
    deleteWindow();
    // Both copies survive the end only when the log-out could not ask; after answered questions
    // none are left.
    QCOMPARE(QDir(stateDir()).entryList({"*.recovery"}, QDir::Files).size(), copiesLeft ? 2 : 0);
}

void TestRecovery::logout_editAfterwardsAsksAgain()
{
    // The log-out was called off elsewhere and the user typed on.
    startWindow();
    typeInto(FileController::Config, "bind x a");
    FakeSession session(false);
    exitGuard()->commitData(session);
    // Typing after a log-out without interaction makes the document unsaved again, so closing asks
    // the config question once more.
    typeInto(FileController::Config, "b");
    prompts->answers << Answer::Cancel;
    window->close();
    QCOMPARE(questions(), QStringList{ConfigQuestion});
    QCOMPARE(m_ended, 0);
}

void TestRecovery::endingSignals_reachTheEventLoop_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestRecovery::endingSignals_reachTheEventLoop()
{
    // The program's own answer (leave the copies, then end) is run by the
    // real-program test; here each signal arrives as an event, not as an end.
    QFETCH(int, number);
    TerminationSignals caught;
    QVERIFY(caught.isActive());
    QSignalSpy received(&caught, &TerminationSignals::received);
    // The signal is raised in this process; caught emits received with the signal's number, and
    // QTRY lets the event loop deliver it.
    std::raise(number);
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toInt(), number);
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
