#pragma once

#include "WindowFixture.h"
#include "categories/StatsWindow.h"
#include "categories/StatsWindowHost.h"
#include "categories/WeaponsTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace trellick::test {

// A shown main window with the Weapons category ticked.
struct WeaponsFixture : WindowFixture {
    void start()
    {
        openWindow();
        checkBox("Check6")->setChecked(true);
    }

    QComboBox *list(const QString &name) const { return find<QComboBox>(name); }
    QLabel *label(const QString &name) const { return find<QLabel>(name); }
    QCheckBox *checkBox(const QString &name) const { return find<QCheckBox>(name); }
    QString text(const QString &label) const { return this->label(label)->text(); }
    StatsWindowHost *stats() const { return window->statsWindows(); }
};

// The enabled state a control has of its own, whether its page is usable or not.
inline bool ownEnabled(const QWidget *w)
{
    return !w->testAttribute(Qt::WA_Disabled);
}

} // namespace trellick::test
