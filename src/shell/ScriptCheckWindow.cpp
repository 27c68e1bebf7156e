/*
 * Lists the problems checkScripts finds in the autoexec and config documents, one row each, with a
 * count above the list. An edit to either document restarts a single-shot timer, so the list is
 * checked again only once typing pauses for RefreshDelay milliseconds, and only while the window
 * is visible; showing the window checks at once. Activating a row emits lineChosen with the
 * document and line stored in that row's data.
 */
#include "shell/ScriptCheckWindow.h"

#include "core/ScriptDocument.h"

#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace trellick {

namespace {
enum Column { DocumentColumn, LineColumn, ProblemColumn };
// Rows keep the raw document enum and line number under this role, so activating a row never has
// to parse the shown text.
constexpr int DocumentRole = Qt::UserRole;
} // namespace

ScriptCheckWindow::ScriptCheckWindow(const ScriptDocument *autoexec, const ScriptDocument *config, QWidget *parent)
    : QWidget(parent, Qt::Window), m_autoexec(autoexec), m_config(config)
{
    setObjectName(QStringLiteral("scriptcheck"));
    setWindowTitle(QStringLiteral("Check Scripts"));
    auto *layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("problemsummary"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("problemlist"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Document"), QStringLiteral("Line"), QStringLiteral("Problem")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setToolTip(QStringLiteral("Double-click a problem to go to its line"));
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(DocumentColumn, 80);
    m_list->setColumnWidth(LineColumn, 50);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    resize(640, 300);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("checktimer"));
    // The timer is single-shot, and starting it again restarts it, so a burst of edits gives one
    // check after the last of them.
    m_timer->setSingleShot(true);
    m_timer->setInterval(RefreshDelay);
    connect(m_timer, &QTimer::timeout, this, &ScriptCheckWindow::refresh);
    connect(autoexec, &ScriptDocument::textChanged, this, &ScriptCheckWindow::documentChanged);
    connect(config, &ScriptDocument::textChanged, this, &ScriptCheckWindow::documentChanged);
    connect(m_list, &QTreeWidget::itemActivated, this, &ScriptCheckWindow::onItemActivated);
}

void ScriptCheckWindow::documentChanged()
{
    // A hidden list is brought up to date when it is shown again.
    if (isVisible())
        m_timer->start();
}

void ScriptCheckWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
}

void ScriptCheckWindow::refresh()
{
    // Stopped first, so that a timeout still pending does not check again right after a refresh
    // that showEvent asked for.
    m_timer->stop();
    const QList<ScriptProblem> problems = checkScripts(m_autoexec->text(), m_config->text());
    // The whole list is rebuilt on each check, so any selection is lost.
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(problems.size());
    for (const ScriptProblem &p : problems) {
        const bool autoexec = p.document == ScriptProblem::Document::Autoexec;
        auto *item = new QTreeWidgetItem(
            {autoexec ? QStringLiteral("autoexec") : QStringLiteral("config"), QString::number(p.line),
             p.explanation});
        item->setData(DocumentColumn, DocumentRole, int(p.document));
        item->setData(LineColumn, DocumentRole, p.line);
        item->setToolTip(ProblemColumn, p.explanation);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    // For 0 problems this gives "No problems found.", for 1 the singular, and for 3 "3 problems
    // found.".
    m_summary->setText(problems.isEmpty() ? QStringLiteral("No problems found.")
                       : problems.size() == 1 ? QStringLiteral("1 problem found.")
                                              : QStringLiteral("%1 problems found.").arg(problems.size()));
}

void ScriptCheckWindow::onItemActivated(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The int stored by refresh is cast back through the enum, so it matches the value of
    // p.document that made the row.
    emit lineChosen(ScriptProblem::Document(item->data(DocumentColumn, DocumentRole).toInt()),
                    item->data(LineColumn, DocumentRole).toInt());
}

} // namespace trellick
