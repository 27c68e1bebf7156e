/*
 * Draws one key of the bound-keys map as a rounded square in its fill colour, adds an inset blue
 * frame while it is highlighted, and emits clicked when a left-button press is released inside it.
 */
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
    // The corner radius is a fifth of the shorter side, so a 40 by 30 key gets 6.
    const qreal radius = qMin(width(), height()) / 5.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    if (m_highlighted) {
        const qreal w = qMax(2.0, qMin(width(), height()) / 8.0);
        p.setPen(QPen(QColor(0, 120, 215), w));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), radius, radius);
    }
}

void KeyShape::setHighlighted(bool on)
{
    if (on == m_highlighted)
        return;
    m_highlighted = on;
    update();
}

void KeyShape::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the shape before its release emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace trellick
