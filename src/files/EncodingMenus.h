#pragma once

#include "core/DocumentCodec.h"
#include "files/FileController.h"

#include <QObject>

class QLabel;
class QMenu;

namespace trellick {

// The encoding of each document beside its path, the File menu's "Reopen ...
// with Encoding" and "Save ... with Encoding" submenus, and the choice of
// the code page for files that are not UTF-8.
class EncodingMenus : public QObject
{
    Q_OBJECT
public:
    struct Parts {
        FileController *files;
        QMenu *reopenAutoexec;
        QMenu *reopenConfig;
        QMenu *saveAutoexec;
        QMenu *saveConfig;
        QMenu *fallback;
        QLabel *autoexecEncoding;
        QLabel *configEncoding;
    };
    explicit EncodingMenus(const Parts &parts, QObject *parent = nullptr);

    // The part of an action's object name that tells the encoding:
    // "utf8", "utf8bom", "windows1251", "iso88591".
    static QString actionKey(TextEncoding encoding, bool byteOrderMark = false);

private:
    void fillReopen(QMenu *menu, FileController::Which which);
    void fillSave(QMenu *menu, FileController::Which which);
    void fillFallback();
    void showEncoding(FileController::Which which);
    void markCurrent(QMenu *menu, FileController::Which which, bool withMark);

    Parts m_p;
};

} // namespace trellick
