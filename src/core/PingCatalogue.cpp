/*
 * Holds the fixed tables behind the Ping Optimizer tab: connection types with their rates, ping
 * bands with their prediction values, and the eleven detail-slider presets. Each table is a
 * function-local static built on first call. findRow looks up a drop-down entry through findEntry,
 * and detailPreset clamps the slider position before indexing.
 */
#include "core/PingCatalogue.h"

#include "core/CatalogueLookup.h"
#include "core/InsertComposer.h"

namespace trellick {

const QList<PingTableRow> &connectionTable()
{
    // Rates rise with the connection speed. Against FastRate (5499), the rows up to 64 kb/sec
    // Single ISDN (4500) stay at or below it, and the rows from 128 kb/sec Dual ISDN (6500) lie
    // above it.
    static const QList<PingTableRow> rows = {
        {NoneSelected, QString()},
        {QStringLiteral("14.4 kb/sec Modem"), QStringLiteral("1500")},
        {QStringLiteral("28.8 kb/sec Modem"), QStringLiteral("2500")},
        {QStringLiteral("33.6 kb/sec Modem"), QStringLiteral("3000")},
        {QStringLiteral("56 kb/sec Modem"), QStringLiteral("3500")},
        {QStringLiteral("64 kb/sec Single ISDN"), QStringLiteral("4500")},
        {QStringLiteral("128 kb/sec Dual ISDN"), QStringLiteral("6500")},
        {QStringLiteral("256 kb/sec"), QStringLiteral("8500")},
        {QStringLiteral("Cable+"), QStringLiteral("10000")},
    };
    return rows;
}

const QList<PingTableRow> &pingTable()
{
    // Values grow more negative as the ping band rises, from -25 below 50 to -200 above 400; they
    // are stored as text, ready to go into the field.
    static const QList<PingTableRow> rows = {
        {NoneSelected, QString()},
        {QStringLiteral("Below 50"), QStringLiteral("-25")},
        {QStringLiteral("50 to 99"), QStringLiteral("-50")},
        {QStringLiteral("100 to 149"), QStringLiteral("-70")},
        {QStringLiteral("150 to 199"), QStringLiteral("-85")},
        {QStringLiteral("200 to 299"), QStringLiteral("-125")},
        {QStringLiteral("300 to 400"), QStringLiteral("-175")},
        {QStringLiteral("Above 400"), QStringLiteral("-200")},
    };
    return rows;
}

const PingTableRow *findRow(const QList<PingTableRow> &table, const QString &entry)
{
    return findEntry(table, &PingTableRow::entry, entry);
}

const DetailPreset &detailPreset(int position)
{
    // decals, transfer, dynamic, weapvis, shadows, texsort, a3d, eax, reverb
    static const DetailPreset presets[DetailPositions] = {
        {QStringLiteral("0"), false, false, false, false, false, false, false, false},
        {QStringLiteral("0"), false, false, true, false, false, false, false, false},
        {QStringLiteral("0"), false, true, true, false, false, false, false, false},
        {QStringLiteral("200"), false, true, true, false, false, false, false, false},
        {QStringLiteral("400"), false, true, true, false, false, false, false, false},
        {QStringLiteral("800"), false, true, true, false, false, false, false, false},
        {QStringLiteral("1000"), false, true, true, false, false, false, false, false},
        {QStringLiteral("1500"), true, true, true, false, true, false, false, false},
        {QStringLiteral("2000"), true, true, true, false, true, true, true, false},
        {QStringLiteral("2500"), true, true, true, false, true, true, true, true},
        {QStringLiteral("3000"), true, true, true, true, true, true, true, true},
    };
    // Clamped, so -3 reads preset 0 and 15 reads preset 10. From one position to the next, no flag
    // turns off and the decals value never drops.
    return presets[qBound(0, position, DetailPositions - 1)];
}

} // namespace trellick
