#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <bitset>

namespace trellick {

// A key the tool knows: its console name as written into bind lines and the
// shapes that stand for it on the bound-keys map.
struct KeyInfo {
    QString name;
    QStringList shapes;
};

// Every key, character keys first, then the named keys, in the order the
// map is painted.
const QList<KeyInfo> &keyVocabulary();
constexpr int KeyCount = 83;
// Index into keyVocabulary() of a key name (exact spelling), or -1.
int keyIndex(QStringView name);

// The key drop-down's entries before the first refresh (87, with repeats).
const QStringList &startupKeyList();
// The order of the rebuilt drop-down; "SHIFT" stands with the other
// modifiers, right before "CTRL".
const QStringList &refreshKeyOrder();

class BoundKeys
{
public:
    bool isBound(int index) const { return m_bits.test(std::size_t(index)); }
    bool isBound(QStringView name) const;
    void setBound(int index) { m_bits.set(std::size_t(index)); }
    int count() const { return int(m_bits.count()); }
    bool operator==(const BoundKeys &other) const { return m_bits == other.m_bits; }

private:
    std::bitset<KeyCount> m_bits;
};

// Which keys have a line `bind "<key>"` somewhere in the config text,
// ignoring case, found in one pass over the text.
BoundKeys computeBoundKeys(QStringView config);
// The same over part of the text, so that a long one can be read a stretch
// at a time: adds the keys of the lines whose `bind "` starts at `from` or
// later and before `to` (a key name may run on past `to`), and gives the
// position to go on from, `to` or beyond, the text's size at the end.
qsizetype scanBoundKeys(QStringView config, qsizetype from, qsizetype to, BoundKeys &bound);

// The free keys in drop-down order.
QStringList freeKeyList(const BoundKeys &bound);

} // namespace trellick
