#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace trellick::facts {

// The fact sheet of a weapon as the statistics window shows it. The cost is
// not here: the window copies the price the Weapons tab shows.
struct WeaponFacts {
    QString entry;   // the buy list entry it belongs to
    QString heading; // may differ from the entry
    QString manufacturer, stored, reserved, power, range, accuracy, ammo, reload, cyclic;
    QString picture; // name of the picture, empty when there is none
};

const QList<WeaponFacts> &primary();
const QList<WeaponFacts> &secondary();
const WeaponFacts *find(const QList<WeaponFacts> &table, QStringView entry);

// Every picture name, primary ones first.
QStringList pictureNames();

} // namespace trellick::facts
