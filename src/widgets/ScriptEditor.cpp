#include "widgets/ScriptEditor.h"

#include "core/ScriptDocument.h"
#include "widgets/DocumentView.h"

#include <QDropEvent>
#include <QMimeData>

namespace trellick {

namespace {
// Only text goes into these editors; anything else (no offer at all, an
// offer without formats, pictures, files) inserts nothing.
bool holdsText(const QMimeData *source)
{
    return source && source->hasText();
}

constexpr const char *DraggedFrom = "trellickDraggedFrom";
} // namespace

ScriptEditor::ScriptEditor(QWidget *parent) : QPlainTextEdit(parent)
{
}

QMimeData *ScriptEditor::createMimeDataFromSelection() const
{
    const DocumentView *view = DocumentView::of(this);
    if (!view)
        return QPlainTextEdit::createMimeDataFromSelection();
    // Plain text only: a rich offer would be made from the editor's blocks.
    const QTextCursor cursor = textCursor();
    const qsizetype from = view->toDocument(cursor.selectionStart());
    const qsizetype to = view->toDocument(cursor.selectionEnd());
    auto *data = new QMimeData;
    data->setText(view->document()->text().mid(from, to - from));
    // A drag of this offer dropped back here is a move within the editor.
    data->setProperty(DraggedFrom, QVariant::fromValue(static_cast<QObject *>(const_cast<ScriptEditor *>(this))));
    return data;
}

bool ScriptEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return holdsText(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void ScriptEditor::insertFromMimeData(const QMimeData *source)
{
    if (!holdsText(source))
        return;
    // A long line pasted whole would be laid out as one block, at a cost
    // that grows with the square of its length: it goes in pieces instead.
    if (DocumentView *view = DocumentView::of(this); view && !isReadOnly()) {
        const QString pieces = view->pasteInPieces(textCursor().selectionStart(), source->text());
        if (!pieces.isNull()) {
            QMimeData cut;
            cut.setText(pieces);
            QPlainTextEdit::insertFromMimeData(&cut);
            return;
        }
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void ScriptEditor::dropEvent(QDropEvent *event)
{
    const DocumentView *view = DocumentView::of(this);
    const bool ownText = event->source() == this
                         || (event->mimeData() && event->mimeData()->property(DraggedFrom).value<QObject *>() == this);
    if (!view || isReadOnly() || !ownText || event->dropAction() != Qt::MoveAction) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    // Qt moves text within an editor as one change that spans everything
    // between the dragged text and the drop place. Any long line's piece
    // ends in between would read as line ends typed anew, and the file would
    // get breaks the user never made. The move is made as a copy dropped
    // here and the dragged text removed after it: two ordinary edits.
    QTextCursor dragged = textCursor();
    if (!dragged.hasSelection()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    const int at = cursorForPosition(event->position().toPoint()).position();
    if (at >= dragged.selectionStart() && at <= dragged.selectionEnd()) {
        // Onto itself: nothing moves.
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    QPlainTextEdit::dropEvent(event);
    if (!event->isAccepted())
        return;
    const QTextCursor dropped = textCursor();
    dragged.removeSelectedText();
    setTextCursor(dropped);
    // The drag is told "copied", so it takes nothing away itself.
}

} // namespace trellick
