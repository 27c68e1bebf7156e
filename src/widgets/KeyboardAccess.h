#pragma once

#include <QObject>

class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace trellick {

// Moves the keyboard focus to the next (or previous) control of `from`'s
// window that Tab would reach, as a Tab press does elsewhere.
void moveFocusOn(QWidget *from, bool forward);

// A document editor takes Tab as a character, so it would hold the keyboard
// for good. Ctrl+Tab and Ctrl+Shift+Tab leave it for the next or previous
// control instead, the way multi-line text fields do on this desktop.
class EditorTabExit : public QObject
{
    Q_OBJECT
public:
    explicit EditorTabExit(QPlainTextEdit *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Ctrl+1 to Ctrl+9 open the tab of that number in `tabs` from anywhere in
// `window`, when the tab is available, and put the keyboard on its first
// control.
class TabShortcuts : public QObject
{
    Q_OBJECT
public:
    TabShortcuts(QTabWidget *tabs, QWidget *window);

    void open(int index);

private:
    QTabWidget *m_tabs;
};

} // namespace trellick
