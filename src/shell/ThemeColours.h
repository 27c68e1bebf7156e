#pragma once

#include <QColor>

namespace trellick {

// The least contrast text must have against its background to stay readable.
inline constexpr double ReadableContrast = 4.5;

// The contrast ratio of two colours, from 1 (the same) to 21 (black on
// white), by their relative luminance.
double contrastRatio(const QColor &a, const QColor &b);
// `colour`, made lighter or darker only as far as needed to reach `ratio`
// against `background`.
QColor readableOn(const QColor &colour, const QColor &background, double ratio = ReadableContrast);

enum class ScriptColour { Comment, String, Keyword, KeyName };
// The colour of a kind of script text on an editor background: one set for
// light backgrounds, one for dark, each kept readable on the actual one.
QColor scriptColour(ScriptColour kind, const QColor &background);

} // namespace trellick
