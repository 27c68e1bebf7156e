#pragma once

#include <QMainWindow>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;

namespace trellick {

class DocumentView;
class EditorFactory;
class FindBar;
class ScriptDocument;

// Where an editor sits inside its child window of the given outer size: a
// little outside the client area so that its own border is hidden. Never a
// negative size, however small the child gets.
QRect fullScreenEditorGeometry(QSize childOuterSize, int dpiX, int dpiY);

// The full-screen editing window `fullscreen`: one child window per
// document, each a further view of the same document, so what is typed here
// is in the document at once, line ends intact.
class FullScreenWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The editors come from `editors`, like those of the main window.
    FullScreenWindow(EditorFactory &editors, ScriptDocument *autoexec, ScriptDocument *config,
                     QWidget *parent = nullptr);

    QPlainTextEdit *autoexecEdit() const { return m_autoexecEdit; }
    QPlainTextEdit *configEdit() const { return m_configEdit; }
    QMdiSubWindow *autoexecWindow() const { return m_autoexecWindow; }
    QMdiSubWindow *configWindow() const { return m_configWindow; }
    QMdiArea *area() const { return m_area; }
    FindBar *findBar() const { return m_findBar; }

    // Both children side by side across the width, one above the other.
    void tileHorizontally();

signals:
    // The user closes the window; it is destroyed afterwards.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMdiSubWindow *addChild(const char *name, const QString &caption, QPlainTextEdit *editor);

    QMdiArea *m_area;
    QPlainTextEdit *m_autoexecEdit;
    QPlainTextEdit *m_configEdit;
    QMdiSubWindow *m_configWindow = nullptr;
    QMdiSubWindow *m_autoexecWindow = nullptr;
    DocumentView *m_autoexecView = nullptr;
    DocumentView *m_configView = nullptr;
    FindBar *m_findBar = nullptr;
};

} // namespace trellick
