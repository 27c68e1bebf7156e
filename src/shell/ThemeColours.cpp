/*
 * Measures contrast from sRGB relative luminance (the WCAG formula) and uses it to choose script
 * colours. A light or dark base palette is chosen by the background's luminance. If the chosen
 * colour is still unreadable, it is blended toward white or black until it reaches the ratio.
 */
#include "shell/ThemeColours.h"

#include <cmath>

namespace trellick {

namespace {

double channel(double c)
{
    // Linearises one sRGB component in 0..1; for example 0.5 gives about 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

QColor mix(const QColor &from, const QColor &to, double t)
{
    const QColor a = from.toRgb(), b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The +0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &colour, const QColor &background, double ratio)
{
    if (contrastRatio(colour, background) >= ratio)
        return colour;
    // Towards whichever end of the scale lies farther from the background;
    // the first mix that reads keeps most of the hue.
    const QColor end = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background)
                           ? QColor(Qt::white)
                           : QColor(Qt::black);
    // Steps of 5 %; if even 95 % falls short, the pure end colour is returned.
    for (int step = 1; step <= 20; ++step) {
        const QColor candidate = mix(colour, end, step / 20.0);
        if (contrastRatio(candidate, background) >= ratio)
            return candidate;
    }
    return end;
}

QColor scriptColour(ScriptColour kind, const QColor &background)
{
    static const QColor light[] = {QColor(0, 128, 0), QColor(163, 21, 21), QColor(0, 0, 205), QColor(160, 0, 160)};
    static const QColor dark[] = {QColor(122, 196, 110), QColor(236, 150, 120), QColor(120, 175, 255),
                                  QColor(226, 140, 226)};
    const bool onDark = luminance(background) < 0.18;
    // Indexing follows the enum's order: Comment, String, Keyword, KeyName.
    return readableOn((onDark ? dark : light)[int(kind)], background);
}

} // namespace trellick
