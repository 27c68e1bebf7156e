#pragma once

#include "core/EditMapping.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace trellick {

// How a document is cut into the text blocks of a plain-text editor.
struct BlockLimits {
    qsizetype linesPerBlock = 32; // short lines share a block, joined by U+2028
    qsizetype blockChars = 2048;  // a shared block takes no further line past this size
    qsizetype pieceChars = 1024;  // a longer line is shown in pieces of this size (wrapping
                                  // a block costs the square of its length)
};

// Editor text (breaks '\n', U+2028, U+2029) with every run longer than
// `pieceChars` cut into pieces by a '\n' after each `pieceChars` characters
// (never within a surrogate pair, never at a run's end). The offsets of the
// added breaks in the returned text go to `softBreaks`, ascending; without
// any, the text comes back as it was.
QString cutIntoPieces(const QString &editorText, qsizetype pieceChars, QList<qsizetype> &softBreaks);

// Sums over a changing sequence of counts: a prefix in O(log n), and the
// element a running total falls into.
class PrefixSums
{
public:
    void assign(const std::vector<qint64> &values);
    void add(qsizetype index, qint64 delta);
    qint64 prefix(qsizetype count) const; // sum of the first `count` values
    // The largest count whose prefix is at most `total` (values never negative).
    qsizetype countUpTo(qint64 total) const;
    qsizetype size() const { return qsizetype(m_tree.size()) - 1; }

private:
    std::vector<qint64> m_tree{0};
};

// Keeps the correspondence between a document and an editor showing it.
// Editor blocks are few (a block per line would cost the editor far more
// than the text itself), and a very long line is cut into pieces whose ends
// are soft: the editor breaks there, the document does not. Every question
// takes time bounded by the size of one block plus a logarithm of the block
// count, never by the offset in the document.
//
// The document passed in must be the one the blocks describe; the editor
// texts passed to replaceBlocks() are the blocks as the editor holds them.
class EditorBlocks
{
public:
    enum class End : quint8 { Line, Soft, Last };

    // Cuts `document` into blocks and returns the editor text: blocks
    // separated by '\n', the lines within a block by U+2028.
    QString build(QStringView document, const BlockLimits &limits = BlockLimits());
    // The same a stretch at a time, for a document too large to hand the
    // editor at once: cuts blocks from `from` on until about `budget`
    // editor characters are made, appends them to the map and returns their
    // text (to follow the editor's text after a '\n', unless it is the
    // first). `from` becomes where to go on, or -1 after the last block.
    QString cut(QStringView document, qsizetype &from, qsizetype budget, const BlockLimits &limits = BlockLimits());
    void clear();

    qsizetype blockCount() const { return qsizetype(m_blocks.size()); }
    // Lines the editor shows for a block before any wrapping.
    qsizetype shownLines(qsizetype block) const { return m_blocks[size_t(block)].innerBreaks + 1; }
    End blockEnd(qsizetype block) const { return m_blocks[size_t(block)].end; }
    qsizetype editorStart(qsizetype block) const { return m_editor.prefix(block); }
    qsizetype documentStart(qsizetype block) const { return m_document.prefix(block); }
    qsizetype blockAtEditor(qsizetype editorPos) const;
    qsizetype blockAtDocument(qsizetype documentPos) const;
    // Lines of the document (line ends + 1).
    qsizetype lineCount() const { return m_lines.prefix(blockCount()) + 1; }

    qsizetype toDocument(QStringView document, qsizetype editorPos) const;
    qsizetype toEditor(QStringView document, qsizetype documentPos) const;
    // 0-based document line of an editor position, and where a line starts.
    qsizetype lineAt(QStringView document, qsizetype editorPos) const;
    qsizetype lineStart(QStringView document, qsizetype line) const;

    // An editor change (as mapEditorEdit) onto the document as it was; the
    // inserted line breaks at the offsets `softInserted` are soft, and the
    // piece ends it removed are read as `pieceEnds` says.
    DocumentEdit mapEdit(QStringView document, qsizetype editorPos, qsizetype editorRemoved,
                         QStringView editorInserted, LineEnd style, const QList<qsizetype> &softInserted = {},
                         PieceEnds pieceEnds = PieceEnds::MayStay) const;
    // Editor positions of the soft ends within [editorFrom, editorTo).
    QList<qsizetype> softEnds(qsizetype editorFrom, qsizetype editorTo) const;
    // The editor range that showed `removed`, the old document text at
    // documentPos; the document before documentPos is unchanged.
    std::pair<qsizetype, qsizetype> editorRange(QStringView document, qsizetype documentPos,
                                                QStringView removed) const;

    // After an editor change: blocks [first, first + oldCount) became
    // `texts`, and the document already holds its new text, of which the
    // map covers the first `covered` characters (all of it unless given).
    // The last new block keeps the end the last old one had. False when the
    // editor and the document do not agree, or a break could be read two
    // ways and was read wrong; the map is then unchanged.
    bool replaceBlocks(QStringView document, qsizetype first, qsizetype oldCount, const QList<QString> &texts,
                       qsizetype covered = -1);

private:
    struct Block {
        qsizetype editorLength = 0; // without its separator
        qsizetype documentLength = 0; // without its line end
        qsizetype innerBreaks = 0;
        quint8 endLength = 0; // document characters of the line end after it
        End end = End::Last;
    };
    struct Cursor {
        qsizetype block;
        qsizetype offset; // editor characters into the block
        qsizetype document;
        qsizetype lines; // line ends passed
    };
    Cursor cursorAtEditor(QStringView document, qsizetype editorPos) const;
    void rebuildSums();
    void setSums(qsizetype block);

    std::vector<Block> m_blocks;
    PrefixSums m_editor;   // editorLength + 1
    PrefixSums m_document; // documentLength + endLength
    PrefixSums m_lines;    // line ends in the block and after it
};

} // namespace trellick
