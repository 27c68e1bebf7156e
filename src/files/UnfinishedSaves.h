#pragma once

#include <QByteArray>
#include <QString>

namespace trellick {

// A save writes a temporary file beside the target and renames it over the
// target when complete. Where the file system offers no unnamed temporary
// files (FUSE, network shares), that file has a name, and a run that is
// killed during the save leaves it behind as "<name>.XXXXXX". Such names are
// noted in the user's state folder while the save runs, and the next save
// removes those that a run no longer alive left; a file the user made that
// merely looks the same is never touched.
class UnfinishedSaves
{
public:
    // Notes the temporary file open on `fd`, meant to replace `target`, when
    // it has a name on disk; forgets it again when destroyed.
    class Record
    {
    public:
        Record(int fd, const QString &target);
        ~Record();
        Record(const Record &) = delete;
        Record &operator=(const Record &) = delete;

    private:
        QByteArray m_note;
    };

    // Removes the temporary files of saves that never finished.
    static void cleanUp();
    // "$XDG_STATE_HOME/Trellick/unfinished-saves": one note per temporary
    // file, named "<process id>.<number>", holding the file's path. Notes
    // are made and removed whole, never rewritten, so that two runs saving
    // at once cannot spoil each other's.
    static QString notesFolder();
};

} // namespace trellick
