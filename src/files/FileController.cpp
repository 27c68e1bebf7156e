#include "files/FileController.h"

#include "core/ScriptDocument.h"
#include "files/FileAccess.h"
#include "files/SettingsStore.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace trellick {

namespace {
const QString SaveQuestion = QStringLiteral("\r\n\r\nWould you like to save the changes?");

// Only to notice a rewrite by another program; Blake2b is four times as
// fast as SHA-256 here, which counts on every open and save of a big file.
QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
}
} // namespace

// A file read and decoded, with the hash that notices later rewrites; the
// bytes themselves are gone by then.
struct FileController::LoadedFile {
    DecodedText decoded;
    LineEndCount lineEnds;
    QByteArray hash;
    QString error; // why it could not be read; empty when it was
};

// A file read on a thread of its own. The thread touches only this and the
// file; the window picks the result up when the thread has finished.
struct FileController::BackgroundOpen {
    QString file;
    quint64 revision = 0; // the document's, when the Open began
    // A reopen in an encoding the user chose; a plain Open lets the bytes tell.
    std::optional<TextEncoding> chosen;
    LoadedFile loaded;
    QPointer<QThread> thread;
};

// The file on disk as a look at it found it: decoded only when it differs
// from what Trellick knows of it and the document may take it.
struct FileController::DiskLook {
    bool read = false;
    QByteArray hash;
    std::optional<DecodedText> decoded;
};

// A look at a large file on disk, on a thread of its own; `look` is the
// thread's alone until it has finished.
struct FileController::DiskCheck {
    QString path;
    QByteArray known, declined;
    bool chosen = false;
    TextEncoding encoding = TextEncoding::Utf8;
    bool again = false; // the file changed again while it was being read
    DiskLook look;
};

FileController::DiskLook FileController::lookAtDisk(const QString &path, const QByteArray &known,
                                                    const QByteArray &declined, bool wanted,
                                                    std::optional<TextEncoding> chosen, TextEncoding fallback)
{
    DiskLook look;
    QByteArray bytes;
    QString ignored;
    if (!readWholeFile(path, bytes, ignored))
        return look;
    look.read = true;
    look.hash = hashOf(bytes);
    if (wanted && look.hash != known && look.hash != declined)
        look.decoded = chosen ? decodeAs(bytes, *chosen) : decodeDocument(bytes, fallback);
    return look;
}

template<class Work>
auto FileController::awayFromWindow(bool away, Work work) -> decltype(work())
{
    if (!away)
        return work();
    std::optional<decltype(work())> result;
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&] { result.emplace(work()); }));
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec();
    // An exit of every loop at once ends this one early: the work is still
    // waited for, as nothing may go on without its result.
    thread->wait();
    return std::move(*result);
}

FileController::Saving::Saving(FileController *c) : controller(c)
{
    ++controller->m_saving;
}

FileController::Saving::~Saving()
{
    if (--controller->m_saving > 0)
        return;
    controller->m_saveEnded = true;
    if (controller->m_busy == 0)
        controller->settle();
}

void FileController::settle()
{
    if (m_saveEnded) {
        m_saveEnded = false;
        emit saveFinished();
    }
    if (!m_waiting.isEmpty())
        QTimer::singleShot(0, this, &FileController::runWaitingRequest);
}

void FileController::whenNotSaving(std::function<void()> request)
{
    // Never two saves at once: a save clears away what an unfinished one of
    // this very run left, and the document has one saved state to set.
    // Earlier requests go first.
    if (m_saving > 0 || !m_waiting.isEmpty()) {
        m_waiting.append(std::move(request));
        return;
    }
    request();
}

void FileController::runWaitingRequest()
{
    // Never between two steps of an operation (its prompts turn the loop).
    if (m_saving > 0 || m_busy > 0 || m_waiting.isEmpty())
        return;
    const std::function<void()> request = m_waiting.takeFirst();
    {
        Busy busy(this);
        request();
    }
}

FileController::LoadedFile FileController::readDecoded(const QString &file, TextEncoding fallback,
                                                      std::optional<TextEncoding> chosen)
{
    LoadedFile loaded;
    QByteArray bytes;
    if (!readWholeFile(file, bytes, loaded.error)) {
        if (loaded.error.isEmpty())
            loaded.error = QStringLiteral("It could not be read.");
        return loaded;
    }
    loaded.hash = hashOf(bytes);
    loaded.decoded = chosen ? decodeAs(bytes, *chosen) : decodeDocument(bytes, fallback);
    bytes = QByteArray();
    loaded.lineEnds = countLineEnds(loaded.decoded.text);
    return loaded;
}

FileController::Busy::Busy(FileController *c) : controller(c)
{
    ++controller->m_busy;
}

FileController::Busy::~Busy()
{
    if (--controller->m_busy > 0)
        return;
    if (controller->m_diskCheckPending) {
        controller->m_diskCheckPending = false;
        Busy again(controller);
        controller->checkDisk(Autoexec);
        controller->checkDisk(Config);
    } else {
        controller->settle();
    }
}

FileController::FileController(const Parts &parts, QObject *parent)
    : QObject(parent), m_p(parts), m_watcher(new QFileSystemWatcher(this))
{
    for (Which which : {Autoexec, Config}) {
        connect(which == Autoexec ? parts.autoexec : parts.config, &ScriptDocument::textChanged, this,
                [this, which] { ++m_docs[which].revision; });
    }
    // The folder the file dialogs start in; the user's home stands in for
    // the game folder, which is not known before the first choice.
    const QString start = QDir::homePath();
    m_docs[Autoexec].document = parts.autoexec;
    m_docs[Autoexec].pathLabel = parts.autoexecPath;
    m_docs[Autoexec].defaultName = QStringLiteral("autoexec.cfg");
    m_docs[Autoexec].changedText = QStringLiteral("The current autoexec file has changed.");
    m_docs[Config].document = parts.config;
    m_docs[Config].pathLabel = parts.configPath;
    m_docs[Config].defaultName = QStringLiteral("config.cfg");
    m_docs[Config].changedText = QStringLiteral("The current config file has changed.");
    for (Doc &doc : m_docs) {
        doc.dialog.fileName = doc.defaultName;
        doc.dialog.initialDirectory = start;
    }
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FileController::onFileChanged);
}

FileController::~FileController()
{
    for (Doc &doc : m_docs)
        abandonOpen(doc);
    // A read still under way, even one given up, is waited for: it reads
    // one ordinary file, and its thread goes with this object.
    for (QThread *thread : findChildren<QThread *>(Qt::FindDirectChildrenOnly))
        thread->wait();
}

void FileController::reportFailure(const QString &what, const QString &file, const QString &reason)
{
    m_p.prompts->message(Prompts::Icon::Warning,
                         what.arg(QDir::toNativeSeparators(file)) + QStringLiteral("\r\n\r\n") + reason);
}

FileController::Outcome FileController::askToSave(Which which)
{
    Busy busy(this);
    Doc &doc = m_docs[which];
    if (!doc.document->isChanged())
        return Outcome::Proceed;
    switch (m_p.prompts->askYesNoCancel(doc.changedText + SaveQuestion)) {
    case Prompts::Answer::No:
        return Outcome::Proceed;
    case Prompts::Answer::Yes:
        break;
    default:
        return Outcome::Cancelled;
    }
    // A document read from a file proposes that file, wherever the dialog
    // was last used: the game reads its own folder, not the last one saved to.
    // The user still confirms.
    const QString known = doc.pathLabel->text();
    if (!known.isEmpty()) {
        doc.dialog.fileName = known;
        doc.dialog.initialDirectory = QFileInfo(known).absolutePath();
    }
    const QString chosen = m_p.prompts->saveFileName(doc.dialog);
    if (chosen.isEmpty() || !writeDocument(doc, chosen))
        return Outcome::Abandoned;
    emit fileUsed(which, chosen);
    return Outcome::Proceed;
}

bool FileController::loadInto(Doc &doc, const QString &file, QString *error)
{
    LoadedFile loaded = readDecoded(file, fallbackEncoding());
    if (!loaded.error.isEmpty()) {
        if (error)
            *error = loaded.error;
        return false;
    }
    setLoaded(doc, file, loaded);
    return true;
}

void FileController::setLoaded(Doc &doc, const QString &file, LoadedFile &loaded, bool chosen)
{
    setDecoded(doc, std::move(loaded.decoded), chosen, &loaded.lineEnds);
    doc.pathLabel->setText(file);
    trackHash(doc, file, loaded.hash);
}

void FileController::setDecoded(Doc &doc, DecodedText decoded, bool chosen, const LineEndCount *lineEnds)
{
    doc.encoding = decoded.encoding;
    doc.byteOrderMark = decoded.byteOrderMark;
    doc.encodingChosen = chosen;
    if (lineEnds)
        doc.document->setText(decoded.text, *lineEnds);
    else
        doc.document->setText(decoded.text);
    doc.document->markSaved();
    emit encodingChanged(whichOf(doc));
}

void FileController::openInBackground(Which which, const QString &file, std::optional<TextEncoding> chosen)
{
    Doc &doc = m_docs[which];
    abandonOpen(doc);
    auto job = std::make_shared<BackgroundOpen>();
    job->file = file;
    job->revision = doc.revision;
    job->chosen = chosen;
    const TextEncoding fallback = fallbackEncoding();
    QThread *thread =
        QThread::create([job, file, fallback, chosen] { job->loaded = readDecoded(file, fallback, chosen); });
    thread->setParent(this);
    job->thread = thread;
    doc.opening = job;
    connect(thread, &QThread::finished, this, [this, which, job] { finishBackgroundOpen(which, job); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (qGuiApp)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    thread->start();
}

void FileController::abandonOpen(Doc &doc)
{
    if (!doc.opening)
        return;
    const std::shared_ptr<BackgroundOpen> job = std::move(doc.opening);
    if (job->thread)
        disconnect(job->thread, &QThread::finished, this, nullptr);
    if (qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}

void FileController::finishBackgroundOpen(Which which, const std::shared_ptr<BackgroundOpen> &job)
{
    Doc &doc = m_docs[which];
    if (doc.opening != job)
        return;
    // Not under a save: it takes its text when the save is done.
    if (m_saving > 0) {
        m_waiting.prepend([this, which, job] { finishBackgroundOpen(which, job); });
        return;
    }
    Busy busy(this);
    abandonOpen(doc);
    LoadedFile loaded = std::move(job->loaded);
    if (!loaded.error.isEmpty()) {
        reportFailure(QStringLiteral("The file \"%1\" could not be opened."), job->file, loaded.error);
        afterConfigChange(which);
        // Changes to the old file were not looked at meanwhile.
        m_diskCheckPending = true;
        return;
    }
    // The old text was agreed to be given up when the Open began; what was
    // typed or inserted into it since is asked about, as an Open would.
    if (doc.revision != job->revision && askToSave(which) != Outcome::Proceed) {
        afterConfigChange(which);
        m_diskCheckPending = true;
        return;
    }
    setLoaded(doc, job->file, loaded, job->chosen.has_value());
    // The key-use refresh reads the whole file too: a turn of its own.
    if (job->chosen)
        emit documentReplaced(which);
    else
        afterOpen(which, job->file, false);
    QTimer::singleShot(0, this, [this, which] { afterConfigChange(which); });
}

void FileController::afterOpen(Which which, const QString &file, bool refreshKeys)
{
    emit fileUsed(which, file);
    emit documentReplaced(which);
    m_fullscreenreg = m_p.settings->value(SettingsStore::Fullscreen);
    if (SettingsStore::isOn(m_fullscreenreg))
        emit fullscreenRequested();
    if (refreshKeys)
        afterConfigChange(which);
}

bool FileController::offerUtf8(Doc &doc, const QString &text, const QString &file, EncodedText &encoded)
{
    // The characters as the user knows them, and the line of the first.
    QStringList shown;
    for (qsizetype at : std::as_const(encoded.unencodable)) {
        const qsizetype length = at + 1 < text.size() && text.at(at).isHighSurrogate() ? 2 : 1;
        const QString character = QLatin1Char('"') + text.mid(at, length) + QLatin1Char('"');
        if (!shown.contains(character) && shown.size() < 5)
            shown.append(character);
    }
    const qsizetype first = encoded.unencodable.constFirst();
    qsizetype line = 1;
    for (qsizetype i = 0; i < first; ++i) {
        if (text.at(i) == u'\n' || (text.at(i) == u'\r' && (i + 1 >= text.size() || text.at(i + 1) != u'\n')))
            ++line;
    }
    const QString where = QStringLiteral("%1 (first on line %2)")
                              .arg(shown.size() == 1 ? QStringLiteral("the character ") + shown.constFirst()
                                                     : QStringLiteral("the characters ") + shown.join(QStringLiteral(", ")))
                              .arg(line);
    if (isUnicode(doc.encoding)) {
        // Only a broken surrogate gets here, which no encoding can hold.
        reportFailure(QStringLiteral("The file \"%1\" could not be saved."), file,
                      QStringLiteral("The text holds %1, which no encoding can hold. Delete it and save again.")
                          .arg(where));
        return false;
    }
    const auto answer = m_p.prompts->askProceedOrCancel(
        QStringLiteral("The file \"%1\" is kept in %2, which cannot hold %3.\r\n\r\n"
                       "Save it as UTF-8 instead? UTF-8 holds every character. Cancel saves nothing.")
            .arg(QDir::toNativeSeparators(file), encodingName(doc.encoding), where),
        QStringLiteral("Save as UTF-8"));
    if (answer != Prompts::Answer::Ok)
        return false;
    EncodedText utf8 =
        awayFromWindow(isLarge(text.size()), [&text] { return encodeDocument(text, TextEncoding::Utf8, false); });
    if (!utf8.ok())
        return false;
    doc.encoding = TextEncoding::Utf8;
    doc.byteOrderMark = false;
    doc.encodingChosen = false;
    encoded = std::move(utf8);
    emit encodingChanged(whichOf(doc));
    return true;
}

std::optional<FileController::Written> FileController::writeDocument(Doc &doc, const QString &file)
{
    Saving saving(this);
    // The text as it stands now is what is written; what is typed while a
    // large one is written stays a change.
    const QString text = doc.document->text();
    // A large text or file keeps the window going meanwhile.
    const bool away = isLarge(text.size()) || isLarge(ordinaryFileSize(file));
    const TextEncoding encoding = doc.encoding;
    const bool byteOrderMark = doc.byteOrderMark;
    if (away)
        emit saveStarted(whichOf(doc));
    // Never write a character as something else: the user decides first.
    EncodedText encoded =
        awayFromWindow(away, [&] { return encodeDocument(text, encoding, byteOrderMark); });
    if (!encoded.ok() && !offerUtf8(doc, text, file, encoded))
        return std::nullopt;
    const QByteArray &bytes = encoded.bytes;
    if (isSameFile(file, doc.diskPath) && !doc.diskHash.isEmpty()) {
        const QByteArray known = doc.diskHash;
        const bool changed = awayFromWindow(away, [&] {
            QByteArray onDisk;
            QString ignored;
            return readWholeFile(file, onDisk, ignored) && hashOf(onDisk) != known;
        });
        if (changed) {
            const auto answer = m_p.prompts->askYesNoCancel(
                QStringLiteral("The file \"%1\" has been changed by another program since Trellick last opened "
                               "or saved it.\r\n\r\nWould you like to overwrite it?")
                    .arg(QDir::toNativeSeparators(file)));
            if (answer != Prompts::Answer::Yes)
                return std::nullopt;
        }
    }
    // The first save over a file in this run keeps its old content beside
    // it. A copy that cannot be made never holds the save up; the user hears
    // of it once the file is saved.
    const bool backupDue = m_backups.isDue(file);
    const auto [report, hash] = awayFromWindow(away, [&] {
        SaveReport written = saveWholeFile(file, bytes, backupDue);
        const QByteArray writtenHash = written.error.isEmpty() ? hashOf(bytes) : QByteArray();
        return std::pair(std::move(written), writtenHash);
    });
    if (!report.error.isEmpty()) {
        // The file is as it was, so a copy just made is still the right one;
        // without one the next save tries again.
        if (report.backupMade)
            m_backups.markDone(file);
        reportFailure(QStringLiteral("The file \"%1\" could not be saved."), file, report.error);
        return std::nullopt;
    }
    // From here on the file holds this run's work, which needs no copy.
    m_backups.markDone(file);
    if (report.readOnlyFolder) {
        if (!m_toldReadOnlyFolder.contains(file)) {
            m_toldReadOnlyFolder.insert(file);
            reportFailure(QStringLiteral("The file \"%1\" has been saved, but its folder may not be written, so Trellick "
                                         "wrote into the file directly instead of replacing it in one step, and "
                                         "kept no backup copy beside it."),
                          file, QStringLiteral("Let your user write to the folder for safer saves."));
        }
    } else if (backupDue && !report.backupMade) {
        reportFailure(QStringLiteral("The file has been saved, but its backup copy \"%1\" could not be written."),
                      SaveBackups::backupPath(file), report.backupError);
    }
    if (isSameFile(file, doc.diskPath))
        trackHash(doc, file, hash);
    return Written{text, hash};
}

void FileController::trackHash(Doc &doc, const QString &file, const QByteArray &hash)
{
    // Callers may pass doc.diskPath itself, which untrack empties: hold a copy.
    const QString path = file;
    untrack(doc);
    doc.diskPath = path;
    doc.diskHash = hash;
    doc.declinedHash.clear();
    if (QFileInfo::exists(path))
        m_watcher->addPath(path);
}

void FileController::untrack(Doc &doc)
{
    const QString old = doc.diskPath;
    doc.diskPath.clear();
    doc.diskHash.clear();
    doc.declinedHash.clear();
    if (old.isEmpty())
        return;
    for (const Doc &other : m_docs) {
        if (isSameFile(other.diskPath, old))
            return;
    }
    m_watcher->removePath(old);
}

void FileController::onFileChanged(const QString &file)
{
    // A file replaced by renaming drops out of the watch; follow the new one.
    if (QFileInfo::exists(file) && !m_watcher->files().contains(file))
        m_watcher->addPath(file);
    if (m_busy > 0) {
        m_diskCheckPending = true;
        return;
    }
    for (Which which : {Autoexec, Config}) {
        if (isSameFile(m_docs[which].diskPath, file))
            checkDisk(which);
    }
}

void FileController::checkDisk(Which which)
{
    Doc &doc = m_docs[which];
    // A document about to take another file's text is not offered its old
    // file's; a failed Open looks again.
    if (doc.diskPath.isEmpty() || doc.diskHash.isEmpty() || doc.opening)
        return;
    if (doc.checking) {
        doc.checking->again = true;
        return;
    }
    // An encoding the user chose for this file holds for its new content.
    const std::optional<TextEncoding> chosen =
        doc.encodingChosen ? std::optional<TextEncoding>(doc.encoding) : std::nullopt;
    // A changed document is protected when it is saved; only a clean one is
    // offered a reload.
    const bool wanted = !doc.document->isChanged();
    if (!isLarge(ordinaryFileSize(doc.diskPath))) {
        DiskLook look = lookAtDisk(doc.diskPath, doc.diskHash, doc.declinedHash, wanted, chosen, fallbackEncoding());
        offerReload(which, look);
        return;
    }
    auto job = std::make_shared<DiskCheck>();
    job->path = doc.diskPath;
    job->known = doc.diskHash;
    job->declined = doc.declinedHash;
    job->chosen = chosen.has_value();
    job->encoding = doc.encoding;
    const TextEncoding fallback = fallbackEncoding();
    QThread *thread = QThread::create([job, wanted, chosen, fallback] {
        job->look = lookAtDisk(job->path, job->known, job->declined, wanted, chosen, fallback);
    });
    thread->setParent(this);
    doc.checking = job;
    connect(thread, &QThread::finished, this, [this, which, job] { finishDiskCheck(which, job); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void FileController::finishDiskCheck(Which which, const std::shared_ptr<DiskCheck> &job)
{
    Doc &doc = m_docs[which];
    if (doc.checking != job)
        return;
    doc.checking.reset();
    // Whatever happened meanwhile (a save, an Open, another change on disk,
    // another encoding) is looked at afresh.
    if (m_busy > 0) {
        m_diskCheckPending = true;
        return;
    }
    if (job->again || !isSameFile(job->path, doc.diskPath) || job->known != doc.diskHash
        || job->declined != doc.declinedHash || job->chosen != doc.encodingChosen
        || (job->chosen && job->encoding != doc.encoding)) {
        checkDisk(which);
        return;
    }
    offerReload(which, job->look);
}

void FileController::offerReload(Which which, DiskLook &look)
{
    Doc &doc = m_docs[which];
    // Offered only once for the same file contents.
    if (!look.read || look.hash == doc.diskHash || look.hash == doc.declinedHash || doc.document->isChanged()
        || !look.decoded)
        return;
    Busy busy(this);
    const auto answer = m_p.prompts->askYesNoCancel(
        QStringLiteral("The file \"%1\" has been changed by another program.\r\n\r\nWould you like to reload it?")
            .arg(QDir::toNativeSeparators(doc.diskPath)));
    if (answer != Prompts::Answer::Yes || doc.document->isChanged()) {
        doc.declinedHash = look.hash;
        return;
    }
    const bool chosen = doc.encodingChosen;
    DecodedText decoded = std::move(*look.decoded);
    look.decoded.reset();
    setDecoded(doc, std::move(decoded), chosen);
    trackHash(doc, doc.diskPath, look.hash);
    emit documentReplaced(which);
    if (which == Config && m_p.keyUseRefresh)
        m_p.keyUseRefresh();
}

void FileController::afterConfigChange(Which which)
{
    if (which == Config && m_p.keyUseRefresh)
        m_p.keyUseRefresh();
}

void FileController::open(Which which, const QString &given)
{
    Busy busy(this);
    Doc &doc = m_docs[which];
    if (askToSave(which) != Outcome::Proceed) {
        afterConfigChange(which);
        return;
    }
    const QString chosen = given.isEmpty() ? m_p.prompts->openFileName(doc.dialog) : given;
    if (chosen.isEmpty()) {
        afterConfigChange(which);
        return;
    }
    abandonOpen(doc);
    // A file too large to open at all is refused at once.
    const qint64 size = ordinaryFileSize(chosen);
    if (size >= m_backgroundOpenSize && size <= MaxScriptFileSize) {
        openInBackground(which, chosen);
        return;
    }
    QString reason;
    if (!loadInto(doc, chosen, &reason)) {
        reportFailure(QStringLiteral("The file \"%1\" could not be opened."), chosen, reason);
        afterConfigChange(which);
        return;
    }
    afterOpen(which, chosen);
}

bool FileController::save(Which which)
{
    Busy busy(this);
    Doc &doc = m_docs[which];
    const QString known = doc.pathLabel->text();
    if (!known.isEmpty()) {
        doc.dialog.fileName = known;
        // Writing the file it already follows updates the record itself.
        const bool followed = isSameFile(known, doc.diskPath);
        if (followed && !doc.diskHash.isEmpty() && !pathExists(known)) {
            const auto answer = m_p.prompts->askYesNoCancel(
                QStringLiteral("The file \"%1\" has been deleted by another program since Trellick last opened or "
                               "saved it.\r\n\r\nWould you like to save it again?")
                    .arg(QDir::toNativeSeparators(known)));
            if (answer != Prompts::Answer::Yes)
                return false;
        }
        const std::optional<Written> written = writeDocument(doc, known);
        if (!written)
            return false;
        doc.document->setSavedText(written->text);
        emit fileUsed(which, known);
        if (!followed)
            trackHash(doc, known, written->hash);
        return true;
    }
    return saveUnderChosenName(which);
}

void FileController::saveAs(Which which)
{
    Busy busy(this);
    saveUnderChosenName(which);
}

bool FileController::saveUnderChosenName(Which which)
{
    Doc &doc = m_docs[which];
    doc.dialog.fileName = doc.defaultName;
    const QString chosen = m_p.prompts->saveFileName(doc.dialog);
    const std::optional<Written> written = chosen.isEmpty() ? std::nullopt : writeDocument(doc, chosen);
    if (!written)
        return false;
    doc.document->setSavedText(written->text);
    doc.pathLabel->setText(chosen);
    trackHash(doc, chosen, written->hash);
    emit fileUsed(which, chosen);
    return true;
}

void FileController::newDocument(Which which)
{
    Busy busy(this);
    Doc &doc = m_docs[which];
    const Outcome outcome = askToSave(which);
    if (outcome != Outcome::Proceed) {
        // The document, its path and its saved copy stay as they were.
        if (which == Autoexec && outcome == Outcome::Cancelled)
            m_cancelcheck = QStringLiteral("1");
        return;
    }
    abandonOpen(doc);
    doc.document->setText(QString());
    emit documentReplaced(which);
    afterConfigChange(which);
    doc.document->setSavedText(QString());
    doc.pathLabel->clear();
    doc.encoding = TextEncoding::Utf8;
    doc.byteOrderMark = false;
    doc.encodingChosen = false;
    untrack(doc);
    emit encodingChanged(which);
}

QString FileController::encodingText(Which which) const
{
    const Doc &doc = m_docs[which];
    return encodingName(doc.encoding) + (doc.byteOrderMark ? QStringLiteral(" with BOM") : QString());
}

bool FileController::hasFile(Which which) const
{
    return !m_docs[which].pathLabel->text().isEmpty();
}

void FileController::reopenWithEncoding(Which which, TextEncoding encoding)
{
    whenNotSaving([this, which, encoding] {
        Busy busy(this);
        Doc &doc = m_docs[which];
        const QString file = doc.pathLabel->text();
        if (file.isEmpty() || askToSave(which) != Outcome::Proceed)
            return;
        abandonOpen(doc);
        const qint64 size = ordinaryFileSize(file);
        if (size >= m_backgroundOpenSize && size <= MaxScriptFileSize) {
            openInBackground(which, file, encoding);
            return;
        }
        QByteArray bytes;
        QString reason;
        if (!readWholeFile(file, bytes, reason)) {
            reportFailure(QStringLiteral("The file \"%1\" could not be opened."), file, reason);
            return;
        }
        // The bytes go before the text goes into the document, which a large
        // file feels.
        const QByteArray hash = hashOf(bytes);
        DecodedText decoded = decodeAs(bytes, encoding);
        bytes = QByteArray();
        setDecoded(doc, std::move(decoded), true);
        trackHash(doc, file, hash);
        emit documentReplaced(which);
        afterConfigChange(which);
    });
}

void FileController::saveWithEncoding(Which which, TextEncoding encoding, bool byteOrderMark)
{
    whenNotSaving([this, which, encoding, byteOrderMark] {
        Busy busy(this);
        Doc &doc = m_docs[which];
        const TextEncoding oldEncoding = doc.encoding;
        const bool oldMark = doc.byteOrderMark, oldChosen = doc.encodingChosen;
        doc.encoding = encoding;
        doc.byteOrderMark = byteOrderMark && isUnicode(encoding);
        doc.encodingChosen = true;
        if (save(which)) {
            emit encodingChanged(which);
            return;
        }
        doc.encoding = oldEncoding;
        doc.byteOrderMark = oldMark;
        doc.encodingChosen = oldChosen;
        emit encodingChanged(which);
    });
}

TextEncoding FileController::fallbackEncoding() const
{
    const auto stored = encodingFromName(m_p.settings->value(SettingsStore::Encodings, SettingsStore::Fallback));
    // Only a code page can stand in for bytes that are not UTF-8.
    if (stored && !isUnicode(*stored))
        return *stored;
    return legacyEncodingFor(QLocale::system());
}

bool FileController::fallbackIsAutomatic() const
{
    const auto stored = encodingFromName(m_p.settings->value(SettingsStore::Encodings, SettingsStore::Fallback));
    return !stored || isUnicode(*stored);
}

void FileController::setFallbackEncoding(std::optional<TextEncoding> encoding)
{
    m_p.settings->setValue(SettingsStore::Encodings, SettingsStore::Fallback,
                           encoding ? encodingName(*encoding) : QString());
}

void FileController::newauto_Click() { whenNotSaving([this] { newDocument(Autoexec); }); }
void FileController::newconfig_Click() { whenNotSaving([this] { newDocument(Config); }); }
void FileController::openauto_Click() { whenNotSaving([this] { open(Autoexec, {}); }); }
void FileController::openconfig_Click() { whenNotSaving([this] { open(Config, {}); }); }
void FileController::openFile(Which which, const QString &file)
{
    whenNotSaving([this, which, file] { open(which, file); });
}
void FileController::Command7_Click() { whenNotSaving([this] { save(Autoexec); }); }
void FileController::saveconfig_Click() { whenNotSaving([this] { save(Config); }); }
void FileController::mnusave_Click() { whenNotSaving([this] { saveAs(Autoexec); }); }
void FileController::mnnusave2_Click() { whenNotSaving([this] { saveAs(Config); }); }

void FileController::newproject_Click()
{
    whenNotSaving([this] {
        Busy busy(this);
        newDocument(Autoexec);
        if (m_cancelcheck != QLatin1String("1"))
            newDocument(Config);
        m_cancelcheck = QStringLiteral("0");
        if (m_p.keyUseRefresh)
            m_p.keyUseRefresh();
    });
}

void FileController::saveproject_Click()
{
    whenNotSaving([this] {
        Busy busy(this);
        save(Autoexec);
        save(Config);
    });
}

QByteArray FileController::fileBytes(Which which) const
{
    const Doc &doc = m_docs[which];
    EncodedText encoded = encodeDocument(doc.document->text(), doc.encoding, doc.byteOrderMark);
    // A recovery copy must hold every character typed, even one the file's
    // encoding cannot: the save asks about those, the copy cannot.
    if (!encoded.ok())
        return encodeDocument(doc.document->text(), TextEncoding::Utf8, false).bytes;
    return encoded.bytes;
}

QString FileController::filePath(Which which) const
{
    return m_docs[which].pathLabel->text();
}

QByteArray FileController::fileBase(Which which) const
{
    const Doc &doc = m_docs[which];
    return isSameFile(doc.diskPath, doc.pathLabel->text()) ? doc.diskHash : QByteArray();
}

void FileController::restore(Which which, const QByteArray &bytes, const QString &file, const QByteArray &baseHash)
{
    Busy busy(this);
    Doc &doc = m_docs[which];
    abandonOpen(doc);
    // The saved copy is the file as it is now, so that the document counts
    // as changed exactly when saving would change the file.
    QString onDiskText;
    if (!file.isEmpty()) {
        QByteArray onDisk;
        QString ignored;
        if (readWholeFile(file, onDisk, ignored))
            onDiskText = decodeDocument(onDisk, fallbackEncoding()).text;
    }
    setDecoded(doc, decodeDocument(bytes, fallbackEncoding()), false);
    doc.document->setSavedText(onDiskText);
    doc.pathLabel->setText(file);
    untrack(doc);
    if (!file.isEmpty()) {
        doc.diskPath = file;
        doc.diskHash = baseHash;
        if (QFileInfo::exists(file))
            m_watcher->addPath(file);
    }
    doc.restored = true;
    emit documentReplaced(which);
}

void FileController::loadAtStartup()
{
    Busy busy(this);
    m_path = m_p.settings->value(SettingsStore::ConfigPath);
    m_path2 = m_p.settings->value(SettingsStore::AutoPath);
    // A document restored from a recovery copy keeps its changes and takes
    // the place of its file here.
    for (Doc &doc : m_docs) {
        if (!doc.restored)
            doc.document->markSaved();
    }
    m_fullscreenreg = m_p.settings->value(SettingsStore::Fullscreen);
    m_p.mnufullon->setChecked(SettingsStore::isOn(m_fullscreenreg));
    m_load = m_p.settings->value(SettingsStore::Load);
    m_p.mnuload->setChecked(SettingsStore::isOn(m_load));
    // The config file first, then the autoexec file; a file that cannot be
    // read leaves its document as it was, without a word.
    if (m_p.mnuload->isChecked()) {
        if (!m_path.isEmpty() && !m_docs[Config].restored)
            loadInto(m_docs[Config], m_path, nullptr);
        if (!m_path2.isEmpty() && !m_docs[Autoexec].restored)
            loadInto(m_docs[Autoexec], m_path2, nullptr);
    }
    for (Doc &doc : m_docs) {
        if (!doc.restored && doc.document->text().isEmpty()) {
            doc.document->setSavedText(QString());
            doc.pathLabel->clear();
            untrack(doc);
        }
    }
}

} // namespace trellick
