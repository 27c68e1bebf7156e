#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace trellick {

// Player scripts are kilobytes; anything near this is no script, and reading
// it whole would only eat memory.
inline constexpr qint64 MaxScriptFileSize = 64 * 1024 * 1024;

// Whole-file reads. Only ordinary files up to MaxScriptFileSize are read:
// a device or a pipe (endless, or blocking for ever) is refused before a
// byte is read. On failure `error` says why in words a user can act on.
bool readWholeFile(const QString &path, QByteArray &bytes, QString &error);

// What a save did besides writing the bytes.
struct SaveReport {
    QString error;               // why the save failed; empty when it succeeded
    bool inPlace = false;        // written into the existing file, not replaced
    bool readOnlyFolder = false; // ... because its folder may not be written
    bool backupMade = false;
    QString backupError;         // a backup was due and could not be kept
};

// Saves `bytes` to `path`. The file keeps its identity: permissions, owner
// and group (where the process may set them), and a symbolic link stays a
// link to the same file. It is replaced in one step (a full disk or a crash
// leaves the old file as it was), except where that would split it from its
// other names (several hard links) or where its folder may not be written:
// then it is written in place, with room for the new size claimed first.
// With `keepBackup` the old content is kept as "<path>.bak", with the file's
// own permissions, and only when the save succeeds.
SaveReport saveWholeFile(const QString &path, const QByteArray &bytes, bool keepBackup);

// Where the backup of `path` is kept.
QString backupPathOf(const QString &path);

// The same without a backup; on failure `error` says why.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &error);

// Writes every byte to `device`, as many writes as it takes. A device may
// take only part of what it is given and report no error; a write that
// takes nothing or fails ends it, and `error` says why.
bool writeAllBytes(QIODevice &device, const QByteArray &bytes, QString &error);

// Whether two paths name the same file (also when it does not exist yet).
bool isSameFile(const QString &a, const QString &b);

// Paths as the system sees them. A file name is bytes; the bytes that are
// no UTF-8 are held as the characters U+DC80..U+DCFF, so that such a name
// survives in a QString and comes back byte for byte.
QByteArray nativePath(const QString &path);
QString pathFromNative(const QByteArray &bytes);
bool hasRawBytes(const QString &path);
// Whether something is there under that name (a dangling link is not).
bool pathExists(const QString &path);
// The size of an ordinary file, -1 for anything else or nothing there.
qint64 ordinaryFileSize(const QString &path);

} // namespace trellick
