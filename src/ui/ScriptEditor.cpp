#include "ui/ScriptEditor.h"

#include "core/ScriptDocument.h"
#include "ui/DocumentView.h"

#include <QMimeData>

namespace trellick {

namespace {
// Only text goes into these editors; anything else (no offer at all, an
// offer without formats, pictures, files) inserts nothing.
bool holdsText(const QMimeData *source)
{
    return source && source->hasText();
}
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

} // namespace trellick
