#pragma once

#include "files/FileController.h"

#include <QList>
#include <QObject>
#include <QString>

class QMenu;

namespace trellick {

struct RecentFile {
    FileController::Which which = FileController::Config;
    QString path;
    bool operator==(const RecentFile &) const = default;
};

// The files last opened or saved, newest first, kept in a section of the
// settings store of their own so the five options stay as they are.
class RecentFiles
{
public:
    static constexpr int Limit = 8;
    static inline const QString Group = QStringLiteral("RecentFiles");

    QList<RecentFile> entries() const;
    // Puts the file first; a file already listed moves up and takes the
    // document it was used for this time.
    void remember(FileController::Which which, const QString &path);
    void forget(const QString &path);
    void forgetMissing();
    void clear();

private:
    void store(const QList<RecentFile> &list);
};

// The File menu's "Recent Files" (`mnurecent`): one entry per file, greyed
// out while the file is missing; choosing one opens it through the Open of
// its document, questions included.
class RecentFilesMenu : public QObject
{
    Q_OBJECT
public:
    RecentFilesMenu(QMenu *menu, FileController *files, QObject *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    RecentFiles &list() { return m_list; }
    // Rebuilds the entries; the menu does so each time it opens, so a file
    // that went missing meanwhile shows greyed.
    void rebuild();

private:
    QMenu *m_menu;
    FileController *m_files;
    RecentFiles m_list;
};

} // namespace trellick
