/*
 * Line counting and line jumps for a plain-text editor, one text block per line.
 */
#include "ui/EditorLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace trellick::editorlines {

int count(const QPlainTextEdit *editor)
{
    return editor->document()->blockCount();
}

int current(const QPlainTextEdit *editor)
{
    return editor->textCursor().blockNumber() + 1;
}

void goTo(QPlainTextEdit *editor, int line, bool select)
{
    const QTextBlock block = editor->document()->findBlockByNumber(qBound(1, line, count(editor)) - 1);
    QTextCursor cursor(block);
    if (select)
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->centerCursor();
}

} // namespace trellick::editorlines
