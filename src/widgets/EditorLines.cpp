/*
 * Answers line questions for any editor, 1-based: where a DocumentView is attached, the view is
 * asked, since its lines may share a text block or span several; otherwise each block is one line.
 * The view counts lines from 0, so each call adds or subtracts one. span is the base that text,
 * position and goTo build on.
 */
#include "widgets/EditorLines.h"

#include "core/ScriptDocument.h"
#include "widgets/DocumentView.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace trellick::editorlines {

namespace {
int clamped(const QPlainTextEdit *editor, int line)
{
    return qBound(1, line, count(editor));
}

int editorLength(const QPlainTextEdit *editor)
{
    // characterCount includes the final paragraph separator, so minus one is the last position a
    // cursor can take.
    return editor->document()->characterCount() - 1;
}
} // namespace

int count(const QPlainTextEdit *editor)
{
    if (const DocumentView *view = DocumentView::of(editor))
        return view->lineCount();
    return editor->document()->blockCount();
}

int at(const QPlainTextEdit *editor, int position)
{
    // Bounded so that lineAt and findBlock only ever get a position inside the text.
    position = qBound(0, position, editorLength(editor));
    if (const DocumentView *view = DocumentView::of(editor))
        return view->lineAt(position) + 1;
    return editor->document()->findBlock(position).blockNumber() + 1;
}

int current(const QPlainTextEdit *editor)
{
    return at(editor, editor->textCursor().position());
}

Span span(const QPlainTextEdit *editor, int line)
{
    line = clamped(editor, line);
    if (const DocumentView *view = DocumentView::of(editor)) {
        // Every line end is one character in the editor, just before the
        // next line's start.
        const int start = view->lineStart(line - 1);
        const int end = line < view->lineCount() ? view->lineStart(line) - 1 : editorLength(editor);
        return {start, qMax(start, end)};
    }
    const QTextBlock block = editor->document()->findBlockByNumber(line - 1);
    // A block's length counts its separator, which the span leaves out.
    return {block.position(), block.position() + block.length() - 1};
}

bool hasNext(const QPlainTextEdit *editor, int line)
{
    return line >= 1 && line < count(editor);
}

QString text(const QPlainTextEdit *editor, int line)
{
    const Span s = span(editor, line);
    if (const DocumentView *view = DocumentView::of(editor)) {
        const qsizetype from = view->toDocument(s.start);
        // Read from the document, so the piece ends the editor holds inside a long line never show
        // in the text.
        return view->document()->text().mid(from, view->toDocument(s.end) - from);
    }
    return editor->document()->findBlock(s.start).text();
}

int position(const QPlainTextEdit *editor, int line, qsizetype column)
{
    const Span s = span(editor, line);
    if (const DocumentView *view = DocumentView::of(editor)) {
        const qsizetype from = view->toDocument(s.start);
        const qsizetype to = view->toDocument(s.end);
        // The column is bounded in document characters and only then mapped back, so a piece end
        // never counts as a column.
        return view->toEditor(qBound(from, from + column, to));
    }
    return s.start + int(qBound(qsizetype(0), column, qsizetype(s.end - s.start)));
}

void goTo(QPlainTextEdit *editor, int line, bool select)
{
    const Span s = span(editor, line);
    QTextCursor cursor(editor->document());
    cursor.setPosition(s.start);
    if (select)
        cursor.setPosition(s.end, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->centerCursor();
}

} // namespace trellick::editorlines
