// Draws the statistics window's pictures at build time: a side view of each
// weapon on a plain grey ground, and the "NO IMAGE" placeholder. Usage:
//   draw_pictures <output directory>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// Each picture is drawn in these 200 by 150 logical units. save scales the painter, so the @2x
// image is 400 by 300 pixels but uses the same coordinates.
const QSize Size(200, 150);
// Ground is both the background fill and the colour painted over cut-outs, such as thumbholes. A
// part painted in Ground therefore reads as a hole through the shape beneath it.
const QColor Ground(0xc0, 0xc0, 0xc0);
const QColor Metal(0x2e, 0x2e, 0x30);
const QColor Dark(0x18, 0x18, 0x1a);
const QColor Polymer(0x3a, 0x3a, 0x3a);
const QColor Wood(0x8a, 0x55, 0x2a);
const QColor Olive(0x4a, 0x50, 0x3a);
const QColor Glass(0x5a, 0x7a, 0x90);

// A small pen-and-fill vocabulary, so that each weapon reads as a list of parts.
class Sketch
{
public:
    // Sketch keeps only a reference to the painter, so it must not outlive that QPainter. main
    // builds a fresh one inside each draw call.
    explicit Sketch(QPainter &p) : m_p(p) {}

    // Each fill helper sets both brush and pen itself, so no part inherits the previous part's
    // colours. The outline is the fill darkened by a factor of 160.
    void poly(std::initializer_list<QPointF> points, const QColor &fill)
    {
        QPolygonF polygon(points);
        m_p.setBrush(fill);
        m_p.setPen(QPen(fill.darker(160), 1));
        m_p.drawPolygon(polygon);
    }
    void box(qreal x, qreal y, qreal w, qreal h, const QColor &fill, qreal radius = 1)
    {
        m_p.setBrush(fill);
        m_p.setPen(QPen(fill.darker(160), 1));
        m_p.drawRoundedRect(QRectF(x, y, w, h), radius, radius);
    }
    // Only the pen is set here, so the line takes its own colour and width with round ends. Any
    // brush left by an earlier call does not affect drawLine.
    void line(qreal x1, qreal y1, qreal x2, qreal y2, const QColor &colour, qreal width = 1)
    {
        m_p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        m_p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    // The path runs along a top edge of width w at y. It then curves down the right side to
    // (x+w+bend, y+len), crosses a bottom edge that ends 2 units lower at (x+bend, y+len+2), and
    // curves back to the start. With bend 16 and len 30, as in ak47, the foot sits 16 units
    // forward of the top.
    void curvedMag(qreal x, qreal y, qreal w, qreal len, qreal bend, const QColor &fill)
    {
        QPainterPath path;
        path.moveTo(x, y);
        path.lineTo(x + w, y);
        path.quadTo(x + w + bend * 0.4, y + len * 0.6, x + w + bend, y + len);
        path.lineTo(x + bend, y + len + 2);
        path.quadTo(x + bend * 0.4, y + len * 0.6, x, y);
        m_p.setBrush(fill);
        m_p.setPen(QPen(fill.darker(160), 1));
        m_p.drawPath(path);
    }
    // y is the top of the tube. Each bell of height bell is centred on the tube by starting at y -
    // (bell - tube) / 2. With scope(50, 44, 66, 8, 14), the bells start at y 41 and are about 11.9
    // long, and the tube runs from x 59.9 for 46.2. Parts are painted in order: mounts, bells,
    // tube, turret, glass. Later parts cover earlier ones.
    void scope(qreal x, qreal y, qreal len, qreal tube, qreal bell)
    {
        // mounts, tube, the two bells and a glint of glass
        box(x + len * 0.3, y + tube, 4, 6, Dark);
        box(x + len * 0.65, y + tube, 4, 6, Dark);
        box(x, y - (bell - tube) / 2, len * 0.18, bell, Metal, 2);
        box(x + len * 0.82, y - (bell - tube) / 2, len * 0.18, bell, Metal, 2);
        box(x + len * 0.15, y, len * 0.7, tube, Metal, 2);
        box(x + len * 0.4, y - 3, 5, 3, Dark);
        line(x + len - 1, y - (bell - tube) / 2 + 2, x + len - 1, y + tube + (bell - tube) / 2 - 2, Glass, 2);
    }
    // Angles are in sixteenths of a degree. The arc starts at 180° and spans 180°, which draws the
    // lower half of a 14 by 12 ellipse centred on (x+7, y), so the guard hangs below y. The short
    // line from (x+6, y) is the blade.
    void trigger(qreal x, qreal y)
    {
        m_p.setBrush(Qt::NoBrush);
        m_p.setPen(QPen(Dark, 2));
        m_p.drawArc(QRectF(x, y - 6, 14, 12), 180 * 16, 180 * 16);
        line(x + 6, y, x + 5, y + 4, Dark, 2);
    }

private:
    QPainter &m_p;
};

void m3(Sketch &s)
{
    // Parts are painted back to front. The barrel and magazine come first, so the receiver and
    // stock drawn after them cover their rear ends.
    s.box(60, 62, 128, 5, Metal);                       // barrel
    s.box(72, 68, 104, 6, Dark);                        // tube magazine
    s.box(96, 66, 34, 11, Polymer, 3);                  // pump
    s.box(44, 58, 40, 18, Metal, 2);                    // receiver
    s.poly({{44, 60}, {44, 74}, {14, 86}, {8, 84}, {8, 70}}, Polymer); // stock
    s.poly({{48, 74}, {58, 74}, {52, 96}, {42, 94}}, Polymer);         // grip
    s.trigger(56, 76);
}

void xm1014(Sketch &s)
{
    s.box(62, 62, 126, 5, Metal);
    s.box(74, 68, 100, 6, Dark);
    s.box(80, 66, 40, 11, Polymer, 3);                  // fixed forend
    s.box(42, 58, 40, 18, Metal, 2);
    s.box(56, 54, 20, 4, Dark);                         // rail
    s.poly({{42, 62}, {42, 74}, {10, 80}, {10, 68}}, Dark);  // collapsible stock rails
    s.box(6, 62, 12, 24, Polymer, 2);                   // butt
    s.poly({{48, 74}, {58, 74}, {52, 96}, {42, 94}}, Polymer);
    s.trigger(56, 76);
}

void mp5(Sketch &s)
{
    s.box(40, 56, 96, 16, Metal, 2);                    // receiver
    s.box(136, 60, 30, 10, Polymer, 4);                 // tropical forend
    s.box(166, 62, 14, 5, Metal);                       // barrel, three lugs
    s.box(172, 60, 6, 9, Dark);
    s.box(60, 50, 60, 6, Dark);                         // sight rail
    s.box(124, 48, 6, 8, Dark);                         // front sight
    s.curvedMag(96, 72, 11, 32, 10, Dark);              // curved magazine
    s.poly({{58, 72}, {72, 72}, {66, 100}, {52, 98}}, Polymer); // grip
    s.trigger(72, 76);
    s.line(40, 60, 10, 60, Metal, 3);                   // retractable stock
    s.line(40, 68, 10, 68, Metal, 3);
    s.box(6, 56, 8, 28, Metal, 2);
}

void tmp(Sketch &s)
{
    s.box(60, 58, 88, 18, Polymer, 3);                  // body
    s.box(148, 64, 20, 6, Metal);                       // barrel
    s.box(70, 52, 50, 6, Dark);
    s.poly({{74, 76}, {92, 76}, {88, 124}, {72, 122}}, Polymer); // grip with magazine
    s.box(74, 118, 16, 10, Dark);                       // magazine floor
    s.poly({{128, 76}, {140, 76}, {138, 102}, {128, 102}}, Polymer); // fore grip
    s.trigger(92, 80);
}

void fnp90(Sketch &s)
{
    QPainterPath path;
    s.poly({{20, 62}, {40, 50}, {150, 50}, {168, 60}, {168, 74}, {150, 84}, {128, 84}, {120, 98}, {104, 98},
            {104, 84}, {60, 84}, {40, 100}, {20, 100}},
           Olive);                                      // the rounded bullpup body
    // The thumbhole is a Ground-coloured polygon drawn over the body, not a cut in it. It must
    // come after the body polygon or the body would cover it.
    s.poly({{60, 84}, {88, 84}, {84, 104}, {60, 104}}, Ground); // thumbhole
    s.box(44, 44, 104, 7, Dark, 2);                     // magazine lying on top
    s.box(168, 63, 18, 6, Metal);                       // barrel
    s.box(120, 38, 26, 6, Dark, 2);                     // sight
    s.trigger(106, 86);
}

void colt(Sketch &s)
{
    s.box(48, 58, 62, 16, Metal, 2);                    // receiver
    s.box(56, 46, 40, 8, Dark);                         // carry handle
    s.box(60, 40, 14, 7, Metal);                        // small scope on it
    s.box(110, 60, 34, 12, Polymer, 4);                 // handguard
    s.box(144, 63, 12, 5, Metal);                       // barrel
    s.box(156, 60, 34, 11, Dark, 3);                    // silencer
    s.box(136, 50, 5, 10, Dark);                        // front sight post
    s.curvedMag(82, 74, 12, 30, 5, Dark);
    s.poly({{56, 74}, {68, 74}, {62, 98}, {50, 96}}, Polymer);
    s.trigger(68, 78);
    s.box(30, 62, 18, 6, Dark);                         // buffer tube
    s.poly({{8, 58}, {34, 60}, {34, 74}, {8, 84}}, Polymer); // collapsible stock
}

void awp(Sketch &s)
{
    s.poly({{6, 66}, {60, 64}, {120, 66}, {120, 76}, {80, 78}, {66, 96}, {50, 96}, {44, 80}, {20, 88}, {6, 88}},
           Olive);                                      // thumbhole stock
    // The same trick opens the stock's thumbhole. It is painted right after the stock and before
    // the action and trigger that overlap it.
    s.poly({{46, 78}, {58, 78}, {54, 90}, {50, 90}}, Ground);
    s.box(56, 60, 44, 8, Metal);                        // action
    s.box(100, 63, 90, 4, Metal);                       // long barrel
    s.box(184, 61, 6, 8, Dark);                         // muzzle brake
    s.line(76, 62, 80, 52, Dark, 2);                    // bolt handle
    s.scope(50, 44, 66, 8, 14);
    s.box(92, 76, 8, 12, Dark);                         // magazine
    s.trigger(62, 80);
}

void g3(Sketch &s)
{
    s.box(46, 58, 70, 16, Metal, 2);
    s.box(116, 60, 36, 12, Dark, 3);                    // handguard
    s.box(152, 63, 36, 4, Metal);                       // barrel
    s.box(184, 61, 5, 8, Dark);
    s.scope(52, 40, 60, 8, 13);
    s.box(88, 74, 13, 24, Dark, 1);                     // straight magazine
    s.poly({{56, 74}, {68, 74}, {62, 98}, {50, 96}}, Polymer);
    s.trigger(68, 78);
    s.poly({{46, 60}, {46, 74}, {26, 84}, {8, 86}, {8, 62}, {26, 60}}, Dark); // fixed stock
    s.box(20, 56, 16, 6, Dark);                         // cheek piece
}

void sig(Sketch &s)
{
    s.box(50, 58, 64, 16, Metal, 2);
    s.box(114, 59, 32, 13, Polymer, 4);
    s.box(146, 63, 30, 5, Metal);
    s.box(172, 61, 10, 9, Dark, 2);                     // flash hider
    // the compact sight
    s.box(62, 44, 36, 11, Metal, 3);
    s.box(64, 54, 6, 4, Dark);
    s.box(90, 54, 6, 4, Dark);
    s.line(97, 46, 97, 53, Glass, 2);
    s.curvedMag(84, 74, 12, 30, 6, QColor(0x5a, 0x4a, 0x3a).darker(130)); // translucent-looking magazine
    s.poly({{58, 74}, {70, 74}, {64, 98}, {52, 96}}, Polymer);
    s.trigger(70, 78);
    // folding stock, open
    s.poly({{50, 60}, {14, 58}, {10, 84}, {20, 84}, {24, 68}, {50, 72}}, Polymer);
}

void ak47(Sketch &s)
{
    s.box(52, 60, 62, 14, Metal, 1);                    // receiver
    s.box(56, 56, 50, 5, Metal);                        // dust cover
    s.box(114, 62, 36, 10, Wood, 3);                    // wooden handguard
    s.box(114, 56, 36, 5, Wood, 2);                     // gas tube cover
    s.box(150, 64, 38, 4, Metal);                       // barrel
    s.box(150, 58, 4, 8, Metal);                        // gas block
    s.box(182, 56, 4, 9, Dark);                         // front sight
    s.curvedMag(86, 74, 12, 30, 16, Metal);             // the strongly curved magazine
    s.poly({{60, 74}, {72, 74}, {64, 98}, {52, 95}}, Wood);
    s.trigger(72, 78);
    s.poly({{52, 62}, {52, 74}, {10, 88}, {6, 86}, {6, 70}}, Wood); // wooden stock
}

void scout(Sketch &s)
{
    s.poly({{6, 68}, {60, 66}, {130, 66}, {130, 74}, {64, 76}, {54, 90}, {44, 90}, {40, 78}, {6, 84}},
           Polymer);                                    // slim stock
    s.box(56, 62, 40, 7, Metal);                        // action
    s.box(96, 64, 92, 3, Metal);                        // thin barrel
    s.line(80, 64, 86, 74, Dark, 2);                    // bolt handle
    s.scope(52, 48, 56, 7, 11);
    s.box(80, 74, 10, 6, Dark);
    s.trigger(58, 78);
    s.line(140, 74, 150, 96, Dark, 2);                  // bipod legs, folded out
    s.line(144, 74, 156, 96, Dark, 2);
}

void m249(Sketch &s)
{
    s.box(44, 56, 70, 20, Metal, 2);                    // receiver with feed cover
    s.box(52, 50, 54, 7, Dark);
    s.box(114, 60, 26, 12, Polymer, 3);
    s.box(140, 63, 48, 5, Metal);                       // barrel
    s.box(180, 60, 8, 10, Dark);
    s.box(96, 44, 24, 6, Dark);                         // carry handle
    s.box(70, 76, 30, 24, Olive, 2);                    // box of belted rounds
    s.poly({{52, 76}, {64, 76}, {58, 98}, {46, 96}}, Polymer);
    s.trigger(62, 80);
    s.line(150, 68, 138, 100, Dark, 2);                 // bipod
    s.line(152, 68, 166, 100, Dark, 2);
    s.poly({{44, 58}, {44, 76}, {10, 84}, {6, 82}, {6, 64}, {20, 60}}, Polymer); // stock
}

// Pistols fill more of the picture: they are short.
void pistol(Sketch &s, qreal slideLen, qreal slideH, const QColor &frame, qreal barrelOut, qreal gripAngle)
{
    // x0 centres the slide on x 100. For usp the slide length is 118, so x0 is 41 and the slide
    // spans x 41 to 159.
    const qreal x0 = 100 - slideLen / 2;
    // The grip's bottom corners shift left by gripAngle, which slants the grip back. Its foot is
    // fixed at y 132 whatever the slide height; its top follows slideH, at y 80 to 88 when slideH
    // is 20.
    s.poly({{x0 + 10, 68 + slideH - 8}, {x0 + 42, 68 + slideH - 8}, {x0 + 42 - gripAngle, 132},
            {x0 + 8 - gripAngle, 132}, {x0 + 2, 68 + slideH}},
           frame);                                      // grip
    s.box(x0 + 4 - gripAngle, 128, 38, 6, Dark, 2);      // magazine base
    s.box(x0 + 30, 68 + slideH - 10, slideLen - 44, 12, frame, 2); // frame under the slide
    s.trigger(x0 + 44, 68 + slideH + 4);
    // Only usp passes a positive barrelOut, 8. Its barrel then sticks out past the slide front at
    // x0 + slideLen, and it is drawn before the slide so the slide covers the join.
    if (barrelOut > 0)
        s.box(x0 + slideLen, 74, barrelOut, 8, Metal);
    s.box(x0, 68, slideLen, slideH, Metal, 3);          // slide
    // There are five serration lines, 4 units apart, from x0+8 to x0+24. They are drawn after the
    // slide so they show on top of it.
    for (int i = 0; i < 5; ++i)                         // serrations
        s.line(x0 + 8 + i * 4, 70, x0 + 8 + i * 4, 68 + slideH - 3, Dark, 1);
    s.box(x0 + slideLen - 8, 63, 4, 5, Dark);           // front sight
    s.box(x0 + 4, 63, 8, 5, Dark);                      // rear sight
}

void usp(Sketch &s) { pistol(s, 118, 20, Polymer, 8, 10); }
void glock(Sketch &s) { pistol(s, 108, 19, QColor(0x30, 0x30, 0x2c), 0, 8); }
void sigpistol(Sketch &s) { pistol(s, 112, 20, Metal.darker(110), 0, 12); }

void deagle(Sketch &s)
{
    // The slide is 140 long, so x0 is 30 and the slide ends at x 170. The fixed polygon below
    // therefore ends flush with the slide front.
    pistol(s, 140, 24, Metal, 0, 14);
    // the long triangular barrel above the slide line
    s.poly({{86, 66}, {170, 66}, {170, 72}, {86, 74}}, QColor(0x55, 0x55, 0x58));
    // This sight is drawn after the polygon so that it stands on top of the barrel. The pistol's
    // own front sight is partly covered by that polygon.
    s.box(164, 60, 5, 6, Dark);
}

void nothing(QPainter &p)
{
    // The style hint lets Qt pick some sans-serif font when no family of this name is installed.
    // Because the painter is scaled, the 30-pixel size becomes 60 device pixels in the @2x image.
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(30);
    p.setFont(font);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.drawText(QRect(QPoint(0, 0), Size), Qt::AlignCenter, QStringLiteral("NO IMAGE"));
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object is created before any font or text drawing. Exit codes are 2 for
    // wrong usage, 1 for a directory or write failure, and 0 when every file is written.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <output directory>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the output directory, with any missing parents. It succeeds when the
    // directory already exists.
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    using Draw = std::function<void(Sketch &)>;
    const std::pair<const char *, Draw> weapons[] = {
        {"m3", m3},       {"xm1014", xm1014}, {"mp5", mp5},     {"tmp", tmp},     {"fnp90", fnp90},
        {"colt", colt},   {"awp", awp},       {"g3", g3},       {"sig", sig},     {"ak47", ak47},
        {"scout", scout}, {"m249", m249},     {"usp", usp},     {"glock", glock}, {"deagle", deagle},
        {"sigpistol", sigpistol}};

    // Each picture at its size and, for screens of twice the pixel density,
    // drawn again at twice the size ("name@2x.png").
    auto save = [&](const QString &name, const std::function<void(QPainter &)> &draw) {
        for (int scale : {1, 2}) {
            // RGB32 has no alpha channel, so the Ground fill is the final background everywhere
            // that no part covers.
            QImage image(Size * scale, QImage::Format_RGB32);
            image.fill(Ground);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            // Scaling comes before drawing, so every draw function works only in the 200 by 150
            // logical units.
            painter.scale(scale, scale);
            draw(painter);
            // The painter is ended before saving so that all painting is finished on the image.
            painter.end();
            const QString path = out.filePath(name + (scale == 1 ? QString() : QStringLiteral("@2x")) + QStringLiteral(".png"));
            if (!image.save(path)) {
                std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
                // The first failed write stops everything. main then returns 1 without drawing the
                // rest, and files already written are kept.
                return false;
            }
        }
        return true;
    };
    for (const auto &[name, draw] : weapons) {
        // The lambda adapts a draw function that takes a Sketch to the painter callback that save
        // wants. A new Sketch is made around each scale's painter.
        if (!save(QString::fromLatin1(name), [&](QPainter &p) {
                Sketch sketch(p);
                draw(sketch);
            }))
            return 1;
    }
    return save(QStringLiteral("nothing"), nothing) ? 0 : 1;
}
