#include "shell/MapSheet.h"

#include <QPainter>
#include <QWidget>

namespace trellick {

QImage renderMapSheet(QWidget *map)
{
    QImage sheet(map->size(), QImage::Format_RGB32);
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

    // Drawn straight onto the page, so the printer's resolution gives sharp
    // lines and text instead of an enlarged screen picture.
    const double scale = qMin(double(page.width()) / map->width(),
                              double(page.height() - captionHeight) / map->height());
    painter.translate(0, captionHeight);
    painter.scale(scale, scale);
    painter.fillRect(map->rect(), Qt::white);
    map->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

} // namespace trellick
