/*
 * Keeps recently used files, each tagged as autoexec or config, as an array in one group of the
 * application's QSettings, and builds the recent-files menu from them. Each list operation reads
 * the stored list, edits it and writes the whole list back. Paths are compared only after being
 * made absolute and cleaned. The menu records every file the controller reports as used, rebuilds
 * itself each time it is about to show, and opens a chosen entry through FileController::openFile.
 */
#include "files/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace trellick {

namespace {
const QString ArrayName = QStringLiteral("Files");
const QString KindKey = QStringLiteral("Document");
const QString PathKey = QStringLiteral("Path");
const QString AutoexecKind = QStringLiteral("autoexec");
const QString ConfigKind = QStringLiteral("config");

// Absolute and cleaned, so "dir/../b.cfg" and "b.cfg" from the same working directory compare
// equal; the comparison stays case-sensitive and symbolic links are not followed.
QString normalised(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

QList<RecentFile> RecentFiles::entries() const
{
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    settings.beginGroup(Group);
    QList<RecentFile> list;
    const int size = settings.beginReadArray(ArrayName);
    // Stops at Limit usable entries even when the stored array holds more; skipped entries do not
    // count toward Limit.
    for (int i = 0; i < size && list.size() < Limit; ++i) {
        settings.setArrayIndex(i);
        const QString path = settings.value(PathKey).toString();
        const QString kind = settings.value(KindKey).toString();
        // An entry edited by hand into something unusable is passed over.
        if (path.isEmpty() || (kind != AutoexecKind && kind != ConfigKind))
            continue;
        list.append({kind == AutoexecKind ? FileController::Autoexec : FileController::Config, path});
    }
    settings.endArray();
    return list;
}

void RecentFiles::store(const QList<RecentFile> &list)
{
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    settings.beginGroup(Group);
    // Clears the whole group first, so a shorter list leaves no stale items of a longer one
    // behind.
    settings.remove(QString());
    settings.beginWriteArray(ArrayName, int(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(KindKey, list[i].which == FileController::Autoexec ? AutoexecKind : ConfigKind);
        settings.setValue(PathKey, list[i].path);
    }
    settings.endArray();
    settings.endGroup();
    settings.sync();
}

void RecentFiles::remember(FileController::Which which, const QString &path)
{
    if (path.isEmpty())
        return;
    const QString file = normalised(path);
    QList<RecentFile> list = entries();
    // An earlier entry for the same file is dropped whatever its kind, then the file goes first.
    // With Limit entries already stored and a new file, the oldest one falls off the end.
    list.removeIf([&](const RecentFile &e) { return normalised(e.path) == file; });
    list.prepend({which, file});
    while (list.size() > Limit)
        list.removeLast();
    store(list);
}

void RecentFiles::forget(const QString &path)
{
    const QString file = normalised(path);
    QList<RecentFile> list = entries();
    list.removeIf([&](const RecentFile &e) { return normalised(e.path) == file; });
    store(list);
}

void RecentFiles::forgetMissing()
{
    QList<RecentFile> list = entries();
    // A path counts as missing unless it names an existing regular file, so a folder at that path
    // is removed too.
    list.removeIf([](const RecentFile &e) { return !QFileInfo(e.path).isFile(); });
    store(list);
}

void RecentFiles::clear()
{
    store({});
}

RecentFilesMenu::RecentFilesMenu(QMenu *menu, FileController *files, QObject *parent)
    : QObject(parent), m_menu(menu), m_files(files)
{
    connect(m_menu, &QMenu::aboutToShow, this, &RecentFilesMenu::rebuild);
    connect(m_files, &FileController::fileUsed, this, [this](FileController::Which which, const QString &path) {
        m_list.remember(which, path);
        rebuild();
    });
    rebuild();
}

void RecentFilesMenu::rebuild()
{
    // Deleted later: a rebuild may run from inside the entry being chosen.
    for (QAction *old : m_menu->actions()) {
        m_menu->removeAction(old);
        // The old action lives on until its deferred deletion, so its name is cleared to keep it
        // from sharing a name with its replacement.
        old->setObjectName(QString());
        old->deleteLater();
    }
    const QList<RecentFile> list = m_list.entries();
    bool anyMissing = false;
    for (int i = 0; i < list.size(); ++i) {
        const RecentFile entry = list[i];
        // A literal & is doubled so the menu shows it instead of taking it as a mnemonic marker.
        const QString shown = QDir::toNativeSeparators(entry.path).replace(u'&', QStringLiteral("&&"));
        const QString kind = entry.which == FileController::Autoexec ? QStringLiteral("Autoexec")
                                                                      : QStringLiteral("Config");
        // Numbered from 1 with that digit as mnemonic, so the second entry reads "&2 Config: …".
        QAction *a = m_menu->addAction(QStringLiteral("&%1 %2: %3").arg(i + 1).arg(kind, shown));
        a->setObjectName(QStringLiteral("recentfile%1").arg(i + 1));
        a->setData(entry.path);
        const bool missing = !QFileInfo(entry.path).isFile();
        anyMissing = anyMissing || missing;
        // A missing file stays listed but disabled, and it enables Remove Missing Files below.
        a->setEnabled(!missing);
        a->setToolTip(missing ? QStringLiteral("This file no longer exists") : entry.path);
        // The entry is captured by value, so the lambda keeps its path and kind after the local
        // list is gone.
        connect(a, &QAction::triggered, this, [this, entry] { m_files->openFile(entry.which, entry.path); });
    }
    if (list.isEmpty()) {
        QAction *none = m_menu->addAction(QStringLiteral("(No Recent Files)"));
        none->setObjectName(QStringLiteral("recentnone"));
        none->setEnabled(false);
    }
    m_menu->addSeparator();
    QAction *missing = m_menu->addAction(QStringLiteral("&Remove Missing Files"));
    missing->setObjectName(QStringLiteral("mnurecentmissing"));
    missing->setEnabled(anyMissing);
    connect(missing, &QAction::triggered, this, [this] {
        m_list.forgetMissing();
        rebuild();
    });
    QAction *clear = m_menu->addAction(QStringLiteral("&Clear List"));
    clear->setObjectName(QStringLiteral("mnurecentclear"));
    clear->setEnabled(!list.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        m_list.clear();
        rebuild();
    });
}

} // namespace trellick
