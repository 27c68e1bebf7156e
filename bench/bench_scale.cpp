/*
 * Measures the whole program at large sizes, up to 50 MB: opening, keystrokes at chosen places,
 * long lines, lines grown by pastes, saving, recovery copies, noticing a file rewritten by another
 * program, and resident memory from /proc. Window builds an Application whose prompts are
 * scripted, so a case queues a file name or an answer before triggering an action, and the action
 * takes it instead of asking. TurnWatch measures the longest stretch between event-loop turns.
 * openWhileLooping starts an open from inside the running loop and waits until the document is
 * complete, has stopped loading and the key checks are done. Cases print medians with qInfo
 * instead of using QBENCHMARK, and main runs them offscreen with throwaway settings.
 */
#include "BenchInputs.h"
#include "ProcessMemory.h"
#include "ScriptedPrompts.h"
#include "app/Application.h"
#include "core/DocumentCodec.h"
#include "core/ScriptDocument.h"
#include "files/Recovery.h"
#include "ui/KeyChecks.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <ctime>

using namespace trellick;

// The editor at size: each case prints medians in ms and, where a goal is
// a ratio, the floor measured in the same run. Run the memory cases alone
// (bench_scale peakTwo5MbDocuments; bench_scale open50Mb;
// bench_scale firstKeystrokeIn50Mb) so that no other
// case's freed memory counts.
namespace {

// The list is taken by value, so sorting leaves the caller's list alone. For even counts the upper
// middle is taken, such as index 2 of 4 values, and an empty list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

double msSince(const QElapsedTimer &clock)
{
    // Nanoseconds to milliseconds, for example 2,500,000 ns to 2.5 ms.
    return double(clock.nsecsElapsed()) / 1e6;
}

// The longest stretch between two turns of the event loop while it runs.
class TurnWatch
{
public:
    TurnWatch()
    {
        // A zero-interval timer fires whenever the loop is free, so the gap between two timeouts
        // is the length of whatever ran in between.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
            const qint64 cpu = threadCpuNs();
            m_longestCpu = qMax(m_longestCpu, cpu - m_lastCpu);
            m_lastCpu = cpu;
        });
        m_clock.start();
        // m_last is measured on m_clock, which has just started, so 0 stands for the moment of
        // construction.
        m_last = 0;
        m_lastCpu = threadCpuNs();
        m_timer.start();
    }
    double longestMs() const { return double(m_longest) / 1e6; }
    // The same in the window thread's own processor time, which other
    // processes on a busy machine do not lengthen.
    double longestCpuMs() const { return double(m_longestCpu) / 1e6; }
    // Counts from now on only.
    void restart()
    {
        // Resetting the longest gaps and the last marks to now keeps anything before the call,
        // such as the opening turn, out of the figures.
        m_longest = 0;
        m_last = m_clock.nsecsElapsed();
        m_longestCpu = 0;
        m_lastCpu = threadCpuNs();
    }

private:
    static qint64 threadCpuNs()
    {
        timespec now{};
        // CLOCK_THREAD_CPUTIME_ID counts only the calling thread's processor time; seconds and
        // nanoseconds are joined into one nanosecond count.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longestCpu = 0;
};

struct Window {
    // Members are built in declaration order: the prompts must exist before the Application that
    // takes them, and that must exist before its window is bound.
    test::ScriptedPrompts prompts;
    Application program{prompts};
    MainWindow &form1 = *program.window();
    Window()
    {
        form1.resize(900, 680);
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
    }
    QPlainTextEdit *config() const { return form1.configView()->editor(); }
    // Opens into the config editor and paints it once.
    double open(const QString &file)
    {
        // The queued name is what the open action takes as the chosen file.
        prompts.fileNames << file;
        QElapsedTimer clock;
        clock.start();
        // Both the action and the repaint run at once without the event loop, so work queued for
        // later turns is not in this time; openWhileLooping covers that.
        form1.action(QStringLiteral("mnuopen2"))->trigger();
        config()->viewport()->repaint();
        return msSince(clock);
    }
    double keystroke(int position)
    {
        QTextCursor cursor = config()->textCursor();
        cursor.setPosition(position);
        config()->setTextCursor(cursor);
        // Timing starts only after this paint, so it holds the keystroke alone, without a repaint
        // after it.
        config()->viewport()->repaint(); // on screen and coloured, as where a user types
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(config(), Qt::Key_X);
        return msSince(clock);
    }
};

} // namespace

class BenchScale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void peakTwo5MbDocuments();
    void open5MbInMainWindow();
    void keystrokeAnywhereIn5Mb();
    void longLine1Mb();
    void longLine10Mb();
    void keystrokeInALineGrownByPastes();
    void open50Mb();
    void save50Mb();
    void firstKeystrokeIn50Mb();

private:
    QString file(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Opens in the window with the event loop running; gives the time to
    // the loaded, painted editor and the longest event-loop turn.
    void openWhileLooping(Window &w, const QString &path, qsizetype expected, double &open, double &turn);
    // Both are written by openWhileLooping's timer callback. The peak is VmHWM in kB, read just
    // after the open action returns.
    double m_openTurn = 0;  // the turn that opens the file (file code, first stretch)
    qint64 m_peakAfterOpenTurn = 0;

    QTemporaryDir m_dir;
};

void BenchScale::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString config = bench::bigConfig();
    QVERIFY(bench::writeFile(file("a.cfg"), config));
    // b.cfg is a.cfg with its first character replaced, so the two are the same size but different
    // text, and alternating opens always load something new.
    QVERIFY(bench::writeFile(file("b.cfg"), u'/' + config.mid(1)));
    QVERIFY(bench::writeFile(file("line1.cfg"), bench::longLine(bench::MB)));
    QVERIFY(bench::writeFile(file("line10.cfg"), bench::longLine(10 * bench::MB)));
    QVERIFY(bench::writeFile(file("big50.cfg"), bench::bigConfig(50 * bench::MB)));
    // All the text is ASCII, so the file holds exactly 5 × 1,048,576 bytes.
    QCOMPARE(QFileInfo(file("a.cfg")).size(), 5 * bench::MB);
}

void BenchScale::openWhileLooping(Window &w, const QString &path, qsizetype expected, double &open, double &turn)
{
    // Events still pending from earlier work run here, so they cannot show up as a turn of this
    // open.
    QCoreApplication::processEvents();
    TurnWatch turns;
    QElapsedTimer clock;
    bool painted = false;
    // The open runs from a 1 ms timer, inside the loop that QTRY spins, as a menu click would. The
    // clock starts there, so the wait condition below rejects every check made before it.
    QTimer::singleShot(1, [&] {
        clock.start();
        w.prompts.fileNames << path;
        w.form1.action(QStringLiteral("mnuopen2"))->trigger();
        m_openTurn = msSince(clock);
        m_peakAfterOpenTurn = bench::statusKb("VmHWM:");
        turns.restart();
    });
    double &elapsed = open;
    // The first time the document has the expected size, is no longer loading and the key checks
    // are done, the editor is painted once and the time taken. The painted flag keeps later checks
    // from moving that time. The timeout is ten minutes.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
        if (!clock.isValid() || w.form1.configDocument()->text().size() != expected
            || w.form1.configView()->isLoading() || w.form1.keyChecks()->isRefreshing())
            return false;
        if (!painted) {
            w.config()->viewport()->repaint();
            painted = true;
            elapsed = msSince(clock);
        }
        return true;
    }()), 600000);
    // About 100 ms of waiting lets any trailing work run while the watch still counts its turns.
    for (int i = 0; i < 20; ++i)
        QTest::qWait(5);
    turn = turns.longestMs();
}

void BenchScale::peakTwo5MbDocuments()
{
    // Where the peak cannot be reset, VmHWM counts from the start of the process, and the printed
    // line says so.
    const bool reset = bench::resetPeak();
    const qint64 before = bench::statusKb("VmRSS:");
    Window w;
    w.prompts.fileNames << file("a.cfg");
    // The first file goes through mnuopen and the second into the config through Window::open. The
    // autoexec editor is painted too, so both documents are in memory and on screen when the peak
    // is read.
    w.form1.action(QStringLiteral("mnuopen"))->trigger();
    w.open(file("b.cfg"));
    w.form1.autoexecView()->editor()->viewport()->repaint();
    QCoreApplication::processEvents();
    const qint64 peak = bench::statusKb("VmHWM:");
    qInfo("two 5 MB documents: peak resident %.0f MB (%s), %.0f MB above the empty process",
          double(peak) / 1024, reset ? "counted from the start of the case" : "since start",
          double(peak - before) / 1024);
}

void BenchScale::open5MbInMainWindow()
{
    QList<double> floor, open;
    Window w;
    // Even rounds open b.cfg and odd rounds a.cfg. The floor is reading and decoding the same file
    // with nothing else, and the printed ratio compares the medians.
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer clock;
        clock.start();
        QFile f(file(i % 2 ? "a.cfg" : "b.cfg"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const DecodedText decoded = decodeDocument(f.readAll());
        QVERIFY(decoded.text.size() == 5 * bench::MB);
        floor << msSince(clock);
        open << w.open(file(i % 2 ? "a.cfg" : "b.cfg"));
    }
    QCOMPARE(w.form1.configDocument()->text().size(), 5 * bench::MB);
    qInfo("open 5 MB in the main window, first paint included: median %.1f ms; read + decode floor %.2f ms; "
          "ratio %.1fx",
          median(open), median(floor), median(open) / median(floor));
}

void BenchScale::keystrokeAnywhereIn5Mb()
{
    Window w;
    w.open(file("a.cfg"));
    for (const char *name : {"start", "middle", "end"}) {
        // characterCount includes the final paragraph separator, so subtracting one gives the
        // text's length. It is read afresh for each place because the earlier passes each added 31
        // characters.
        const int length = w.config()->document()->characterCount() - 1;
        const int at = name[0] == 's' ? 0 : name[0] == 'm' ? length / 2 : length;
        QList<double> times;
        // Each x goes at at + i, just after the one before, so the 31 x's of each pass sit
        // together. The end pass leaves them at the very end, which the check after the loop
        // reads.
        for (int i = 0; i < 31; ++i)
            times << w.keystroke(at + i);
        qInfo("keystroke at the %s of 5 MB: median %.3f ms, slowest %.3f ms", name, median(times),
              *std::max_element(times.begin(), times.end()));
    }
    QVERIFY(w.form1.configDocument()->text().endsWith(QString(31, u'x')));
}

void BenchScale::longLine1Mb()
{
    Window w;
    QList<double> open;
    open << w.open(file("line1.cfg"));
    QCOMPARE(w.form1.configDocument()->text().size(), bench::MB);
    const int length = w.config()->document()->characterCount() - 1;
    QList<double> middle, end;
    for (int i = 0; i < 21; ++i) {
        // The middle keeps a fixed position, while the end is read again each time because every
        // keystroke lengthens the text.
        middle << w.keystroke(length / 2);
        end << w.keystroke(w.config()->document()->characterCount() - 1);
    }
    qInfo("one 1 MB line: open %.1f ms; keystroke in the middle median %.3f ms, at the end %.3f ms", open[0],
          median(middle), median(end));
}

void BenchScale::longLine10Mb()
{
    Window w;
    double open = 0, turn = 0;
    // Opened with the loop running, so a turn held up by the 10 MB line is seen.
    openWhileLooping(w, file("line10.cfg"), 10 * bench::MB, open, turn);
    QList<double> end;
    for (int i = 0; i < 11; ++i)
        end << w.keystroke(w.config()->document()->characterCount() - 1);
    // restart leaves the opening turn out of turn, so the longest of the two is taken here.
    qInfo("one 10 MB line: open %.1f ms, longest event-loop turn %.1f ms (the opening turn %.1f ms); keystroke at "
          "the end median %.3f ms",
          open, qMax(turn, m_openTurn), m_openTurn, median(end));
}

void BenchScale::keystrokeInALineGrownByPastes()
{
    // A line grown to 100,000 characters a short paste at a time, with the
    // pauses a user makes, then typed in.
    Window w;
    QPlainTextEdit *editor = w.config();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("alias \"a\" \""));
    // Each paste adds 17 characters after the 11 typed, so reaching 100,000 takes 5,882 pastes.
    // The processEvents after each one stands for the user's pause.
    const QString pasted = QStringLiteral("say grown; wait; ");
    QGuiApplication::clipboard()->setText(pasted);
    QList<double> pastes;
    while (w.form1.configDocument()->text().size() < 100000) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        pastes << msSince(clock);
    }
    const int length = editor->document()->characterCount() - 1;
    QList<double> middle, end;
    for (int i = 0; i < 21; ++i) {
        middle << w.keystroke(length / 2);
        end << w.keystroke(editor->document()->characterCount() - 1);
    }
    qInfo("a line grown to 100,000 characters by %lld pastes: paste with its pause median %.3f ms, slowest %.3f ms; "
          "keystroke in the middle median %.3f ms, at the end %.3f ms",
          qint64(pastes.size()), median(pastes), *std::max_element(pastes.begin(), pastes.end()), median(middle),
          median(end));
}

void BenchScale::open50Mb()
{
    const bool reset = bench::resetPeak();
    const qint64 before = bench::statusKb("VmRSS:");
    Window w;
    double open = 0, turn = 0;
    openWhileLooping(w, file("big50.cfg"), 50 * bench::MB, open, turn);
    const qint64 peak = bench::statusKb("VmHWM:");
    const qint64 now = bench::statusKb("VmRSS:");
    // The yardstick of a turn: the key-use refresh that every Open of a
    // config runs on the whole file, in the turn the file goes in.
    QList<double> refresh;
    // One key-use refresh of the loaded 50 MB, run start to finish, is the yardstick that the
    // longest turn is divided by below.
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        w.form1.keyChecks()->bindcheck_Click();
        w.form1.keyChecks()->finishRefresh();
        refresh << msSince(clock);
    }
    QList<double> end;
    for (int i = 0; i < 11; ++i)
        end << w.keystroke(w.config()->document()->characterCount() - 1);
    qInfo("50 MB, once loaded: resident %.0f MB; one key-use refresh of it %.1f ms (the longest turn %.1fx that)",
          double(now) / 1024, median(refresh), qMax(turn, m_openTurn) / median(refresh));
    qInfo("50 MB: open %.0f ms, longest event-loop turn %.1f ms (the opening turn %.1f ms); peak resident %.0f MB "
          "(%s; %.2fx the file; %.0f MB by the end of the opening turn), %.0f MB above the empty process; "
          "keystroke at the end median %.3f ms",
          open, qMax(turn, m_openTurn), m_openTurn, double(peak) / 1024,
          reset ? "counted from the start of the case" : "since start",
          double(peak) / 1024 / 50, double(m_peakAfterOpenTurn) / 1024, double(peak - before) / 1024, median(end));
}

// Saving 50 MB (the first save keeps a backup, the second does not), and
// noticing that another program rewrote the file, with the window looping.
void BenchScale::save50Mb()
{
    const QString path = file("save50.cfg");
    // The copy keeps big50.cfg unchanged for the other cases.
    QVERIFY(QFile::copy(file("big50.cfg"), path));
    Window w;
    double open = 0, turn = 0;
    openWhileLooping(w, path, 50 * bench::MB, open, turn);
    ScriptDocument *config = w.form1.configDocument();
    Recovery *recovery = w.program.recovery();
    QList<double> saves, saveTurns, saveCpu, copies, copyTurns, copyCpu;
    for (int i = 0; i < 2; ++i) {
        // Each round adds a line, so the document has changes to copy and save.
        config->append(QStringLiteral("bind x +jump\r\n"));
        QCoreApplication::processEvents();
        // The recovery copy a pause in typing writes, timed on its own: a
        // save that outlasts the pause would otherwise count it as its own.
        TurnWatch copyWatch;
        QElapsedTimer copyClock;
        copyClock.start();
        recovery->writeNow();
        // WaitForMoreEvents lets the loop sleep between events while the copy is written, rather
        // than spinning.
        while (recovery->isWriting(FileController::Config))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        copies << msSince(copyClock);
        QTest::qWait(20);
        copyTurns << copyWatch.longestMs();
        copyCpu << copyWatch.longestCpuMs();
        QVERIFY(QFileInfo(recovery->store().copyPath(RecoveryCopy::Config)).size() > 50 * bench::MB);
        TurnWatch turns;
        QElapsedTimer clock;
        // The save starts from a timer inside the loop, as a menu click would, and it is done once
        // the document no longer counts as changed.
        QTimer::singleShot(1, [&] {
            clock.start();
            w.form1.action(QStringLiteral("saveconfig"))->trigger();
        });
        QTRY_VERIFY_WITH_TIMEOUT(clock.isValid() && !config->isChanged(), 600000);
        saves << msSince(clock);
        QTest::qWait(20);
        saveTurns << turns.longestMs();
        saveCpu << turns.longestCpuMs();
    }
    // Neither save may have raised a message through the prompts.
    QVERIFY(w.prompts.messages().isEmpty());

    QList<double> checks, checkTurns, checkCpu;
    for (int i = 0; i < 3; ++i) {
        w.prompts.clear();
        // The queued No declines the question about the outside change, so the document stays as
        // it is for the next round.
        w.prompts.answers << Prompts::Answer::No;
        QFile other(path);
        QVERIFY(other.open(QIODevice::Append));
        other.write("// another program\r\n");
        other.close();
        TurnWatch turns;
        QElapsedTimer clock;
        clock.start();
        // The time runs from the outside write until the program has asked, which the prompts log
        // shows.
        QTRY_VERIFY_WITH_TIMEOUT(!w.prompts.log.isEmpty(), 600000);
        checks << msSince(clock);
        QTest::qWait(20);
        checkTurns << turns.longestMs();
        checkCpu << turns.longestCpuMs();
    }
    qInfo("save 50 MB: with a backup %.0f ms, longest event-loop turn %.1f ms (%.1f ms of the window thread's "
          "processor time); without %.0f ms, longest turn %.1f ms (%.1f ms)",
          saves[0], saveTurns[0], saveCpu[0], saves[1], saveTurns[1], saveCpu[1]);
    qInfo("recovery copy of 50 MB: written in %.0f ms and %.0f ms, longest event-loop turn %.1f ms and %.1f ms "
          "(%.1f ms and %.1f ms of processor time)",
          copies[0], copies[1], copyTurns[0], copyTurns[1], copyCpu[0], copyCpu[1]);
    qInfo("50 MB rewritten by another program: noticed and asked in %.0f ms (median), longest event-loop turn "
          "%.1f ms (%.1f ms of processor time; the slowest of 3)",
          median(checks), *std::max_element(checkTurns.begin(), checkTurns.end()),
          *std::max_element(checkCpu.begin(), checkCpu.end()));
}

void BenchScale::firstKeystrokeIn50Mb()
{
    // The first edit of a text just opened is the one that could copy it:
    // until then the document and what it was saved as are the same.
    Window w;
    QList<double> first, next, grown;
    bool reset = true;
    for (int i = 0; i < 3; ++i) {
        // The No declines keeping the typed x's, so the same 50 MB opens again unchanged each
        // round.
        if (i > 0)
            w.prompts.answers << Prompts::Answer::No; // the typed text is dropped by the next Open
        double open = 0, turn = 0;
        openWhileLooping(w, file("big50.cfg"), 50 * bench::MB, open, turn);
        QVERIFY(!w.form1.configDocument()->isChanged());
        const int end = w.config()->document()->characterCount() - 1;
        w.config()->viewport()->repaint();
        // reset stays true only if every round's peak reset worked.
        reset = bench::resetPeak() && reset;
        const qint64 before = bench::statusKb("VmRSS:");
        first << w.keystroke(end);
        // The growth of the peak over the resident size before the keystroke, in MB, is the memory
        // the first edit takes.
        grown << double(bench::statusKb("VmHWM:") - before) / 1024;
        next << w.keystroke(end + 1);
        QVERIFY(w.form1.configDocument()->isChanged());
    }
    qInfo("first keystroke at the end of 50 MB just opened: median %.3f ms, slowest %.3f ms, the peak resident "
          "growing by %.0f MB (%s); the keystroke after it %.3f ms",
          median(first), *std::max_element(first.begin(), first.end()), median(grown),
          reset ? "counted from before the keystroke" : "since start, so it may read 0", median(next));
}

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    // Pointing XDG_CONFIG_HOME at a temporary directory before QApplication exists keeps the run's
    // settings out of the user's own.
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    // Offscreen is the default so the cases run without a display, while a platform set in the
    // environment still takes precedence.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchScale bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_scale.moc"
