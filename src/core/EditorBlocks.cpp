/*
 * Maps a document onto the blocks of a plain-text editor and back. cut() walks the document line
 * by line, joins short lines into one block with U+2028, splits lines longer than pieceChars into
 * pieces with soft ends, and records for each block its editor length, document length, inner
 * breaks and end kind. Three PrefixSums trees over those blocks give block starts and line counts
 * in logarithmic time. Each position query then walks at most one block, counting every line end
 * (CR, LF, CRLF, U+2028, U+2029) as one editor character. replaceBlocks() keeps the map in step
 * after the editor rewrites blocks, and mapEdit() and editorRange() translate edits between the
 * two texts.
 */
#include "core/EditorBlocks.h"

#include <limits>

namespace trellick {

namespace {

// Document characters of the line end at i, or 0. U+2028 and U+2029 in a
// document break the line in the editor too, so they count as line ends.
qsizetype lineEndLength(QStringView doc, qsizetype i)
{
    // Returns 0 at or past the end, which cut() relies on: lineEndFrom gives n when no line end
    // remains, and eol 0 then marks the last line.
    if (i >= doc.size())
        return 0;
    const char16_t c = doc[i].unicode();
    // A CRLF is one line end of two characters, so it maps to a single editor break; a lone CR is
    // a line end of one.
    if (c == u'\r')
        return (i + 1 < doc.size() && doc[i + 1] == u'\n') ? 2 : 1;
    return (c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) ? 1 : 0;
}

} // namespace

// Each run of non-break characters is cut on its own, counted from the run's start. A run of 2500
// with pieceChars 1024 gets breaks after its 1024th and 2048th characters; a run of exactly 2048
// gets one only after the 1024th, since no break goes at a run's end.
QString cutIntoPieces(const QString &editorText, qsizetype pieceChars, QList<qsizetype> &softBreaks)
{
    softBreaks.clear();
    const qsizetype n = editorText.size();
    const auto isBreak = [](QChar c) {
        return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    QString out;
    qsizetype copied = 0; // editorText before here is in `out`
    // Start of the current run; only a break character moves it, so cuts are always counted from a
    // run's start.
    qsizetype run = 0;
    for (qsizetype i = 0; i < n;) {
        if (isBreak(editorText[i])) {
            run = ++i;
            continue;
        }
        qsizetype runEnd = i;
        while (runEnd < n && !isBreak(editorText[runEnd]))
            ++runEnd;
        // When a cut moves past a high surrogate, later cuts are counted from the moved position,
        // so each later piece still holds pieceChars characters.
        for (qsizetype at = run + pieceChars; at < runEnd; at += pieceChars) {
            // Cutting right after a high surrogate would split the pair, so the cut moves one on;
            // if that reaches the run's end, the run needs no more breaks.
            if (editorText[at - 1].isHighSurrogate() && ++at >= runEnd)
                break;
            if (out.isEmpty())
                out.reserve(n + n / pieceChars + 1);
            out.append(QStringView(editorText).mid(copied, at - copied));
            // The offset recorded is that of the added '\n' in `out`; the second break of the
            // 2500-character example lands at 2049.
            softBreaks.append(out.size());
            out.append(u'\n');
            copied = at;
        }
        i = runEnd;
    }
    // No run needed cutting, so the input is returned unchanged and `out` was never filled.
    if (softBreaks.isEmpty())
        return editorText;
    out.append(QStringView(editorText).mid(copied));
    return out;
}

// Builds the 1-based tree in O(n): once a node's sum is complete, it is added into its parent i +
// lowbit(i), where i & (~i + 1) is i's lowest set bit. For {3,1,4} the tree becomes [0,3,4,4]:
// node 1 feeds node 2, and the parents of nodes 2 and 3 lie past the end.
void PrefixSums::assign(const std::vector<qint64> &values)
{
    const size_t n = values.size();
    m_tree.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        m_tree[i] += values[i - 1];
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i];
    }
}

// The index is 0-based and the tree 1-based, so the walk starts at index + 1 and climbs through
// each node whose range covers it.
void PrefixSums::add(qsizetype index, qint64 delta)
{
    for (size_t i = size_t(index) + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

// Adds the nodes that together cover the first `count` values, dropping the lowest set bit each
// step: count 3 reads tree[3] and then tree[2].
qint64 PrefixSums::prefix(qsizetype count) const
{
    qint64 sum = 0;
    for (size_t i = size_t(count); i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

// Descends from the highest power of two not above n, taking a step whenever that node's range
// still fits in `total`. Because the values are non-negative, this yields the largest count whose
// prefix is at most `total`. With {3,1,4}, countUpTo(3) rejects step 2 (4 > 3) and takes step 1 (3
// ≤ 3), giving 1. An empty tree gives 0.
qsizetype PrefixSums::countUpTo(qint64 total) const
{
    const size_t n = m_tree.size() - 1;
    size_t step = 1;
    while (step * 2 <= n)
        step *= 2;
    size_t pos = 0;
    for (; step > 0; step /= 2) {
        if (pos + step <= n && m_tree[pos + step] <= total) {
            pos += step;
            total -= m_tree[pos];
        }
    }
    return qsizetype(pos);
}

QString EditorBlocks::build(QStringView document, const BlockLimits &limits)
{
    clear();
    qsizetype from = 0;
    // An unlimited budget makes cut() run to the document's end in one call and leave `from` at
    // -1.
    return cut(document, from, std::numeric_limits<qsizetype>::max(), limits);
}

void EditorBlocks::clear()
{
    m_blocks.clear();
    rebuildSums();
}

QString EditorBlocks::cut(QStringView document, qsizetype &from, qsizetype budget, const BlockLimits &limits)
{
    QString out;
    // -1 is what a finished cut leaves in `from`, so a further call adds nothing.
    if (from < 0)
        return out;
    out.reserve(qMin(budget, document.size() - from) + 16);
    const qsizetype n = document.size();
    // Blocks that existed before this call; the first block this call makes gets no leading '\n',
    // because the caller supplies it.
    const size_t firstNew = m_blocks.size();
    Block group;
    qsizetype groupLines = 0;
    qsizetype pendingEnd = 0; // line end of the group's last line, counted in it so far
    auto startBlock = [&] {
        if (m_blocks.size() > firstNew || groupLines > 0)
            out += u'\n';
    };
    // endLength 0 means the document ended inside this block, so it becomes End::Last; otherwise
    // the line end after its last line is its own end.
    auto closeGroup = [&](qsizetype endLength) {
        group.endLength = quint8(endLength);
        group.end = endLength > 0 ? End::Line : End::Last;
        m_blocks.push_back(group);
        group = Block();
        groupLines = 0;
    };

    // The next CR and the next LF, each found by a vectorised search and
    // kept until passed: a character-by-character scan costs as much here
    // as the editor's own work. Each search looks only a window ahead, so
    // that a kind of line end the text lacks does not cost a scan to its
    // end for every stretch of a large document.
    qsizetype next[4] = {-1, -1, -1, -1};
    qsizetype clearTo[4] = {0, 0, 0, 0}; // none of that kind before here
    static constexpr char16_t ends[4] = {u'\r', u'\n', QChar::LineSeparator, QChar::ParagraphSeparator};
    // The window grows with the budget; under build()'s unlimited budget the first window is the
    // whole document.
    const qsizetype window = qMax<qsizetype>(budget, 64 * 1024);
    auto lineEndFrom = [&](qsizetype at) {
        qsizetype limit = at;
        while (true) {
            limit = n - limit <= window ? n : limit + window; // never added past the end: a whole-text window is the largest size
            const QStringView searched = document.first(limit);
            qsizetype nearest = limit;
            for (int k = 0; k < 4; ++k) {
                // A cached position before `at` has already been passed (as the LF of a CRLF is),
                // so that kind is searched again from the later of `at` and where it is known to
                // be absent.
                if (next[k] < at) {
                    const qsizetype start = qMax(at, clearTo[k]);
                    const qsizetype found = start < limit ? searched.indexOf(QChar(ends[k]), start) : -1;
                    if (found >= 0)
                        next[k] = found;
                    else
                        clearTo[k] = qMax(clearTo[k], limit);
                }
                if (next[k] >= at)
                    nearest = qMin(nearest, next[k]);
            }
            // Every kind was looked for up to the limit.
            if (nearest < limit || limit == n)
                return nearest;
        }
    };
    qsizetype i = from;
    while (true) {
        // j is the next line end, or n when none is left; lineEndLength then gives 0 and this line
        // is the last.
        const qsizetype j = lineEndFrom(i);
        const qsizetype length = j - i;
        const qsizetype eol = lineEndLength(document, j);
        // A line longer than pieceChars never shares a block: it becomes pieces, each a block of
        // its own.
        if (length > limits.pieceChars) {
            if (groupLines > 0) {
                // The open group had its last line end counted in documentLength. It is taken back
                // out and becomes the group's endLength, since a block's documentLength excludes
                // its own end.
                group.documentLength -= pendingEnd;
                closeGroup(pendingEnd);
            }
            // Pieces of their own, the last one ending where the line ends.
            qsizetype at = i;
            while (at < j) {
                qsizetype to = qMin(j, at + limits.pieceChars);
                // As in cutIntoPieces, a cut after a high surrogate moves one on, so a pair is
                // never split; pieces are counted from the previous cut.
                if (to < j && document[to - 1].isHighSurrogate())
                    ++to;
                startBlock();
                out.append(document.mid(at, to - at));
                Block piece;
                piece.editorLength = piece.documentLength = to - at;
                // Every piece before the line's end gets a soft end with endLength 0: the editor
                // breaks there, but the document has no character for it.
                if (to < j) {
                    piece.end = End::Soft;
                } else {
                    piece.endLength = quint8(eol);
                    piece.end = eol > 0 ? End::Line : End::Last;
                }
                m_blocks.push_back(piece);
                at = to;
                // Stopping after a soft piece leaves `from` inside the line. The next call treats
                // the rest as a line of its own, which may then share a block with the lines after
                // it.
                if (to < j && out.size() >= budget) {
                    from = to;
                    rebuildSums();
                    return out;
                }
            }
        } else {
            // A group's first line opens a block; each later line is joined by U+2028, which
            // stands for the previous line's end, already counted through pendingEnd.
            if (groupLines == 0) {
                startBlock();
            } else {
                out += QChar::LineSeparator;
                ++group.editorLength;
                ++group.innerBreaks;
            }
            out.append(document.mid(i, length));
            group.editorLength += length;
            group.documentLength += length;
            ++groupLines;
            // A group closes at the document's last line, at linesPerBlock lines, once it reaches
            // blockChars, or when the budget is spent. So a block can pass blockChars by at most
            // one line of up to pieceChars characters.
            if (eol == 0 || groupLines >= limits.linesPerBlock || group.editorLength >= limits.blockChars
                || out.size() >= budget)
                closeGroup(eol);
            else
                group.documentLength += pendingEnd = eol;
        }
        // eol is 0 only at the document's end, so the map is now complete.
        if (eol == 0) {
            from = -1;
            break;
        }
        i = j + eol;
        // Stopping only when no group is open means each call hands back whole blocks, and here
        // `from` is the start of a line.
        if (groupLines == 0 && out.size() >= budget) {
            from = i;
            break;
        }
    }
    rebuildSums();
    return out;
}

// Each block counts one editor character more than its text, for the '\n' after it, so
// editorStart(b) is block b's editor offset and the total runs one past the editor text. A soft
// end adds no document characters and no line.
void EditorBlocks::rebuildSums()
{
    std::vector<qint64> editor, doc, lines;
    editor.reserve(m_blocks.size());
    doc.reserve(m_blocks.size());
    lines.reserve(m_blocks.size());
    for (const Block &b : m_blocks) {
        editor.push_back(b.editorLength + 1);
        doc.push_back(b.documentLength + b.endLength);
        lines.push_back(b.innerBreaks + (b.end == End::Line ? 1 : 0));
    }
    m_editor.assign(editor);
    m_document.assign(doc);
    m_lines.assign(lines);
}

qsizetype EditorBlocks::blockAtEditor(qsizetype editorPos) const
{
    // countUpTo gives the last block whose start is at or before editorPos. Blocks of editor
    // lengths 5 and 3 start at 0 and 6, so positions 0–5 (5 being the separator) give block 0, and
    // 6 onward block 1. The clamp sends positions past the final separator to the last block; with
    // no blocks the result is -1.
    return qMin(m_editor.countUpTo(editorPos), blockCount() - 1);
}

qsizetype EditorBlocks::blockAtDocument(qsizetype documentPos) const
{
    // Document values can be 0 (an empty last block), so countUpTo may point one past the end; the
    // clamp brings it back.
    return qMin(m_document.countUpTo(documentPos), blockCount() - 1);
}

EditorBlocks::Cursor EditorBlocks::cursorAtEditor(QStringView document, qsizetype editorPos) const
{
    Cursor c;
    c.block = blockAtEditor(editorPos);
    c.offset = 0;
    c.document = documentStart(c.block);
    c.lines = m_lines.prefix(c.block);
    // Clamping to editorLength means a position on a block's separator stops at the block's end.
    // From there the walk covers at most one block, and a CRLF moves `document` by 2 and `lines`
    // by 1.
    const qsizetype target = qMin(editorPos - editorStart(c.block), m_blocks[size_t(c.block)].editorLength);
    while (c.offset < target) {
        const qsizetype le = lineEndLength(document, c.document);
        c.document += le > 0 ? le : 1;
        c.lines += le > 0 ? 1 : 0;
        ++c.offset;
    }
    return c;
}

qsizetype EditorBlocks::toDocument(QStringView document, qsizetype editorPos) const
{
    // The position after the last block's separator would otherwise map past the document.
    return qMin(cursorAtEditor(document, editorPos).document, document.size());
}

qsizetype EditorBlocks::toEditor(QStringView document, qsizetype documentPos) const
{
    const qsizetype b = blockAtDocument(documentPos);
    qsizetype d = documentStart(b);
    qsizetype e = editorStart(b);
    // `end` excludes the block's own line end, so a position on it maps to the block's end. A
    // documentPos inside a CRLF steps over the whole pair and maps to the editor position after
    // the break.
    const qsizetype end = qMin(documentPos, d + m_blocks[size_t(b)].documentLength);
    while (d < end) {
        const qsizetype le = lineEndLength(document, d);
        d += le > 0 ? le : 1;
        ++e;
    }
    return e;
}

qsizetype EditorBlocks::lineAt(QStringView document, qsizetype editorPos) const
{
    return cursorAtEditor(document, editorPos).lines;
}

qsizetype EditorBlocks::lineStart(QStringView document, qsizetype line) const
{
    if (line <= 0)
        return 0;
    line = qMin(line, lineCount() - 1);
    // The block holding the line end that `line` follows.
    const qsizetype b = qMin(m_lines.countUpTo(line - 1), blockCount() - 1);
    qsizetype need = line - m_lines.prefix(b);
    const Block &block = m_blocks[size_t(b)];
    qsizetype d = documentStart(b);
    qsizetype offset = 0;
    while (offset < block.editorLength) {
        const qsizetype le = lineEndLength(document, d);
        d += le > 0 ? le : 1;
        ++offset;
        if (le > 0 && --need == 0)
            return editorStart(b) + offset;
    }
    // The line end was not an inner break, so it is block b's own end, and the line starts at the
    // next block.
    return editorStart(b + 1);
}

DocumentEdit EditorBlocks::mapEdit(QStringView document, qsizetype editorPos, qsizetype editorRemoved,
                                   QStringView editorInserted, LineEnd style,
                                   const QList<qsizetype> &softInserted, PieceEnds pieceEnds) const
{
    Cursor c = cursorAtEditor(document, editorPos);
    const qsizetype start = c.document;
    QList<qsizetype> soft;
    // Each removed editor unit is either a character of a block, meaning one document character or
    // line end, or a block's separator. A Line separator covers the block's endLength, while a
    // soft one covers nothing and is recorded by its index among the removed units. Removal stops
    // at the last block's end.
    for (qsizetype unit = 0; unit < editorRemoved; ++unit) {
        const Block &block = m_blocks[size_t(c.block)];
        if (c.offset < block.editorLength) {
            const qsizetype le = lineEndLength(document, c.document);
            c.document += le > 0 ? le : 1;
            ++c.offset;
            continue;
        }
        if (block.end == End::Last)
            break;
        if (block.end == End::Soft)
            soft.append(unit);
        c.document += block.endLength;
        ++c.block;
        c.offset = 0;
    }
    // The end is clamped so that a removal reaching past the final separator stays within the
    // document.
    return mapEditorRegion(document, start, qMin(c.document, document.size()), editorRemoved, soft, editorInserted,
                           style, softInserted, pieceEnds);
}

QList<qsizetype> EditorBlocks::softEnds(qsizetype editorFrom, qsizetype editorTo) const
{
    QList<qsizetype> ends;
    if (editorFrom >= editorTo || m_blocks.empty())
        return ends;
    // Only separators between two blocks are looked at, and the walk stops at the first one at or
    // past editorTo.
    for (qsizetype b = blockAtEditor(editorFrom); b + 1 < blockCount(); ++b) {
        // A block's separator sits one before the next block's start.
        const qsizetype end = editorStart(b + 1) - 1;
        if (end >= editorTo)
            break;
        if (end >= editorFrom && m_blocks[size_t(b)].end == End::Soft)
            ends.append(end);
    }
    return ends;
}

std::pair<qsizetype, qsizetype> EditorBlocks::editorRange(QStringView document, qsizetype documentPos,
                                                          QStringView removed) const
{
    // The document before documentPos is unchanged, so the current map still finds where the
    // removal began.
    const qsizetype from = toEditor(document, documentPos);
    qsizetype block = blockAtEditor(from);
    qsizetype offset = from - editorStart(block);
    qsizetype e = from;
    qsizetype i = 0;
    // Walks `removed` and the blocks side by side. Each character or line end of the removed text
    // is one editor unit; a Line separator also consumes that block's line end from it, and a soft
    // one consumes nothing but still counts one unit.
    while (i < removed.size()) {
        const Block &b = m_blocks[size_t(block)];
        if (offset >= b.editorLength) {
            if (b.end == End::Last)
                break;
            if (b.end == End::Line)
                i += b.endLength;
            ++block;
            offset = 0;
            ++e;
            continue;
        }
        const qsizetype le = lineEndLength(removed, i);
        i += le > 0 ? le : 1;
        ++offset;
        ++e;
    }
    return {from, e};
}

bool EditorBlocks::replaceBlocks(QStringView document, qsizetype first, qsizetype oldCount,
                                 const QList<QString> &texts, qsizetype covered)
{
    // The arguments are checked first, and every later false return also comes before the first
    // change to m_blocks or the sums.
    if (first < 0 || oldCount < 1 || first + oldCount > blockCount() || texts.isEmpty())
        return false;
    // The last new block keeps this end unless the range runs to the map's end; there it must end
    // the document.
    const End lastEnd = m_blocks[size_t(first + oldCount - 1)].end;
    const bool reachesEnd = first + oldCount == blockCount();
    std::vector<Block> fresh;
    fresh.reserve(size_t(texts.size()));
    qsizetype d = documentStart(first);
    const qsizetype n = document.size();
    for (qsizetype t = 0; t < texts.size(); ++t) {
        const QString &text = texts[t];
        Block b;
        b.editorLength = text.size();
        const qsizetype from = d;
        // Matches the editor text against the document from the range's start: a U+2028 must meet
        // a line end of any kind, a CRLF included, and every other character must be equal.
        for (const QChar c : text) {
            if (c == QChar::LineSeparator) {
                const qsizetype le = lineEndLength(document, d);
                if (le == 0)
                    return false;
                d += le;
                ++b.innerBreaks;
            } else {
                if (d >= n || document[d] != c)
                    return false;
                ++d;
            }
        }
        b.documentLength = d - from;
        // Between new blocks, the editor's '\n' is read as a line end when the document has one
        // there and as a soft end otherwise.
        const bool last = t + 1 == texts.size();
        if (last && reachesEnd)
            b.end = End::Last;
        else if (last)
            b.end = lastEnd;
        else
            b.end = lineEndLength(document, d) > 0 ? End::Line : End::Soft;
        if (b.end == End::Line) {
            const qsizetype le = lineEndLength(document, d);
            if (le == 0)
                return false;
            b.endLength = quint8(le);
            d += le;
        } else if (b.end == End::Last && d != n) {
            return false;
        }
        fresh.push_back(b);
    }
    // A soft end followed by a break is read as a line end; if the line end
    // belonged to the break, the lengths no longer add up to the document.
    qsizetype oldSpan = 0;
    for (qsizetype b = first; b < first + oldCount; ++b)
        oldSpan += m_blocks[size_t(b)].documentLength + m_blocks[size_t(b)].endLength;
    // The old total minus the replaced span plus the new span must equal the covered length;
    // otherwise a break was misread or the texts do not fit the document.
    if (m_document.prefix(blockCount()) - oldSpan + (d - documentStart(first))
        != (covered < 0 ? document.size() : covered))
        return false;
    // With the same block count, the three sums are patched block by block in O(log n) each;
    // otherwise the vector is spliced and the sums are rebuilt in O(n).
    if (qsizetype(fresh.size()) == oldCount) {
        for (size_t k = 0; k < fresh.size(); ++k) {
            const size_t at = size_t(first) + k;
            const Block &was = m_blocks[at];
            const Block &now = fresh[k];
            m_editor.add(qsizetype(at), now.editorLength - was.editorLength);
            m_document.add(qsizetype(at), (now.documentLength + now.endLength) - (was.documentLength + was.endLength));
            m_lines.add(qsizetype(at), (now.innerBreaks + (now.end == End::Line)) - (was.innerBreaks + (was.end == End::Line)));
            m_blocks[at] = now;
        }
        return true;
    }
    m_blocks.erase(m_blocks.begin() + first, m_blocks.begin() + first + oldCount);
    m_blocks.insert(m_blocks.begin() + first, fresh.begin(), fresh.end());
    rebuildSums();
    return true;
}

} // namespace trellick
