/*
 * Checks the window's recent-files menu: which files it lists, in what order, how the list is
 * stored between runs, how entries for missing files behave, and what choosing an entry does. Each
 * case starts from a fresh window built by the fixture. The helpers open files through the
 * window's own Open actions by queueing a file name for the fixture's prompts. They read the menu
 * the way it looks when opened, keeping only actions whose object name starts with "recentfile".
 */
#include "FilesFixture.h"
#include "UnsavedQuestions.h"
#include "WindowFixture.h"

#include "core/ScriptDocument.h"
#include "files/FileController.h"
#include "files/RecentFiles.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace trellick;
using namespace trellick::test;

class TestRecentFiles : public QObject, public FilesFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openAndSave_listNewestFirst_upToEight();
    void keptInItsOwnSection_acrossRuns();
    void missingFile_greyedAndRemovable();
    void choosing_opensThroughTheOpenQuestion_data();
    void choosing_opensThroughTheOpenQuestion();

private:
    QMenu *recentMenu() const { return window->menu(QStringLiteral("mnurecent")); }
    // The entries as the user sees them when the menu opens.
    QList<QAction *> entries() const
    {
        // Emitting aboutToShow first lets whatever fills the menu on opening run, so the list
        // reflects the latest opens, saves and removals rather than a stale build.
        emit recentMenu()->aboutToShow();
        QList<QAction *> shown;
        for (QAction *a : recentMenu()->actions()) {
            // The prefix filter leaves out the menu's other actions, such as clear and
            // remove-missing, so only file entries are counted.
            if (a->objectName().startsWith(QLatin1String("recentfile")))
                shown.append(a);
        }
        return shown;
    }
    QStringList shownPaths() const
    {
        QStringList paths;
        for (QAction *a : entries())
            paths.append(QFileInfo(a->data().toString()).fileName());
        return paths;
    }
    void open(const char *button, const QString &name)
    {
        // The file is written first so the open finds it, and its name is queued so the file
        // prompt answers with it.
        writeBytes(file(name), "bind \"x\" \"+jump\"\r\n");
        prompts->fileNames.enqueue(file(name));
        window->action(QString::fromLatin1(button))->trigger();
    }

};

void TestRecentFiles::init()
{
    startCase();
    buildWindow();
}

void TestRecentFiles::cleanup()
{
    endCase();
}

void TestRecentFiles::openAndSave_listNewestFirst_upToEight()
{
    QVERIFY(entries().isEmpty());
    // Odd i goes through openconfig and even i through openauto, so f9 is a config and f8 an
    // autoexec; with nine opens and a cap of eight, f1 drops off.
    for (int i = 1; i <= 9; ++i)
        open(i % 2 ? "openconfig" : "openauto", QStringLiteral("f%1.cfg").arg(i));
    QCOMPARE(shownPaths(), QStringList({"f9.cfg", "f8.cfg", "f7.cfg", "f6.cfg", "f5.cfg", "f4.cfg", "f3.cfg", "f2.cfg"}));
    QVERIFY(entries().first()->text().contains(QLatin1String("Config")));
    QVERIFY(entries().at(1)->text().contains(QLatin1String("Autoexec")));

    // Opening a listed file again moves it up instead of listing it twice.
    open("openconfig", "f5.cfg");
    // f5 moves from fifth place to the front and every other entry keeps its order, so the list
    // stays at eight.
    QCOMPARE(shownPaths(), QStringList({"f5.cfg", "f9.cfg", "f8.cfg", "f7.cfg", "f6.cfg", "f4.cfg", "f3.cfg", "f2.cfg"}));

    // Saving under a new name counts as well.
    prompts->fileNames.enqueue(file("saved.cfg"));
    window->action(QStringLiteral("mnusave"))->trigger();
    QCOMPARE(shownPaths().first(), QStringLiteral("saved.cfg"));
    QVERIFY(entries().first()->text().contains(QLatin1String("Autoexec")));
    // The new name pushes the oldest entry, f2, off, so the count stays at eight.
    QCOMPARE(shownPaths().size(), 8);
}

void TestRecentFiles::keptInItsOwnSection_acrossRuns()
{
    open("openauto", "a.cfg");
    open("openconfig", "c.cfg");
    {
        QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
        // The list lives in its own RecentFiles group, and the Options group gets no keys from it.
        QVERIFY(settings.childGroups().contains(QStringLiteral("RecentFiles")));
        settings.beginGroup(QStringLiteral("Options"));
        QVERIFY(settings.childKeys().isEmpty());
    }
    // A new window reads the stored list as a later run would: c.cfg, opened last, comes first.
    buildWindow();
    QCOMPARE(shownPaths(), QStringList({"c.cfg", "a.cfg"}));
    window->action(QStringLiteral("mnurecentclear"))->trigger();
    QVERIFY(entries().isEmpty());
    // Clearing is stored too, so a further new window still starts empty.
    buildWindow();
    QVERIFY(entries().isEmpty());
}

void TestRecentFiles::missingFile_greyedAndRemovable()
{
    open("openauto", "kept.cfg");
    open("openconfig", "gone.cfg");
    // The remove-missing action stays disabled while every listed file exists.
    QVERIFY(!window->action(QStringLiteral("mnurecentmissing"))->isEnabled());
    QVERIFY(QFile::remove(file("gone.cfg")));
    const QList<QAction *> shown = entries();
    QCOMPARE(shown.size(), 2);
    // gone.cfg was opened last, so it is at index 0 and greyed, while kept.cfg stays enabled.
    QVERIFY(!shown[0]->isEnabled());
    QVERIFY(shown[1]->isEnabled());
    QAction *remove = window->action(QStringLiteral("mnurecentmissing"));
    QVERIFY(remove->isEnabled());
    remove->trigger();
    QCOMPARE(shownPaths(), QStringList({"kept.cfg"}));
}

void TestRecentFiles::choosing_opensThroughTheOpenQuestion_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("question");
    // For each open action there is a No row, which loads the file, and a Cancel row, which keeps
    // the typed text.
    for (const auto &[button, which, question] :
         {std::tuple{"openauto", int(FileController::Autoexec), AutoexecQuestion},
          std::tuple{"openconfig", int(FileController::Config), ConfigQuestion}}) {
        const QByteArray name(button);
        QTest::newRow(name + " no") << QString(button) << which << int(Answer::No) << true << question;
        QTest::newRow(name + " cancel") << QString(button) << which << int(Answer::Cancel) << false << question;
    }
}

void TestRecentFiles::choosing_opensThroughTheOpenQuestion()
{
    QFETCH(QString, button);
    QFETCH(int, which);
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(QString, question);
    ScriptDocument *doc = which == FileController::Autoexec ? window->autoexecDocument()
                                                            : window->configDocument();
    QLabel *path = window->findChild<QLabel *>(which == FileController::Autoexec ? "autoexec_path" : "config_path");
    open(qPrintable(button), QStringLiteral("first.cfg"));
    writeBytes(file("first.cfg"), "on disk now\r\n");
    doc->setText(QStringLiteral("typed"));
    // The prompt log is cleared so that only the question raised by choosing the entry is counted.
    prompts->clear();
    prompts->answers.enqueue(Answer(answer));
    entries().first()->trigger();
    QCOMPARE(prompts->log.size(), 1);
    QCOMPARE(prompts->log.first().text, question);
    QCOMPARE(doc->text(), opened ? QStringLiteral("on disk now\r\n") : QStringLiteral("typed"));
    QCOMPARE(doc->isChanged(), !opened);
    // The label shows first.cfg in both rows, since that file was already open before the entry
    // was chosen.
    QCOMPARE(path->text(), file("first.cfg"));
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
