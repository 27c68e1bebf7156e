#include "shell/MapSheet.h"

#include <QPainter>
#include <QWidget>

namespace trellick {

QImage renderMapSheet(QWidget *map, int scale)
{
    QImage sheet(map->size() * scale, QImage::Format_RGB32);
    sheet.setDevicePixelRatio(scale);
    sheet.fill(Qt::white);
    map->render(&sheet, QPoint(), QRegion(), QWidget::DrawChildren);
    return sheet;
}

void printMapSheet(QWidget *map, QPaintDevice &page)
{
    QPainter painter(&page);
    QFont captionFont = map->font();
    if (captionFont.pointSizeF() > 0)
        captionFont.setPointSizeF(captionFont.pointSizeF() * 1.5);
    captionFont.setBold(true);
    painter.setFont(captionFont);
    const int captionHeight = painter.fontMetrics().height() * 2;
    painter.drawText(QRect(0, 0, page.width(), captionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     map->windowTitle());

    // The widgets' fonts are sized for the screen: rendered straight onto a
    // printer they would be measured at its resolution and come out far too
    // large, so the map is drawn as a picture of four times its screen size.
    const double scale = qMin(double(page.width()) / map->width(),
                              double(page.height() - captionHeight) / map->height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, captionHeight, map->width() * scale, map->height() * scale),
                      renderMapSheet(map, 4));
}

} // namespace trellick
