/*
 * Tests the shell's menu actions: launching the updater, the font dialog, and the About and How to
 * Use windows. The fixture's scripted prompts append each shown dialog, message, started program
 * and opened link to prompts->log. Fields set beforehand, such as startSucceeds and the fonts
 * queue, decide what the "user" or system answers. shown() filters that log by kind. init swaps
 * the shell's exit procedure for a counter, so a successful updater launch can be seen without
 * ending the test process.
 */
#include "WindowFixture.h"
#include "shell/AboutWindow.h"
#include "shell/FullScreenWindow.h"
#include "shell/HowToUseWindow.h"
#include "shell/Shell.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace trellick;
using Shown = test::ScriptedPrompts::Shown;

class TestShellWindows : public QObject, public test::WindowFixture
{
    Q_OBJECT

private:
    // Counts calls to the exit procedure installed in init; reset for each test.
    int exits = 0;

    QPlainTextEdit *editor(const char *name) const
    {
        return window->findChild<QPlainTextEdit *>(QString::fromLatin1(name));
    }
    // Keeps the log's order, so value(0) and first() are the earliest prompt of that kind.
    QList<Shown> shown(Shown::Kind kind) const
    {
        QList<Shown> out;
        for (const Shown &s : prompts->log) {
            if (s.kind == kind)
                out << s;
        }
        return out;
    }

private slots:
    void init()
    {
        openWindow();
        exits = 0;
        // Without this the update check's exit would act on the program itself; the counter shows
        // it ran once.
        shell()->setExitProcedure([this] { ++exits; });
    }
    void cleanup()
    {
        closeWindow();
    }

    void updateCheck_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<bool>("exits");
        // The program exits only when the updater file exists and starts; a missing file is never
        // started, and a failed start leaves the program running.
        QTest::newRow("present") << true << true << true;
        QTest::newRow("missing") << false << true << false;
        QTest::newRow("cannot start") << true << false << false;
    }
    void updateCheck()
    {
        QFETCH(bool, installed);
        QFETCH(bool, starts);
        QFETCH(bool, exits);
        // The updater directory is pointed at this temporary folder, so the lookup never sees the
        // real program folder; the folder is removed when the test ends.
        QTemporaryDir dir;
        const QString program = dir.filePath(Updater::programName());
        if (installed) {
            QFile file(program);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A script header plus the owner-execute bit gives an existing executable file;
            // whether it "starts" is decided by startSucceeds, as the start goes through the
            // prompts.
            file.write("#!/bin/sh\n");
            file.close();
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        }
        prompts->startSucceeds = starts;
        shell()->updater().setDirectory(dir.path());
        trigger(QStringLiteral("mnucheck"));

        // this->exits is the counter; the bare exits is the data column of the same name, which
        // shadows it.
        QCOMPARE(this->exits, exits ? 1 : 0);
        if (installed)
            QCOMPARE(shown(Shown::Start).value(0).text, program);
        else
            QVERIFY(shown(Shown::Start).isEmpty());
        // Success ends silently; each failure shows exactly one warning naming the updater, and
        // the main window stays up.
        if (exits) {
            QVERIFY(prompts->messages().isEmpty());
        } else {
            QCOMPARE(prompts->messages().size(), 1);
            QVERIFY(prompts->messages().first().contains(QStringLiteral("Trellick Updater")));
            QCOMPARE(shown(Shown::Message).first().icon, Prompts::Icon::Warning);
            QVERIFY(window->isVisible());
        }
    }

    void updaterIsLookedForBesideTheProgram()
    {
        Updater updater(*prompts);
        // The path is the application's own directory plus a fixed file name with no extension, so
        // it depends on where the test binary runs.
        QCOMPARE(updater.programPath(), QCoreApplication::applicationDirPath() + QStringLiteral("/Trellick Updater"));
    }

    void exitWithoutHookClosesTheMainWindow()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(Updater::programName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the file's existence and its owner-execute bit are set up; it stays empty.
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        // A second application with no exit procedure set, so a successful launch falls back to
        // the default, which the check below shows hides its main window.
        Application other(*prompts);
        other.window()->show();
        other.shell()->updater().setDirectory(dir.path());
        other.window()->action(QStringLiteral("mnucheck"))->trigger();
        QVERIFY(!other.window()->isVisible());
    }

    void fontCancelChangesNothing()
    {
        // Full-screen mode is turned on so that its two editors exist and could be changed by a
        // font choice.
        trigger(QStringLiteral("mnufull"));
        const QFont before = editor("check")->font();
        const QFont fullBefore = editor("config_edit")->font();
        // No font is queued, so the scripted dialog counts as cancelled; it is still shown exactly
        // once.
        trigger(QStringLiteral("mnufonts"));
        QCOMPARE(shown(Shown::FontDialog).size(), 1);
        QCOMPARE(editor("check")->font(), before);
        QCOMPARE(editor("check2")->font(), before);
        QCOMPARE(editor("config_edit")->font(), fullBefore);
        QCOMPARE(editor("autoexec_edit")->font(), fullBefore);
    }

    void fontApplies_data()
    {
        QTest::addColumn<bool>("fullScreenOn");
        QTest::newRow("full-screen off") << false;
        QTest::newRow("full-screen on") << true;
    }
    void fontApplies()
    {
        QFETCH(bool, fullScreenOn);
        // Entered once and left again: its editors exist but the mode is off.
        trigger(QStringLiteral("mnufull"));
        if (!fullScreenOn)
            trigger(QStringLiteral("mnufull"));
        const QFont fullBefore = editor("config_edit")->font();

        // Every style flag is set so that each one is seen to carry over to the editors.
        QFont chosen(QStringLiteral("Courier New"), 14);
        chosen.setBold(true);
        chosen.setItalic(true);
        chosen.setUnderline(true);
        chosen.setStrikeOut(true);
        // The queued answer for the next font dialog: this font and a dark blue text colour.
        prompts->fonts.enqueue(FontChoice{chosen, QColor(0, 0, 128)});
        trigger(QStringLiteral("mnufonts"));

        QList<QPlainTextEdit *> changed{editor("check"), editor("check2")};
        QList<QPlainTextEdit *> unchanged;
        (fullScreenOn ? changed : unchanged) << editor("autoexec_edit") << editor("config_edit");
        for (QPlainTextEdit *e : changed) {
            QCOMPARE(e->font().family(), chosen.family());
            QCOMPARE(e->font().pointSize(), 14);
            QVERIFY(e->font().bold() && e->font().italic() && e->font().underline() && e->font().strikeOut());
            // The chosen colour goes into the editor palette's Text role, not into the font.
            QCOMPARE(e->palette().color(QPalette::Text), QColor(0, 0, 128));
        }
        for (QPlainTextEdit *e : unchanged)
            QCOMPARE(e->font(), fullBefore);
    }

    void aboutIsOneWindowKeptOnClose()
    {
        trigger(QStringLiteral("mnuabout"));
        // QPointer becomes null if the window is deleted, so the later checks also prove the
        // button only hides it.
        QPointer<AboutWindow> about = shell()->aboutWindow();
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->objectName(), QStringLiteral("about"));
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        trigger(QStringLiteral("mnuabout"));
        // Triggering again while the window is shown makes no second one.
        QCOMPARE(window->findChildren<AboutWindow *>().size(), 1);

        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(about && about->isHidden());
        trigger(QStringLiteral("mnuabout"));
        // After being hidden, the same object is shown again rather than a new one.
        QCOMPARE(shell()->aboutWindow(), about.data());
        QVERIFY(about->isVisible());

        // Clicking the two link labels opens their targets through the prompts, logged as Url
        // entries in click order.
        QTest::mouseClick(about->findChild<QLabel *>(QStringLiteral("Label13")), Qt::LeftButton);
        QTest::mouseClick(about->findChild<QLabel *>(QStringLiteral("Label14")), Qt::LeftButton);
        const QList<Shown> urls = shown(Shown::Url);
        QCOMPARE(urls.size(), 2);
        QCOMPARE(urls[0].text, QStringLiteral("mailto:") + AboutWindow::MakerEmail);
        QCOMPARE(urls[1].text, AboutWindow::HomePage);
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label14"))->text(), AboutWindow::ProgramAddress);
    }

    void howToUseIsOneWindowKeptOnOk()
    {
        QAction *item = window->action(QStringLiteral("mnuhowtouse"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F1));
        item->trigger();
        QPointer<HowToUseWindow> howto = shell()->howToUseWindow();
        QVERIFY(howto && howto->isVisible());
        QCOMPARE(howto->windowTitle(), QStringLiteral("How to Use"));
        QStringList texts;
        // Picture-only labels have empty text and are skipped, so the indices below count text
        // labels in findChildren order.
        for (QLabel *label : howto->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                texts << label->text();
        }
        QCOMPARE(texts.size(), 11);
        QCOMPARE(texts.at(1), QStringLiteral("-Click on        in the toolbar or select \"Open Autoexec File\" from "
                                             "the \"File\" menu."));
        QCOMPARE(texts.at(2), QStringLiteral("-Find the \"autoexec.cfg\" file from your Vantor directory "
                                             "\"C:\\Ostrel\\Corvane\\Vantor\" by default, and open it."));
        // Each of the three picture labels must hold a loaded pixmap.
        for (const char *name : {"Picture1", "Picture2", "Picture3"})
            QVERIFY(!howto->findChild<QLabel *>(QString::fromLatin1(name))->pixmap().isNull());

        QTest::mouseClick(howto->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(howto && howto->isHidden());
        item->trigger();
        // Reopening through the menu item also returns the same hidden window.
        QCOMPARE(shell()->howToUseWindow(), howto.data());
        QVERIFY(howto->isVisible());
    }
};

QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
