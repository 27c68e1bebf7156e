#include "ui/KeyCapture.h"

#include "core/KeyNames.h"
#include "ui/KeyChecks.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

namespace trellick {

KeyCapture::KeyCapture(const Parts &parts, QObject *parent) : QObject(parent), m_p(parts)
{
    m_p.button->setCheckable(true);
    m_p.button->setEnabled(m_p.keySelect->isEnabled());
    m_p.keySelect->installEventFilter(this);
    connect(m_p.button, &QPushButton::clicked, this, [this] {
        if (!m_capturing)
            start();
    });
}

KeyCapture::~KeyCapture()
{
    stopWatching();
}

void KeyCapture::start()
{
    if (m_capturing || !m_p.keySelect->isEnabled())
        return;
    m_capturing = true;
    m_heldModifier = 0;
    m_p.button->setChecked(true);
    qApp->installEventFilter(this);
}

void KeyCapture::cancel()
{
    if (!m_capturing)
        return;
    m_capturing = false;
    m_p.button->setChecked(false);
}

void KeyCapture::stopWatching()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void KeyCapture::finish(const QString &name)
{
    cancel();
    // The same steps as picking the key from the list and leaving the
    // drop-down: the text change, the pick, then the in-use check.
    if (m_p.keySelect->isEditable())
        m_p.keySelect->setEditText(name);
    else
        m_p.keySelect->setCurrentText(name);
    if (m_p.keyChecks) {
        m_p.keyChecks->key_select_Click();
        m_p.keyChecks->key_select_LostFocus();
    }
    emit captured(name);
}

namespace {
bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr;
}
} // namespace

// Everything the user does while the capture waits is taken by it: a press
// that has no console name is dropped, not passed to the widget under it.
// The releases that follow a capture reach the widgets; with their presses
// taken they do nothing there.
bool KeyCapture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_p.keySelect && event->type() == QEvent::EnabledChange) {
        m_p.button->setEnabled(m_p.keySelect->isEnabled());
        if (!m_p.keySelect->isEnabled())
            cancel();
        return false;
    }
    if (!m_capturing) {
        if (watched != m_p.keySelect)
            stopWatching();
        return false;
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A key for the bind, not the window's shortcut.
        event->accept();
        return true;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            return true;
        if (key->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        if (isModifier(key->key())) {
            m_heldModifier = key->key();
            return true;
        }
        const QString name = consoleKeyName(key->key(), key->text());
        if (!name.isEmpty())
            finish(name);
        return true;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat() && m_heldModifier != 0 && key->key() == m_heldModifier)
            finish(consoleKeyName(m_heldModifier));
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QString name = consoleMouseName(static_cast<QMouseEvent *>(event)->button());
        if (!name.isEmpty())
            finish(name);
        return true;
    }
    case QEvent::MouseButtonRelease:
        return true;
    case QEvent::Wheel: {
        const QString name = consoleWheelName(static_cast<QWheelEvent *>(event)->angleDelta().y());
        if (!name.isEmpty())
            finish(name);
        return true;
    }
    default:
        return false;
    }
}

} // namespace trellick
