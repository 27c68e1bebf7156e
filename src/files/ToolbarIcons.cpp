#include "files/ToolbarIcons.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace trellick {

namespace {

enum class Glyph { New, Open, Save, Fullscreen };

struct ButtonIcon {
    const char *action;
    const char *themeName;
    Glyph glyph;
    const char *badge; // which document: "A", "C", or both
};

const ButtonIcon Buttons[] = {
    {"newauto", "document-new", Glyph::New, "A"},
    {"newconfig", "document-new", Glyph::New, "C"},
    {"newproject", "document-new", Glyph::New, "AC"},
    {"openauto", "document-open", Glyph::Open, "A"},
    {"openconfig", "document-open", Glyph::Open, "C"},
    {"Command7", "document-save", Glyph::Save, "A"},
    {"saveconfig", "document-save", Glyph::Save, "C"},
    {"saveproject", "document-save", Glyph::Save, "AC"},
    {"fullbutton", "view-fullscreen", Glyph::Fullscreen, ""},
};

void drawGlyph(QPainter &p, Glyph glyph)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    switch (glyph) {
    case Glyph::New: {
        QPainterPath page;
        page.moveTo(5, 2);
        page.lineTo(14, 2);
        page.lineTo(19, 7);
        page.lineTo(19, 22);
        page.lineTo(5, 22);
        page.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.drawLine(QPointF(14, 2), QPointF(14, 7));
        p.drawLine(QPointF(14, 7), QPointF(19, 7));
        break;
    }
    case Glyph::Open: {
        p.setBrush(QColor(230, 190, 90));
        p.drawRect(QRectF(2, 6, 20, 14));
        p.drawRect(QRectF(2, 4, 8, 3));
        break;
    }
    case Glyph::Save: {
        p.setBrush(QColor(70, 110, 180));
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 6));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(6, 13, 12, 8));
        break;
    }
    case Glyph::Fullscreen: {
        // Filled, so that it shows on a dark toolbar as on a light one.
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(QRectF(3, 5, 18, 14));
        for (const QPointF &c : {QPointF(6, 8), QPointF(18, 8), QPointF(6, 16), QPointF(18, 16)})
            p.drawPoint(c);
        break;
    }
    }
}

// The theme's picture where it has one, else ours, marked with the
// document it works on so that the buttons can be told apart.
QPixmap buttonPixmap(const ButtonIcon &button, qreal ratio)
{
    const QString theme = QString::fromLatin1(button.themeName);
    QPixmap pixmap(QSize(24, 24) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (QIcon::hasThemeIcon(theme))
        p.drawPixmap(0, 0, QIcon::fromTheme(theme).pixmap(QSize(24, 24), ratio));
    else
        drawGlyph(p, button.glyph);
    const QString badge = QString::fromLatin1(button.badge);
    if (!badge.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        const QRectF box(24 - 7 * badge.size() - 1, 14, 7 * badge.size() + 1, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(180, 40, 40));
        p.drawRoundedRect(box, 2, 2);
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter, badge);
    }
    p.end();
    return pixmap;
}

// The theme's picture where it has one, else ours, marked with the
// document it works on so that the buttons can be told apart; drawn for
// ordinary screens and for those with two pixels for each.
QIcon buttonIcon(const ButtonIcon &button)
{
    QIcon icon;
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(buttonPixmap(button, ratio));
    return icon;
}

} // namespace

void applyToolbarIcons(QWidget *window)
{
    for (const ButtonIcon &button : Buttons) {
        auto *action = window->findChild<QAction *>(QString::fromLatin1(button.action));
        if (!action)
            continue;
        action->setIcon(buttonIcon(button));
    }
}

} // namespace trellick
