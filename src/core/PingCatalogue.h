#pragma once

#include <QList>
#include <QString>

namespace trellick {

// A drop-down entry of the Ping Optimizer tab and the text it puts into its
// field: a connection type and its network rate, or a ping band and its
// prediction (pushlatency) value. "None Selected" leads each list and empties
// the field.
struct PingTableRow {
    QString entry;
    QString value;
};

const QList<PingTableRow> &connectionTable();
const QList<PingTableRow> &pingTable();
// The row with this exact entry, or nullptr.
const PingTableRow *findRow(const QList<PingTableRow> &table, const QString &entry);

// One position of the detail slider, from low detail (0) to high detail (10).
struct DetailPreset {
    QString decals;
    bool transfer, dynamic, weapvis, shadows, texsort, a3d, eax, reverb;
};

inline constexpr int DetailPositions = 11;
// The preset of a slider position, 0 to 10.
const DetailPreset &detailPreset(int position);

// The rate above which a connection counts as fast enough for the higher
// frame-rate cap; exactly this rate leaves the cap alone.
inline constexpr double FastRate = 5499;
inline const QString FastFrames = QStringLiteral("45");
inline const QString SlowFrames = QStringLiteral("33");

} // namespace trellick
