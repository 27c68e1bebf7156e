#pragma once

#include <QImage>

class QPaintDevice;
class QWidget;

namespace trellick {

// The bound-keys map as a sheet a player can keep: the keys in their
// colours and the legend, on white; `scale` times the window's size.
QImage renderMapSheet(QWidget *map, int scale = 1);
// Draws the map with its caption above, as large as fits the page.
void printMapSheet(QWidget *map, QPaintDevice &page);

} // namespace trellick
