/*
 * Plain-text search for the script editor: single hits forward or backward, Find Next with wrap,
 * every hit in the text or in a stretch of it, and Replace All as one span. Each search goes
 * through indexOf or lastIndexOf with the chosen case rule. For whole-word searches, standsAlone
 * then rejects hits glued to word characters, and the search resumes one character on.
 */
#include "core/TextSearch.h"

#include "core/ConsoleScript.h"

namespace trellick {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

namespace {
bool standsAlone(QStringView haystack, QStringView needle, qsizetype at)
{
    // A side is checked only where the needle itself starts or ends with a word character. "bind"
    // at 2 in "rebind" fails because 'e' comes before it, while a needle ending in '"' may be
    // followed by anything.
    const bool guardStart = isWordChar(needle.front());
    const bool guardEnd = isWordChar(needle.back());
    const qsizetype end = at + needle.size();
    const bool startOk = !guardStart || at == 0 || !isWordChar(haystack[at - 1]);
    const bool endOk = !guardEnd || end >= haystack.size() || !isWordChar(haystack[end]);
    return startOk && endOk;
}

Qt::CaseSensitivity sensitivity(SearchOptions options)
{
    return options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}
} // namespace

qsizetype findText(QStringView haystack, QStringView needle, SearchMode mode)
{
    // Always case-insensitive, searching from the start.
    return findForward(haystack, needle, 0, {false, mode == SearchMode::WholeWord});
}

QStringView findLine(QStringView haystack, QStringView needle, SearchMode mode)
{
    const qsizetype at = findText(haystack, needle, mode);
    if (at < 0)
        return {};
    // The range is widened out to the neighbouring line breaks. The returned view points into
    // `haystack`, so it is valid only while that text is.
    qsizetype start = at;
    while (start > 0 && !console::isLineBreak(haystack[start - 1]))
        --start;
    qsizetype end = at + needle.size();
    while (end < haystack.size() && !console::isLineBreak(haystack[end]))
        ++end;
    return haystack.mid(start, end - start);
}

qsizetype findForward(QStringView haystack, QStringView needle, qsizetype from, SearchOptions options)
{
    if (needle.isEmpty() || from < 0)
        return -1;
    // A needle longer than the text never enters the loop. A rejected whole-word hit resumes at at
    // + 1, so "ab" in "xab ab" is tried at 1, rejected, and then found at 4.
    while (from <= haystack.size() - needle.size()) {
        const qsizetype at = haystack.indexOf(needle, from, sensitivity(options));
        if (at < 0)
            return -1;
        if (!options.wholeWord || standsAlone(haystack, needle, at))
            return at;
        from = at + 1;
    }
    return -1;
}

qsizetype findBackward(QStringView haystack, QStringView needle, qsizetype before, SearchOptions options)
{
    if (needle.isEmpty())
        return -1;
    // The last start from which the needle still fits, and lies before `before`.
    qsizetype from = qMin(before - 1, haystack.size() - needle.size());
    // A hit may start just before `before` and reach past it. When `before` is 0 or less, nothing
    // is searched.
    while (from >= 0) {
        const qsizetype at = haystack.lastIndexOf(needle, from, sensitivity(options));
        if (at < 0)
            return -1;
        if (!options.wholeWord || standsAlone(haystack, needle, at))
            return at;
        from = at - 1;
    }
    return -1;
}

FindResult findNextMatch(QStringView haystack, QStringView needle, qsizetype selectionStart,
                         qsizetype selectionEnd, bool backward, bool wrap, SearchOptions options)
{
    if (backward) {
        qsizetype at = findBackward(haystack, needle, selectionStart, options);
        if (at < 0 && wrap) {
            // A `before` past the end sets the start limit to the text size minus the needle size,
            // so the wrap searches the whole text; `wrapped` is set only when it finds something.
            at = findBackward(haystack, needle, haystack.size() + 1, options);
            return {at, at >= 0};
        }
        return {at, false};
    }
    qsizetype at = findForward(haystack, needle, selectionEnd, options);
    if (at < 0 && wrap) {
        at = findForward(haystack, needle, 0, options);
        return {at, at >= 0};
    }
    return {at, false};
}

QList<qsizetype> findAllMatches(QStringView haystack, QStringView needle, SearchOptions options, qsizetype limit)
{
    QList<qsizetype> hits;
    qsizetype from = 0;
    while (limit < 0 || hits.size() < limit) {
        const qsizetype at = findForward(haystack, needle, from, options);
        if (at < 0)
            break;
        hits.append(at);
        // Resuming after the whole hit keeps hits from overlapping: "aa" in "aaaa" gives 0 and 2.
        // A limit of 0 gives no hits.
        from = at + needle.size();
    }
    return hits;
}

QList<qsizetype> findMatchesIn(QStringView haystack, QStringView needle, qsizetype from, qsizetype to,
                               SearchOptions options, qsizetype limit)
{
    QList<qsizetype> hits;
    from = qMax<qsizetype>(from, 0);
    to = qMin(to, haystack.size());
    if (needle.isEmpty() || from >= to)
        return hits;
    // Searching only the first `to` characters keeps each hit wholly before `to`, while
    // standsAlone still looks at the character at `to` in the full text.
    const QStringView stretch = haystack.first(to);
    while (limit < 0 || hits.size() < limit) {
        const qsizetype at = stretch.indexOf(needle, from, sensitivity(options));
        if (at < 0)
            break;
        if (!options.wholeWord || standsAlone(haystack, needle, at)) {
            hits.append(at);
            from = at + needle.size();
        } else {
            from = at + 1;
        }
    }
    return hits;
}

ReplaceAllResult replaceAllMatches(QStringView haystack, QStringView needle, QStringView replacement,
                                   SearchOptions options)
{
    ReplaceAllResult result;
    const QList<qsizetype> hits = findAllMatches(haystack, needle, options);
    if (hits.isEmpty())
        return result;
    // Only the span from the first hit to the end of the last is rebuilt. In "a x b x c",
    // replacing "x" with "yy" gives start 2, end 7 and text "yy b yy".
    result.start = hits.first();
    result.end = hits.last() + needle.size();
    result.count = hits.size();
    qsizetype copied = result.start;
    for (qsizetype at : hits) {
        result.text.append(haystack.mid(copied, at - copied));
        result.text.append(replacement);
        copied = at + needle.size();
    }
    return result;
}

} // namespace trellick
