#pragma once

#include "core/InsertComposer.h"
#include "core/KeyExplainer.h"

#include <QGroupBox>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace trellick {

class ScriptDocument;

// Under "Insert Alias/Bind": the lines the next insert would write and
// where, read-only. The plan comes from the insert's own composition, so what
// is shown is what would be written. Changes are gathered for a short while
// before composing again, so typing into a large document costs one
// composition per pause, not one per key.
class InsertPreview : public QGroupBox
{
    Q_OBJECT
public:
    explicit InsertPreview(QWidget *parent = nullptr);

    // What an insert pressed now would do.
    void setComposer(std::function<InsertPlan()> compose);
    // Compose again after a change of any input under `root` (the preview's
    // own text excepted), of a document, or of the focus (the in-use checks
    // run when the focus moves).
    void watch(QWidget *root);
    void watch(ScriptDocument *document);
    // Under the lines: what the game will run for the key once they are
    // written, with the aliases of `autoexec` expanded.
    void explainWith(const ScriptDocument *autoexec);

    QPlainTextEdit *view() const { return m_view; }
    QLabel *runs() const { return m_runs; }
    QTimer *timer() const { return m_timer; }
    // The plan last shown.
    const InsertPlan &plan() const { return m_plan; }

    void schedule();
    void refresh();

signals:
    // After each composition.
    void refreshed();

private:
    QPlainTextEdit *m_view;
    QLabel *m_runs;
    const ScriptDocument *m_autoexec = nullptr;
    // The autoexec text last read for its aliases, kept so that a change of
    // the choices alone does not read the whole document again.
    QString m_aliasSource;
    AliasTable m_aliases;
    QTimer *m_timer;
    std::function<InsertPlan()> m_compose;
    InsertPlan m_plan;
};

} // namespace trellick
