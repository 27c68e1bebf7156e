#pragma once

#include "core/BuyCatalogue.h"

#include <QString>
#include <QStringView>

namespace trellick::buy {

// What a choice on a clip list costs, beside the weapon chosen for it.
struct ClipPrice {
    enum Outcome {
        Free,        // "None Selected"
        Unknowable,  // clips for no weapon: bought all the same, but no price can be known
        Priced,      // `cost`
        Unchanged,   // more clips than the weapon takes, or no entry of the list: the figure stays
    };
    Outcome outcome = Unchanged;
    int cost = 0;

    bool operator==(const ClipPrice &) const = default;
};

ClipPrice priceClips(const ClipKind &clips, QStringView clipEntry, const QList<Weapon> &weapons,
                     QStringView weaponEntry);

// A sum of cost figures as the total shows it: a whole sum as plain digits,
// never with a decimal point or an exponent.
QString totalText(double sum);

} // namespace trellick::buy
