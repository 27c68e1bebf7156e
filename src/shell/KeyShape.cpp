#include "shell/KeyShape.h"

#include <QMouseEvent>
#include <QPainter>

namespace trellick {

KeyShape::KeyShape(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
}

void KeyShape::setFillColor(const QColor &colour)
{
    if (m_fill == colour)
        return;
    m_fill = colour;
    update();
}

void KeyShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_fill);
    const qreal radius = qMin(width(), height()) / 5.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void KeyShape::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace trellick
