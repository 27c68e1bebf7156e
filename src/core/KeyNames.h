#pragma once

#include <QString>
#include <QStringView>
#include <Qt>

namespace trellick {

// The console's name for a key press, as the key vocabulary spells it, or an
// empty text when the console has no name for it. `key` is a Qt::Key,
// `text` what the press typed (used only when the key code says nothing).
// Letters and punctuation come out unshifted: a bind belongs to the key, not
// to the character a held Shift makes of it.
QString consoleKeyName(int key, QStringView text = {});
// The console's name for a mouse button, or empty for a button it lacks.
QString consoleMouseName(Qt::MouseButton button);
// "MWHEELUP" for a turn away from the user, "MWHEELDOWN" towards, else empty.
QString consoleWheelName(int angleDelta);

} // namespace trellick
