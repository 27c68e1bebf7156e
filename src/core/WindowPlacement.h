#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace trellick::placement {

// Window frames (title bar and borders included) in screen coordinates.

// The main window's frame: as large as `frame` but no larger than `area`
// (never below `minimum`), its top left at `preferred` where that keeps it
// inside `area`, and further left when that leaves `roomOnRight` pixels
// beside it for the side windows.
QRect fitMainFrame(const QSize &frame, const QSize &minimum, const QPoint &preferred, const QRect &area,
                   int roomOnRight = 0);

struct SideWindow {
    QSize frame;
    QPoint preferred; // where its frame's top left goes when there is room
};

// Frames for the side windows, in order. Each goes to its preferred place when
// that lies inside `area` clear of the main window and of the windows placed
// before it; otherwise to the place inside `area` that covers the least of
// `controls` (the main window's controls, weighted by the share of each that
// is hidden), never over `keepClear` or another side window where that can be
// helped, and nearest its preferred place among equals.
QList<QRect> placeSideWindows(const QList<SideWindow> &sides, const QRect &mainFrame, const QList<QRect> &controls,
                              const QRect &area, const QList<QRect> &keepClear = {});

// Whether every part of a frame lies on one of the screens.
bool onScreens(const QRect &frame, const QList<QRect> &screens);

} // namespace trellick::placement
