/*
 * Keeps a plain-text editor and a ScriptDocument in step in both directions. Document changes
 * arrive through the edited signal and are replayed into the editor. Edits the user types arrive
 * through contentsChange, are clamped, mapped with mapEditorEdit and applied to the document. Two
 * flags stop each direction from echoing the other: m_updatingEditor while the view writes to its
 * editor, and m_pushingEdit while it writes to the document.
 */
#include "ui/DocumentView.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace trellick {

DocumentView::DocumentView(ScriptDocument *document, QPlainTextEdit *editor, QObject *parent)
    : QObject(parent), m_document(document), m_editor(editor)
{
    // Filled before the signals are connected, so this first setPlainText is never reported back
    // as a user edit.
    showWholeDocument();
    connect(editor->document(), &QTextDocument::contentsChange, this, &DocumentView::onContentsChange);
    connect(document, &ScriptDocument::edited, this, &DocumentView::onDocumentEdited);
}

void DocumentView::setText(const QString &text)
{
    // The editor is not touched here; it follows through onDocumentEdited, as every other view of
    // the document does.
    m_document->setText(text);
}

void DocumentView::prepend(const QString &text)
{
    m_document->prepend(text);
}

void DocumentView::append(const QString &text)
{
    m_document->append(text);
}

int DocumentView::editorLengthNow() const
{
    // characterCount counts the final block separator, so an editor showing "ab" reports 3 and
    // this gives 2.
    return m_editor->document()->characterCount() - 1;
}

void DocumentView::showWholeDocument()
{
    m_updatingEditor = true;
    m_editor->setPlainText(toEditorText(m_document->text()));
    m_updatingEditor = false;
    m_editorLength = editorLengthNow();
}

void DocumentView::onDocumentEdited(const TextChange &change)
{
    if (m_pushingEdit || !m_editor)
        return;
    // A reset has no position to replay, so the whole text is shown again.
    if (change.kind == TextChange::Reset) {
        showWholeDocument();
        return;
    }
    m_updatingEditor = true;
    QTextCursor cursor(m_editor->document());
    // The edit block makes the replayed change a single undo step.
    cursor.beginEditBlock();
    switch (change.kind) {
    case TextChange::Prepend:
        cursor.setPosition(0);
        break;
    case TextChange::Append:
        cursor.movePosition(QTextCursor::End);
        break;
    case TextChange::Edit:
        cursor.setPosition(int(change.editorPosition));
        // The removed range is selected so that insertText replaces it.
        cursor.setPosition(int(change.editorPosition + change.editorRemoved), QTextCursor::KeepAnchor);
        break;
    case TextChange::Reset:
        break;
    }
    cursor.insertText(change.editorText);
    cursor.endEditBlock();
    m_updatingEditor = false;
    m_editorLength = editorLengthNow();
}

void DocumentView::onContentsChange(int position, int removed, int added)
{
    const int oldLength = m_editorLength;
    const int newLength = editorLengthNow();
    // Kept current even for the view's own changes, so the next user edit clamps against the right
    // old length.
    m_editorLength = newLength;
    if (m_updatingEditor)
        return;
    // Changes that touch the end of the text are reported one character too
    // long on both sides (the final block separator); clamp them.
    removed = qBound(0, removed, oldLength - position);
    // For example, typing "c" after "ab" may be reported as position 2, removed 1, added 2; this
    // clamps it to removed 0 (2 − 2) and added 1 (3 − 2).
    added = qBound(0, added, newLength - position);
    if (removed == 0 && added == 0)
        return;

    QString inserted;
    if (added > 0) {
        QTextCursor cursor(m_editor->document());
        cursor.setPosition(position);
        cursor.setPosition(position + added, QTextCursor::KeepAnchor);
        inserted = cursor.selectedText();
    }
    const DocumentEdit edit = mapEditorEdit(m_document->text(), position, removed, inserted);
    QString shown = inserted;
    // selectedText returns Qt's paragraph separators for line breaks; other views get plain
    // newlines to insert.
    shown.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    m_pushingEdit = true;
    m_document->apply(edit, TextChange{TextChange::Edit, position, removed, shown});
    m_pushingEdit = false;
}

} // namespace trellick
