#pragma once

class QWidget;

namespace trellick {

// Gives the file toolbar buttons (found by name under `window`) their
// pictures: the desktop's icon theme where it has one, else one drawn here.
void applyToolbarIcons(QWidget *window);

} // namespace trellick
