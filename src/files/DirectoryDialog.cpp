/*
 * Builds a non-modal dialog that edits one directory path held in a SettingsStore. On OK it stores
 * that path together with two file paths built from it. Cancel writes nothing. Both buttons only
 * hide the dialog, so the field keeps its text for the next showing.
 */
#include "files/DirectoryDialog.h"

#include "files/SettingsStore.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace trellick {

DirectoryDialog::DirectoryDialog(SettingsStore &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Vantor Directory"));
    // A close from the title bar deletes the dialog, while the hide() calls below do not. The
    // settings are held by reference, so the store must outlive the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto *label1 = new QLabel(QStringLiteral("Vantor Directory Path:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("path"));
    // The stored path is read only here, so later changes to the store do not show in the field
    // while this dialog lives.
    m_path->setText(m_settings.value(SettingsStore::Path));
    m_path->setMinimumWidth(320);
    label1->setBuddy(m_path);
    auto *label2 = new QLabel(QStringLiteral("Default: c:\\ostrel\\corvane\\vantor"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    // Return in the line edit triggers OK. Cancel has autoDefault turned off, so giving it focus
    // does not take Return over.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_path, 1, 0);
    grid->addWidget(label2, 2, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0);

    connect(ok, &QPushButton::clicked, this, &DirectoryDialog::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &DirectoryDialog::Command2_Click);
}

// Plain concatenation: whatever separator the user typed at the end stays.
QString DirectoryDialog::configPathFor(const QString &directory)
{
    // For example, with '/' as the separator, "/games/v" gives "/games/v/config.cfg", "/games/v/"
    // gives "/games/v//config.cfg", and an empty directory gives "/config.cfg".
    return directory + QDir::separator() + QStringLiteral("config.cfg");
}

QString DirectoryDialog::autoexecPathFor(const QString &directory)
{
    return directory + QDir::separator() + QStringLiteral("autoexec.cfg");
}

void DirectoryDialog::Command1_Click()
{
    // The text is stored as typed, with no check that the folder exists.
    const QString directory = m_path->text();
    // All three values come from the same text, so the stored directory and both file paths always
    // agree.
    m_settings.setValue(SettingsStore::Path, directory);
    m_settings.setValue(SettingsStore::ConfigPath, configPathFor(directory));
    m_settings.setValue(SettingsStore::AutoPath, autoexecPathFor(directory));
    hide();
}

void DirectoryDialog::Command2_Click()
{
    // Nothing is written, and the typed text stays in the field instead of going back to the
    // stored value.
    hide();
}

} // namespace trellick
