/*
 * Converts twips to pixels with the widget's logical DPI and moves the main window for its side
 * windows.
 */
#include "ui/SideWindows.h"

#include <QWidget>

#include <cmath>

namespace trellick {

// For example, 1500 twips at 96 DPI gives 1500 × 96 / 1440 = 100 pixels, rounded to the nearest.
int twipsToPixelsX(const QWidget *widget, int twips)
{
    return static_cast<int>(std::lround(twips * static_cast<double>(widget->logicalDpiX()) / 1440.0));
}

int twipsToPixelsY(const QWidget *widget, int twips)
{
    return static_cast<int>(std::lround(twips * static_cast<double>(widget->logicalDpiY()) / 1440.0));
}

void placeMainWindow(QWidget *form1, bool mapChecked, bool statsChecked)
{
    const int twips = (mapChecked || statsChecked) ? MainLeftWithSideWindow : MainLeftAlone;
    // Only the left edge moves; the window keeps its height on the screen.
    form1->move(twipsToPixelsX(form1, twips), form1->y());
}

} // namespace trellick
