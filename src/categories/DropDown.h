#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

namespace trellick {

// An editable drop-down of a category tab, filled with its entries and
// showing `text`. Only a choice from its list (mouse or keyboard) emits
// `activated`: Qt would also turn typed text that happens to match an entry
// into a pick when the box loses focus or Return is pressed, and the tabs
// treat typed text as no pick. Typed text stays exactly as typed; matching
// entries are offered in a list under the box.
QComboBox *makeDropDown(QWidget *parent, const char *name, const QString &toolTip, const QStringList &entries,
                        const QString &text);

} // namespace trellick
