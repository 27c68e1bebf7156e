/*
 * Implements Prompts with Qt dialogs: message boxes titled AppTitle and parented to m_parent, file
 * dialogs that record the last choice in a FileDialogState, a font dialog, and programs and URLs
 * handed to the system.
 */
#include "ui/Prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QProcess>

namespace trellick {

void QtPrompts::message(Icon icon, const QString &text)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information, AppTitle, text,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

// Any result other than Yes or No, such as closing the box, counts as Cancel.
Prompts::Answer QtPrompts::askYesNoCancel(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, AppTitle, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    m_parent);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

void QtPrompts::beep()
{
    QApplication::beep();
}

// Picks where the file dialog opens: "a.cfg" with directory "/x" gives "/x/a.cfg"; an absolute
// name is used as it stands, and no name gives the directory alone.
static QString startPath(const FileDialogState &state)
{
    if (state.fileName.isEmpty())
        return state.initialDirectory;
    if (QFileInfo(state.fileName).isAbsolute() || state.initialDirectory.isEmpty())
        return state.fileName;
    return state.initialDirectory + QLatin1Char('/') + state.fileName;
}

QString QtPrompts::openFileName(FileDialogState &state)
{
    const QString chosen = QFileDialog::getOpenFileName(m_parent, state.title, startPath(state), state.filter);
    // A cancelled dialog returns an empty string and leaves the state as it was.
    if (!chosen.isEmpty()) {
        state.fileName = chosen;
        state.initialDirectory = QFileInfo(chosen).absolutePath();
    }
    return chosen;
}

QString QtPrompts::saveFileName(FileDialogState &state)
{
    const QString chosen = QFileDialog::getSaveFileName(m_parent, state.title, startPath(state), state.filter);
    if (!chosen.isEmpty()) {
        state.fileName = chosen;
        state.initialDirectory = QFileInfo(chosen).absolutePath();
    }
    return chosen;
}

std::optional<FontChoice> QtPrompts::chooseFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_parent);
    if (!ok)
        return std::nullopt;
    // The font dialog offers no colour, so the colour is always black.
    return FontChoice{font, QColor(Qt::black)};
}

bool QtPrompts::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtPrompts::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace trellick
