#pragma once

#include <QObject>

class QComboBox;
class QPushButton;

namespace trellick {

class KeyChecks;

// "Press a key...": waits for the next key press, mouse button or wheel turn
// anywhere in the program and puts the console's name for it into the key
// drop-down, then checks it as a pick from the list is checked. Escape
// cancels. Shift, Ctrl and Alt count only when released with no other key
// pressed meanwhile, so Shift held for "?" gives "/", not "SHIFT". The
// button follows the drop-down's enabled state.
class KeyCapture : public QObject
{
    Q_OBJECT
public:
    struct Parts {
        QPushButton *button;
        QComboBox *keySelect;
        KeyChecks *keyChecks; // null: the key is only announced by captured()
    };
    explicit KeyCapture(const Parts &parts, QObject *parent = nullptr);
    ~KeyCapture() override;

    bool isCapturing() const { return m_capturing; }
    void start();
    void cancel();

signals:
    // A key was taken, after the drop-down shows it.
    void captured(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish(const QString &name);
    void stopWatching();

    Parts m_p;
    bool m_capturing = false;
    int m_heldModifier = 0; // the Qt::Key of a modifier pressed while waiting
};

} // namespace trellick
