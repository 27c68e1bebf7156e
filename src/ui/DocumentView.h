#pragma once

#include "core/ScriptDocument.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>

class QPlainTextEdit;

namespace trellick {

// Shows a ScriptDocument in a plain-text editor and carries what the user
// types back into the document, edit by edit. The editor never holds a
// carriage return, so the document, not the editor, is what is searched,
// compared and saved. Any number of views may show one document.
class DocumentView : public QObject
{
    Q_OBJECT
public:
    DocumentView(ScriptDocument *document, QPlainTextEdit *editor, QObject *parent = nullptr);

    ScriptDocument *document() const { return m_document; }
    QPlainTextEdit *editor() const { return m_editor; }

    // Changes made through the document; every view follows. Prepend and
    // append reach the editor as one undoable step.
    void setText(const QString &text);
    void prepend(const QString &text);
    void append(const QString &text);

private:
    void onContentsChange(int position, int removed, int added);
    void onDocumentEdited(const trellick::TextChange &change);
    void showWholeDocument();
    int editorLengthNow() const;

    ScriptDocument *m_document;
    QPointer<QPlainTextEdit> m_editor;
    int m_editorLength = 0;
    bool m_updatingEditor = false;
    bool m_pushingEdit = false;
};

} // namespace trellick
