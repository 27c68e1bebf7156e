#pragma once

#include "core/DocumentCodec.h"
#include "files/SaveBackups.h"
#include "ui/Prompts.h"

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QFileSystemWatcher;
class QLabel;

namespace trellick {

class ScriptDocument;
class SettingsStore;

// Open, Save, Save As, Save All, New and New All for the two documents, the
// unsaved-change prompt they share with the exit, and the reading of the
// options and files at start.
class FileController : public QObject
{
    Q_OBJECT
public:
    enum Which { Autoexec, Config };
    Q_ENUM(Which)

    // What the unsaved-change prompt led to.
    enum class Outcome {
        Proceed,    // unchanged, No, or Yes and saved
        Cancelled,  // Cancel at the question
        Abandoned   // Yes, then the Save dialog cancelled or the write failed
    };

    struct Parts {
        Prompts *prompts;
        SettingsStore *settings;
        ScriptDocument *autoexec;
        ScriptDocument *config;
        QLabel *autoexecPath; // `autoexec_path`
        QLabel *configPath;   // `config_path`
        QAction *mnuload;
        QAction *mnufullon;
        std::function<void()> keyUseRefresh; // `bindcheck_Click`
    };
    explicit FileController(const Parts &parts, QObject *parent = nullptr);

    void newauto_Click();
    void newconfig_Click();
    void newproject_Click(); // New All
    void openauto_Click();
    void openconfig_Click();
    // The Open of a document with the file already chosen (a recent file):
    // the same unsaved-change question, then the file instead of a dialog.
    void openFile(Which which, const QString &file);
    void Command7_Click();   // Save Autoexec
    void saveconfig_Click(); // Save Config
    void saveproject_Click(); // Save All
    void mnusave_Click();    // Save Autoexec As
    void mnnusave2_Click();  // Save Config As

    // The options and files read when the main window loads.
    void loadAtStartup();

    // Asks about a changed document and saves it on Yes through a Save
    // dialog; the path label and saved copy stay as they were.
    Outcome askToSave(Which which);

    // `cd1` and `cd2`; they keep their state between uses.
    FileDialogState &dialog(Which which) { return m_docs[which].dialog; }
    TextEncoding encoding(Which which) const { return m_docs[which].encoding; }

    const QString &cancelcheck() const { return m_cancelcheck; }
    // Values read at start (`path`, `path2`, `load`) and `fullscreenreg`,
    // which every Open reads again.
    const QString &path() const { return m_path; }
    const QString &path2() const { return m_path2; }
    const QString &load() const { return m_load; }
    const QString &fullscreenreg() const { return m_fullscreenreg; }

signals:
    // Open, New or a reload put new text into the document: the full-screen
    // editors show it too.
    void documentReplaced(trellick::FileController::Which which);
    // An Open found "Fullscreen" on: full-screen mode is to be put on (its
    // menu check and editors filled when not yet on) and its window shown.
    void fullscreenRequested();
    // A file was opened into, or saved from, a document.
    void fileUsed(trellick::FileController::Which which, const QString &file);

private:
    struct Doc {
        ScriptDocument *document = nullptr;
        QLabel *pathLabel = nullptr;
        FileDialogState dialog;
        QString defaultName;
        QString changedText;
        TextEncoding encoding = TextEncoding::Utf8;
        // The file as Trellick last read or wrote it, to notice another
        // program (the game) rewriting it.
        QString diskPath;
        QByteArray diskHash;
        QByteArray declinedHash;
    };

    void open(Which which, const QString &given);
    void save(Which which);
    void saveAs(Which which);
    void saveUnderChosenName(Which which);
    void newDocument(Which which);
    void afterConfigChange(Which which);

    bool loadInto(Doc &doc, const QString &file, QString *error);
    bool writeDocument(Doc &doc, const QString &file);
    void track(Doc &doc, const QString &file, const QByteArray &bytes);
    void untrack(Doc &doc);
    void onFileChanged(const QString &file);
    void checkDisk(Which which);
    void reportFailure(const QString &what, const QString &file, const QString &reason);

    // Operations hold this so a change noticed on disk meanwhile is looked
    // at only when they are done, never between two of their prompts.
    struct Busy {
        explicit Busy(FileController *c);
        ~Busy();
        FileController *controller;
    };

    Parts m_p;
    std::array<Doc, 2> m_docs;
    QFileSystemWatcher *m_watcher;
    SaveBackups m_backups;
    int m_busy = 0;
    bool m_diskCheckPending = false;
    QString m_cancelcheck = QStringLiteral("0");
    QString m_path, m_path2, m_load, m_fullscreenreg;
};

} // namespace trellick
