#pragma once

#include <QList>
#include <QMargins>
#include <QObject>

class QRect;
class QWidget;

namespace trellick {

// Where the main window's left edge goes, in twips (1/1440 inch): to the left
// while a side window (bound keys map, weapon statistics) is shown beside it,
// back towards the middle when neither is.
inline constexpr int MainLeftWithSideWindow = 1500;
inline constexpr int MainLeftAlone = 4000;
// The top of the main window and of the map; the statistics window starts
// this far below the map's top, or below the map where the map is taller.
inline constexpr int MainTop = 1365;
inline constexpr int StatsBelowMapTop = 6105 - 1365;
// Pixels between windows that stand side by side.
inline constexpr int WindowGap = 8;

// Twips to pixels on the widget's screen, across and down.
int twipsToPixelsX(const QWidget *widget, int twips);
int twipsToPixelsY(const QWidget *widget, int twips);
inline int twipsToPixels(const QWidget *widget, int twips) { return twipsToPixelsX(widget, twips); }

// Moves the main window's left edge for the side windows' menu check marks:
// to 1500 twips when either is checked, to 4000 twips when neither is, as
// far as its screen allows.
void placeMainWindow(QWidget *form1, bool mapChecked, bool statsChecked);

// The usable part of the screen that holds `window`.
QRect availableArea(const QWidget *window);
// The window's title bar and borders; none before the window manager has
// framed it.
QMargins frameMargins(const QWidget *window);

// The windows the start-up shows, and which of them are to be placed (the
// others keep the place the user left them in last time).
struct StartWindows {
    QWidget *form1 = nullptr;
    QWidget *map = nullptr;
    QWidget *stats = nullptr;
    bool placeMain = true;
    bool placeMap = true;
    bool placeStats = true;
};
// The main window at the left edge, fitted to its screen; the map and the
// statistics window to its right, or where they hide the least of its
// controls when the screen has no room beside it. Works from the frames as
// they are now: run it again once the window manager has framed them.
void placeStartWindows(const StartWindows &windows);
// Runs `placeStartWindows` now and once more when the shown windows have
// their frames (or have waited long enough for them).
void placeStartWindowsWhenFramed(const StartWindows &windows);

// Keeps a side window above the main window, so that where a small screen
// makes it overlap the main window it hides only what it was placed over.
void keepAboveMainWindow(QWidget *side, QWidget *form1);

// A side window shown on its own later: beside the main window, clear of the
// other windows where the screen allows.
void placeBesideMainWindow(QWidget *form1, QWidget *side);

// Window places kept between runs, in the settings store's "Windows"
// section, apart from the options.
namespace windowMemory {
// Saves the window's place each time it is hidden or closed.
void keep(QWidget *window);
// Puts the window where it was last time, if that place is still on a
// connected screen; says whether it did.
bool restore(QWidget *window);
void save(const QWidget *window);
} // namespace windowMemory

} // namespace trellick
