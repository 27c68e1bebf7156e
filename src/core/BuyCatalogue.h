#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace trellick::buy {

// A weapon on the buy menu. Its clips cost `clipPrice` each; after the weapon
// is chosen the clip list offers 1 to `allowance` clips, and the clip handler
// prices counts 1 to `pricedCounts` (the same, except for one pistol).
struct Weapon {
    QString entry;
    QString code;
    int price;
    int allowance;
    int clipPrice;
    int pricedCounts;

    int fillPrice() const { return allowance * clipPrice; }
};

// One of the two clip lists: its fill entry and the code one clip buys.
struct ClipKind {
    QString fillEntry;
    QString fillCode;
    QString clipCode;
    int largestCount; // of the list as filled at start-up
};

// One entry of an equipment list. An unpriced entry buys something whose
// cost cannot be shown (kevlar "Both").
struct Equipment {
    QString entry;
    QString code;
    int cost;
    bool priced = true;
};

const QList<Weapon> &primaryWeapons();
const QList<Weapon> &secondaryWeapons();
const Weapon *findWeapon(const QList<Weapon> &weapons, QStringView entry);

const ClipKind &primaryClips();
const ClipKind &secondaryClips();
// "None Selected", the fill entry, then "1" ... "count".
QStringList clipEntries(const ClipKind &kind, int count);
// The clip count an entry stands for, if it is one of the list's counts.
std::optional<int> clipCount(const ClipKind &kind, QStringView entry);
// The buy code of a clip list entry; nothing for a text that is not an entry.
std::optional<QString> clipCode(const ClipKind &kind, QStringView entry);

// The equipment lists, without their leading "None Selected".
const QList<Equipment> &kevlar();
const QList<Equipment> &flashbangs();
const QList<Equipment> &heGrenades();
const QList<Equipment> &defuseKit();
const QList<Equipment> &nightVision();
const Equipment *findEquipment(const QList<Equipment> &list, QStringView entry);

// A list's entries at start-up: "None Selected", then the catalogue's entries.
QStringList startupEntries(const QList<Weapon> &weapons);
QStringList startupEntries(const QList<Equipment> &list);

} // namespace trellick::buy
