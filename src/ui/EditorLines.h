#pragma once

class QPlainTextEdit;

namespace trellick {

// Line numbers of an editor, counted from 1 as the documents count them
// (every line end is one line break in the editor). Kept in one place so
// that the way lines are found can change without touching the callers.
namespace editorlines {

int count(const QPlainTextEdit *editor);
int current(const QPlainTextEdit *editor);
// Puts the cursor at the start of `line` (clamped into the text), scrolls it
// into view and, with `select`, selects the line without its line end.
void goTo(QPlainTextEdit *editor, int line, bool select = false);

} // namespace editorlines
} // namespace trellick
