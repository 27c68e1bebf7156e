#include "widgets/DocumentEditor.h"

#include "core/ScriptDocument.h"
#include "widgets/DocumentView.h"
#include "widgets/EditorLines.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace trellick {

namespace {

QColor mix(const QColor &from, const QColor &to, double t)
{
    const QColor a = from.toRgb(), b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

int digitsOf(int n)
{
    int digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

// Numbers up to 99 take the same room, so the text does not move over as a
// new file grows past its ninth line.
constexpr int MinimumDigits = 2;

} // namespace

LineColours LineColours::of(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor highlight = palette.color(QPalette::Highlight);
    LineColours c;
    c.column = window;
    c.number = mix(palette.color(QPalette::WindowText), window, 0.4);
    c.currentNumber = palette.color(QPalette::WindowText);
    c.columnBand = mix(window, highlight, 0.12);
    // Script colours are picked to read on the plain background; a tint
    // of a few percent keeps them readable on the band as well.
    c.textBand = mix(palette.color(QPalette::Base), highlight, 0.07);
    return c;
}

class DocumentEditor::NumberColumn : public QWidget
{
public:
    explicit NumberColumn(DocumentEditor *editor) : QWidget(editor), m_editor(editor)
    {
        setObjectName(QStringLiteral("lineNumbers"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override { m_editor->paintNumbers(event); }
    // The wheel scrolls the text here as it does over the text itself.
    void wheelEvent(QWheelEvent *event) override { m_editor->wheelEvent(event); }

private:
    DocumentEditor *m_editor;
};

DocumentEditor::DocumentEditor(QWidget *parent) : ScriptEditor(parent), m_column(new NumberColumn(this))
{
    // Whatever changes the rows in view repaints the viewport, and so the
    // numbers beside it; a scroll moves both by the same pixels.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (dy != 0)
            m_column->scroll(0, dy);
        else
            m_column->update(0, rect.y(), m_column->width(), rect.height());
    });
    // An edit above the rows in view renumbers them without touching them.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        // Not while the editor is still taking the change in: a narrower
        // viewport then would leave its first line scrolled out of view.
        if (!m_fitPending && columnWidth() != m_width) {
            m_fitPending = true;
            QMetaObject::invokeMethod(this, &DocumentEditor::fitColumn, Qt::QueuedConnection);
        }
        m_column->update();
        followCursor();
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &DocumentEditor::followCursor);
    fitColumn();
}

QWidget *DocumentEditor::lineNumberArea() const
{
    return m_column;
}

void DocumentEditor::setLineNumbersShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    m_width = -1;
    m_cursorLine = 0;
    fitColumn();
    viewport()->update();
}

int DocumentEditor::columnWidth() const
{
    if (!m_shown)
        return 0;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // A large file still coming in is given the room of all its lines at
    // once: widening the column as they come would have the editor lay out
    // every block it holds anew, and keep a layout for each.
    const DocumentView *view = DocumentView::of(this);
    const int lines = view && view->isLoading() ? int(view->document()->lineCount()) : editorlines::count(this);
    const int digits = qMax(MinimumDigits, digitsOf(lines));
    const int pad = qMax(3, metrics.averageCharWidth() / 2);
    return 2 * pad + digits * metrics.horizontalAdvance(u'9') + 1;
}

void DocumentEditor::fitColumn()
{
    m_fitPending = false;
    const int width = columnWidth();
    if (width != m_width) {
        m_width = width;
        setViewportMargins(width, 0, 0, 0);
    }
    const QRect area = contentsRect();
    m_column->setGeometry(area.left(), area.top(), width, area.height());
    m_column->setVisible(m_shown);
}

void DocumentEditor::followCursor()
{
    if (!m_shown)
        return;
    const int line = editorlines::current(this);
    if (line == m_cursorLine)
        return;
    m_cursorLine = line;
    // The band leaves one line and lands on another, wherever they are.
    viewport()->update();
    m_column->update();
}

void DocumentEditor::resizeEvent(QResizeEvent *event)
{
    ScriptEditor::resizeEvent(event);
    fitColumn();
}

bool DocumentEditor::event(QEvent *event)
{
    // A DocumentView came or went: the lines are counted another way now.
    if (event->type() == QEvent::DynamicPropertyChange) {
        m_width = -1;
        fitColumn();
        m_column->update();
    }
    return ScriptEditor::event(event);
}

void DocumentEditor::changeEvent(QEvent *event)
{
    ScriptEditor::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_width = -1;
        fitColumn();
    } else if (event->type() == QEvent::PaletteChange) {
        m_column->update();
    }
}

QList<DocumentEditor::Row> DocumentEditor::rowsBetween(qreal top, qreal bottom) const
{
    QList<Row> rows;
    const qreal shown = viewport()->height();
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingRect(block).translated(offset);
        if (box.top() > bottom || box.top() > shown)
            break;
        offset.ry() += box.height();
        if (!block.isVisible() || box.bottom() < top)
            continue;
        // A block starts a line unless it goes on with one cut into pieces;
        // within it, a line starts after each line separator.
        const int position = block.position();
        int line = editorlines::at(this, position);
        const bool blockStartsLine = editorlines::span(this, line).start == position;
        const QString text = block.text();
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine row = layout->lineAt(i);
            const int from = row.textStart();
            // (Text being composed by an input method sits in the layout
            // but not in the block.)
            const bool starts = from == 0 ? blockStartsLine
                                          : from <= text.size() && text.at(from - 1) == QChar::LineSeparator;
            if (starts && from > 0)
                ++line;
            const qreal y = box.top() + row.y();
            if (y > bottom)
                break;
            if (y + row.height() >= top)
                rows.append({y, row.height(), row.ascent(), line, starts});
        }
    }
    return rows;
}

QList<DocumentEditor::ShownNumber> DocumentEditor::shownNumbers() const
{
    QList<ShownNumber> numbers;
    if (!m_shown)
        return numbers;
    const int current = editorlines::current(this);
    for (const Row &row : rowsBetween(0, viewport()->height() - 1)) {
        if (row.startsLine)
            numbers.append({row.line, qRound(row.top), row.line == current});
    }
    return numbers;
}

void DocumentEditor::paintNumbers(QPaintEvent *event)
{
    const LineColours colours = LineColours::of(palette());
    const QRect area = event->rect();
    QPainter painter(m_column);
    painter.fillRect(area, colours.column);
    const int right = m_column->width() - 1;
    QFont plain = font();
    QFont bold = plain;
    bold.setBold(true);
    const QFontMetricsF plainMetrics(plain), boldMetrics(bold);
    const qreal pad = qMax(3, QFontMetrics(bold).averageCharWidth() / 2);
    const int current = editorlines::current(this);
    for (const Row &row : rowsBetween(area.top(), area.bottom())) {
        const bool isCurrent = row.line == current;
        if (isCurrent)
            painter.fillRect(QRectF(0, row.top, right, row.height), colours.columnBand);
        if (!row.startsLine)
            continue;
        const QString number = QString::number(row.line);
        painter.setFont(isCurrent ? bold : plain);
        painter.setPen(isCurrent ? colours.currentNumber : colours.number);
        const qreal width = (isCurrent ? boldMetrics : plainMetrics).horizontalAdvance(number);
        painter.drawText(QPointF(right - pad - width, row.top + row.ascent), number);
    }
    painter.setPen(mix(colours.column, colours.number, 0.35));
    painter.drawLine(right, area.top(), right, area.bottom());
}

void DocumentEditor::paintEvent(QPaintEvent *event)
{
    if (m_shown) {
        // Under the text: the viewport's background is in place already and
        // the editor draws its text over the band.
        const LineColours colours = LineColours::of(palette());
        const int current = editorlines::current(this);
        const QRect area = event->rect();
        QPainter painter(viewport());
        for (const Row &row : rowsBetween(area.top(), area.bottom())) {
            if (row.line == current)
                painter.fillRect(QRectF(0, row.top, viewport()->width(), row.height), colours.textBand);
        }
    }
    ScriptEditor::paintEvent(event);
}

} // namespace trellick
