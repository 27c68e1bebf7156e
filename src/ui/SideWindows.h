#pragma once

class QWidget;

namespace trellick {

// Twips (1/1440 inch) to pixels on the widget's screen.
int twipsToPixelsX(const QWidget *widget, int twips);
int twipsToPixelsY(const QWidget *widget, int twips);

// The main window steps aside while a side window (the bound-keys map or the
// weapon statistics) is on: its left edge goes to 1500 twips, or back to
// 4000 twips when neither is on.
void placeMainWindow(QWidget *form1, bool mapChecked, bool statsChecked);

} // namespace trellick
