#pragma once

#include "core/ScriptCheck.h"

#include <QWidget>

class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace trellick {

class ScriptDocument;

// "Check Scripts": the problems found in both documents, one row each.
// Follows the documents while it is shown; a double-click asks for the line.
class ScriptCheckWindow : public QWidget
{
    Q_OBJECT
public:
    // How long typing must pause before the list is checked again.
    static constexpr int RefreshDelay = 400;

    ScriptCheckWindow(const ScriptDocument *autoexec, const ScriptDocument *config, QWidget *parent = nullptr);

    QTimer *refreshTimer() const { return m_timer; }
    void refresh();

signals:
    void lineChosen(trellick::ScriptProblem::Document document, int line);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void documentChanged();
    void onItemActivated(QTreeWidgetItem *item);

    const ScriptDocument *m_autoexec;
    const ScriptDocument *m_config;
    QTreeWidget *m_list;
    QLabel *m_summary;
    QTimer *m_timer;
};

} // namespace trellick
