/*
 * Keyboard routes through a window. moveFocusOn walks the focus chain to the next control Tab
 * would reach, EditorTabExit uses it so Ctrl+Tab leaves a text editor, and TabShortcuts binds
 * Ctrl+1 to Ctrl+9 to tab pages and focuses a page's first such control. takesTabFocus is their
 * shared test.
 */
#include "widgets/KeyboardAccess.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>

namespace trellick {

namespace {

bool takesTabFocus(const QWidget *w, const QWidget *window)
{
    // Widgets with a focus proxy are skipped because focus given them goes elsewhere; isVisibleTo
    // judges visibility relative to the window.
    return w->window() == window && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
        && w->isVisibleTo(window);
}

} // namespace

void moveFocusOn(QWidget *from, bool forward)
{
    const QWidget *window = from->window();
    QWidget *w = from;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != from && !takesTabFocus(w, window));
    if (w != from)
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

EditorTabExit::EditorTabExit(QPlainTextEdit *editor) : QObject(editor)
{
    editor->installEventFilter(this);
}

bool EditorTabExit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (ctrl && tab) {
            if (event->type() == QEvent::ShortcutOverride) {
                // Ours, not a shortcut's.
                event->accept();
                return true;
            }
            // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift held; either reverses
            // the direction.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            moveFocusOn(static_cast<QWidget *>(watched), !back);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

TabShortcuts::TabShortcuts(QTabWidget *tabs, QWidget *window) : QObject(tabs), m_tabs(tabs)
{
    // Only tabs present at construction get shortcuts, and at most nine.
    for (int i = 0; i < qMin(9, tabs->count()); ++i) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), window);
        shortcut->setObjectName(QStringLiteral("tabShortcut%1").arg(i + 1));
        connect(shortcut, &QShortcut::activated, this, [this, i] { open(i); });
    }
}

void TabShortcuts::open(int index)
{
    if (!m_tabs->isTabEnabled(index))
        return;
    m_tabs->setCurrentIndex(index);
    QWidget *page = m_tabs->widget(index);
    for (QWidget *w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && takesTabFocus(w, page->window())) {
            w->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

} // namespace trellick
