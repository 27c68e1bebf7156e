#pragma once

#include <QObject>

class QWidget;

namespace trellick {

// Reports when a widget (or a child of it, such as an editable drop-down's
// line edit) loses the input focus to another widget of the program, and
// when a key is released in it. Focus lost to a popup (a drop-down opening
// its own list) or to another window (a message box) does not count.
class FocusWatcher : public QObject
{
    Q_OBJECT
public:
    explicit FocusWatcher(QWidget *watched);

signals:
    void lostFocus();
    void keyReleased();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QWidget *m_watched;
};

} // namespace trellick
