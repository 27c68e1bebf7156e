#pragma once

#include <QString>

class QPlainTextEdit;

namespace trellick {

// Line numbers of an editor, counted from 1 as the documents count them.
// An editor showing a document through a DocumentView holds several lines
// in a text block, and a very long line in several; the view knows where
// each line is. Any other editor has a block per line. Everything that
// goes by line numbers asks here, never the blocks.
namespace editorlines {

int count(const QPlainTextEdit *editor);
// The line an editor position is on, and the line of the cursor.
int at(const QPlainTextEdit *editor, int position);
int current(const QPlainTextEdit *editor);

// Editor positions where `line` (clamped into the text) starts and ends,
// without its line end.
struct Span {
    int start = 0;
    int end = 0;
};
Span span(const QPlainTextEdit *editor, int line);
bool hasNext(const QPlainTextEdit *editor, int line);
// The line's text as the document holds it, and the editor position of a
// column (document characters into the line, not past its end).
QString text(const QPlainTextEdit *editor, int line);
int position(const QPlainTextEdit *editor, int line, qsizetype column);

// Puts the cursor at the start of `line` (clamped into the text), scrolls it
// into view and, with `select`, selects the line without its line end.
void goTo(QPlainTextEdit *editor, int line, bool select = false);

} // namespace editorlines
} // namespace trellick
