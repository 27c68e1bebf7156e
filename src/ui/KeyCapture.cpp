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
    m_swallowRelease = false;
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
    m_p.keySelect->setEditText(name);
    m_p.keyChecks->key_select_Click();
    m_p.keyChecks->key_select_LostFocus();
}

bool KeyCapture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_p.keySelect && event->type() == QEvent::EnabledChange) {
        m_p.button->setEnabled(m_p.keySelect->isEnabled());
        if (!m_p.keySelect->isEnabled())
            cancel();
        return false;
    }
    if (!m_capturing && !m_swallowRelease) {
        if (watched != m_p.keySelect)
            stopWatching();
        return false;
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken as a key for the bind, not as the window's shortcut.
        if (m_capturing) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        if (!m_capturing)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            return true;
        if (key->key() == Qt::Key_Escape) {
            cancel();
            m_swallowRelease = true;
            return true;
        }
        const QString name = consoleKeyName(key->key(), key->text());
        if (name.isEmpty())
            return true; // no console name: keep waiting
        m_swallowRelease = true;
        finish(name);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!m_capturing)
            return false;
        const QString name = consoleMouseName(static_cast<QMouseEvent *>(event)->button());
        if (name.isEmpty())
            return true;
        m_swallowRelease = true;
        finish(name);
        return true;
    }
    case QEvent::Wheel: {
        if (!m_capturing)
            return false;
        const QString name = consoleWheelName(static_cast<QWheelEvent *>(event)->angleDelta().y());
        if (name.isEmpty())
            return true;
        finish(name);
        return true;
    }
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
        if (!m_capturing) {
            m_swallowRelease = false;
            stopWatching();
        }
        return true;
    default:
        return false;
    }
}

} // namespace trellick
