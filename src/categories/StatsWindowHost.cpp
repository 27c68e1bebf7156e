#include "categories/StatsWindowHost.h"

#include "categories/StatsWindow.h"
#include "widgets/SideWindows.h"

#include <QAction>
#include <QWidget>

#include <algorithm>

namespace trellick {

StatsWindowHost::StatsWindowHost(QWidget *form1, QAction *mnustats, QAction *mnubound, QObject *parent)
    : QObject(parent), m_form1(form1), m_mnustats(mnustats), m_mnubound(mnubound)
{
    // A checkable action has flipped its mark by the time it reports the click.
    connect(m_mnustats, &QAction::triggered, this, &StatsWindowHost::followMenu);
}

StatsWindowHost::~StatsWindowHost()
{
    // A top-level window of its own: nobody else deletes it.
    delete m_window;
}

StatsWindow *StatsWindowHost::window()
{
    if (!m_window) {
        m_window = new StatsWindow;
        connect(m_window, &StatsWindow::closing, this, &StatsWindowHost::Form_QueryUnload);
        const QSize size(twipsToPixels(m_form1, 5310), twipsToPixels(m_form1, 4050));
        m_window->resize(std::max(size.width(), m_window->sizeHint().width()),
                         std::max(size.height(), m_window->sizeHint().height()));
        windowMemory::keep(m_window);
        keepAboveMainWindow(m_window, m_form1);
        // At start the start-up places it; later it comes up beside the
        // main window.
        if (m_form1->isVisible())
            placeBesideMainWindow(m_form1, m_window);
        else
            m_window->move(twipsToPixels(m_form1, 8655), twipsToPixels(m_form1, 6105));
    }
    return m_window;
}

StatsWindow *StatsWindowHost::existing() const
{
    return m_window;
}

void StatsWindowHost::mnustats_Click()
{
    m_mnustats->trigger();
}

void StatsWindowHost::followMenu(bool checked)
{
    if (checked) {
        window()->show();
        placeMainWindow(m_form1, m_mnubound->isChecked(), true);
    } else {
        if (m_window)
            m_window->hide();
        if (!m_mnubound->isChecked())
            placeMainWindow(m_form1, false, false);
    }
}

void StatsWindowHost::Form_QueryUnload()
{
    m_mnustats->setChecked(false);
    if (!m_mnubound->isChecked())
        placeMainWindow(m_form1, false, false);
    // The closed window deletes itself later; the next use starts afresh now.
    if (m_window)
        m_window->disconnect(this);
    m_window = nullptr;
}

} // namespace trellick
