/*
 * Holds the fixed buy catalogue: weapons, clip kinds and equipment, each in a function-local
 * static table built on first use. Each entry pairs the text shown in a drop-down with the console
 * code it buys and its price. menu() builds that code from two menu numbers. The clip helpers turn
 * a clip-list entry into a code, or into nothing when the text is not an entry. The find and
 * startupEntries helpers serve the lists that show these tables.
 */
#include "core/BuyCatalogue.h"

#include "core/InsertComposer.h"

namespace trellick::buy {

namespace {
QString menu(int group, int item)
{
    // For example, menu(2, 1) gives "buy; menuselect 2; menuselect 1; ". The trailing space lets
    // codes be joined end to end.
    return QStringLiteral("buy; menuselect %1; menuselect %2; ").arg(group).arg(item);
}
} // namespace

const QList<Weapon> &primaryWeapons()
{
    // entry, code, price, allowance, clip price, priced counts
    static const QList<Weapon> table = {
        {QStringLiteral("M3 Super 90 Combat"), menu(2, 1), 1700, 4, 65, 4},
        {QStringLiteral("XM 1014"), menu(2, 2), 3000, 4, 65, 4},
        {QStringLiteral("MP5 Navy"), menu(3, 1), 1500, 3, 20, 3},
        {QStringLiteral("Steyr TMP"), menu(3, 2), 1250, 3, 20, 3},
        {QStringLiteral("FN P90"), menu(3, 3), 2450, 2, 50, 2},
        {QStringLiteral("Ingram MAC-10"), menu(3, 4), 1400, 8, 25, 8},
        {QStringLiteral("Colt M4A1 Carbine"), menu(4, 3), 3100, 3, 60, 3},
        {QStringLiteral("Steyr Aug"), menu(4, 4), 3500, 3, 60, 3},
        {QStringLiteral("Arctic Warfare Magnum"), menu(4, 6), 4750, 3, 125, 3},
        {QStringLiteral("G3/SG-1"), menu(4, 7), 5000, 2, 80, 2},
        {QStringLiteral("Sauer SSG552 Commando"), menu(4, 2), 3500, 3, 60, 3},
        {QStringLiteral("AK-47"), menu(4, 1), 2500, 3, 80, 3},
        {QStringLiteral("Scout"), menu(4, 5), 2750, 2, 80, 2},
        {QStringLiteral("FN M249 Para"), menu(5, 1), 5750, 7, 60, 7},
    };
    return table;
}

const QList<Weapon> &secondaryWeapons()
{
    static const QList<Weapon> table = {
        {QStringLiteral("USP Tactical .45 ACP"), menu(1, 1), 500, 4, 25, 4},
        // The handler prices a fourth clip although the list offers three.
        {QStringLiteral("Glock 18"), menu(1, 2), 400, 3, 20, 4},
        {QStringLiteral("Desert Eagle"), menu(1, 3), 650, 5, 40, 5},
        {QStringLiteral("Sauer p228"), menu(1, 4), 600, 4, 50, 4},
    };
    return table;
}

const Weapon *findWeapon(const QList<Weapon> &weapons, QStringView entry)
{
    for (const Weapon &w : weapons) {
        // The match is exact and case-sensitive, and the first match wins. Any other text,
        // including "None Selected", gives nullptr.
        if (w.entry == entry)
            return &w;
    }
    return nullptr;
}

const ClipKind &primaryClips()
{
    static const ClipKind kind{QStringLiteral("Fill Primary Clips"), QStringLiteral("buy; menuselect 6; "),
                               QStringLiteral("buyammo1; "), 8};
    return kind;
}

const ClipKind &secondaryClips()
{
    static const ClipKind kind{QStringLiteral("Fill Secondary Clips"), QStringLiteral("buy; menuselect 7; "),
                               QStringLiteral("buyammo2; "), 5};
    return kind;
}

QStringList clipEntries(const ClipKind &kind, int count)
{
    // clipEntries(primaryClips(), 3) gives "None Selected", "Fill Primary Clips", "1", "2", "3".
    QStringList entries{NoneSelected, kind.fillEntry};
    for (int k = 1; k <= count; ++k)
        entries.append(QString::number(k));
    return entries;
}

std::optional<int> clipCount(const ClipKind &kind, QStringView entry)
{
    // Only the counts 1 to largestCount are recognised. With the primary kind, whose largest count
    // is 8, "9" and "0" both give nullopt.
    for (int k = 1; k <= kind.largestCount; ++k) {
        if (entry == QString::number(k))
            return k;
    }
    return std::nullopt;
}

std::optional<QString> clipCode(const ClipKind &kind, QStringView entry)
{
    // "None Selected" buys nothing: it returns an empty but present code. This is not the same as
    // nullopt, which is kept for text that is not an entry.
    if (entry == NoneSelected)
        return QString();
    if (entry == kind.fillEntry)
        return kind.fillCode;
    if (const auto k = clipCount(kind, entry))
        return kind.clipCode.repeated(*k);
    return std::nullopt;
}

const QList<Equipment> &kevlar()
{
    static const QList<Equipment> list = {
        {QStringLiteral("Kevlar Vest"), menu(8, 1), 650},
        {QStringLiteral("Kevlar Vest & Helmet"), menu(8, 2), 1000},
        {QStringLiteral("Both"), menu(8, 2) + menu(8, 1), 0, false},
    };
    return list;
}

const QList<Equipment> &flashbangs()
{
    static const QList<Equipment> list = {
        {QStringLiteral("1"), menu(8, 3), 200},
        // The second grenade is bought from the menu still open: no second "buy".
        {QStringLiteral("2"), menu(8, 3) + QStringLiteral("menuselect 8; menuselect 3; "), 400},
    };
    return list;
}

const QList<Equipment> &heGrenades()
{
    static const QList<Equipment> list = {{QStringLiteral("1"), menu(8, 4), 300}};
    return list;
}

const QList<Equipment> &defuseKit()
{
    static const QList<Equipment> list = {{QStringLiteral("Yes"), menu(8, 5), 200}};
    return list;
}

const QList<Equipment> &nightVision()
{
    static const QList<Equipment> list = {{QStringLiteral("Yes"), menu(8, 6), 1250}};
    return list;
}

const Equipment *findEquipment(const QList<Equipment> &list, QStringView entry)
{
    for (const Equipment &e : list) {
        if (e.entry == entry)
            return &e;
    }
    return nullptr;
}

QStringList startupEntries(const QList<Weapon> &weapons)
{
    // Each list starts with "None Selected", then the catalogue entries in table order.
    QStringList entries{NoneSelected};
    for (const Weapon &w : weapons)
        entries.append(w.entry);
    return entries;
}

QStringList startupEntries(const QList<Equipment> &list)
{
    QStringList entries{NoneSelected};
    for (const Equipment &e : list)
        entries.append(e.entry);
    return entries;
}

} // namespace trellick::buy
