/*
 * Turns a plain-text label into a focusable, underlined link that emits clicked on a left-button
 * release inside it or on Enter, Return or Space, and draws the style's focus frame while it has
 * focus.
 */
#include "shell/ClickableLabel.h"

#include "shell/ThemeColours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace trellick {

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    // Plain text, so any markup in the caption is shown just as typed.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette pal = palette();
    // The theme's link colour, readable on the window in light and dark themes.
    pal.setColor(QPalette::WindowText, readableOn(pal.color(QPalette::Link), pal.color(QPalette::Window)));
    setPalette(pal);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Pressing on the label and releasing after dragging off it sends no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Holding the key down clicks once; the repeats are still accepted, so they go no further.
        if (!event->isAutoRepeat())
            emit clicked();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Without it a keyboard user cannot tell which link Enter follows.
    QPainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

} // namespace trellick
