#pragma once

class QWidget;

namespace trellick {

// Where the main window's left edge goes, in twips (1/1440 inch): to the left
// while a side window (bound keys map, weapon statistics) is shown beside it,
// back towards the middle when neither is.
inline constexpr int MainLeftWithSideWindow = 1500;
inline constexpr int MainLeftAlone = 4000;

// Twips to pixels on the widget's screen, across and down.
int twipsToPixelsX(const QWidget *widget, int twips);
int twipsToPixelsY(const QWidget *widget, int twips);
inline int twipsToPixels(const QWidget *widget, int twips) { return twipsToPixelsX(widget, twips); }

// Moves the main window's left edge for the side windows' menu check marks:
// to 1500 twips when either is checked, to 4000 twips when neither is.
void placeMainWindow(QWidget *form1, bool mapChecked, bool statsChecked);

} // namespace trellick
