#pragma once

#include <QObject>
#include "files/DirectoryDialog.h"

#include <QPointer>

class QAction;
class QWidget;

namespace trellick {

class SettingsStore;

// The Options menu switches and the directory dialog. A switch's check mark
// is its state; it takes effect at the next start.
class OptionsController : public QObject
{
    Q_OBJECT
public:
    OptionsController(SettingsStore &settings, QAction *mnuload, QAction *mnufullon, QWidget *dialogParent,
                      QObject *parent = nullptr);

    void mnuload_Click();
    void mnufullon_Click();
    void mnupath_Click();

private:
    SettingsStore &m_settings;
    QAction *m_mnuload;
    QAction *m_mnufullon;
    QWidget *m_dialogParent;
    QPointer<DirectoryDialog> m_form4;
};

} // namespace trellick
