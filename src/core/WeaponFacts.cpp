/*
 * Holds two fixed fact tables for the statistics window, one for primary weapons and one for
 * secondary ones, and looks entries up in them. Each table is a function-local static built on the
 * first call and handed out by reference, so pointers returned by find stay valid for the rest of
 * the run. pictureNames walks both tables in order and gathers the picture names that are set.
 */
#include "core/WeaponFacts.h"

#include <QStringList>

namespace trellick::facts {

namespace {
using S = QString;
} // namespace

// Each row gives the fields of WeaponFacts in declaration order, as the column note below lists
// them; an empty last field marks a row with no picture.
const QList<WeaponFacts> &primary()
{
    // entry, heading, manufacturer, stored, reserved, power, range, accuracy, ammo, reload, cyclic, picture
    static const QList<WeaponFacts> table = {
        {S("M3 Super 90 Combat"), S("M3 Super 90 Combat"), S("Benelli"), S("8 Shells"), S("32 Shells"),
         S("Variable"), S("Short"), S("Variable"), S("12-Gauge Shells"), S("Medium"), S("Slow"), S("m3")},
        {S("XM 1014"), S("XM 1014 (M4 Super 90)"), S("Benelli"), S("7 Shells"), S("32 Shells"), S("Variable"),
         S("Short"), S("Variable"), S("12-Gauge Shells"), S("Medium"), S("Fast"), S("xm1014")},
        {S("MP5 Navy"), S("MP5 Navy"), S("Heckler and Koch"), S("30 Rounds"), S("90 Rounds"), S("Medium"),
         S("Medium"), S("High"), S("9mm Slugs"), S("Very Fast"), S("High"), S("mp5")},
        {S("Steyr TMP"), S("Steyr Tactical Machine Pistol (TMP)"), S("Steyr"), S("30 Rounds"), S("90 Rounds"),
         S("Weak"), S("Short"), S("Medium"), S("9mm Slugs"), S("Fast"), S("Very High"), S("tmp")},
        {S("FN P90"), S("FN P90"), S("Fabrique Nationale"), S("50 Rounds"), S("100 Rounds"), S("High"), S("High"),
         S("Medium"), S("5.7mm Slugs"), S("Slow"), S("High"), S("fnp90")},
        {S("Ingram MAC-10"), S("Ingram MAC-10"), S("Ingram"), S("30 Rounds"), S("90 Rounds"), S("High"),
         S("Medium"), S("Low"), S(".45 ACP"), S("Medium"), S("Medium"), S()},
        {S("Colt M4A1 Carbine"), S("Colt M4A1 Carbine with 2x Scope and Silencer"), S("Colt"), S("30 Rounds"),
         S("90 Rounds"), S("High"), S("High"), S("Medium"), S("5.56mm Slugs"), S("Medium"), S("High"), S("colt")},
        {S("Steyr Aug"), S("Steyr Aug"), S("Steyr"), S("30 Rounds"), S("90 Rounds"), S("High"), S("Medium"),
         S("Low"), S("5.56mm"), S("Medium"), S("Medium"), S()},
        {S("Arctic Warfare Magnum"), S("Arctic Warfare Magnum, Police Model (AWM/P)"), S("Accuracy Intl."),
         S("10 Rounds"), S("30 Rounds"), S("Very High"), S("Very Long"), S("Very High"), S(".338 Lapua"),
         S("Medium"), S("Slow"), S("awp")},
        {S("G3/SG-1"), S("H&K G3/SG-1"), S("Heckler and Koch"), S("20 Rounds"), S("60 Rounds"), S("High"),
         S("Very Long"), S("High"), S("7.62mm Slugs"), S("Slow"), S("High"), S("g3")},
        {S("Sauer SSG552 Commando"), S("Sauer SG-552 Commando with 2.5x ACOG Scope"), S("Sig"), S("30 Rounds"),
         S("90 Rounds"), S("High"), S("Very Long"), S("Medium"), S("5.56mm Slugs"), S("Slow"), S("High"), S("sig")},
        {S("AK-47"), S("AK 47"), S("Kalashnikov"), S("30 Rounds"), S("90 Rounds"), S("High"), S("Medium"), S("Low"),
         S("7.62mm Slugs"), S("Slow"), S("High"), S("ak47")},
        {S("Scout"), S("Steyt Scout"), S("Steyr"), S("10 Rounds"), S("60 Rounds"), S("Medium"), S("Medium"),
         S("High"), S("7.62mm Slugs"), S("Medium"), S("Medium"), S("scout")},
        {S("FN M249 Para"), S("FN M249 Para"), S("Fabrique Nationale"), S("100 Rounds"), S("200 Rounds"), S("High"),
         S("Medium"), S("Medium"), S("5.56mm Slugs"), S("Very Slow"), S("High"), S("m249")},
    };
    // The same list comes back on every call, and its row order is the order pictureNames reports.
    return table;
}

const QList<WeaponFacts> &secondary()
{
    // Same columns as the primary table, built once on the first call.
    static const QList<WeaponFacts> table = {
        {S("USP Tactical .45 ACP"), S("USP Tactical .45 ACP"), S("Heckler and Koch"), S("12 Rounds"),
         S("45 Rounds"), S("Medium"), S("Medium"), S("Medium"), S(".45 ACP"), S("Fast"), S("Medium"), S("usp")},
        {S("Glock 18"), S("Glock 18"), S("Glock"), S("20 Rounds"), S("90 Rounds"), S("Variable"), S("Short"),
         S("Medium"), S("9mm Slugs"), S("Fast"), S("Variable"), S("glock")},
        {S("Desert Eagle"), S("Desert Eagle .50AE"), S("Magnum Research"), S("7 Rounds"), S("35 Rounds"), S("High"),
         S("Medium"), S("Medium"), S(".50AE Slugs"), S("Medium"), S("Medium"), S("deagle")},
        {S("Sauer p228"), S("Sauer p228"), S("Sig"), S("13 Rounds"), S("52 Rounds"), S("High"), S("Medium"),
         S("Medium"), S(".357SIG Slugs"), S("Medium"), S("Fast"), S("sigpistol")},
    };
    return table;
}

// Compares the whole entry exactly and case-sensitively; the first row that matches wins, and the
// pointer is into the static table.
const WeaponFacts *find(const QList<WeaponFacts> &table, QStringView entry)
{
    for (const WeaponFacts &f : table) {
        if (f.entry == entry)
            return &f;
    }
    // Returned when no row matches, including when the entry is spelt with a different case.
    return nullptr;
}

QStringList pictureNames()
{
    QStringList names;
    // Primary before secondary, each in table order. Rows with an empty picture are skipped, so
    // the list can be shorter than the two tables together.
    for (const auto *table : {&primary(), &secondary()}) {
        for (const WeaponFacts &f : *table) {
            if (!f.picture.isEmpty())
                names.append(f.picture);
        }
    }
    return names;
}

} // namespace trellick::facts
