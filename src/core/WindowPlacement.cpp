#include "core/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trellick::placement {

namespace {

qint64 areaOf(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// The share of `target` that `cover` hides, 0 to 1.
double hiddenShare(const QRect &cover, const QRect &target)
{
    const qint64 whole = areaOf(target);
    return whole == 0 ? 0.0 : double(areaOf(cover & target)) / double(whole);
}

// Positions from `low` to `high` in steps, with both ends and `wanted`
// (held inside the range) among them.
QList<int> positions(int low, int high, int wanted)
{
    constexpr int Step = 8;
    QList<int> out;
    if (high < low)
        return {low};
    for (int p = low; p < high; p += Step)
        out.append(p);
    out.append(high);
    out.append(std::clamp(wanted, low, high));
    return out;
}

} // namespace

QRect fitMainFrame(const QSize &frame, const QSize &minimum, const QPoint &preferred, const QRect &area,
                   int roomOnRight)
{
    const int width = std::max(minimum.width(), std::min(frame.width(), area.width()));
    const int height = std::max(minimum.height(), std::min(frame.height(), area.height()));
    int x = std::min(preferred.x(), area.right() + 1 - width - std::max(0, roomOnRight));
    x = std::max(x, area.left());
    int y = std::min(preferred.y(), area.bottom() + 1 - height);
    y = std::max(y, area.top());
    return QRect(x, y, width, height);
}

QList<QRect> placeSideWindows(const QList<SideWindow> &sides, const QRect &mainFrame, const QList<QRect> &controls,
                              const QRect &area, const QList<QRect> &keepClear)
{
    // Covering another window is much worse than covering a control.
    constexpr double WindowWeight = 100.0;
    QList<QRect> placed;
    for (const SideWindow &side : sides) {
        QList<QRect> windows = keepClear + placed;
        const QRect wanted(side.preferred, side.frame);
        const bool clear = std::none_of(windows.cbegin(), windows.cend(),
                                        [&](const QRect &w) { return w.intersects(wanted); });
        if (area.contains(wanted) && !wanted.intersects(mainFrame) && clear) {
            placed.append(wanted);
            continue;
        }
        windows.append(mainFrame);
        QRect best;
        double bestCost = std::numeric_limits<double>::infinity();
        double bestDistance = std::numeric_limits<double>::infinity();
        const QList<int> xs = positions(area.left(), area.right() + 1 - side.frame.width(), side.preferred.x());
        const QList<int> ys = positions(area.top(), area.bottom() + 1 - side.frame.height(), side.preferred.y());
        for (int x : xs) {
            for (int y : ys) {
                const QRect r(QPoint(x, y), side.frame);
                double cost = 0;
                for (const QRect &c : controls)
                    cost += hiddenShare(r, c);
                for (int i = 0; i + 1 < windows.size(); ++i)
                    cost += WindowWeight * hiddenShare(r, windows[i]);
                // Of equal covers, the one off the main window, then the
                // one nearest the wanted place.
                cost += 1e-3 * hiddenShare(r, mainFrame);
                const double distance = std::hypot(double(x - side.preferred.x()), double(y - side.preferred.y()));
                if (cost < bestCost - 1e-9 || (cost <= bestCost + 1e-9 && distance < bestDistance)) {
                    bestCost = cost;
                    bestDistance = distance;
                    best = r;
                }
            }
        }
        placed.append(best);
    }
    return placed;
}

bool onScreens(const QRect &frame, const QList<QRect> &screens)
{
    if (!frame.isValid())
        return false;
    // Screens do not overlap, so the frame is wholly shown when the parts of
    // it on each screen add up to all of it.
    qint64 shown = 0;
    for (const QRect &screen : screens)
        shown += areaOf(frame & screen);
    return shown >= areaOf(frame);
}

} // namespace trellick::placement
