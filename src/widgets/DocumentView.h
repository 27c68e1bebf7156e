#pragma once

#include "core/EditorBlocks.h"
#include "core/ScriptDocument.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>

#include <optional>

class QPlainTextEdit;

namespace trellick {

// Shows a ScriptDocument in a plain-text editor and carries what the user
// types back into the document, edit by edit. The editor never holds a
// carriage return, so the document, not the editor, is what is searched,
// compared and saved. Any number of views may show one document.
//
// The editor gets a few lines per text block (and a very long line in
// pieces), which keeps opening a large file fast and small; the view makes
// up for it where a user would notice: the scroll range counts lines, a
// triple-click selects one line, copying gives the document's own text and
// line numbers are the document's.
class DocumentView : public QObject
{
    Q_OBJECT
public:
    DocumentView(ScriptDocument *document, QPlainTextEdit *editor, QObject *parent = nullptr);
    ~DocumentView() override;

    // The view showing a document in `editor`, if any.
    static DocumentView *of(const QPlainTextEdit *editor);

    ScriptDocument *document() const { return m_document; }
    QPlainTextEdit *editor() const { return m_editor; }

    // Changes made through the document; every view follows. Prepend,
    // append and replace reach the editor as one undoable step.
    void setText(const QString &text);
    void prepend(const QString &text);
    void append(const QString &text);
    // Document characters [position, position + removed) become `text`.
    void replace(qsizetype position, qsizetype removed, const QString &text);

    // Text about to be pasted (or dropped) at editor position `at`, as the
    // editor is to get it: a line too long to lay out in one block comes
    // cut into pieces, whose ends the view then takes for soft. Null when
    // the text needs no cutting and goes in as it is.
    QString pasteInPieces(int at, const QString &text);

    // Editor position where 0-based document line `line` starts (the last
    // line's start past the end), and the document line of an editor position.
    int lineStart(int line) const;
    int lineAt(int editorPosition) const;
    int lineCount() const { return int(m_blocks.lineCount()); }
    // Whether editor block `block` ends inside a document line: a very long
    // line goes on in the next block.
    bool continuesLine(int block) const
    {
        return block >= 0 && block < m_blocks.blockCount() && m_blocks.blockEnd(block) == EditorBlocks::End::Soft;
    }
    // Document position of an editor position, and the other way round.
    qsizetype toDocument(int editorPosition) const
    {
        return m_blocks.toDocument(m_document->text(), editorPosition);
    }
    int toEditor(qsizetype documentPosition) const
    {
        return int(m_blocks.toEditor(m_document->text(), documentPosition));
    }

    // A large document reaches the editor a stretch per event-loop turn,
    // the editor read-only meanwhile; true until the last stretch is in.
    bool isLoading() const { return m_loadFrom >= 0; }

    // Characters handed to the editor at once, and per turn beyond that.
    static constexpr qsizetype WholeLimit = 6 * 1024 * 1024;
    static constexpr qsizetype Stretch = 512 * 1024;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onContentsChange(int position, int removed, int added);
    void onDocumentEdited(const trellick::TextChange &change);
    void showWholeDocument();
    void restoreLineCounts();
    void selectLines(int anchorLine, int line);
    int editorLengthNow() const;
    void loadMore();
    void finishLoading();
    void forgetUndoSteps();
    std::optional<DocumentEdit> replayedEdit(int fromDepth, int toDepth) const;
    void cutGrownLines();

    ScriptDocument *m_document;
    QPointer<QPlainTextEdit> m_editor;
    // What the event filter watches, never cast: see eventFilter.
    const QObject *m_editorObject = nullptr;
    const QObject *m_viewportObject = nullptr;
    EditorBlocks m_blocks;
    int m_editorLength = 0;
    bool m_updatingEditor = false;
    bool m_pushingEdit = false;
    bool m_loading = false;
    bool m_stamping = false;
    qsizetype m_knownSize = 0; // the document's size the editor last followed
    qsizetype m_loadFrom = -1; // document position the next stretch starts at
    bool m_wasReadOnly = false;
    QTimer *m_loadTimer = nullptr;
    qint64 m_doubleClickAt = -1;
    QPoint m_doubleClickPos;
    int m_tripleLine = -1; // the line a triple-click took, while its button is down
    // The editor's undo replays its own text: a piece end it brings back
    // would read as a typed line break. For each undo step (by the undo
    // depth after it) that removed piece ends, their editor positions
    // before the step, which is where taking it back puts them again.
    QHash<int, QList<qsizetype>> m_softRemoved;
    // The same for steps that put piece ends in: their editor positions
    // after the step, where Redo puts them again.
    QHash<int, QList<qsizetype>> m_softAdded;
    // The document's edits each undo step made (by the undo depth after
    // it), in order: the editor shows every line end alike, so only these
    // tell which ones Undo and Redo must give back.
    QHash<int, QList<RecordedEdit>> m_stepEdits;
    // The document's own change the editor is being brought to follow.
    std::optional<RecordedEdit> m_following;
    // Editor positions of the piece ends of a paste still to be reported.
    QList<qsizetype> m_pastedSoft;
    // Blocks whose line grew past a piece's length, to be cut into pieces
    // once the editor is idle (kept as cursors, which follow later edits).
    QList<QTextCursor> m_grown;
    QTimer *m_cutTimer = nullptr;
    int m_undoDepth = 0;      // the editor's undo depth the view last followed
    bool m_stepAdded = false; // a new undo step since, i.e. not a replay
};

} // namespace trellick
