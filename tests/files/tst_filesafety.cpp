/*
 * Tests that saving keeps a file's permissions, owner, group, hard links and symlink, that a
 * failed save leaves the file and the unsaved edits as they were, and that opening refuses
 * devices, pipes, sockets, folders and oversized files. Each case drives the main window through
 * named actions, feeds file names and answers into the scripted prompts, and then checks the
 * bytes, stat data and leftovers on disk. Cases that need root, a tmpfs mount or seccomp skip
 * themselves when these cannot be had. cleanup undoes the mounts and folder locks that a case
 * records, before the temporary folder is dropped.
 */
#include "FilesFixture.h"
#include "WindowFixture.h"

#include "core/ScriptDocument.h"
#include "files/DirectoryDialog.h"
#include "files/FileAccess.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <memory>

using namespace trellick;
using namespace trellick::test;

namespace {
// Returns the stat data of path, following symlinks unless follow is false; on failure st_ino is
// set to 0 and the other fields stay zeroed.
struct stat statOf(const QString &path, bool follow = true)
{
    struct stat st {};
    const QByteArray name = nativePath(path);
    if ((follow ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        st.st_ino = 0;
    return st;
}

bool isRoot()
{
    // Effective uid 0: root may chown, mount and ignore permission bits, so several cases branch
    // on this.
    return ::geteuid() == 0;
}

// Files in a folder apart from the given ones: leftovers of a save.
QStringList othersIn(const QString &folder, const QStringList &expected)
{
    // Hidden and System are included so that dot-files, sockets and fifos left by a save are
    // counted too; an empty result means nothing unexpected is there.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &e : expected)
        names.removeAll(e);
    return names;
}

// Makes this process see a file system without unnamed temporary files, and
// dies the way a killed program does at the moment a save renames its
// finished temporary file over the target.
bool dieAtRename()
{
    // An unprivileged process may only install a seccomp filter once no_new_privs is set.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
#if defined(__x86_64__)
    const __u32 arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    const __u32 arch = AUDIT_ARCH_AARCH64;
#else
    // On other architectures there is no filter, and the caller treats false as a reason to skip.
    return false;
#endif
    const __u32 tmpfile = 020000000; // __O_TMPFILE
    // Calls from another architecture are allowed. Any of rename, renameat or renameat2 kills the
    // whole process. openat whose flags (args[2]) contain the O_TMPFILE bit fails with EOPNOTSUPP,
    // so the save must fall back to a named temporary file. Everything else is allowed. For
    // example, renameat at index 5 jumps 4 ahead to index 10, the kill, and openat without the
    // flag falls to index 11, allow.
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __NR_rename
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 5, 0),
#else
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 5, 0),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 4, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfile, 2, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
    };
    // The length is the number of filter instructions, counted by std::size.
    sock_fprog program{static_cast<unsigned short>(std::size(code)), code};
    // The filter binds this process and cannot be removed, so the caller runs this only in a
    // forked child.
    return ::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}
} // namespace

class TestFileSafety : public QObject, public FilesFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void save_keepsTheFilesIdentity_data();
    void save_keepsTheFilesIdentity();

    void save_fullDisk_leavesFileAndEdits_data();
    void save_fullDisk_leavesFileAndEdits();
    void save_readOnlyPlaces_data();
    void save_readOnlyPlaces();
    void save_fileDeletedOnDisk_asksFirst_data();
    void save_fileDeletedOnDisk_asksFirst();
    void save_killedMidway_leftoverRemovedAtNextSave();

    void open_refusesAllButOrdinaryFiles_data();
    void open_refusesAllButOrdinaryFiles();

private:
    // The configuration document of the window currently built; buildWindow replaces it.
    ScriptDocument *config() { return window->configDocument(); }
    // Label that shows the path of the open configuration; empty when the document has none.
    QLabel *configPath() { return window->findChild<QLabel *>("config_path"); }
    // Opens path through the openconfig action, with the queued name standing in for the file
    // dialog's choice, and checks that the label shows it. The prompts are then cleared so later
    // checks see only what the case itself caused.
    void openConfig(const QString &path)
    {
        prompts->fileNames.enqueue(path);
        trigger("openconfig");
        QCOMPARE(configPath()->text(), path);
        prompts->clear();
    }

    // Mount point that cleanup detaches; empty when the case mounted nothing.
    QString m_mounted;
    // Folders set to 0555 that cleanup makes writable again, so the temporary folder can be
    // removed.
    QStringList m_lockedFolders;
};

void TestFileSafety::initTestCase()
{
    // Notes of unfinished saves go to a state folder of this test's own.
    static QTemporaryDir state;
    // Static, so the folder lives for the whole run; set before any window is built, so every case
    // writes its notes there.
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
}

void TestFileSafety::init()
{
    startCase();
    buildWindow();
}

// The window closes first, then locks and mounts are undone, and only then is dir reset; removing
// the folder would fail while a subfolder is read-only or mounted on.
void TestFileSafety::cleanup()
{
    closeWindow();
    for (const QString &folder : std::as_const(m_lockedFolders))
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    m_lockedFolders.clear();
    if (!m_mounted.isEmpty())
        ::umount2(QFile::encodeName(m_mounted).constData(), MNT_DETACH);
    m_mounted.clear();
    dir.reset();
}

// Each row is a layout of names around real.cfg plus the permission bits it carries; 0604 gives
// others read access while the group has none.
void TestFileSafety::save_keepsTheFilesIdentity_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("mode");
    QTest::newRow("private file") << "plain" << 0600;
    QTest::newRow("group-readable file") << "plain" << 0640;
    QTest::newRow("file of another user") << "other owner" << 0604;
    QTest::newRow("file with a second name") << "hard link" << 0600;
    QTest::newRow("symbolic link") << "symlink" << 0600;
    QTest::newRow("symbolic link to a file with two names") << "symlink to hard link" << 0640;
}

// The saved file, and its backup, keep what the file was: permissions,
// owner and group, its other names and the link it is reached through.
void TestFileSafety::save_keepsTheFilesIdentity()
{
    QFETCH(QString, layout);
    QFETCH(int, mode);
    // CRLF line ends and quotes are kept, because the saved bytes are compared exactly.
    const QByteArray old("bind a +attack\r\nrcon_password \"secret\"\r\n");
    const QString real = file("real.cfg");
    writeBytes(real, old);
    QVERIFY(::chmod(QFile::encodeName(real).constData(), mode_t(mode)) == 0);
    if (layout == "other owner") {
        if (!isRoot())
            QSKIP("only root may give a file to another user");
        // Hands the file to uid and gid 65534, which differ from root's, so a save that recreates
        // the file as root would show up as a changed owner.
        QVERIFY(::chown(QFile::encodeName(real).constData(), 65534, 65534) == 0);
    }
    if (layout.contains("hard link"))
        QVERIFY(::link(QFile::encodeName(real).constData(), QFile::encodeName(file("second.cfg")).constData()) == 0);
    QString opened = real;
    if (layout.startsWith("symlink")) {
        // The target is relative, so the link resolves to real.cfg in the same folder.
        QVERIFY(QFile::link("real.cfg", file("link.cfg")));
        opened = file("link.cfg");
    }
    // Stat of the real file, through the link if there is one, as the baseline for identity.
    const struct stat before = statOf(real);

    openConfig(opened);
    config()->append("bind b +jump\r\n");
    trigger("saveconfig");
    // Any message at all fails the case, and shows its text.
    QVERIFY2(prompts->messages().isEmpty(), qPrintable(prompts->messages().join('\n')));
    QVERIFY(!config()->isChanged());

    const QByteArray saved = old + "bind b +jump\r\n";
    QCOMPARE(readBytes(real), saved);
    const struct stat after = statOf(real);
    // The 07777 mask keeps the permission and special bits and drops the file type.
    QCOMPARE(after.st_mode & 07777, mode_t(mode));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    if (layout.contains("hard link")) {
        // Same inode: the file was written in place, which is the only way the second name sees
        // the new bytes.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(readBytes(file("second.cfg")), saved);
    }
    if (layout.startsWith("symlink"))
        QVERIFY(QFileInfo(opened).isSymLink());
    // The backup holds the old bytes and is no easier to read than the file.
    const QString bak = opened + ".bak";
    QCOMPARE(readBytes(bak), old);
    const struct stat backup = statOf(bak);
    QCOMPARE(backup.st_mode & 07777, mode_t(mode));
    QCOMPARE(backup.st_uid, before.st_uid);
    QCOMPARE(backup.st_gid, before.st_gid);
    // Every name a layout may create is allowed; anything else is a leftover of the save.
    QCOMPARE(othersIn(dir->path(), {"real.cfg", "second.cfg", "link.cfg", "real.cfg.bak", "link.cfg.bak"}),
             QStringList());
}

void TestFileSafety::save_fullDisk_leavesFileAndEdits_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("file replaced as a whole") << "plain";
    QTest::newRow("file with a second name, written in place") << "hard link";
    QTest::newRow("new file") << "new";
}

void TestFileSafety::save_fullDisk_leavesFileAndEdits()
{
    QFETCH(QString, layout);
    const QString disk = file("disk");
    QDir().mkpath(disk);
    // A 64 KiB tmpfs is filled by the 100 KiB of text below, so the write fails for lack of space.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("a small disk to fill cannot be mounted here (needs root)");
    m_mounted = disk;
    const QString path = disk + "/config.cfg";
    const QByteArray old("bind a +attack\r\n");
    const QByteArray big(100 * 1024, 'x');
    QStringList expected;
    if (layout != "new") {
        writeBytes(path, old);
        expected << "config.cfg";
        if (layout == "hard link") {
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(disk + "/second.cfg").constData())
                    == 0);
            expected << "second.cfg";
        }
        openConfig(path);
        config()->append(QString::fromLatin1(big));
        trigger("saveconfig");
    } else {
        // The new document has no path, so mnnusave2 takes its path from the queued file name.
        config()->setText(QString::fromLatin1(big));
        prompts->fileNames.enqueue(path);
        trigger("mnnusave2");
    }
    const QStringList messages = prompts->messages();
    // Exactly one message, a warning that names the path and the full disk.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("The file \"" + path + "\" could not be saved.\r\n\r\nThe disk is full (or your disk "
                                                   "quota is reached)."),
             qPrintable(messages[0]));
    QCOMPARE(prompts->log.last().icon, Prompts::Icon::Warning);
    QVERIFY(config()->isChanged());
    if (layout != "new") {
        QVERIFY(messages[0].contains("The file is as it was before, and your changes are still open here."));
        QCOMPARE(readBytes(path), old);
        QCOMPARE(configPath()->text(), path);
    } else {
        // A new file that failed to save keeps no path.
        QVERIFY(configPath()->text().isEmpty());
    }
    // No backup, and nothing else left behind.
    QCOMPARE(othersIn(disk, expected), QStringList());
}

void TestFileSafety::save_readOnlyPlaces_data()
{
    // Mode 0 means the save creates the file; saved tells whether the save is expected to succeed.
    QTest::addColumn<int>("fileMode"); // 0: no file yet
    QTest::addColumn<bool>("saved");
    QTest::newRow("writable file in a read-only folder") << 0644 << true;
    QTest::newRow("read-only file in a read-only folder") << 0444 << false;
    QTest::newRow("new file in a read-only folder") << 0 << false;
}

void TestFileSafety::save_readOnlyPlaces()
{
    QFETCH(int, fileMode);
    QFETCH(bool, saved);
    // Root writes through 0555 folders and 0444 files, so these rows would prove nothing as root.
    if (isRoot())
        QSKIP("root ignores permissions; the unprivileged run of this test covers it");
    const QString folder = file("game");
    QDir().mkpath(folder);
    const QString path = folder + "/config.cfg";
    const QByteArray old("bind a +attack\r\n");
    if (fileMode) {
        writeBytes(path, old);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)) == 0);
        openConfig(path);
    }
    // The folder is locked only after opening, so the open itself is unaffected; it is recorded
    // for cleanup.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    m_lockedFolders << folder;
    config()->append("bind b +jump\r\n");
    if (!fileMode)
        prompts->fileNames.enqueue(path);
    trigger(fileMode ? "saveconfig" : "mnnusave2");

    const QStringList messages = prompts->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(prompts->log.last().icon, Prompts::Icon::Warning);
    if (saved) {
        QCOMPARE(readBytes(path), old + "bind b +jump\r\n");
        QVERIFY(!config()->isChanged());
        // A writable file in a locked folder is written directly, since no temporary file can be
        // made beside it, and the user is warned.
        QVERIFY2(messages[0].startsWith("The file \"" + path + "\" has been saved, but its folder may not be written, "
                                        "so Trellick wrote into the file directly"),
                 qPrintable(messages[0]));
        // Writing in place keeps the file's mode.
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(fileMode));
        // Told once: the next save goes through without a word.
        prompts->clear();
        config()->append("bind c +duck\r\n");
        trigger("saveconfig");
        // The second save into the same file shows no prompt at all.
        QVERIFY(prompts->log.isEmpty());
        QCOMPARE(readBytes(path), old + "bind b +jump\r\nbind c +duck\r\n");
    } else {
        QVERIFY2(messages[0].startsWith("The file \"" + path + "\" could not be saved."), qPrintable(messages[0]));
        QVERIFY(config()->isChanged());
        // readBytes gives "<missing>" here for a file that was never created.
        QCOMPARE(readBytes(path), fileMode ? old : QByteArray("<missing>"));
    }
    QCOMPARE(othersIn(folder, fileMode ? QStringList{"config.cfg"} : QStringList()), QStringList());
}

void TestFileSafety::save_fileDeletedOnDisk_asksFirst_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("save, yes") << "saveconfig" << Answer::Yes;
    QTest::newRow("save, no") << "saveconfig" << Answer::No;
    // The cancel row goes through mnusave4 rather than saveconfig.
    QTest::newRow("save, cancel") << "mnusave4" << Answer::Cancel;
    QTest::newRow("save all, yes") << "saveproject" << Answer::Yes;
}

void TestFileSafety::save_fileDeletedOnDisk_asksFirst()
{
    QFETCH(QString, operation);
    QFETCH(Answer, answer);
    const QString path = file("config.cfg");
    writeBytes(path, "bind a +attack\r\n");
    openConfig(path);
    config()->append("bind b +jump\r\n");
    QVERIFY(QFile::remove(path));
    // The answer is queued before the action, so the question is answered as soon as it is asked.
    prompts->answers.enqueue(answer);
    trigger(qPrintable(operation));
    QStringList questions;
    // Only questions are collected; messages are checked to be empty separately.
    for (const auto &shown : std::as_const(prompts->log)) {
        if (shown.kind == ScriptedPrompts::Shown::Question)
            questions << shown.text;
    }
    QVERIFY(prompts->messages().isEmpty());
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions[0], "The file \"" + path + "\" has been deleted by another program since Trellick "
                                    "last opened or saved it.\r\n\r\nWould you like to save it again?");
    if (answer == Answer::Yes) {
        QCOMPARE(readBytes(path), QByteArray("bind a +attack\r\nbind b +jump\r\n"));
        QVERIFY(!config()->isChanged());
    } else {
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(config()->isChanged());
        QCOMPARE(configPath()->text(), path);
    }
}

// A save killed after writing its temporary file, on a file system without
// unnamed temporary files, leaves "<name>.XXXXXX" beside the file; the next
// save removes it, and leaves alone a file of the user's of the same shape.
void TestFileSafety::save_killedMidway_leftoverRemovedAtNextSave()
{
    const QString path = file("config.cfg");
    const QByteArray old("bind a +attack\r\n");
    writeBytes(path, old);
    // "backup" is six letters, so config.cfg.backup has the same shape as a temporary file and
    // must survive the cleanup of leftovers.
    writeBytes(file("config.cfg.backup"), "the user's own");
    openConfig(path);
    config()->append("bind b +jump\r\n");

    // The child inherits the window and the edits and dies inside its save; the parent keeps no
    // filter and checks the disk afterwards. Exit 3 means no filter could be installed, exit 4
    // that the save returned without renaming.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (!dieAtRename())
            ::_exit(3);
        trigger("saveconfig");
        ::_exit(4);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        QSKIP("a file system without unnamed temporary files cannot be had here (no seccomp)");
    // SIGSYS comes from the filter's kill action at the rename.
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS, qPrintable(QString::number(status)));
    QCOMPARE(readBytes(path), old);
    QStringList leftovers = othersIn(dir->path(), {"config.cfg", "config.cfg.backup"});
    QVERIFY2(!leftovers.isEmpty(), "the killed save left its temporary file");
    for (const QString &name : leftovers)
        QVERIFY2(QRegularExpression(R"(^config\.cfg(\.bak)?\.[A-Za-z0-9]{6}$)").match(name).hasMatch(), qPrintable(name));

    // The parent's own document still holds the edits, so this save writes them and clears what
    // the child left.
    trigger("saveconfig");
    QVERIFY(prompts->messages().isEmpty());
    QCOMPARE(readBytes(path), old + "bind b +jump\r\n");
    QCOMPARE(readBytes(file("config.cfg.backup")), QByteArray("the user's own"));
    // The new backup config.cfg.bak is now expected, and nothing else.
    QCOMPARE(othersIn(dir->path(), {"config.cfg", "config.cfg.backup", "config.cfg.bak"}), QStringList());
}

void TestFileSafety::open_refusesAllButOrdinaryFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Shared ending of the refusal reasons for devices, pipes and sockets.
    const QString only = QStringLiteral(", not an ordinary file. Trellick opens only ordinary files.");
    // Reading /dev/zero never ends, and opening a fifo without a writer would block, so both must
    // be refused before any read.
    QTest::newRow("endless device") << "/dev/zero" << "It is a device" + only;
    QTest::newRow("pipe without a writer") << "fifo" << "It is a pipe" + only;
    QTest::newRow("socket") << "socket" << "It is a socket" + only;
    QTest::newRow("folder") << "folder" << "It is a folder, not a file.";
    QTest::newRow("file over 64 MB") << "huge"
                                     << "It is larger than 64 MB, far more than any script. Trellick opens files "
                                        "of up to 64 MB.";
}

// Refused before a byte is read, at Open with a word why, and at start in
// silence, leaving the documents as they were; nothing hangs or runs out
// of memory.
void TestFileSafety::open_refusesAllButOrdinaryFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // A path starting with '/' is used as is; any other kind names a file in the case's folder.
    QString path = kind.startsWith('/') ? kind : file(kind);
    int socketFd = -1;
    if (kind == "fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    } else if (kind == "socket") {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // qstrncpy cuts the path to fit sun_path and always ends it with a zero.
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
        // bind creates the socket file on disk; the descriptor stays open until the end of the
        // case.
        QVERIFY(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "huge") {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte over the limit is the smallest file that must be refused.
        QVERIFY(huge.resize(MaxScriptFileSize + 1)); // sparse: takes no room
    }

    writeBytes(file("old.cfg"), "bind a b\r\n");
    openConfig(file("old.cfg"));
    prompts->fileNames.enqueue(path);
    trigger("openconfig");
    // The message shows the path with native separators and the reason after a blank line.
    QCOMPARE(prompts->messages(),
             QStringList{"The file \"" + QDir::toNativeSeparators(path) + "\" could not be opened.\r\n\r\n" + reason});
    QCOMPARE(config()->text(), "bind a b\r\n");
    QCOMPARE(configPath()->text(), file("old.cfg"));

    // The same file set to load at start: the program starts, silently,
    // with that document empty and without a path.
    preparePrompts();
    writeBytes(file("autoexec.cfg"), "alias x y\r\n");
    setOption("ConfigPath", path);
    setOption("AutoPath", file("autoexec.cfg"));
    setOption("Load", "1");
    buildWindow();
    // At start a refused file causes no prompt at all.
    QVERIFY(prompts->log.isEmpty());
    QCOMPARE(config()->text(), QString());
    QVERIFY(configPath()->text().isEmpty());
    // The other document still loads, so one refused file does not stop the rest.
    QCOMPARE(window->autoexecDocument()->text(), "alias x y\r\n");
    if (socketFd >= 0)
        ::close(socketFd);
}

QTEST_MAIN(TestFileSafety)
#include "tst_filesafety.moc"
