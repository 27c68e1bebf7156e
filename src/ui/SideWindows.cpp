#include "ui/SideWindows.h"

#include <QWidget>

namespace trellick {

int twipsToPixelsX(const QWidget *widget, int twips)
{
    return twips * widget->logicalDpiX() / 1440;
}

int twipsToPixelsY(const QWidget *widget, int twips)
{
    return twips * widget->logicalDpiY() / 1440;
}

void placeMainWindow(QWidget *form1, bool mapChecked, bool statsChecked)
{
    const int twips = (mapChecked || statsChecked) ? 1500 : 4000;
    form1->move(twipsToPixelsX(form1, twips), form1->y());
}

} // namespace trellick
