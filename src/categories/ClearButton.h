#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace trellick {

// The "Clear Fields" button every category tab has; `tabTitle` names the tab
// in its tool tip.
QPushButton *makeClearButton(QWidget *parent, const char *name, const QString &tabTitle);

} // namespace trellick
