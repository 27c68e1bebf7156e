#include "BenchInputs.h"
#include "ProcessMemory.h"
#include "ScriptedPrompts.h"
#include "WindowFixture.h"
#include "categories/StatsWindowHost.h"
#include "core/KeyVocabulary.h"
#include "core/ScriptDocument.h"
#include "files/FileController.h"
#include "files/Recovery.h"
#include "files/SettingsStore.h"
#include "shell/Shell.h"
#include "shell/SplashScreen.h"
#include "ui/KeyChecks.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>
#include <vector>

using namespace trellick;

namespace {

// The file code as the main window wires it, without the window.
struct FilesOnly {
    test::ScriptedPrompts prompts;
    SettingsStore settings;
    ScriptDocument autoexec, config;
    QLabel autoexecPath, configPath;
    QAction mnuload{nullptr}, mnufullon{nullptr};
    FileController files{{&prompts, &settings, &autoexec, &config, &autoexecPath, &configPath, &mnuload,
                          &mnufullon, [this] { computeBoundKeys(config.text()); }}};
};

} // namespace

class BenchStartup : public QObject, public test::WindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { closeWindow(); }

    void peakMemoryTwo5MbDocuments();
    void startup();
    void open5MbFile();
    void save5MbFile();
    void open5MbFileInMainWindow();
    void save5MbFileInMainWindow();
    void keystrokeIn5MbMainWindowWithRecovery_data();
    void keystrokeIn5MbMainWindowWithRecovery();
    void recoveryCopyOf5MbDocument();

private:
    // Two big files that differ in their first byte: opening one after the
    // other replaces the whole document each time.
    QString otherThan(const QString &current) const { return current == m_big ? m_big2 : m_big; }

    QTemporaryDir m_dir;
    QString m_big, m_big2;
};

void BenchStartup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_big = m_dir.filePath(QStringLiteral("config.cfg"));
    QVERIFY(bench::writeBigFile(m_big));
    QVERIFY(QFile::copy(m_big, m_dir.filePath(QStringLiteral("autoexec.cfg"))));
    m_big2 = m_dir.filePath(QStringLiteral("config2.cfg"));
    QVERIFY(QFile::copy(m_big, m_big2));
    QFile second(m_big2);
    QVERIFY(second.open(QIODevice::ReadWrite) && second.write("/") == 1);
}

void BenchStartup::peakMemoryTwo5MbDocuments()
{
    const bool reset = bench::resetPeak();
    const qint64 before = bench::statusKb("VmRSS:");
    createWindow();
    window->show();
    prompts->fileNames << m_dir.filePath(QStringLiteral("autoexec.cfg")) << m_big;
    trigger(QStringLiteral("mnuopen"));
    trigger(QStringLiteral("mnuopen2"));
    QVERIFY(config().size() > 5'000'000);
    QVERIFY(autoexec().size() > 5'000'000);
    QCoreApplication::processEvents();
    const qint64 peak = bench::statusKb("VmHWM:");
    qInfo("resident before %lld kB, peak with both documents open %lld kB (%s), growth %lld kB",
          before, peak, reset ? "counted from here" : "since start", peak - before);
}

void BenchStartup::startup()
{
    // The splash window's load (every list filled, every window built) and
    // its two-second tick, run at once instead of after the fixed timers.
    std::vector<std::unique_ptr<Application>> kept;
    test::ScriptedPrompts prompts;
    QBENCHMARK {
        Application *program = nullptr;
        auto *splash = new SplashScreen([&] {
            kept.push_back(std::make_unique<Application>(prompts));
            program = kept.back().get();
            return program->startUp();
        });
        program->window()->statsWindows()->window();
        splash->Timer1_Timer();
        program->shell()->Timer2_Timer();
        delete splash;
    }
    kept.clear();
}

void BenchStartup::open5MbFile()
{
    FilesOnly f;
    QBENCHMARK {
        f.prompts.fileNames << otherThan(f.configPath.text());
        f.files.openconfig_Click();
    }
    QVERIFY(!f.configPath.text().isEmpty());
    QVERIFY(f.config.text().size() > 5'000'000);
}

void BenchStartup::save5MbFile()
{
    FilesOnly f;
    f.prompts.fileNames << m_big;
    f.files.openconfig_Click();
    f.config.setText(f.config.text() + QStringLiteral("x"));
    QBENCHMARK {
        f.files.saveconfig_Click();
    }
    QVERIFY(!f.config.isChanged());
    QCOMPARE(f.prompts.log.size(), 1); // the open dialog only
}

void BenchStartup::open5MbFileInMainWindow()
{
    // As above, with the editor on the page and the key-use refresh.
    createWindow();
    window->show();
    const QLabel *path = find<QLabel>(QStringLiteral("config_path"));
    QBENCHMARK {
        prompts->fileNames << otherThan(path->text());
        trigger(QStringLiteral("mnuopen2"));
    }
    QVERIFY(config().size() > 5'000'000);
}

void BenchStartup::save5MbFileInMainWindow()
{
    createWindow();
    window->show();
    prompts->fileNames << m_big;
    trigger(QStringLiteral("mnuopen2"));
    QBENCHMARK {
        trigger(QStringLiteral("mnusave4"));
    }
    QCOMPARE(prompts->log.size(), 1);
}

void BenchStartup::keystrokeIn5MbMainWindowWithRecovery_data()
{
    QTest::addColumn<bool>("copying");
    QTest::newRow("recovery copies on") << true;
    QTest::newRow("recovery copies cut off, for comparison") << false;
}

void BenchStartup::keystrokeIn5MbMainWindowWithRecovery()
{
    // A keystroke at the end of a changed 5 MB document in the main window,
    // its recovery copy pending: typing only restarts the copy's timer.
    QFETCH(bool, copying);
    createWindow();
    window->show();
    prompts->fileNames << m_big;
    trigger(QStringLiteral("mnuopen2"));
    if (!copying) {
        QObject::disconnect(window->configDocument(), nullptr, recovery()->timer(), nullptr);
        recovery()->timer()->stop();
    }
    auto *check2 = find<QPlainTextEdit>(QStringLiteral("check2"));
    check2->moveCursor(QTextCursor::End);
    QBENCHMARK {
        QTest::keyClick(check2, Qt::Key_X);
    }
    QVERIFY(window->configDocument()->isChanged());
    QCOMPARE(recovery()->timer()->isActive(), copying);
}

void BenchStartup::recoveryCopyOf5MbDocument()
{
    // What the timer does once typing pauses: encode the document, write
    // the copy beside the old one and rename it into place.
    FilesOnly f;
    Recovery recovery(&f.files, &f.prompts, nullptr, m_dir.filePath(QStringLiteral("recovery")));
    // The work itself, on this thread, wherever a long text has it done.
    recovery.setBackgroundCopySize(std::numeric_limits<qint64>::max());
    f.prompts.fileNames << m_big;
    f.files.openconfig_Click();
    f.config.setText(f.config.text() + QStringLiteral("x"));
    QBENCHMARK {
        recovery.writeNow();
    }
    QCOMPARE(QFileInfo(recovery.store().copyPath(RecoveryCopy::Config)).size() > 5'000'000, true);
    QCOMPARE(f.prompts.log.size(), 1); // the open dialog only
}

int main(int argc, char **argv)
{
    // A settings file and a state folder of its own, so the user's "Load"
    // option does not bring in other files and no recovery copy of the
    // user's is offered.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", settings.filePath("state").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchStartup bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_startup.moc"
