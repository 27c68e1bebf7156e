#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace trellick {

// A document keeps its exact text; the plain-text editor shows every line
// end (CRLF, lone CR, LF) as one line break. These functions translate
// between the two so that an edit in the editor touches only the edited
// region of the document.

enum class LineEnd { CrLf, Lf };

// CRLF unless the document uses LF only.
LineEnd lineEndStyle(QStringView document);
QString lineEndText(LineEnd style);

// The document as the editor shows it: each line end becomes '\n'.
QString toEditorText(QStringView document);
// Length of toEditorText(document) without building it.
qsizetype editorLength(QStringView document);

// Document position of an editor position, walking from a known pair of
// positions (docFrom, editorFrom) that correspond to each other.
qsizetype documentPosition(QStringView document, qsizetype editorPos,
                           qsizetype docFrom = 0, qsizetype editorFrom = 0);

// How the piece ends among an editor change's removed characters are read.
enum class PieceEnds {
    // The change may report again text it left as it was (the editor marking
    // text to be coloured anew): such a piece end is the same one when a
    // block break of the new text stands in its place.
    MayStay,
    // The editor reports no more than it changed (typing, pasting, Undo and
    // Redo): a removed piece end is gone, and a break typed in its place is
    // a new line break; only a break given as soft stands for one.
    Removed,
};

struct DocumentEdit {
    qsizetype position = 0; // in the document
    qsizetype removed = 0;  // document characters replaced
    QString inserted;       // exact document text put in their place
    bool isNoOp() const { return removed == 0 && inserted.isEmpty(); }
};

// Maps an editor change (at editorPos, editorRemoved characters replaced by
// `editorInserted`, whose line breaks may be '\n', U+2029 or U+2028) onto
// the document. The common part of old and new text is left alone, so a
// change that only re-formats the editor leaves the document's line ends as
// they are; line breaks really typed take `style` (without it, the style
// the document's text tells).
DocumentEdit mapEditorEdit(QStringView document, qsizetype editorPos, qsizetype editorRemoved,
                           QStringView editorInserted, LineEnd style);
DocumentEdit mapEditorEdit(QStringView document, qsizetype editorPos, qsizetype editorRemoved,
                           QStringView editorInserted);

// The same for an editor region already located in the document: its old
// text is document[start, end), shown as `units` editor characters, of which
// those at the offsets `softBreaks` (ascending) were line breaks the editor
// showed without one in the document (block ends, so only a block end of
// the new text may be the same one). The line breaks of `editorInserted`
// at the offsets `softInserted` (ascending) go in the same way, as breaks
// with no document text (an undo bringing back the ends of a long line's
// pieces).
DocumentEdit mapEditorRegion(QStringView document, qsizetype start, qsizetype end, qsizetype units,
                             const QList<qsizetype> &softBreaks, QStringView editorInserted, LineEnd style,
                             const QList<qsizetype> &softInserted = {}, PieceEnds pieceEnds = PieceEnds::MayStay);

// An edit as it was made: what the document held at `position` and what
// took its place, so that it can be made again or taken back exactly.
struct RecordedEdit {
    qsizetype position = 0;
    QString removed;
    QString inserted;
    RecordedEdit reversed() const { return {position, inserted, removed}; }
};

// The one edit that makes the recorded edits, in order, on `document`;
// nothing when one of them does not find there the text it removes.
std::optional<DocumentEdit> chainEdits(QStringView document, const QList<RecordedEdit> &edits);

} // namespace trellick
