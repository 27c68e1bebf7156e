/*
 * Draws Trellick's splash and about pictures at run time with QPainter, both built from the same
 * key-cap drawing. sharpPixmap makes the backing pixmap as dense as the densest screen, while the
 * drawing code keeps using logical coordinates.
 */
#include "shell/Artwork.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace trellick {

namespace {

// Magenta marks the key caps drawn as taken.
const QColor Magenta(255, 0, 255);

// The corner radius is one sixth of the height: about 5.3 for a 32 px cap and about 13.3 for the
// 80 px cap. The label uses whatever font the painter holds, so callers set it first.
void drawKeyCap(QPainter &p, const QRectF &r, const QColor &fill, const QString &text)
{
    // The 2 px pen draws the outline; a plain pen of the same colour then draws the label.
    p.setPen(QPen(QColor(20, 20, 30), 2));
    p.setBrush(fill);
    p.drawRoundedRect(r, r.height() / 6, r.height() / 6);
    p.setPen(QColor(20, 20, 30));
    p.drawText(r, Qt::AlignCenter, text);
}

// A picture of `size` for the densest screen: drawn with that many device
// pixels, measured in logical ones.
QPixmap sharpPixmap(const QSize &size)
{
    // devicePixelRatio() is the highest ratio among the screens, never taken below 1. At ratio 2
    // the 400 × 284 splash gets 800 × 568 device pixels.
    const qreal ratio = std::max<qreal>(1, qApp->devicePixelRatio());
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

QPixmap splashPicture()
{
    // No fill is needed here, because the gradient below covers the whole area.
    QPixmap pixmap = sharpPixmap(QSize(400, 284));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 284);
    sky.setColorAt(0, QColor(24, 28, 48));
    sky.setColorAt(1, QColor(58, 30, 70));
    p.fillRect(QRect(0, 0, 400, 284), sky);

    // A row of key caps along the bottom, two of them taken.
    QFont keyFont(QStringLiteral("Sans Serif"));
    keyFont.setPixelSize(13);
    keyFont.setBold(true);
    p.setFont(keyFont);
    const QString letters = QStringLiteral("QWERTYUIOP");
    for (int i = 0; i < letters.size(); ++i) {
        // Caps start at x = 18 + 37·i and are 32 wide, leaving 5 px gaps. The tenth cap spans 351
        // to 383.
        const QRectF r(18 + i * 37.0, 206, 32, 32);
        // Indexes 2 and 6 are the letters E and U.
        const bool bound = i == 2 || i == 6;
        drawKeyCap(p, r, bound ? Magenta : QColor(245, 245, 245), letters.mid(i, 1));
    }
    const QStringList bottom{QStringLiteral("SHIFT"), QStringLiteral("SPACE"), QStringLiteral("ENTER")};
    // The three bottom keys span 18 to 381 with 8 px gaps, close to the width of the letter row.
    drawKeyCap(p, QRectF(18, 244, 70, 28), QColor(245, 245, 245), bottom[0]);
    drawKeyCap(p, QRectF(96, 244, 206, 28), Magenta, bottom[1]);
    drawKeyCap(p, QRectF(310, 244, 71, 28), QColor(245, 245, 245), bottom[2]);

    QFont title(QStringLiteral("Sans Serif"));
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(0, 36, 400, 70), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Trellick"));

    QFont sub(QStringLiteral("Sans Serif"));
    sub.setPixelSize(16);
    p.setFont(sub);
    p.setPen(QColor(230, 190, 240));
    p.drawText(QRect(0, 104, 400, 24), Qt::AlignHCenter, QStringLiteral("Aliases and binds for Vantor"));
    p.setPen(QColor(200, 200, 215));
    sub.setPixelSize(13);
    p.setFont(sub);
    p.drawText(QRect(0, 132, 400, 20), Qt::AlignHCenter, QStringLiteral("Beta v0.5"));
    p.drawText(QRect(0, 168, 400, 20), Qt::AlignHCenter, QStringLiteral("bind \"e\" \"buy_mp5\""));
    return pixmap;
}

QPixmap aboutPicture()
{
    QPixmap pixmap = sharpPixmap(QSize(96, 96));
    // The transparent fill lets the window show through outside the rounded cap.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(44);
    font.setBold(true);
    p.setFont(font);
    // The cap is inset 8 px on every side of the 96 px square.
    drawKeyCap(p, QRectF(8, 8, 80, 80), Magenta, QStringLiteral("T"));
    return pixmap;
}

} // namespace trellick
