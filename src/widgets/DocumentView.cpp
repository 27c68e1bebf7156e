#include "widgets/DocumentView.h"

#include "widgets/ScriptEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>
#include <malloc.h>

namespace trellick {

namespace {
// Where an editor keeps the view that shows a document in it.
constexpr char ViewProperty[] = "_trellick_documentView";

// Whether a block's text holds a line, or part of one, longer than `limit`.
bool runLongerThan(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return false;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c == QChar::LineSeparator ? 0 : run + 1;
        if (run > limit)
            return true;
    }
    return false;
}
} // namespace

DocumentView::DocumentView(ScriptDocument *document, QPlainTextEdit *editor, QObject *parent)
    : QObject(parent), m_document(document), m_editor(editor), m_editorObject(editor),
      m_viewportObject(editor->viewport())
{
    showWholeDocument();
    connect(editor->document(), &QTextDocument::contentsChange, this, &DocumentView::onContentsChange);
    connect(document, &ScriptDocument::edited, this, &DocumentView::onDocumentEdited);
    connect(editor->document(), &QTextDocument::undoCommandAdded, this, [this] { m_stepAdded = true; });
    // The layout forgets every block's line count whenever the width
    // changes; it is told again before the scroll bar is worked out.
    connect(editor->document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
            &DocumentView::restoreLineCounts);
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
    editor->setProperty(ViewProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    m_cutTimer = new QTimer(this);
    m_cutTimer->setSingleShot(true);
    m_cutTimer->setInterval(0);
    connect(m_cutTimer, &QTimer::timeout, this, &DocumentView::cutGrownLines);
}

DocumentView::~DocumentView()
{
    // Through the plain object: the editor may be part way through its own
    // destruction, with this view among its children.
    if (m_editor.isNull())
        return;
    auto *editor = const_cast<QObject *>(m_editorObject);
    if (editor->property(ViewProperty).value<QObject *>() == this)
        editor->setProperty(ViewProperty, QVariant());
}

DocumentView *DocumentView::of(const QPlainTextEdit *editor)
{
    return editor ? qobject_cast<DocumentView *>(editor->property(ViewProperty).value<QObject *>()) : nullptr;
}

void DocumentView::setText(const QString &text)
{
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

void DocumentView::replace(qsizetype position, qsizetype removed, const QString &text)
{
    const QString &doc = m_document->text();
    DocumentEdit edit{position, removed, text};
    // A lone CR and an LF that come to meet would read as one line end:
    // the CR is spelt out as CRLF, as when the editor joins them.
    const qsizetype after = position + removed;
    if (position > 0 && doc[position - 1] == u'\r'
        && (text.isEmpty() ? after < doc.size() && doc[after] == u'\n' : text.front() == u'\n')) {
        edit.position = position - 1;
        edit.removed = removed + 1;
        edit.inserted = QStringLiteral("\r\n") + text;
    }
    if (!text.isEmpty() && text.back() == u'\r' && after < doc.size() && doc[after] == u'\n')
        edit.inserted += u'\n';
    if (edit.isNoOp())
        return;
    TextChange change{TextChange::Edit, 0, 0, toEditorText(edit.inserted)};
    change.documentPosition = edit.position;
    change.documentRemoved = doc.mid(edit.position, edit.removed);
    m_document->apply(edit, change);
}

QString DocumentView::pasteInPieces(int at, const QString &text)
{
    m_pastedSoft.clear();
    if (isLoading())
        return QString();
    // The editor reads a CR, with or without its LF, as one break.
    QList<qsizetype> soft;
    QString cut = cutIntoPieces(toEditorText(text), BlockLimits().pieceChars, soft);
    if (soft.isEmpty())
        return QString();
    for (const qsizetype offset : soft)
        m_pastedSoft.append(at + offset);
    return cut;
}

int DocumentView::lineStart(int line) const
{
    return int(m_blocks.lineStart(m_document->text(), line));
}

int DocumentView::lineAt(int editorPosition) const
{
    return int(m_blocks.lineAt(m_document->text(), editorPosition));
}

int DocumentView::editorLengthNow() const
{
    return m_editor->document()->characterCount() - 1;
}

void DocumentView::showWholeDocument()
{
    if (isLoading())
        finishLoading();
    const QString &text = m_document->text();
    m_updatingEditor = true;
    m_loading = true;
    m_blocks.clear();
    m_knownSize = text.size();
    qsizetype from = 0;
    const QString shown = m_blocks.cut(text, from, text.size() > WholeLimit ? Stretch : WholeLimit + 1);
    m_editor->setPlainText(shown);
    m_loading = false;
    m_updatingEditor = false;
    m_editorLength = editorLengthNow();
    forgetUndoSteps();
    restoreLineCounts();
    if (from < 0)
        return;
    m_loadFrom = from;
    m_wasReadOnly = m_editor->isReadOnly();
    m_editor->setReadOnly(true);
    m_editor->document()->setUndoRedoEnabled(false);
    if (!m_loadTimer) {
        m_loadTimer = new QTimer(this);
        m_loadTimer->setInterval(0);
        connect(m_loadTimer, &QTimer::timeout, this, &DocumentView::loadMore);
    }
    m_loadTimer->start();
}

void DocumentView::loadMore()
{
    if (!m_editor || !isLoading()) {
        finishLoading();
        return;
    }
    const QString shown = m_blocks.cut(m_document->text(), m_loadFrom, Stretch);
    m_updatingEditor = true;
    m_loading = true;
    QTextCursor cursor(m_editor->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(u'\n' + shown);
    m_loading = false;
    m_updatingEditor = false;
    m_editorLength = editorLengthNow();
    restoreLineCounts();
    // Each stretch's text is let go while the editor's own small pieces
    // fill the room around it, so freed room would pile up over a large
    // file: hand it back as the file comes in, not only at the end.
    malloc_trim(0);
    if (m_loadFrom < 0)
        finishLoading();
}

void DocumentView::finishLoading()
{
    m_loadFrom = -1;
    if (m_loadTimer)
        m_loadTimer->stop();
    if (m_editor) {
        m_editor->setReadOnly(m_wasReadOnly);
        m_editor->document()->setUndoRedoEnabled(true);
    }
    forgetUndoSteps();
}

void DocumentView::forgetUndoSteps()
{
    m_softRemoved.clear();
    m_softAdded.clear();
    m_stepEdits.clear();
    m_pastedSoft.clear();
    m_grown.clear();
    m_undoDepth = m_editor ? m_editor->document()->availableUndoSteps() : 0;
    m_stepAdded = false;
}

std::optional<DocumentEdit> DocumentView::replayedEdit(int fromDepth, int toDepth) const
{
    QList<RecordedEdit> edits;
    if (toDepth < fromDepth) {
        for (int step = fromDepth; step > toDepth; --step) {
            const QList<RecordedEdit> made = m_stepEdits.value(step);
            for (qsizetype i = made.size() - 1; i >= 0; --i)
                edits.append(made.at(i).reversed());
        }
    } else {
        for (int step = fromDepth + 1; step <= toDepth; ++step)
            edits.append(m_stepEdits.value(step));
    }
    return chainEdits(m_document->text(), edits);
}

void DocumentView::restoreLineCounts()
{
    if (m_loading || m_stamping || !m_editor)
        return;
    QTextDocument *doc = m_editor->document();
    if (doc->blockCount() != m_blocks.blockCount())
        return;
    // A block not laid out yet counts as one line; ours hold several.
    bool changed = false;
    qsizetype n = 0;
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next(), ++n) {
        // Laid out, a block has at least as many lines as it holds, so a
        // lower count is one the layout has not made (and asking the block
        // for its layout would make one, for every block).
        const int lines = int(m_blocks.shownLines(n));
        if (block.lineCount() >= lines)
            continue;
        block.setLineCount(lines);
        changed = true;
    }
    if (changed) {
        m_stamping = true;
        QAbstractTextDocumentLayout *layout = doc->documentLayout();
        emit layout->documentSizeChanged(layout->documentSize());
        m_stamping = false;
    }
}

void DocumentView::onDocumentEdited(const TextChange &change)
{
    if (m_pushingEdit || !m_editor)
        return;
    if (change.kind == TextChange::Reset) {
        showWholeDocument();
        return;
    }
    const qsizetype delta = m_document->text().size() - m_knownSize;
    m_knownSize = m_document->text().size();
    if (isLoading()) {
        // Only what the editor already holds needs following; the rest
        // comes with the stretches still to load.
        if (change.kind == TextChange::Append
            || (change.kind == TextChange::Edit && change.documentPosition >= m_loadFrom))
            return;
        if (change.kind == TextChange::Edit
            && change.documentPosition + change.documentRemoved.size() > m_loadFrom) {
            showWholeDocument();
            return;
        }
        m_loadFrom += delta;
    }
    // The exact change, for this editor's Undo and Redo of it.
    const QString &text = m_document->text();
    switch (change.kind) {
    case TextChange::Prepend:
        m_following = RecordedEdit{0, QString(), text.first(delta)};
        break;
    case TextChange::Append:
        m_following = RecordedEdit{text.size() - delta, QString(), text.last(delta)};
        break;
    case TextChange::Edit:
        m_following = RecordedEdit{change.documentPosition, change.documentRemoved,
                                   text.mid(change.documentPosition, change.documentRemoved.size() + delta)};
        break;
    case TextChange::Reset:
        break;
    }
    m_updatingEditor = true;
    QTextCursor cursor(m_editor->document());
    cursor.beginEditBlock();
    switch (change.kind) {
    case TextChange::Prepend:
        cursor.setPosition(0);
        break;
    case TextChange::Append:
        cursor.movePosition(QTextCursor::End);
        break;
    case TextChange::Edit: {
        const auto [from, to] = m_blocks.editorRange(m_document->text(), change.documentPosition,
                                                     change.documentRemoved);
        cursor.setPosition(int(from));
        cursor.setPosition(int(to), QTextCursor::KeepAnchor);
        break;
    }
    case TextChange::Reset:
        break;
    }
    // A long line goes in pieces, as when the document was opened; the map
    // takes a block end with no line end in the document for a piece end.
    QList<qsizetype> soft;
    cursor.insertText(cutIntoPieces(change.editorText, BlockLimits().pieceChars, soft));
    cursor.endEditBlock();
    m_updatingEditor = false;
    m_following.reset();
    m_editorLength = editorLengthNow();
}

void DocumentView::onContentsChange(int position, int removed, int added)
{
    if (m_loading)
        return;
    const int oldLength = m_editorLength;
    const int newLength = editorLengthNow();
    m_editorLength = newLength;
    // Changes that touch the end of the text are reported one character too
    // long on both sides (the final block separator); clamp them.
    removed = qBound(0, removed, oldLength - position);
    added = qBound(0, added, newLength - position);
    if (removed == 0 && added == 0)
        return;

    qsizetype first = m_blocks.blockAtEditor(position);
    const qsizetype oldLast = m_blocks.blockAtEditor(position + removed);
    qsizetype beyond = 0; // blocks past the editor's change the document's edit reaches
    QTextDocument *doc = m_editor->document();

    // Every new step empties the redo stack and makes its own undo entry
    // (or grows the last one); a change that comes with neither, yet moves
    // the undo depth, is Undo or Redo replaying the editor's text.
    const int depth = doc->availableUndoSteps();
    const bool replay = doc->isUndoRedoEnabled() && !m_stepAdded && depth != m_undoDepth;
    // The editor reports a step (typed, pasted, undone or redone) exactly as
    // it changed the text; with no step at all, it is marking unchanged text
    // to be laid out and coloured anew, and may report a piece end again.
    const bool stepTaken = replay || m_stepAdded || depth != m_undoDepth;
    QList<qsizetype> softInserted;
    const auto bringBack = [&](const QHash<int, QList<qsizetype>> &memory, int fromStep, int toStep) {
        for (int step = fromStep; step <= toStep; ++step) {
            for (const qsizetype at : memory.value(step)) {
                if (at >= position && at < position + added)
                    softInserted.append(at - position);
            }
        }
        std::sort(softInserted.begin(), softInserted.end());
    };
    if (replay && depth < m_undoDepth) {
        bringBack(m_softRemoved, depth + 1, m_undoDepth);
    } else if (replay) {
        bringBack(m_softAdded, m_undoDepth + 1, depth);
    } else if (stepTaken && !m_pastedSoft.isEmpty()) {
        // A paste's own step; re-colouring reports no step and leaves them.
        for (const qsizetype at : std::as_const(m_pastedSoft)) {
            if (at >= position && at < position + added)
                softInserted.append(at - position);
        }
        m_pastedSoft.clear();
    }
    const int oldDepth = m_undoDepth;
    if (!replay && doc->isUndoRedoEnabled() && doc->availableRedoSteps() == 0) {
        // No step is left to redo: the records of those undone went with them.
        for (auto it = m_stepEdits.begin(); it != m_stepEdits.end();)
            it = it.key() > depth ? m_stepEdits.erase(it) : std::next(it);
    }
    if (!replay && doc->isUndoRedoEnabled()) {
        // Steps past the old depth were undone and went with the redo stack.
        for (auto it = m_softRemoved.begin(); it != m_softRemoved.end();)
            it = it.key() > m_undoDepth ? m_softRemoved.erase(it) : std::next(it);
        for (auto it = m_softAdded.begin(); it != m_softAdded.end();)
            it = it.key() > m_undoDepth ? m_softAdded.erase(it) : std::next(it);
        if (removed > 0) {
            const QList<qsizetype> soft = m_blocks.softEnds(position, position + removed);
            if (!soft.isEmpty())
                m_softRemoved[depth].append(soft);
        }
    }
    m_undoDepth = depth;
    m_stepAdded = false;

    if (!m_updatingEditor) {
        QString inserted;
        if (added > 0) {
            QTextCursor cursor(doc);
            cursor.setPosition(position);
            cursor.setPosition(position + added, QTextCursor::KeepAnchor);
            inserted = cursor.selectedText();
        }
        // Undo and Redo give back the document's very text where the steps
        // were followed from the start; the editor's text alone cannot tell
        // one line end from another.
        std::optional<DocumentEdit> exact;
        if (replay)
            exact = replayedEdit(oldDepth, depth);
        const DocumentEdit edit = exact ? *exact
                                        : m_blocks.mapEdit(m_document->text(), position, removed, inserted,
                                                           m_document->lineEnd(), softInserted,
                                                           stepTaken ? PieceEnds::Removed : PieceEnds::MayStay);
        if (!edit.isNoOp()) {
            // A lone CR spelt out as CRLF, so as not to fuse with an LF,
            // ends the block before the change.
            while (first > 0 && edit.position < m_blocks.documentStart(first))
                --first;
            beyond = qMax<qsizetype>(0, m_blocks.blockAtDocument(edit.position + edit.removed) - oldLast);
            if (!replay && doc->isUndoRedoEnabled())
                m_stepEdits[depth].append(
                    RecordedEdit{edit.position, m_document->text().mid(edit.position, edit.removed), edit.inserted});
            TextChange change{TextChange::Edit, position, removed, toEditorText(edit.inserted)};
            change.documentPosition = edit.position;
            change.documentRemoved = m_document->text().mid(edit.position, edit.removed);
            m_pushingEdit = true;
            m_document->apply(edit, change);
            m_pushingEdit = false;
            m_knownSize = m_document->text().size();
        }
    }

    if (m_updatingEditor && m_following && !replay && doc->isUndoRedoEnabled()) {
        m_stepEdits[depth].append(*m_following);
        m_following.reset();
    }

    // Follow the editor's new blocks over the changed stretch.
    QList<QString> texts;
    const QTextBlock last = doc->findBlockByNumber(doc->findBlock(position + added).blockNumber() + int(beyond));
    for (QTextBlock block = doc->findBlockByNumber(int(first)); block.isValid(); block = block.next()) {
        texts.append(block.text());
        if (block == last)
            break;
    }
    if (!m_blocks.replaceBlocks(m_document->text(), first, oldLast + beyond - first + 1, texts,
                                isLoading() ? m_loadFrom : -1)
        || m_blocks.blockCount() != doc->blockCount()) {
        // Cannot happen for edits the map knows; never leave a wrong map.
        m_updatingEditor = true;
        const int cursorAt = m_editor->textCursor().position();
        showWholeDocument();
        QTextCursor cursor = m_editor->textCursor();
        cursor.setPosition(qMin(cursorAt, editorLengthNow()));
        m_editor->setTextCursor(cursor);
        m_updatingEditor = false;
        return;
    }
    // A line grown past a piece's length, a keystroke or a short paste at
    // a time, is cut as a long line is when it comes in whole: wrapping one
    // block costs the square of its length. Not on Undo or Redo, which give
    // back blocks as they were and would lose the steps still to redo.
    if (!replay && doc->isUndoRedoEnabled() && !isLoading()) {
        for (qsizetype k = 0; k < texts.size(); ++k) {
            if (!runLongerThan(texts[k], BlockLimits().pieceChars))
                continue;
            QTextCursor at(doc);
            at.setPosition(doc->findBlockByNumber(int(first + k)).position());
            m_grown.append(at);
            m_cutTimer->start();
        }
    }
    // Piece ends a new step put in stay soft when Redo brings them back.
    if (!replay && stepTaken && added > 0 && doc->isUndoRedoEnabled()) {
        const QList<qsizetype> soft = m_blocks.softEnds(position, position + added);
        if (!soft.isEmpty())
            m_softAdded[depth].append(soft);
    }
}

void DocumentView::cutGrownLines()
{
    const QList<QTextCursor> grown = std::exchange(m_grown, {});
    if (!m_editor || isLoading() || grown.isEmpty())
        return;
    QTextDocument *doc = m_editor->document();
    // The cut joins the last step, so that Undo takes both back at once;
    // made with steps still to redo, it would take their place.
    if (!doc->isUndoRedoEnabled() || doc->availableRedoSteps() > 0 || doc->availableUndoSteps() == 0)
        return;
    QList<int> blocks;
    for (const QTextCursor &c : grown)
        blocks.append(doc->findBlock(c.position()).blockNumber());
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    // Where the piece ends go, last first so that none moves another.
    QList<int> breaks;
    for (qsizetype i = blocks.size() - 1; i >= 0; --i) {
        const QTextBlock block = doc->findBlockByNumber(blocks.at(i));
        QList<qsizetype> soft;
        cutIntoPieces(block.text(), BlockLimits().pieceChars, soft);
        for (qsizetype k = soft.size() - 1; k >= 0; --k)
            breaks.append(block.position() + int(soft[k] - k));
    }
    if (breaks.isEmpty())
        return;
    // The first line in view (at least half of it) stays there.
    const QPoint firstLine(1, m_editor->fontMetrics().height() / 2 + 2);
    const qsizetype top = toDocument(m_editor->cursorForPosition(firstLine).position());
    m_updatingEditor = true;
    QTextCursor cursor(doc);
    cursor.joinPreviousEditBlock();
    for (const int at : std::as_const(breaks)) {
        cursor.setPosition(at);
        cursor.insertText(QStringLiteral("\n"));
    }
    cursor.endEditBlock();
    m_updatingEditor = false;
    // Laid out now, the new pieces count their wrapped lines in the scroll
    // range, or it would be too short to reach the same place.
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const int lastPiece = breaks.first() + int(breaks.size());
    for (QTextBlock b = doc->findBlock(breaks.last()); b.isValid() && b.position() <= lastPiece; b = b.next())
        layout->blockBoundingRect(b);
    QTextCursor topNow(doc);
    topNow.setPosition(toEditor(top));
    const QRect shown = m_editor->cursorRect(topNow);
    if (shown.top() > firstLine.y() || shown.bottom() < firstLine.y()) {
        const QTextBlock block = topNow.block();
        const QTextLayout *lines = block.layout();
        const int inBlock = lines && lines->lineCount() > 0
                                ? lines->lineForTextPosition(topNow.positionInBlock()).lineNumber()
                                : 0;
        // The editor moves its top line only when the value changes, and it
        // may already stand at the new one.
        QScrollBar *bar = m_editor->verticalScrollBar();
        const int value = block.firstLineNumber() + qMax(0, inBlock);
        bar->setValue(value > bar->minimum() ? value - 1 : value + 1);
        bar->setValue(value);
    }
}

bool DocumentView::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as plain objects first: while the editor is being destroyed,
    // its viewport still sends events, and it is no editor any more.
    if ((watched != m_editorObject && watched != m_viewportObject) || m_editor.isNull())
        return false;
    if (watched != m_viewportObject)
        return false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_doubleClickAt = QDateTime::currentMSecsSinceEpoch();
            m_doubleClickPos = mouse->position().toPoint();
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool triple = m_doubleClickAt >= 0 && mouse->button() == Qt::LeftButton
                            && mouse->modifiers() == Qt::NoModifier
                            && QDateTime::currentMSecsSinceEpoch() - m_doubleClickAt
                                   < QApplication::doubleClickInterval()
                            && (mouse->position().toPoint() - m_doubleClickPos).manhattanLength()
                                   < QApplication::startDragDistance();
        m_doubleClickAt = -1;
        if (triple) {
            // The editor would take its whole block, several lines here:
            // take the one line, with its line break, as it would.
            const int at = m_editor->cursorForPosition(mouse->position().toPoint()).position();
            m_tripleLine = lineAt(at);
            selectLines(m_tripleLine, m_tripleLine);
            return true;
        }
        m_tripleLine = -1;
    } else if (event->type() == QEvent::MouseMove && m_tripleLine >= 0) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton)) {
            m_tripleLine = -1;
            return false;
        }
        // Dragging on from a triple-click takes whole lines, as the editor
        // does with its blocks.
        const int at = m_editor->cursorForPosition(mouse->position().toPoint()).position();
        selectLines(m_tripleLine, lineAt(at));
        m_editor->ensureCursorVisible();
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease && m_tripleLine >= 0) {
        m_tripleLine = -1;
        // The editor offers its selection to the X selection when the
        // button comes up after its own selecting; these lines were ours.
        QClipboard *clipboard = QApplication::clipboard();
        auto *editor = qobject_cast<ScriptEditor *>(m_editor.data());
        if (editor && clipboard->supportsSelection() && editor->textCursor().hasSelection())
            clipboard->setMimeData(editor->createMimeDataFromSelection(), QClipboard::Selection);
        return true;
    }
    return false;
}

void DocumentView::selectLines(int anchorLine, int line)
{
    auto lineEnd = [this](int l) { return l + 1 < lineCount() ? lineStart(l + 1) : editorLengthNow(); };
    QTextCursor cursor = m_editor->textCursor();
    if (line >= anchorLine) {
        cursor.setPosition(lineStart(anchorLine));
        cursor.setPosition(lineEnd(line), QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(lineEnd(anchorLine));
        cursor.setPosition(lineStart(line), QTextCursor::KeepAnchor);
    }
    m_editor->setTextCursor(cursor);
}

} // namespace trellick
