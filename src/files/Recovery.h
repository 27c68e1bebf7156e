#pragma once

#include "files/FileController.h"
#include "files/RecoveryStore.h"

#include <QObject>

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

    // Brings the copies up to date at once.
    void writeNow();
    // The program ends without the usual questions: the copies are written
    // and left for the next start.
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
    void documentSaved(FileController::Which which);
    void writeCopy(FileController::Which which);
    bool restore(const RecoveryCopy &copy);
    static void atExit();

    FileController *m_files;
    Prompts *m_prompts;
    RecoveryStore m_store;
    QTimer *m_timer;
    bool m_keepAtEnd = false;
    bool m_failureReported = false;
};

} // namespace trellick
