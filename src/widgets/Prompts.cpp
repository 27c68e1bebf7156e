/*
 * Implements Prompts with real Qt dialogs parented to m_parent, each run modally. The message
 * boxes map their buttons onto Answer. The file dialogs start from a FileDialogState and write the
 * chosen file and its folder back into it. chooseFont adds a colour list to Qt's font dialog, and
 * print calls the painting callback only after the print dialog is accepted.
 */
#include "widgets/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

namespace trellick {

void QtPrompts::message(Icon icon, const QString &text)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information, AppTitle, text,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

Prompts::Answer QtPrompts::askYesNoCancel(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, AppTitle, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    m_parent);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any result other than Yes or No, such as closing the box, is Cancel.
    default: return Answer::Cancel;
    }
}

Prompts::Answer QtPrompts::askProceedOrCancel(const QString &text, const QString &proceedText)
{
    QMessageBox box(QMessageBox::Warning, AppTitle, text, QMessageBox::NoButton, m_parent);
    QPushButton *proceed = box.addButton(proceedText, QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(proceed);
    box.exec();
    // The clicked button is compared because exec returns an opaque value when custom buttons are
    // added.
    return box.clickedButton() == proceed ? Answer::Ok : Answer::Cancel;
}

void QtPrompts::beep()
{
    QApplication::beep();
}

QString FileDialogState::proposedPath() const
{
    // Empty fileName with initial directory "/data" gives "/data"; "a.cfg" gives "/data/a.cfg"; an
    // absolute "/etc/b.cfg" is returned as it is.
    if (fileName.isEmpty())
        return initialDirectory;
    if (QFileInfo(fileName).isAbsolute() || initialDirectory.isEmpty())
        return fileName;
    return initialDirectory + QLatin1Char('/') + fileName;
}

QString QtPrompts::openFileName(FileDialogState &state)
{
    const QString chosen = QFileDialog::getOpenFileName(m_parent, state.title, state.proposedPath(), state.filter);
    // An empty result means cancelled, and the state is left untouched, so the next dialog opens
    // where the last choice was.
    if (!chosen.isEmpty()) {
        state.fileName = chosen;
        state.initialDirectory = QFileInfo(chosen).absolutePath();
    }
    return chosen;
}

QString QtPrompts::saveFileName(FileDialogState &state)
{
    const QString chosen = QFileDialog::getSaveFileName(m_parent, state.title, state.proposedPath(), state.filter);
    if (!chosen.isEmpty()) {
        state.fileName = chosen;
        state.initialDirectory = QFileInfo(chosen).absolutePath();
    }
    return chosen;
}

std::optional<FontChoice> QtPrompts::chooseFont()
{
    QFontDialog dialog(m_parent);
    // The non-native dialog is needed so that its check boxes exist as child widgets to find and
    // the colour list can join their layout.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The effects offer a text colour beside underline and strikeout.
    auto *colour = new QComboBox(&dialog);
    colour->setObjectName(QStringLiteral("fontColour"));
    static const std::pair<const char *, QRgb> colours[] = {
        {"Black", 0x000000}, {"Maroon", 0x800000}, {"Green", 0x008000}, {"Olive", 0x808000},
        {"Navy", 0x000080},  {"Purple", 0x800080}, {"Teal", 0x008080},  {"Gray", 0x808080},
        {"Silver", 0xc0c0c0}, {"Red", 0xff0000},   {"Lime", 0x00ff00},  {"Yellow", 0xffff00},
        {"Blue", 0x0000ff},  {"Fuchsia", 0xff00ff}, {"Aqua", 0x00ffff}, {"White", 0xffffff}};
    for (const auto &[name, rgb] : colours) {
        QPixmap swatch(12, 12);
        swatch.fill(QColor(rgb));
        colour->addItem(QIcon(swatch), QString::fromLatin1(name), QColor(rgb));
    }
    // Starts at the theme's own text colour where the list has it (white in a
    // dark theme), so that taking a font alone keeps the text readable.
    const int themed = colour->findData(dialog.palette().color(QPalette::Text));
    // findData compares colours exactly. A theme text colour outside the sixteen leaves the list
    // at its first entry, Black.
    if (themed >= 0)
        colour->setCurrentIndex(themed);
    const QList<QCheckBox *> effects = dialog.findChildren<QCheckBox *>();
    // The effects group is taken to be the first check box's parent. Without one, or without a
    // layout, the list is hidden, and the result still carries its current colour.
    QWidget *effectsBox = effects.isEmpty() ? nullptr : effects.first()->parentWidget();
    if (effectsBox && effectsBox->layout())
        effectsBox->layout()->addWidget(colour);
    else
        colour->hide();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontChoice{dialog.selectedFont(), colour->currentData().value<QColor>()};
}

bool QtPrompts::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtPrompts::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool QtPrompts::print(const QString &title, const std::function<void(QPaintDevice &)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    paint(printer);
    return true;
}

} // namespace trellick
