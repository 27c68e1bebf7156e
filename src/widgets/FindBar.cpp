#include "widgets/FindBar.h"

#include "widgets/DocumentView.h"
#include "widgets/EditorLines.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace trellick {

namespace {
// Marks the extra selections that are ours, so others on the same editor stay.
constexpr int HitProperty = QTextFormat::UserProperty + 0x46;

// The text searched: the document's own where the editor shows one, so
// that a hit is found across the editor's block joins and a long line's
// piece ends as the document reads, and never across a real line end;
// else the editor's text. Hits are mapped back to editor positions.
class Searched
{
public:
    explicit Searched(QPlainTextEdit *editor) : m_view(DocumentView::of(editor))
    {
        if (!m_view)
            m_own = editor->document()->toRawText();
    }
    DocumentView *view() const { return m_view; }
    QStringView text() const { return m_view ? QStringView(m_view->document()->text()) : QStringView(m_own); }
    qsizetype fromEditor(int position) const { return m_view ? m_view->toDocument(position) : position; }
    // The editor range of the text [from, from + length): its end is just
    // past its last character, never past a piece end that follows it.
    std::pair<int, int> toEditor(qsizetype from, qsizetype length) const
    {
        if (!m_view)
            return {int(from), int(from + length)};
        return {m_view->toEditor(from), length > 0 ? m_view->toEditor(from + length - 1) + 1 : m_view->toEditor(from)};
    }

private:
    DocumentView *m_view;
    QString m_own;
};

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &tip = {})
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setToolTip(tip);
    return b;
}

QHBoxLayout *row(QWidget *w)
{
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
} // namespace

FindBar::FindBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("findbar"));
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(2);

    // No mnemonics here: the bar sits in windows whose own Alt keys must keep
    // working while it is open.
    m_findRow = new QWidget(this);
    auto *findLayout = row(m_findRow);
    auto *findLabel = new QLabel(QStringLiteral("Find:"), m_findRow);
    m_find = new QLineEdit(m_findRow);
    m_find->setObjectName(QStringLiteral("findtext"));
    m_find->setClearButtonEnabled(true);
    findLabel->setBuddy(m_find);
    auto *previous = button(m_findRow, "findprevious", QStringLiteral("Previous"), QStringLiteral("Shift+F3"));
    auto *next = button(m_findRow, "findnext", QStringLiteral("Next"), QStringLiteral("F3"));
    m_case = new QCheckBox(QStringLiteral("Match case"), m_findRow);
    m_case->setObjectName(QStringLiteral("findcase"));
    m_word = new QCheckBox(QStringLiteral("Whole word"), m_findRow);
    m_word->setObjectName(QStringLiteral("findword"));
    m_wrap = new QCheckBox(QStringLiteral("Wrap around"), m_findRow);
    m_wrap->setObjectName(QStringLiteral("findwrap"));
    m_wrap->setChecked(true);
    m_status = new QLabel(m_findRow);
    m_status->setObjectName(QStringLiteral("findstatus"));
    auto *close = new QToolButton(m_findRow);
    close->setObjectName(QStringLiteral("findclose"));
    close->setText(QStringLiteral("\u00D7"));
    close->setToolTip(QStringLiteral("Close (Escape)"));
    close->setAutoRaise(true);
    findLayout->addWidget(findLabel);
    findLayout->addWidget(m_find, 1);
    findLayout->addWidget(previous);
    findLayout->addWidget(next);
    findLayout->addWidget(m_case);
    findLayout->addWidget(m_word);
    findLayout->addWidget(m_wrap);
    findLayout->addWidget(m_status);
    findLayout->addStretch();
    findLayout->addWidget(close);
    rows->addWidget(m_findRow);

    m_replaceRow = new QWidget(this);
    auto *replaceLayout = row(m_replaceRow);
    auto *replaceLabel = new QLabel(QStringLiteral("Replace with:"), m_replaceRow);
    m_replace = new QLineEdit(m_replaceRow);
    m_replace->setObjectName(QStringLiteral("replacetext"));
    replaceLabel->setBuddy(m_replace);
    auto *replaceOne = button(m_replaceRow, "replaceone", QStringLiteral("Replace"));
    auto *replaceAll = button(m_replaceRow, "replaceall", QStringLiteral("Replace All"));
    replaceLayout->addWidget(replaceLabel);
    replaceLayout->addWidget(m_replace, 1);
    replaceLayout->addWidget(replaceOne);
    replaceLayout->addWidget(replaceAll);
    replaceLayout->addStretch();
    rows->addWidget(m_replaceRow);

    m_goRow = new QWidget(this);
    auto *goLayout = row(m_goRow);
    auto *goLabel = new QLabel(QStringLiteral("Go to line:"), m_goRow);
    m_line = new QSpinBox(m_goRow);
    m_line->setObjectName(QStringLiteral("gotoline"));
    m_line->setMinimum(1);
    m_line->setMinimumWidth(90);
    goLabel->setBuddy(m_line);
    m_lineCount = new QLabel(m_goRow);
    m_lineCount->setObjectName(QStringLiteral("gotolinecount"));
    auto *go = button(m_goRow, "gotolinego", QStringLiteral("Go"));
    auto *goClose = new QToolButton(m_goRow);
    goClose->setText(QStringLiteral("\u00D7"));
    goClose->setToolTip(QStringLiteral("Close (Escape)"));
    goClose->setAutoRaise(true);
    goLayout->addWidget(goLabel);
    goLayout->addWidget(m_line);
    goLayout->addWidget(m_lineCount);
    goLayout->addWidget(go);
    goLayout->addStretch();
    goLayout->addWidget(goClose);
    rows->addWidget(m_goRow);

    m_highlightTimer = new QTimer(this);
    m_highlightTimer->setSingleShot(true);
    m_highlightTimer->setInterval(40);
    connect(m_highlightTimer, &QTimer::timeout, this, &FindBar::highlight);

    connect(next, &QPushButton::clicked, this, &FindBar::findNext);
    connect(previous, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(replaceOne, &QPushButton::clicked, this, &FindBar::replaceOne);
    connect(replaceAll, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(go, &QPushButton::clicked, this, [this] { goToLine(m_line->value()); });
    connect(close, &QToolButton::clicked, this, &FindBar::closeBar);
    connect(goClose, &QToolButton::clicked, this, &FindBar::closeBar);
    // Typing looks again from where the current hit starts, so the hit grows
    // with the word instead of jumping on.
    connect(m_find, &QLineEdit::textEdited, this, [this] {
        find(false, true);
        scheduleHighlight();
    });
    for (QCheckBox *box : {m_case, m_word})
        connect(box, &QCheckBox::toggled, this, &FindBar::scheduleHighlight);
    for (QWidget *w : {static_cast<QWidget *>(m_find), static_cast<QWidget *>(m_replace),
                       static_cast<QWidget *>(m_line)})
        w->installEventFilter(this);

    m_replaceRow->hide();
    m_goRow->hide();
    hide();
}

void FindBar::addEditor(QPlainTextEdit *editor)
{
    m_editors.append(editor);
    editor->installEventFilter(this);
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, &FindBar::scheduleHighlight);
    // What is in view is known only once the editor has laid the text out,
    // which a new text may not be yet when the hits are first looked for.
    connect(editor->verticalScrollBar(), &QScrollBar::rangeChanged, this, &FindBar::scheduleHighlight);
    connect(editor->document(), &QTextDocument::contentsChanged, this, &FindBar::scheduleHighlight);
    if (!m_editor)
        m_editor = editor;
}

void FindBar::setEditor(QPlainTextEdit *editor)
{
    if (editor == m_editor)
        return;
    if (m_editor)
        clearHighlight(m_editor);
    m_editor = editor;
    scheduleHighlight();
}

SearchOptions FindBar::options() const
{
    return {m_case->isChecked(), m_word->isChecked()};
}

QString FindBar::searchText() const
{
    return m_find->text();
}

void FindBar::openMode(bool replace, bool goTo)
{
    m_findRow->setVisible(!goTo);
    m_replaceRow->setVisible(replace && !goTo);
    m_goRow->setVisible(goTo);
    show();
    emit opened();
    if (goTo) {
        if (m_editor) {
            m_line->setMaximum(editorlines::count(m_editor));
            m_line->setValue(editorlines::current(m_editor));
            m_lineCount->setText(QStringLiteral("of %1").arg(editorlines::count(m_editor)));
        }
        m_line->setFocus(Qt::ShortcutFocusReason);
        m_line->selectAll();
        return;
    }
    // A selection within one line is what the user wants to look for.
    if (m_editor) {
        const QTextCursor cursor = m_editor->textCursor();
        QString selected = cursor.selectedText();
        // As the document holds it: a long line's piece end is no break.
        if (const DocumentView *view = DocumentView::of(m_editor)) {
            const qsizetype from = view->toDocument(cursor.selectionStart());
            selected = view->document()->text().mid(from, view->toDocument(cursor.selectionEnd()) - from);
        }
        if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) && !selected.contains(u'\n')
            && !selected.contains(u'\r')
            && editorlines::at(m_editor, cursor.selectionStart()) == editorlines::at(m_editor, cursor.selectionEnd()))
            m_find->setText(selected);
    }
    m_find->setFocus(Qt::ShortcutFocusReason);
    m_find->selectAll();
    scheduleHighlight();
}

void FindBar::openFind() { openMode(false, false); }
void FindBar::openReplace() { openMode(true, false); }
void FindBar::openGoToLine() { openMode(false, true); }

void FindBar::closeBar()
{
    hide();
    for (const auto &editor : m_editors) {
        if (editor)
            clearHighlight(editor);
    }
    if (m_editor)
        m_editor->setFocus(Qt::OtherFocusReason);
}

bool FindBar::findNext()
{
    return find(false, false);
}

bool FindBar::findPrevious()
{
    return find(true, false);
}

bool FindBar::find(bool backward, bool fromSelectionStart)
{
    if (!m_editor || m_find->text().isEmpty()) {
        showStatus({});
        return false;
    }
    const Searched searched(m_editor);
    const QTextCursor cursor = m_editor->textCursor();
    const qsizetype start = searched.fromEditor(cursor.selectionStart());
    const qsizetype end = fromSelectionStart ? start : searched.fromEditor(cursor.selectionEnd());
    const FindResult found =
        findNextMatch(searched.text(), m_find->text(), start, end, backward, m_wrap->isChecked(), options());
    if (found.position < 0) {
        showStatus(QStringLiteral("Not found"));
        return false;
    }
    const auto [from, to] = searched.toEditor(found.position, m_find->text().size());
    QTextCursor hit(m_editor->document());
    hit.setPosition(from);
    hit.setPosition(to, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(hit);
    m_editor->ensureCursorVisible();
    showStatus(found.wrapped ? QStringLiteral("Wrapped around") : QString());
    return true;
}

bool FindBar::selectionIsHit() const
{
    const QTextCursor cursor = m_editor->textCursor();
    const QString needle = m_find->text();
    if (!cursor.hasSelection())
        return false;
    const Searched searched(m_editor);
    const qsizetype start = searched.fromEditor(cursor.selectionStart());
    if (searched.fromEditor(cursor.selectionEnd()) - start != needle.size())
        return false;
    return findForward(searched.text(), needle, start, options()) == start;
}

void FindBar::replaceOne()
{
    if (!m_editor || m_find->text().isEmpty())
        return;
    if (selectionIsHit()) {
        QTextCursor cursor = m_editor->textCursor();
        cursor.insertText(m_replace->text());
        m_editor->setTextCursor(cursor);
    }
    findNext();
}

int FindBar::replaceAll()
{
    if (!m_editor || m_find->text().isEmpty())
        return 0;
    const Searched searched(m_editor);
    const ReplaceAllResult r = replaceAllMatches(searched.text(), m_find->text(), m_replace->text(), options());
    if (r.count == 0) {
        showStatus(QStringLiteral("Not found"));
        return 0;
    }
    // One edit from the first hit to the end of the last: one undo step, and
    // one change for the document however many hits there are. The lines in
    // between keep their line ends: through the document, which holds them,
    // where there is one.
    QTextCursor cursor(m_editor->document());
    if (DocumentView *view = searched.view()) {
        view->replace(r.start, r.end - r.start, r.text);
        cursor.setPosition(view->toEditor(r.start + r.text.size()));
    } else {
        cursor.beginEditBlock();
        cursor.setPosition(int(r.start));
        cursor.setPosition(int(r.end), QTextCursor::KeepAnchor);
        cursor.insertText(r.text);
        cursor.endEditBlock();
    }
    m_editor->setTextCursor(cursor);
    showStatus(r.count == 1 ? QStringLiteral("1 replaced") : QStringLiteral("%1 replaced").arg(r.count));
    return int(r.count);
}

void FindBar::goToLine(int line)
{
    if (!m_editor)
        return;
    editorlines::goTo(m_editor, line);
    m_editor->setFocus(Qt::OtherFocusReason);
    hide();
}

void FindBar::showStatus(const QString &text)
{
    m_status->setText(text);
}

void FindBar::scheduleHighlight()
{
    if (!isHidden())
        m_highlightTimer->start();
}

void FindBar::clearHighlight(QPlainTextEdit *editor)
{
    QList<QTextEdit::ExtraSelection> kept;
    bool hadOurs = false;
    for (const QTextEdit::ExtraSelection &s : editor->extraSelections()) {
        if (s.format.hasProperty(HitProperty))
            hadOurs = true;
        else
            kept.append(s);
    }
    if (hadOurs)
        editor->setExtraSelections(kept);
}

void FindBar::highlight()
{
    if (!m_editor)
        return;
    clearHighlight(m_editor);
    const QString needle = m_find->text();
    if (isHidden() || needle.isEmpty() || m_goRow->isVisible())
        return;
    // Only the lines in view: a hit never spans a line, as the needle holds
    // no line break.
    QPlainTextEdit *editor = m_editor;
    const QRect view = editor->viewport()->rect();
    // The lines in view, though never past the blocks in view: a line may
    // be far longer than what shows of it.
    const QTextCursor top = editor->cursorForPosition(view.topLeft());
    const QTextCursor bottom = editor->cursorForPosition(view.bottomRight());
    const int from = qMax(editorlines::span(editor, editorlines::at(editor, top.position())).start,
                          top.block().position());
    const int to = qMin(editorlines::span(editor, editorlines::at(editor, bottom.position())).end,
                        bottom.block().position() + bottom.block().length() - 1);
    QTextCharFormat format;
    format.setBackground(QColor(255, 230, 120));
    format.setForeground(Qt::black);
    format.setProperty(HitProperty, true);
    QList<QTextEdit::ExtraSelection> selections = editor->extraSelections();
    const auto add = [&](int start, int end) {
        QTextCursor hit(editor->document());
        hit.setPosition(start);
        hit.setPosition(end, QTextCursor::KeepAnchor);
        selections.append({hit, format});
    };
    if (const DocumentView *view = DocumentView::of(editor)) {
        // The document's text around what shows, so that a hit only partly
        // in view, or across a piece end, is found as the document reads.
        const QString &text = view->document()->text();
        const qsizetype reach = needle.size() - 1;
        const qsizetype docFrom = view->toDocument(from) - reach;
        const qsizetype docTo = view->toDocument(to) + reach;
        for (qsizetype at : findMatchesIn(text, needle, docFrom, docTo, options(), HighlightCap))
            add(view->toEditor(at), view->toEditor(at + needle.size() - 1) + 1);
    } else {
        QTextCursor shown(editor->document());
        shown.setPosition(from);
        shown.setPosition(to, QTextCursor::KeepAnchor);
        // Line ends are one character each here, as in the editor, so a
        // hit's offset is its editor position.
        const QString lines = shown.selectedText();
        for (qsizetype at : findAllMatches(lines, needle, options(), HighlightCap))
            add(from + int(at), from + int(at + needle.size()));
    }
    editor->setExtraSelections(selections);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (const auto &editor : m_editors) {
            if (editor == watched)
                setEditor(editor);
        }
    } else if (event->type() == QEvent::KeyPress && !m_editors.contains(qobject_cast<QPlainTextEdit *>(watched))) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            closeBar();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == m_line)
                goToLine(m_line->value());
            else if (watched == m_replace)
                replaceOne();
            else if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace trellick
