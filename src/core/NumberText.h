#pragma once

#include <QStringView>

namespace trellick {

// The leading number of a text, as the console tools of old read it:
// leading blanks skipped, an optional sign, digits with at most one
// decimal point. Text that does not start with a number counts as 0.
double leadingNumber(QStringView text);

} // namespace trellick
