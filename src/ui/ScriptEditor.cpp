#include "ui/ScriptEditor.h"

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

bool ScriptEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return holdsText(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void ScriptEditor::insertFromMimeData(const QMimeData *source)
{
    if (!holdsText(source))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace trellick
