/*
 * Turns the two checkable Options actions into stored settings and shows the directory dialog.
 * Each trigger writes the action's current check mark, converted by fromSwitch, under the Load or
 * Fullscreen key; the dialog is made on first use and reused afterwards.
 */
#include "files/OptionsController.h"

#include "files/DirectoryDialog.h"
#include "files/SettingsStore.h"

#include <QAction>

namespace trellick {

OptionsController::OptionsController(SettingsStore &settings, QAction *mnuload, QAction *mnufullon,
                                     QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_settings(settings), m_mnuload(mnuload), m_mnufullon(mnufullon), m_dialogParent(dialogParent)
{
    // The actions are checkable: a trigger has already flipped the mark.
    connect(m_mnuload, &QAction::triggered, this, &OptionsController::mnuload_Click);
    connect(m_mnufullon, &QAction::triggered, this, &OptionsController::mnufullon_Click);
}

void OptionsController::mnuload_Click()
{
    m_settings.setValue(SettingsStore::Load, SettingsStore::fromSwitch(m_mnuload->isChecked()));
}

void OptionsController::mnufullon_Click()
{
    m_settings.setValue(SettingsStore::Fullscreen, SettingsStore::fromSwitch(m_mnufullon->isChecked()));
}

void OptionsController::mnupath_Click()
{
    // m_form4 is a QPointer, so it reads null again once the dialog has been deleted, and a new
    // dialog is made then.
    if (!m_form4)
        m_form4 = new DirectoryDialog(m_settings, m_dialogParent);
    m_form4->show();
    m_form4->raise();
    m_form4->activateWindow();
}

} // namespace trellick
