/*
 * Prices a clip-list choice against the chosen weapon, and formats cost totals.
 */
#include "core/WeaponPricing.h"

#include "core/InsertComposer.h"

#include <cmath>

namespace trellick::buy {

ClipPrice priceClips(const ClipKind &clips, QStringView clipEntry, const QList<Weapon> &weapons,
                     QStringView weaponEntry)
{
    if (clipEntry == NoneSelected)
        return {ClipPrice::Free, 0};
    const std::optional<int> count = clipCount(clips, clipEntry);
    if (clipEntry != clips.fillEntry && !count)
        return {};
    if (weaponEntry == NoneSelected)
        return {ClipPrice::Unknowable, 0};
    const Weapon *weapon = findWeapon(weapons, weaponEntry);
    // An unknown weapon, or a count above its pricedCounts, leaves the figure Unchanged. The fill
    // entry without a count costs fillPrice.
    if (!weapon || (count && *count > weapon->pricedCounts))
        return {};
    return {ClipPrice::Priced, count ? *count * weapon->clipPrice : weapon->fillPrice()};
}

QString totalText(double sum)
{
    // Whole sums below 1e15 print as integers, so 1250.0 becomes "1250"; other sums use fixed
    // notation.
    if (sum == std::floor(sum) && std::fabs(sum) < 1e15)
        return QString::number(static_cast<qint64>(sum));
    return QString::number(sum, 'f');
}

} // namespace trellick::buy
