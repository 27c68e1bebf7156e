#include "files/FileController.h"

#include "core/ScriptDocument.h"
#include "files/FileAccess.h"
#include "files/SettingsStore.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>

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

FileController::Busy::Busy(FileController *c) : controller(c)
{
    ++controller->m_busy;
}

FileController::Busy::~Busy()
{
    if (--controller->m_busy == 0 && controller->m_diskCheckPending) {
        controller->m_diskCheckPending = false;
        controller->checkDisk(Autoexec);
        controller->checkDisk(Config);
    }
}

FileController::FileController(const Parts &parts, QObject *parent)
    : QObject(parent), m_p(parts), m_watcher(new QFileSystemWatcher(this))
{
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
    // The known path is not offered: the dialog shows whatever it last held.
    const QString chosen = m_p.prompts->saveFileName(doc.dialog);
    if (chosen.isEmpty() || !writeDocument(doc, chosen))
        return Outcome::Abandoned;
    emit fileUsed(which, chosen);
    return Outcome::Proceed;
}

bool FileController::loadInto(Doc &doc, const QString &file, QString *error)
{
    QByteArray bytes;
    QString reason;
    if (!readWholeFile(file, bytes, reason)) {
        if (error)
            *error = reason;
        return false;
    }
    DecodedText decoded = decodeDocument(bytes);
    doc.encoding = decoded.encoding;
    doc.document->setText(decoded.text);
    doc.document->markSaved();
    doc.pathLabel->setText(file);
    track(doc, file, bytes);
    return true;
}

bool FileController::writeDocument(Doc &doc, const QString &file)
{
    const QByteArray bytes = encodeDocument(doc.document->text(), doc.encoding);
    if (isSameFile(file, doc.diskPath) && !doc.diskHash.isEmpty()) {
        QByteArray onDisk;
        QString ignored;
        if (readWholeFile(file, onDisk, ignored) && hashOf(onDisk) != doc.diskHash) {
            const auto answer = m_p.prompts->askYesNoCancel(
                QStringLiteral("The file \"%1\" has been changed by another program since Trellick last opened "
                               "or saved it.\r\n\r\nWould you like to overwrite it?")
                    .arg(QDir::toNativeSeparators(file)));
            if (answer != Prompts::Answer::Yes)
                return false;
        }
    }
    // The first save over a file in this run keeps its old content beside
    // it. A copy that cannot be made never holds the save up; the user hears
    // of it once the file is saved.
    const bool backupDue = m_backups.isDue(file);
    QString backupError;
    const bool backedUp = backupDue && m_backups.keep(file, backupError);
    QString reason;
    if (!writeWholeFile(file, bytes, reason)) {
        // The file is as it was, so a copy just made is still the right one;
        // without one the next save tries again.
        if (backedUp)
            m_backups.markDone(file);
        reportFailure(QStringLiteral("The file \"%1\" could not be saved."), file, reason);
        return false;
    }
    // From here on the file holds this run's work, which needs no copy.
    m_backups.markDone(file);
    if (backupDue && !backedUp)
        reportFailure(QStringLiteral("The file has been saved, but its backup copy \"%1\" could not be written."),
                      SaveBackups::backupPath(file), backupError);
    if (isSameFile(file, doc.diskPath))
        track(doc, file, bytes);
    return true;
}

void FileController::track(Doc &doc, const QString &file, const QByteArray &bytes)
{
    untrack(doc);
    doc.diskPath = file;
    doc.diskHash = hashOf(bytes);
    doc.declinedHash.clear();
    if (QFileInfo::exists(file))
        m_watcher->addPath(file);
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
    if (doc.diskPath.isEmpty() || doc.diskHash.isEmpty())
        return;
    QByteArray bytes;
    QString ignored;
    if (!readWholeFile(doc.diskPath, bytes, ignored))
        return;
    const QByteArray hash = hashOf(bytes);
    // A changed document is protected when it is saved; only a clean one is
    // offered a reload, and only once for the same file contents.
    if (hash == doc.diskHash || hash == doc.declinedHash || doc.document->isChanged())
        return;
    Busy busy(this);
    const auto answer = m_p.prompts->askYesNoCancel(
        QStringLiteral("The file \"%1\" has been changed by another program.\r\n\r\nWould you like to reload it?")
            .arg(QDir::toNativeSeparators(doc.diskPath)));
    if (answer != Prompts::Answer::Yes || doc.document->isChanged()) {
        doc.declinedHash = hash;
        return;
    }
    DecodedText decoded = decodeDocument(bytes);
    doc.encoding = decoded.encoding;
    doc.document->setText(decoded.text);
    doc.document->markSaved();
    track(doc, doc.diskPath, bytes);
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
    QString reason;
    if (!loadInto(doc, chosen, &reason)) {
        reportFailure(QStringLiteral("The file \"%1\" could not be opened."), chosen, reason);
        afterConfigChange(which);
        return;
    }
    emit fileUsed(which, chosen);
    emit documentReplaced(which);
    m_fullscreenreg = m_p.settings->value(SettingsStore::Fullscreen);
    if (SettingsStore::isOn(m_fullscreenreg))
        emit fullscreenRequested();
    afterConfigChange(which);
}

void FileController::save(Which which)
{
    Busy busy(this);
    Doc &doc = m_docs[which];
    const QString known = doc.pathLabel->text();
    if (!known.isEmpty()) {
        doc.dialog.fileName = known;
        // Writing the file it already follows updates the record itself.
        const bool followed = isSameFile(known, doc.diskPath);
        if (!writeDocument(doc, known))
            return;
        doc.document->markSaved();
        emit fileUsed(which, known);
        if (!followed)
            track(doc, known, encodeDocument(doc.document->text(), doc.encoding));
        return;
    }
    saveUnderChosenName(which);
}

void FileController::saveAs(Which which)
{
    Busy busy(this);
    saveUnderChosenName(which);
}

void FileController::saveUnderChosenName(Which which)
{
    Doc &doc = m_docs[which];
    doc.dialog.fileName = doc.defaultName;
    const QString chosen = m_p.prompts->saveFileName(doc.dialog);
    if (chosen.isEmpty() || !writeDocument(doc, chosen))
        return;
    doc.document->markSaved();
    doc.pathLabel->setText(chosen);
    track(doc, chosen, encodeDocument(doc.document->text(), doc.encoding));
    emit fileUsed(which, chosen);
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
    doc.document->setText(QString());
    emit documentReplaced(which);
    afterConfigChange(which);
    doc.document->setSavedText(QString());
    doc.pathLabel->clear();
    doc.encoding = TextEncoding::Utf8;
    untrack(doc);
}

void FileController::newauto_Click() { newDocument(Autoexec); }
void FileController::newconfig_Click() { newDocument(Config); }
void FileController::openauto_Click() { open(Autoexec, {}); }
void FileController::openconfig_Click() { open(Config, {}); }
void FileController::openFile(Which which, const QString &file) { open(which, file); }
void FileController::Command7_Click() { save(Autoexec); }
void FileController::saveconfig_Click() { save(Config); }
void FileController::mnusave_Click() { saveAs(Autoexec); }
void FileController::mnnusave2_Click() { saveAs(Config); }

void FileController::newproject_Click()
{
    Busy busy(this);
    newauto_Click();
    if (m_cancelcheck != QLatin1String("1"))
        newconfig_Click();
    m_cancelcheck = QStringLiteral("0");
    if (m_p.keyUseRefresh)
        m_p.keyUseRefresh();
}

void FileController::saveproject_Click()
{
    Busy busy(this);
    Command7_Click();
    saveconfig_Click();
}

void FileController::loadAtStartup()
{
    Busy busy(this);
    m_path = m_p.settings->value(SettingsStore::ConfigPath);
    m_path2 = m_p.settings->value(SettingsStore::AutoPath);
    m_p.autoexec->markSaved();
    m_p.config->markSaved();
    m_fullscreenreg = m_p.settings->value(SettingsStore::Fullscreen);
    m_p.mnufullon->setChecked(SettingsStore::isOn(m_fullscreenreg));
    m_load = m_p.settings->value(SettingsStore::Load);
    m_p.mnuload->setChecked(SettingsStore::isOn(m_load));
    // The config file first, then the autoexec file; a file that cannot be
    // read leaves its document as it was, without a word.
    if (m_p.mnuload->isChecked()) {
        if (!m_path.isEmpty())
            loadInto(m_docs[Config], m_path, nullptr);
        if (!m_path2.isEmpty())
            loadInto(m_docs[Autoexec], m_path2, nullptr);
    }
    for (Doc &doc : m_docs) {
        if (doc.document->text().isEmpty()) {
            doc.document->setSavedText(QString());
            doc.pathLabel->clear();
            untrack(doc);
        }
    }
}

} // namespace trellick
