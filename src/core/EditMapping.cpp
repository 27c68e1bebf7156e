#include "core/EditMapping.h"

#include <QList>

#include <algorithm>

namespace trellick {

namespace {

bool isEditorBreak(QChar c)
{
    return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\r';
}

// A break that starts a new editor block, as a piece end does; a line
// separator stays within its block.
bool isBlockBreak(QChar c)
{
    return c == u'\n' || c == QChar::ParagraphSeparator || c == u'\r';
}

// Length in document characters of the line end starting at `i`, or 0.
qsizetype lineEndAt(QStringView doc, qsizetype i)
{
    if (doc[i] == u'\r')
        return (i + 1 < doc.size() && doc[i + 1] == u'\n') ? 2 : 1;
    return doc[i] == u'\n' ? 1 : 0;
}

} // namespace

LineEnd lineEndStyle(QStringView document)
{
    if (document.contains(u'\n') && !document.contains(u'\r'))
        return LineEnd::Lf;
    return LineEnd::CrLf;
}

QString lineEndText(LineEnd style)
{
    return style == LineEnd::Lf ? QStringLiteral("\n") : QStringLiteral("\r\n");
}

QString toEditorText(QStringView document)
{
    // Copy the runs between carriage returns whole: a character at a time
    // costs more than the editor's own work on a large file.
    qsizetype cr = document.indexOf(u'\r');
    if (cr < 0)
        return document.toString();
    QString out;
    out.reserve(document.size());
    qsizetype from = 0;
    while (cr >= 0) {
        out.append(document.mid(from, cr - from));
        out.append(u'\n');
        from = cr + 1;
        if (from < document.size() && document[from] == u'\n')
            ++from;
        cr = document.indexOf(u'\r', from);
    }
    out.append(document.mid(from));
    return out;
}

qsizetype editorLength(QStringView document)
{
    qsizetype crlf = 0;
    const QChar *p = document.data();
    const qsizetype n = document.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (p[i] == u'\r' && p[i + 1] == u'\n')
            ++crlf;
    }
    return n - crlf;
}

qsizetype documentPosition(QStringView document, qsizetype editorPos, qsizetype docFrom, qsizetype editorFrom)
{
    qsizetype d = docFrom;
    qsizetype e = editorFrom;
    const QChar *p = document.data();
    const qsizetype n = document.size();
    while (e < editorPos && d < n) {
        if (p[d] == u'\r' && d + 1 < n && p[d + 1] == u'\n')
            d += 2;
        else
            d += 1;
        ++e;
    }
    return d;
}

DocumentEdit mapEditorEdit(QStringView document, qsizetype editorPos, qsizetype editorRemoved,
                           QStringView editorInserted, LineEnd style)
{
    const qsizetype start = documentPosition(document, editorPos);
    const qsizetype end = documentPosition(document, editorPos + editorRemoved, start, editorPos);
    return mapEditorRegion(document, start, end, editorRemoved, {}, editorInserted, style);
}

DocumentEdit mapEditorEdit(QStringView document, qsizetype editorPos, qsizetype editorRemoved,
                           QStringView editorInserted)
{
    return mapEditorEdit(document, editorPos, editorRemoved, editorInserted, lineEndStyle(document));
}

DocumentEdit mapEditorRegion(QStringView document, qsizetype start, qsizetype end, qsizetype units,
                             const QList<qsizetype> &softBreaks, QStringView editorInserted, LineEnd style,
                             const QList<qsizetype> &softInserted, PieceEnds pieceEnds)
{
    const auto insertedSoft = [&](qsizetype i) {
        return !softInserted.isEmpty() && isEditorBreak(editorInserted[i])
               && std::binary_search(softInserted.begin(), softInserted.end(), i);
    };
    // Whether the new text's break at i may be the old piece end it meets.
    const auto keepsPieceEnd = [&](qsizetype i) {
        return pieceEnds == PieceEnds::MayStay ? isBlockBreak(editorInserted[i]) : insertedSoft(i);
    };
    // Skip what the old region and the new text have in common, front then
    // back. A soft break holds no document text; it matches a break of the
    // new text only where that may be the same piece end (see PieceEnds).
    qsizetype unitFrom = 0;
    qsizetype unitTo = units;
    qsizetype softFront = 0;
    qsizetype softBack = softBreaks.size();
    qsizetype insFrom = 0;
    qsizetype insTo = editorInserted.size();
    while (unitFrom < unitTo && insFrom < insTo) {
        const QChar c = editorInserted[insFrom];
        if (softFront < softBack && softBreaks[softFront] == unitFrom) {
            if (!keepsPieceEnd(insFrom))
                break;
            ++softFront;
        } else {
            if (start >= end || insertedSoft(insFrom))
                break;
            const qsizetype le = lineEndAt(document, start);
            if (le > 0 ? !isEditorBreak(c) : document[start] != c)
                break;
            start += le > 0 ? le : 1;
        }
        ++unitFrom;
        ++insFrom;
    }
    while (unitFrom < unitTo && insFrom < insTo) {
        const QChar c = editorInserted[insTo - 1];
        if (softFront < softBack && softBreaks[softBack - 1] == unitTo - 1) {
            if (!keepsPieceEnd(insTo - 1))
                break;
            --softBack;
        } else {
            if (start >= end || insertedSoft(insTo - 1))
                break;
            const QChar last = document[end - 1];
            qsizetype le = 0;
            if (last == u'\n')
                le = (end - 2 >= start && document[end - 2] == u'\r') ? 2 : 1;
            else if (last == u'\r')
                le = 1;
            if (le > 0 ? !isEditorBreak(c) : last != c)
                break;
            end -= le > 0 ? le : 1;
        }
        --unitTo;
        --insTo;
    }

    DocumentEdit edit;
    // Removing what stood between a lone CR and an LF would glue them into
    // one CRLF, i.e. one line break where the editor shows two: spell the
    // lone CR out as a full line end instead.
    bool freshText = false;
    for (qsizetype i = insFrom; i < insTo && !freshText; ++i)
        freshText = !insertedSoft(i);
    if (!freshText && start > 0 && document[start - 1] == u'\r' && end < document.size()
        && document[end] == u'\n' && end > start) {
        edit.position = start - 1;
        edit.removed = end - start + 1;
        edit.inserted = QStringLiteral("\r\n");
        return edit;
    }
    edit.position = start;
    edit.removed = end - start;
    const QStringView fresh = editorInserted.mid(insFrom, insTo - insFrom);
    if (freshText) {
        // As many line breaks as the region held: the same lines with other
        // words (a change made in several places at once, or taken back by
        // Undo), so each break keeps the line end it had.
        QList<QStringView> oldEnds;
        for (qsizetype i = start; i < end;) {
            const qsizetype le = lineEndAt(document, i);
            if (le > 0)
                oldEnds.append(document.mid(i, le));
            i += le > 0 ? le : 1;
        }
        qsizetype freshBreaks = 0;
        for (qsizetype i = insFrom; i < insTo; ++i)
            freshBreaks += isEditorBreak(editorInserted[i]) && !insertedSoft(i);
        bool keepEnds = freshBreaks > 0 && freshBreaks == oldEnds.size();
        // A kept lone CR must not meet an LF at either edge and fuse into one
        // (soft breaks hold no document text: what stands beside them meets).
        qsizetype firstReal = insFrom;
        while (insertedSoft(firstReal))
            ++firstReal;
        qsizetype lastReal = insTo - 1;
        while (insertedSoft(lastReal))
            --lastReal;
        if (keepEnds && isEditorBreak(editorInserted[lastReal]) && oldEnds.last() == u"\r" && end < document.size()
            && document[end] == u'\n')
            keepEnds = false;
        if (keepEnds && isEditorBreak(editorInserted[firstReal]) && oldEnds.first() == u"\n" && start > 0
            && document[start - 1] == u'\r')
            keepEnds = false;
        // Nor meet the LF of the next kept end, where two breaks now stand
        // side by side.
        bool afterBreak = false;
        for (qsizetype i = firstReal, k = 0; keepEnds && i <= lastReal; ++i) {
            if (insertedSoft(i))
                continue;
            if (!isEditorBreak(editorInserted[i])) {
                afterBreak = false;
                continue;
            }
            if (afterBreak && oldEnds[k - 1] == u"\r" && oldEnds[k].startsWith(u'\n'))
                keepEnds = false;
            afterBreak = true;
            ++k;
        }
        const QString eol = keepEnds ? QString() : lineEndText(style);
        edit.inserted.reserve(fresh.size());
        qsizetype nextEnd = 0;
        for (qsizetype i = insFrom; i < insTo; ++i) {
            const QChar c = editorInserted[i];
            if (insertedSoft(i))
                continue;
            if (!isEditorBreak(c))
                edit.inserted += c;
            else if (keepEnds)
                edit.inserted += oldEnds[nextEnd++];
            else
                edit.inserted += eol;
        }
    }
    return edit;
}

std::optional<DocumentEdit> chainEdits(QStringView document, const QList<RecordedEdit> &edits)
{
    if (edits.isEmpty())
        return DocumentEdit();
    // Only the stretch from the first edited position to the last untouched
    // tail changes; work on that alone, so that the cost is the edits' size.
    qsizetype length = document.size();
    qsizetype from = length;
    qsizetype tail = length; // characters at the end no edit reaches
    for (const RecordedEdit &e : edits) {
        if (e.position < 0 || e.position + e.removed.size() > length)
            return std::nullopt;
        from = qMin(from, e.position);
        tail = qMin(tail, length - e.position - e.removed.size());
        length += e.inserted.size() - e.removed.size();
    }
    QString stretch = document.mid(from, document.size() - tail - from).toString();
    for (const RecordedEdit &e : edits) {
        const qsizetype at = e.position - from;
        if (QStringView(stretch).mid(at, e.removed.size()) != e.removed)
            return std::nullopt;
        stretch.replace(at, e.removed.size(), e.inserted);
    }
    return DocumentEdit{from, document.size() - tail - from, stretch};
}

} // namespace trellick
