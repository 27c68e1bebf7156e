/*
 * Installs itself as an event filter on a widget and on the children that widget has at
 * construction. It turns focus-out events that leave that widget tree into lostFocus, and key
 * releases that are not auto-repeats into keyReleased. Events pass on unchanged, and children
 * added later are not watched.
 */
#include "widgets/FocusWatcher.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace trellick {

FocusWatcher::FocusWatcher(QWidget *watched) : QObject(watched), m_watched(watched)
{
    watched->installEventFilter(this);
    for (QWidget *child : watched->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool FocusWatcher::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            // Moving between the watched widget and its own children is no loss.
            QWidget *now = QApplication::focusWidget();
            // A null focus widget, with focus gone from every widget of the program, counts as
            // leaving.
            const bool stillInside = now && (now == m_watched || m_watched->isAncestorOf(now));
            if (!stillInside)
                emit lostFocus();
        }
    } else if (event->type() == QEvent::KeyRelease) {
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
            emit keyReleased();
    }
    return QObject::eventFilter(object, event);
}

} // namespace trellick
