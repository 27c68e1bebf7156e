#include "ui/InsertPreview.h"

#include "core/InsertPreviewText.h"
#include "core/ScriptDocument.h"
#include "widgets/ScriptEditor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace trellick {

namespace {
constexpr int SettleMs = 150;
constexpr int VisibleLines = 7;
} // namespace

InsertPreview::InsertPreview(QWidget *parent) : QGroupBox(QStringLiteral("Insert preview"), parent)
{
    setObjectName(QStringLiteral("previewBox"));
    m_view = new ScriptEditor(this);
    m_view->setObjectName(QStringLiteral("preview"));
    m_view->setReadOnly(true);
    // Read-only text: Tab moves on instead of being swallowed.
    m_view->setTabChangesFocus(true);
    // Long alias lines wrap; the marks show where the real lines end.
    m_view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_view->setToolTip(QStringLiteral("What \"Insert Alias/Bind\" would write now, and where "
                                      "(\u00b6 marks a line end)"));
    m_view->setFixedHeight(m_view->fontMetrics().lineSpacing() * VisibleLines + 2 * m_view->frameWidth() + 8);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(m_view);

    m_runs = new QLabel(this);
    m_runs->setObjectName(QStringLiteral("previewRuns"));
    m_runs->setAccessibleName(QStringLiteral("What the key will run in the game"));
    m_runs->setWordWrap(true);
    m_runs->setTextFormat(Qt::PlainText);
    m_runs->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Two lines at least, so the window seldom moves as the text changes.
    m_runs->setMinimumHeight(m_runs->fontMetrics().lineSpacing() * 2 + 2);
    m_runs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_runs);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("previewTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(SettleMs);
    connect(m_timer, &QTimer::timeout, this, &InsertPreview::refresh);
    connect(qApp, &QApplication::focusChanged, this, &InsertPreview::schedule);
}

void InsertPreview::setComposer(std::function<InsertPlan()> compose)
{
    m_compose = std::move(compose);
    schedule();
}

void InsertPreview::watch(QWidget *root)
{
    for (QComboBox *box : root->findChildren<QComboBox *>()) {
        connect(box, &QComboBox::editTextChanged, this, &InsertPreview::schedule);
        connect(box, &QComboBox::currentIndexChanged, this, &InsertPreview::schedule);
        connect(box, &QComboBox::activated, this, &InsertPreview::schedule);
    }
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        connect(button, &QAbstractButton::toggled, this, &InsertPreview::schedule);
        connect(button, &QAbstractButton::clicked, this, &InsertPreview::schedule);
    }
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, &InsertPreview::schedule);
    for (QPlainTextEdit *edit : root->findChildren<QPlainTextEdit *>()) {
        if (edit != m_view)
            connect(edit, &QPlainTextEdit::textChanged, this, &InsertPreview::schedule);
    }
    for (QListWidget *list : root->findChildren<QListWidget *>()) {
        connect(list, &QListWidget::currentRowChanged, this, &InsertPreview::schedule);
        connect(list, &QListWidget::itemClicked, this, &InsertPreview::schedule);
        connect(list, &QListWidget::itemSelectionChanged, this, &InsertPreview::schedule);
    }
    // Sliders only: scroll bars move no input.
    for (QSlider *slider : root->findChildren<QSlider *>())
        connect(slider, &QSlider::valueChanged, this, &InsertPreview::schedule);
}

void InsertPreview::watch(ScriptDocument *document)
{
    connect(document, &ScriptDocument::textChanged, this, &InsertPreview::schedule);
}

void InsertPreview::explainWith(const ScriptDocument *autoexec)
{
    m_autoexec = autoexec;
    schedule();
}

void InsertPreview::schedule()
{
    m_timer->start();
}

void InsertPreview::refresh()
{
    m_timer->stop();
    if (!m_compose)
        return;
    m_plan = m_compose();
    const QString text = insertPreviewText(m_plan);
    if (m_view->toPlainText() != text)
        m_view->setPlainText(text);
    // Set after the text, so that the view knows whether it is empty; and
    // the view repaints a placeholder only when it appears or goes, not when
    // one reason replaces another.
    const QString reason = insertRefusalReason(m_plan);
    if (m_view->placeholderText() != reason) {
        m_view->setPlaceholderText(reason);
        m_view->viewport()->update();
    }
    if (m_autoexec) {
        // Holding the text keeps its buffer: the same buffer is the same text,
        // as any edit of the document detaches from it.
        const QString &autoexec = m_autoexec->text();
        if (autoexec.constData() != m_aliasSource.constData() || autoexec.size() != m_aliasSource.size()) {
            m_aliasSource = autoexec;
            m_aliases = aliasDefinitions(autoexec);
        }
    }
    // A refusal's warning can be longer than the view is wide, and the view
    // does not wrap it: the line below shows it whole.
    QString below = insertKeyRunsText(m_plan, m_aliases);
    if (text.isEmpty()) {
        for (const InsertAction &action : m_plan.actions) {
            if (action.type == InsertAction::Warning)
                below = action.text;
        }
    }
    m_runs->setText(below);
    m_runs->setToolTip(insertKeyRunsDetail(m_plan, m_aliases).join(u'\n'));
    emit refreshed();
}

} // namespace trellick
