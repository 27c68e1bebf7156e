#pragma once

#include "files/FileController.h"
#include "files/RecoveryStore.h"

#include <QObject>

#include <memory>

class QThread;
class QTimer;

namespace trellick {

class Prompts;

// Keeps a recovery copy of every document with unsaved changes, so that a
// crash, a signal, a lost display or a log-out never takes what was typed:
// written a few seconds after typing stops, removed once the document is
// saved, discarded or back at its saved text, and offered at the next start.
class Recovery : public QObject
{
    Q_OBJECT
public:
    // How long typing has to pause before a copy is written.
    static constexpr int QuietMs = 3000;

    Recovery(FileController *files, Prompts *prompts, QObject *parent = nullptr,
             const QString &directory = RecoveryStore::defaultDirectory());
    ~Recovery() override;

    // Offers the copies left by runs that ended without saving; restored
    // documents count as changed and are left out of the loading at start.
    void offerAtStart();

    // Brings the copies up to date: at once, or for a text this long,
    // encoded and written on a thread of its own while the window goes on.
    // One copy of a document is written at a time; asked for meanwhile, the
    // next one follows with the text as it then stands.
    static constexpr qint64 BackgroundCopySize = 1024 * 1024;
    void setBackgroundCopySize(qint64 length) { m_backgroundCopySize = length; }
    void writeNow();
    // True while a copy of the document is being written away from the window.
    bool isWriting(FileController::Which which) const { return m_writing[which].thread != nullptr; }
    // The program ends without the usual questions: the copies are written
    // (after any write under way, never before it) and left for the next start.
    void leaveCopies();
    // Whether the copies stay when this run ends normally (they go by
    // default: the user has answered for every document by then).
    void setKeepAtEnd(bool keep) { m_keepAtEnd = keep; }

    RecoveryStore &store() { return m_store; }
    QTimer *timer() const { return m_timer; }

    // Registers, once per process, a last chance at exit() for the live
    // run: the display library ends the program that way when the
    // connection to the display breaks.
    static void installExitHook();

private:
    struct CopyWrite;
    struct Writing {
        std::shared_ptr<CopyWrite> job;
        QThread *thread = nullptr;
        bool again = false; // another copy was asked for meanwhile
    };

    void documentSaved(FileController::Which which);
    void removeCopy(FileController::Which which);
    void bringUpToDate(bool away);
    // `away` lets a long text be written on a thread of its own.
    void writeCopy(FileController::Which which, bool away);
    void startCopy(FileController::Which which);
    void finishCopy(FileController::Which which, std::shared_ptr<CopyWrite> job);
    // Waits for the copy being written away from the window and takes its
    // outcome, leaving the next one to the caller.
    void waitForCopy(FileController::Which which);
    void waitForCopies();
    void reportFailure(const QString &error);
    bool restore(const RecoveryCopy &copy);
    static void atExit();

    FileController *m_files;
    Prompts *m_prompts;
    RecoveryStore m_store;
    QTimer *m_timer;
    bool m_keepAtEnd = false;
    bool m_failureReported = false;
    qint64 m_backgroundCopySize = BackgroundCopySize;
    Writing m_writing[2];
};

} // namespace trellick
