#pragma once

#include "core/DocumentCodec.h"
#include "files/SaveBackups.h"
#include "widgets/Prompts.h"

#include <QObject>
#include <QSet>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QFileSystemWatcher;
class QLabel;

namespace trellick {

class ScriptDocument;
struct LineEndCount;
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
    ~FileController() override;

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
    // dialog, which proposes the document's own file when it has one; the
    // path label and saved copy stay as they were.
    Outcome askToSave(Which which);

    ScriptDocument *document(Which which) const { return m_docs[which].document; }
    // What saving the document would write, byte for byte.
    QByteArray fileBytes(Which which) const;
    // The file a Save writes to (empty for a new document), and a hash of
    // that file as Trellick last read or wrote it (empty when not known).
    QString filePath(Which which) const;
    QByteArray fileBase(Which which) const;
    // Puts recovered file bytes into the document, which belongs to `file`
    // again and counts as changed against that file as it is now; nothing
    // is written. A later save asks first if the file has changed since
    // `baseHash`. The loading at start leaves a restored document alone.
    void restore(Which which, const QByteArray &bytes, const QString &file, const QByteArray &baseHash);

    // `cd1` and `cd2`; they keep their state between uses.
    FileDialogState &dialog(Which which) { return m_docs[which].dialog; }
    TextEncoding encoding(Which which) const { return m_docs[which].encoding; }
    bool byteOrderMark(Which which) const { return m_docs[which].byteOrderMark; }
    // What the window shows beside the path: "Windows-1251", "UTF-8 with BOM".
    QString encodingText(Which which) const;
    bool hasFile(Which which) const;

    // Reads the document's file again in `encoding` (after the unsaved-change
    // question); the choice holds for later reloads of that file.
    void reopenWithEncoding(Which which, TextEncoding encoding);
    // Saves the document in `encoding` (a Save dialog when it has no file
    // yet). The document keeps its encoding when the save does not happen.
    void saveWithEncoding(Which which, TextEncoding encoding, bool byteOrderMark);

    // The code page of files that are not UTF-8: the one chosen in the
    // settings, else the one of the system's language.
    TextEncoding fallbackEncoding() const;
    bool fallbackIsAutomatic() const;
    void setFallbackEncoding(std::optional<TextEncoding> encoding);

    // An Open of a file this large reads and decodes it away from the
    // window, which stays usable meanwhile; the document keeps its old text
    // until the new one is ready. Smaller files open at once.
    static constexpr qint64 BackgroundOpenSize = 6 * 1024 * 1024;
    void setBackgroundOpenSize(qint64 bytes) { m_backgroundOpenSize = bytes; }
    // True while a file read that way is on its way into the document.
    bool isOpening(Which which) const { return m_docs[which].opening != nullptr; }

    // A save of a text or over a file this large encodes, hashes, reads and
    // writes on a thread of its own while the window goes on (the user may
    // type meanwhile: what was typed stays a change). A change on disk to a
    // file this large is looked at the same way. Smaller ones are done at once.
    static constexpr qint64 BackgroundSaveSize = 1024 * 1024;
    void setBackgroundSaveSize(qint64 bytes) { m_backgroundSaveSize = bytes; }
    // True while a save is under way. An Open, New, Save or reload asked for
    // meanwhile waits for it, and then runs in the order asked.
    bool isSaving() const { return m_saving > 0; }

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
    // The encoding or byte-order mark of a document changed.
    void encodingChanged(trellick::FileController::Which which);
    // A file was opened into, or saved from, a document.
    void fileUsed(trellick::FileController::Which which, const QString &file);
    // A save of a large text or file has begun away from the window; the
    // text it writes is fixed by then, and the window goes on meanwhile.
    void saveStarted(trellick::FileController::Which which);
    // The last save under way has ended, written or not.
    void saveFinished();

private:
    struct LoadedFile;
    struct BackgroundOpen;
    struct DiskLook;
    struct DiskCheck;
    // What a save wrote: the text it was made from and the hash of its bytes.
    struct Written {
        QString text;
        QByteArray hash;
    };
    // Reads and decodes on any thread; touches nothing of the controller.
    // `chosen`, when given, is the encoding the user chose to read it in.
    static LoadedFile readDecoded(const QString &file, TextEncoding fallback,
                                  std::optional<TextEncoding> chosen = std::nullopt);

    struct Doc {
        ScriptDocument *document = nullptr;
        QLabel *pathLabel = nullptr;
        FileDialogState dialog;
        QString defaultName;
        QString changedText;
        TextEncoding encoding = TextEncoding::Utf8;
        bool byteOrderMark = false;
        // Chosen by the user rather than detected: kept for reloads.
        bool encodingChosen = false;
        // The file as Trellick last read or wrote it, to notice another
        // program (the game) rewriting it.
        QString diskPath;
        QByteArray diskHash;
        QByteArray declinedHash;
        bool restored = false;
        // Counts the document's changes, to tell one made while a file
        // was being read in the background.
        quint64 revision = 0;
        std::shared_ptr<BackgroundOpen> opening;
        std::shared_ptr<DiskCheck> checking;
    };

    void open(Which which, const QString &given);
    bool save(Which which);
    void saveAs(Which which);
    bool saveUnderChosenName(Which which);
    void newDocument(Which which);
    void afterConfigChange(Which which);

    bool loadInto(Doc &doc, const QString &file, QString *error);
    void setLoaded(Doc &doc, const QString &file, LoadedFile &loaded, bool chosen = false);
    void openInBackground(Which which, const QString &file, std::optional<TextEncoding> chosen = std::nullopt);
    void finishBackgroundOpen(Which which, const std::shared_ptr<BackgroundOpen> &job);
    void afterOpen(Which which, const QString &file, bool refreshKeys = true);
    // Another Open, a New or a reload takes the place of a file still being read.
    void abandonOpen(Doc &doc);
    std::optional<Written> writeDocument(Doc &doc, const QString &file);
    // A text the encoding cannot hold: the user may switch to UTF-8 or stop.
    bool offerUtf8(Doc &doc, const QString &text, const QString &file, EncodedText &encoded);
    // Runs `work` and gives its result: on a thread of its own when `away`,
    // with the window's events going on until it is done.
    template<class Work>
    static auto awayFromWindow(bool away, Work work) -> decltype(work());
    // Reads, hashes and, when it is new and wanted, decodes the file;
    // touches only its arguments, so that it may run on any thread.
    static DiskLook lookAtDisk(const QString &path, const QByteArray &known, const QByteArray &declined, bool wanted,
                               std::optional<TextEncoding> chosen, TextEncoding fallback);
    bool isLarge(qint64 size) const { return size >= m_backgroundSaveSize; }
    // Runs a request at once, or after the save under way.
    void whenNotSaving(std::function<void()> request);
    void runWaitingRequest();
    // Once no operation is under way: tells of a finished save and lets
    // waiting requests in.
    void settle();
    void setDecoded(Doc &doc, DecodedText decoded, bool chosen, const LineEndCount *lineEnds = nullptr);
    Which whichOf(const Doc &doc) const { return &doc == &m_docs[Autoexec] ? Autoexec : Config; }
    void trackHash(Doc &doc, const QString &file, const QByteArray &hash);
    void untrack(Doc &doc);
    void onFileChanged(const QString &file);
    void checkDisk(Which which);
    void finishDiskCheck(Which which, const std::shared_ptr<DiskCheck> &job);
    void offerReload(Which which, DiskLook &look);
    void reportFailure(const QString &what, const QString &file, const QString &reason);

    // Operations hold this so a change noticed on disk meanwhile is looked
    // at only when they are done, never between two of their prompts.
    struct Busy {
        explicit Busy(FileController *c);
        ~Busy();
        FileController *controller;
    };
    // Held for the length of a save; the last one out lets waiting requests in.
    struct Saving {
        explicit Saving(FileController *c);
        ~Saving();
        FileController *controller;
    };

    Parts m_p;
    std::array<Doc, 2> m_docs;
    QFileSystemWatcher *m_watcher;
    SaveBackups m_backups;
    QSet<QString> m_toldReadOnlyFolder;
    int m_busy = 0;
    bool m_diskCheckPending = false;
    QString m_cancelcheck = QStringLiteral("0");
    QString m_path, m_path2, m_load, m_fullscreenreg;
    qint64 m_backgroundOpenSize = BackgroundOpenSize;
    qint64 m_backgroundSaveSize = BackgroundSaveSize;
    int m_saving = 0;
    bool m_saveEnded = false;
    QList<std::function<void()>> m_waiting;
};

} // namespace trellick
