#pragma once

#include <QPixmap>

namespace trellick {

// Pictures drawn for Trellick itself, at run time, so nothing is shipped
// beside the program.
QPixmap splashPicture(); // 400 x 284
QPixmap aboutPicture();  // 96 x 96

} // namespace trellick
