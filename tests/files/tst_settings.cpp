/*
 * Checks how the program keeps its options in the native QSettings file under the "Options" group.
 * It covers the directory dialog, which stores a game path and two file paths derived from it, and
 * the Load and Fullscreen menu switches. It also covers loading the configured files when the
 * window starts, the single warning when settings cannot be written, and paths whose bytes are not
 * valid UTF-8. The window is built lazily by started(), so options written before its first call
 * are what the start reads, and deleteWindow followed by started() acts as a restart.
 */
#include "FilesFixture.h"
#include "WindowFixture.h"

#include "core/ScriptDocument.h"
#include "files/DirectoryDialog.h"
#include "files/FileAccess.h"
#include "files/FileController.h"
#include "files/OptionsController.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace trellick;
using namespace trellick::test;

namespace {
QString stored(const QString &key)
{
    // The fallback "<absent>" lets a case tell a key never written from one written as an empty
    // string, as the "empty" row of directoryOk_storesDerivedPaths needs.
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    settings.beginGroup(QStringLiteral("Options"));
    return settings.value(key, QStringLiteral("<absent>")).toString();
}
} // namespace

class TestSettings : public QObject, public FilesFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void settingsFile_isTheUsersNativeOne();
    void directoryOk_storesDerivedPaths_data();
    void directoryOk_storesDerivedPaths();
    void directoryCancelAndClose_writeNothing();
    void directoryChange_leavesDocumentsAndDialogs();

    void switches_onlyOneCountsAsOn_data();
    void switches_onlyOneCountsAsOn();

    void startup_loadsConfiguredFiles_data();
    void startup_loadsConfiguredFiles();
    void startup_marksEditsBeforeLoadUnchanged();

    void settingsNotStored_toldOnce_data();
    void settingsNotStored_toldOnce();
    void pathsThatAreNoUtf8_keptByteForByte_data();
    void pathsThatAreNoUtf8_keptByteForByte();

private:
    // The window, built at its first use: settings written before that are
    // what the program's start finds.
    MainWindow &started()
    {
        // Building the window is the program's start, so a case that writes options must do so
        // before its first call to started, startedFiles or showDirectoryDialog.
        if (!window)
            buildWindow();
        return *window;
    }
    FileController *startedFiles()
    {
        started();
        return fileController();
    }
    DirectoryDialog *showDirectoryDialog()
    {
        started().action("mnupath")->trigger();
        // While the dialog is only hidden, this returns the same object again, which
        // directoryCancelAndClose_writeNothing relies on.
        return started().findChild<DirectoryDialog *>("Form4");
    }

    // The path QSettings uses for these names; settingsFile_isTheUsersNativeOne pins it to
    // XDG_CONFIG_HOME/Trellick/Trellick.conf.
    static QString settingsFile() { return QSettings("Trellick", "Trellick").fileName(); }
};

void TestSettings::init()
{
    startCase();
}

void TestSettings::cleanup()
{
    endCase();
    // Whatever a case did to the settings file and its folder is undone.
    const QString folder = QFileInfo(settingsFile()).absolutePath();
    // Restoring owner read, write and execute undoes the read-only case of
    // settingsNotStored_toldOnce, and must come first so that a settings folder can be listed and
    // cleared below.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The "folder" case puts a directory where the settings file belongs; it has to go before the
    // next case can write a file there.
    if (QFileInfo(settingsFile()).isDir())
        QDir(settingsFile()).removeRecursively();
}

void TestSettings::settingsFile_isTheUsersNativeOne()
{
    // Writing Load=1 makes the file exist, so the open below can check that it is plain INI text
    // with an [Options] section and a "Load=1" line.
    SettingsStore().setValue(SettingsStore::Load, "1");
    const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Trellick/Trellick.conf";
    QCOMPARE(QSettings("Trellick", "Trellick").fileName(), expected);
    QFile f(expected);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray ini = f.readAll();
    QVERIFY2(ini.contains("[Options]") && ini.contains("Load=1"), ini.constData());
    // SettingsStore gives an empty string for a key that was never written, unlike stored's
    // "<absent>".
    QCOMPARE(SettingsStore().value("NotThere"), QString(""));
}

void TestSettings::directoryOk_storesDerivedPaths_data()
{
    QTest::addColumn<QString>("typed");
    const QString sep = QDir::separator();
    QTest::newRow("plain") << "/games/corvane/vantor";
    QTest::newRow("trailing separator") << "/games/corvane/vantor" + sep;
    // Backslashes are not converted: with '/' as separator, ConfigPath becomes
    // "c:\ostrel\corvane\vantor\/config.cfg".
    QTest::newRow("backslashes kept as typed") << "c:\\ostrel\\corvane\\vantor\\";
    // An empty path is stored as it is, and the derived paths become the separator plus the file
    // name, e.g. "/config.cfg".
    QTest::newRow("empty") << "";
}

void TestSettings::directoryOk_storesDerivedPaths()
{
    QFETCH(QString, typed);
    DirectoryDialog *dialog = showDirectoryDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), "Vantor Directory");
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel *>("Label2")->text(), "Default: c:\\ostrel\\corvane\\vantor");
    dialog->findChild<QLineEdit *>("path")->setText(typed);
    // Command1 confirms: it hides the dialog and writes Path, ConfigPath and AutoPath.
    QTest::mouseClick(dialog->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    const QString sep = QDir::separator();
    QCOMPARE(stored("Path"), typed);
    // The derived paths join the typed text, the native separator and the file name with no
    // cleanup: "/games/corvane/vantor" gives "/games/corvane/vantor/config.cfg".
    QCOMPARE(stored("ConfigPath"), typed + sep + "config.cfg");
    QCOMPARE(stored("AutoPath"), typed + sep + "autoexec.cfg");
    // A typed trailing separator is kept, so the join doubles it:
    // "/games/corvane/vantor//config.cfg".
    if (typed.endsWith(sep))
        QVERIFY(stored("ConfigPath").contains(sep + sep));
}

void TestSettings::directoryCancelAndClose_writeNothing()
{
    setOption("Path", "/stored");
    DirectoryDialog *dialog = showDirectoryDialog();
    auto *edit = dialog->findChild<QLineEdit *>("path");
    QCOMPARE(edit->text(), "/stored");
    edit->setText("/typed");
    // Command2 cancels: Path keeps the value set above, and ConfigPath, never written, still reads
    // "<absent>".
    QTest::mouseClick(dialog->findChild<QPushButton *>("Command2"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(stored("Path"), "/stored");
    QCOMPARE(stored("ConfigPath"), "<absent>");
    // Hidden, not unloaded: the typed text is still there.
    QCOMPARE(showDirectoryDialog(), dialog);
    QCOMPARE(edit->text(), "/typed");

    // The title bar's close unloads it: the next showing reads "Path" again.
    QPointer<DirectoryDialog> closed = dialog;
    dialog->close();
    // The dialog may be deleted only once events are processed, so the QPointer is polled until it
    // empties.
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(stored("Path"), "/stored");
    // A new dialog is created here and fills its edit from the stored Path again.
    dialog = showDirectoryDialog();
    QCOMPARE(dialog->findChild<QLineEdit *>("path")->text(), "/stored");
}

void TestSettings::directoryChange_leavesDocumentsAndDialogs()
{
    writeBytes(file("config.cfg"), "bind a b\r\n");
    // The queued name answers the open dialog that "openconfig" shows, so no real file dialog
    // appears.
    prompts->fileNames.enqueue(file("config.cfg"));
    started().action("openconfig")->trigger();
    const FileDialogState before = startedFiles()->dialog(FileController::Config);
    DirectoryDialog *dialog = showDirectoryDialog();
    dialog->findChild<QLineEdit *>("path")->setText(dir->path());
    // Confirming a new directory only changes what is stored for the next start: the open
    // document, its path label, the empty autoexec label and the file dialogs' start folders all
    // stay as they were.
    dialog->Command1_Click();
    QCOMPARE(started().configDocument()->text(), "bind a b\r\n");
    QCOMPARE(started().findChild<QLabel *>("config_path")->text(), file("config.cfg"));
    QVERIFY(started().findChild<QLabel *>("autoexec_path")->text().isEmpty());
    QCOMPARE(startedFiles()->dialog(FileController::Config).initialDirectory, before.initialDirectory);
    // The autoexec dialog, never used, still starts in the home directory.
    QCOMPARE(startedFiles()->dialog(FileController::Autoexec).initialDirectory, QDir::homePath());
}

void TestSettings::switches_onlyOneCountsAsOn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("on");
    // Each switch gets five rows: only the exact text "1" counts as on, so "0", "True", "1 " with
    // a trailing space and an absent key all leave the item unchecked.
    for (const auto &[key, item] : {std::pair{"Load", "mnuload"}, std::pair{"Fullscreen", "mnufullon"}}) {
        const QByteArray k(key);
        QTest::newRow(k + " 1") << key << item << "1" << true;
        QTest::newRow(k + " 0") << key << item << "0" << false;
        QTest::newRow(k + " word") << key << item << "True" << false;
        QTest::newRow(k + " 1 with space") << key << item << "1 " << false;
        QTest::newRow(k + " absent") << key << item << QString() << false;
    }
}

void TestSettings::switches_onlyOneCountsAsOn()
{
    QFETCH(QString, key);
    QFETCH(QString, item);
    QFETCH(QString, value);
    QFETCH(bool, on);
    // A null value is the absent row: nothing is written, so the key stays missing.
    if (!value.isNull())
        setOption(key, value);
    QAction *action = started().action(item);
    QCOMPARE(action->isChecked(), on);
    // FileController holds the stored text itself, empty when absent, not a parsed flag.
    const QString held = key == "Load" ? startedFiles()->load() : startedFiles()->fullscreenreg();
    QCOMPARE(held, value.isNull() ? QString("") : value);
    // The check mark is the state; nothing is loaded or entered until the next start.
    action->trigger();
    QCOMPARE(action->isChecked(), !on);
    // A trigger flips the check mark and writes "1" or "0": a "True" row counts as off, so its
    // first trigger stores "1".
    QCOMPARE(stored(key), on ? "0" : "1");
    action->trigger();
    QCOMPARE(stored(key), on ? "1" : "0");
    // No prompt is shown, so switching Load on loads no file now.
    QVERIFY(prompts->log.isEmpty());
}

void TestSettings::startup_loadsConfiguredFiles_data()
{
    QTest::addColumn<QString>("load");
    QTest::addColumn<QByteArray>("configBytes"); // "<none>": no file
    QTest::addColumn<QByteArray>("autoexecBytes");
    QTest::addColumn<bool>("configLoaded");
    QTest::addColumn<bool>("autoexecLoaded");
    QTest::newRow("both") << "1" << QByteArray("bind a b\r\n") << QByteArray("alias x y\r\n") << true << true;
    QTest::newRow("load off") << "0" << QByteArray("bind a b\r\n") << QByteArray("alias x y\r\n") << false << false;
    QTest::newRow("load a word") << "yes" << QByteArray("bind a b\r\n") << QByteArray("alias x y\r\n") << false << false;
    // An empty config counts as not loaded: its document stays empty and its label blank, while
    // the autoexec still loads.
    QTest::newRow("empty config") << "1" << QByteArray("") << QByteArray("alias x y\r\n") << false << true;
    QTest::newRow("missing autoexec") << "1" << QByteArray("bind a b\r\n") << QByteArray("<none>") << true << false;
    QTest::newRow("both missing") << "1" << QByteArray("<none>") << QByteArray("<none>") << false << false;
}

void TestSettings::startup_loadsConfiguredFiles()
{
    QFETCH(QString, load);
    QFETCH(QByteArray, configBytes);
    QFETCH(QByteArray, autoexecBytes);
    QFETCH(bool, configLoaded);
    QFETCH(bool, autoexecLoaded);
    // The files must exist before started(), since loading happens when the window is built.
    if (configBytes != "<none>")
        writeBytes(file("config.cfg"), configBytes);
    if (autoexecBytes != "<none>")
        writeBytes(file("autoexec.cfg"), autoexecBytes);
    // As the directory dialog stores them.
    setOption("ConfigPath", DirectoryDialog::configPathFor(dir->path()));
    setOption("AutoPath", DirectoryDialog::autoexecPathFor(dir->path()));
    setOption("Load", load);

    MainWindow &w = started();
    // path() and path2() hold the stored paths whether or not the files loaded.
    QCOMPARE(fileController()->path(), DirectoryDialog::configPathFor(dir->path()));
    QCOMPARE(fileController()->path2(), DirectoryDialog::autoexecPathFor(dir->path()));
    // The test bytes are ASCII, so fromLatin1 gives the expected text whatever encoding the loader
    // uses.
    QCOMPARE(w.configDocument()->text(), configLoaded ? QString::fromLatin1(configBytes) : QString());
    QCOMPARE(w.autoexecDocument()->text(), autoexecLoaded ? QString::fromLatin1(autoexecBytes) : QString());
    QCOMPARE(w.findChild<QLabel *>("config_path")->text(),
             configLoaded ? DirectoryDialog::configPathFor(dir->path()) : QString());
    QCOMPARE(w.findChild<QLabel *>("autoexec_path")->text(),
             autoexecLoaded ? DirectoryDialog::autoexecPathFor(dir->path()) : QString());
    // Text put in at load does not count as an edit.
    QVERIFY(!w.configDocument()->isChanged());
    QVERIFY(!w.autoexecDocument()->isChanged());
    QVERIFY(prompts->log.isEmpty()); // nothing is reported at start

    // A document without a path asks for a file name on Save.
    if (!configLoaded) {
        // An empty queued name cancels the save dialog, and the log then holds exactly that one
        // dialog.
        prompts->fileNames.enqueue(QString());
        w.action("saveconfig")->trigger();
        QCOMPARE(prompts->log.size(), 1);
        QCOMPARE(prompts->log.at(0).kind, ScriptedPrompts::Shown::SaveDialog);
    }
}

void TestSettings::startup_marksEditsBeforeLoadUnchanged()
{
    MainWindow &w = started();
    w.configDocument()->setText("typed early");
    QVERIFY(w.configDocument()->isChanged());
    // loadAtStartup clears the changed mark of text typed before it runs.
    fileController()->loadAtStartup();
    QVERIFY(!w.configDocument()->isChanged());
}

void TestSettings::settingsNotStored_toldOnce_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("settings file is a folder") << "folder";
    QTest::newRow("settings folder may not be written") << "read-only";
}

// The check marks still change for this run, and the user hears once that
// they will not last.
void TestSettings::settingsNotStored_toldOnce()
{
    QFETCH(QString, cause);
    // This makes the settings file exist, so the "folder" case can remove it and put a directory
    // with the same name in its place.
    setOption("Load", "0");
    const QString folder = QFileInfo(settingsFile()).absolutePath();
    if (cause == "folder") {
        QVERIFY(QFile::remove(settingsFile()));
        QVERIFY(QDir().mkpath(settingsFile()));
    } else {
        // Root is not stopped by permission bits, so the write would succeed and nothing would be
        // reported.
        if (::geteuid() == 0)
            QSKIP("root ignores permissions; the unprivileged run of this test covers it");
        // Read and execute without write: the folder can be listed, but no file in it can be
        // created or replaced.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    QAction *load = started().action("mnuload");
    // Load was "0", so one trigger checks it, even though the write fails.
    load->trigger();
    QVERIFY(load->isChecked());
    // The message names the settings file, uses \r\n line breaks and is shown with a warning icon.
    QCOMPARE(prompts->messages(),
             QStringList{"Trellick could not store its settings in \"" + settingsFile()
                         + "\".\r\n\r\nThe options changed now hold until Trellick ends, and are lost then. Check "
                           "that this file and its folder may be written, and that the file is not a folder."});
    QCOMPARE(prompts->log.last().icon, Prompts::Icon::Warning);
    started().action("mnufullon")->trigger();
    QVERIFY(started().action("mnufullon")->isChecked());
    // The second switch also changes its check mark, but the warning is not repeated.
    QCOMPARE(prompts->messages().size(), 1);
}

void TestSettings::pathsThatAreNoUtf8_keptByteForByte_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("Load switched") << "mnuload";
    QTest::newRow("Fullscreen switched") << "mnufullon";
    QTest::newRow("directory dialog confirmed as shown") << "Form4";
}

// A game folder named in a legacy code page, typed into the settings file:
// the files in it load at start, and writing any option keeps its bytes.
void TestSettings::pathsThatAreNoUtf8_keptByteForByte()
{
    QFETCH(QString, change);
    // The escaped bytes make the name invalid UTF-8, so the folder and file are made with POSIX
    // calls on raw bytes.
    const QByteArray folder = QFile::encodeName(dir->path()) + "/Caf\xe9 \xc0 la carte";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    const QByteArray configFile = folder + "/config.cfg";
    // Qt cannot name this folder to remove it.
    const auto removeFolder = qScopeGuard([&] {
        ::unlink(configFile.constData());
        ::rmdir(folder.constData());
    });
    const int fd = ::open(configFile.constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    // 10 is the length of "bind a b\r\n".
    QVERIFY(::write(fd, "bind a b\r\n", 10) == 10);
    ::close(fd);
    // The settings file is written by hand, so the raw bytes reach QSettings unchanged; these
    // lines are checked again after the program rewrites the file.
    const QByteArray lines = "Path=" + folder + "\nConfigPath=" + folder + "/config.cfg\nAutoPath=" + folder
                             + "/autoexec.cfg\n";
    {
        // The settings folder may not exist yet in a fresh case.
        QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
        QFile ini(settingsFile());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The file closes at the end of this block, before any window reads it.
        ini.write("[Options]\n" + lines + "Load=1\n");
    }
    const auto startAndCheck = [&] {
        deleteWindow();
        QCOMPARE(started().configDocument()->text(), "bind a b\r\n");
        // nativePath turns the label's text back into bytes, so the check compares exact bytes,
        // not decoded text.
        QCOMPARE(nativePath(started().findChild<QLabel *>("config_path")->text()), configFile);
    };
    startAndCheck();
    // Qt writes only UTF-8 names: saving there is refused, with a way out,
    // and nothing is written anywhere.
    started().configDocument()->append("bind c d\r\n");
    // Saving to this name is refused with a message, the document stays changed, and the folder
    // ends up holding only the original file with its first bytes, so no temporary or backup file
    // is left.
    started().action("saveconfig")->trigger();
    QCOMPARE(prompts->messages().size(), 1);
    QVERIFY2(prompts->messages()[0].endsWith("\r\n\r\nIts name holds bytes that are not valid UTF-8, and Trellick "
                                              "cannot replace such a file safely. Save it under another name with "
                                              "Save As."),
             qPrintable(prompts->messages()[0]));
    QVERIFY(started().configDocument()->isChanged());
    QByteArray onDisk;
    QString error;
    QVERIFY(readWholeFile(pathFromNative(configFile), onDisk, error));
    QCOMPARE(onDisk, QByteArray("bind a b\r\n"));
    QStringList names;
    // readdir works on the raw path; the names expected here are ASCII, so fromLatin1 reads them
    // as they are.
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir))
            names << QString::fromLatin1(entry->d_name);
        ::closedir(dir);
    }
    names.sort();
    QCOMPARE(names, QStringList({".", "..", "config.cfg"}));
    // Cleared so the check below sees only what the option change shows.
    prompts->clear();
    if (change == "Form4") {
        DirectoryDialog *dialog = showDirectoryDialog();
        QTest::mouseClick(dialog->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    } else {
        started().action(change)->trigger();
        if (change == "mnuload")
            started().action(change)->trigger(); // on again, for the next start
    }
    QVERIFY(prompts->messages().isEmpty());
    QFile ini(settingsFile());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray stored = ini.readAll();
    // Each original line, raw bytes included, must still be in the file the program rewrote; the
    // empty last piece of the split matches trivially.
    for (const QByteArray &line : lines.split('\n'))
        QVERIFY2(stored.contains(line), stored.constData());
    QVERIFY(!stored.contains("\xef\xbf\xbd"));
    // A restart after the rewrite still finds and loads the file.
    startAndCheck();
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
