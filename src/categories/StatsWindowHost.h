#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace trellick {

class StatsWindow;

// Keeps the statistics window `Form3`: creates it hidden on first use, shows
// and hides it from the View menu's "Weapon Statistics" (`mnustats`) and lets
// it go when the user closes it, moving the main window out of its way.
class StatsWindowHost : public QObject
{
    Q_OBJECT
public:
    StatsWindowHost(QWidget *form1, QAction *mnustats, QAction *mnubound, QObject *parent = nullptr);
    ~StatsWindowHost() override;

    // The window, created hidden in its initial state when there is none.
    StatsWindow *window();
    // The window if there is one.
    StatsWindow *existing() const;

    // The menu entry's click: flips its check mark and follows it.
    void mnustats_Click();

private:
    void followMenu(bool checked);
    void Form_QueryUnload();

    QWidget *m_form1;
    QAction *m_mnustats;
    QAction *m_mnubound;
    QPointer<StatsWindow> m_window;
};

} // namespace trellick
