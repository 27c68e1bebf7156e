/*
 * Builds a window whose MDI area holds two child windows, one per document editor made by the
 * editor factory, with a find bar beneath that searches both. Each editor sits in a host widget
 * with no layout. The window filters events on the area's viewport and on both children: a
 * viewport resize re-tiles the children one above the other, a child resize refits its editor
 * through fullScreenEditorGeometry, and a child's close is refused. Closing the window itself
 * emits closing, and the window then deletes itself.
 */
#include "shell/FullScreenWindow.h"

#include "ui/MainWindow.h"
#include "widgets/DocumentEditor.h"
#include "widgets/DocumentView.h"
#include "widgets/EditorFactory.h"
#include "widgets/FindBar.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace trellick {

namespace {

// Holds an editor inside a child window and keeps it at the size the child
// window's outer size gives.
class EditorHost : public QWidget
{
public:
    EditorHost(QPlainTextEdit *editor, QWidget *parent = nullptr) : QWidget(parent), m_editor(editor)
    {
        // The host takes the editor over from the parent the factory gave it; with no layout here,
        // fit alone decides where the editor sits.
        editor->setParent(this);
    }

    void fit(QSize outer)
    {
        m_editor->setGeometry(fullScreenEditorGeometry(outer, logicalDpiX(), logicalDpiY()));
    }

private:
    QPlainTextEdit *m_editor;
};

} // namespace

QRect fullScreenEditorGeometry(QSize childOuterSize, int dpiX, int dpiY)
{
    // Lengths are in 1/1440 inch, scaled by the dpi with integer division: at 96 dpi a 400 by 300
    // child gives (-2, -2, 396, 277).
    const int offsetX = -30 * dpiX / 1440;
    const int offsetY = -30 * dpiY / 1440;
    const int width = childOuterSize.width() - 70 * dpiX / 1440;
    const int height = childOuterSize.height() - 350 * dpiY / 1440;
    return QRect(offsetX, offsetY, qMax(0, width), qMax(0, height));
}

FullScreenWindow::FullScreenWindow(EditorFactory &editors, ScriptDocument *autoexec, ScriptDocument *config,
                                   QWidget *parent)
    : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fullscreen"));
    setWindowTitle(QStringLiteral("Trellick - Full Screen Editing Mode"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The find bar sits under the children and takes no room while closed.
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_area = new QMdiArea(central);
    m_area->setObjectName(QStringLiteral("fullscreenArea"));
    column->addWidget(m_area, 1);
    m_findBar = new FindBar(central);
    column->addWidget(m_findBar);
    setCentralWidget(central);

    // Both editors are made with this window as parent; addChild then moves each into its host.
    m_configEdit = editors.make(EditorFactory::Place::FullScreen, "config_edit", config, this);
    m_autoexecEdit = editors.make(EditorFactory::Place::FullScreen, "autoexec_edit", autoexec, this);
    m_configWindow = addChild("config", QStringLiteral("Config.cfg"), m_configEdit);
    m_autoexecWindow = addChild("autoexec", QStringLiteral("Autoexec.cfg"), m_autoexecEdit);
    m_configEdit->setAccessibleName(QStringLiteral("Config.cfg"));
    m_autoexecEdit->setAccessibleName(QStringLiteral("Autoexec.cfg"));
    // Each resize of the viewport re-tiles the children.
    m_area->viewport()->installEventFilter(this);

    m_autoexecView = DocumentView::of(m_autoexecEdit);
    m_configView = DocumentView::of(m_configEdit);
    m_findBar->addEditor(m_configEdit);
    m_findBar->addEditor(m_autoexecEdit);
    addFindActions(this, m_findBar, QStringLiteral("full"));
    resize(1000, 700);
}

QMdiSubWindow *FullScreenWindow::addChild(const char *name, const QString &caption, QPlainTextEdit *editor)
{
    auto *host = new EditorHost(editor);
    QMdiSubWindow *child = m_area->addSubWindow(host);
    child->setObjectName(QString::fromLatin1(name));
    child->setWindowTitle(caption);
    // The children come and go with the window; closing one alone would
    // leave no way back to its document here.
    child->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    child->installEventFilter(this);
    child->show();
    return child;
}

void FullScreenWindow::tileHorizontally()
{
    const QSize area = m_area->viewport()->size();
    const QList<QMdiSubWindow *> children{m_configWindow, m_autoexecWindow};
    // Integer halves: on a 601-pixel-high viewport each child gets 300, and the bottom pixel row
    // stays empty.
    const int height = area.height() / int(children.size());
    for (int i = 0; i < children.size(); ++i) {
        // showNormal comes first, so a maximised or minimised child takes the geometry too.
        children[i]->showNormal();
        children[i]->setGeometry(0, i * height, area.width(), height);
    }
}

bool FullScreenWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::Resize) {
        tileHorizontally();
    } else if (watched == m_configWindow || watched == m_autoexecWindow) {
        auto *child = static_cast<QMdiSubWindow *>(watched);
        if (event->type() == QEvent::Resize)
            static_cast<EditorHost *>(child->widget())->fit(child->size());
        else if (event->type() == QEvent::Close) {
            // The event is ignored and consumed, so the child neither closes nor sees the close.
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FullScreenWindow::closeEvent(QCloseEvent *event)
{
    // Emitted before the base handler accepts the close; the delete-on-close attribute then
    // destroys the window.
    emit closing();
    QMainWindow::closeEvent(event);
}

} // namespace trellick
