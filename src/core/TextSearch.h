#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace trellick {

enum class SearchMode { Substring, WholeWord };

// Letters, digits and the underscore; a double quote, blank or semicolon
// ends a word, so a search key such as `alias "x"` is found after any of them.
bool isWordChar(QChar c);

// First position of `needle` in `haystack`, ignoring case, or -1.
// With WholeWord a hit counts only when it is not glued to a word character
// on either side where the needle itself begins or ends with one.
// An empty needle is never found.
qsizetype findText(QStringView haystack, QStringView needle, SearchMode mode = SearchMode::Substring);

// The whole line, without its line end, that holds the first hit; a null
// view when there is none.
QStringView findLine(QStringView haystack, QStringView needle, SearchMode mode = SearchMode::Substring);

// The same search with the editor's choices: case and whole word as above.
struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
};

// First hit starting at or after `from`, or -1.
qsizetype findForward(QStringView haystack, QStringView needle, qsizetype from, SearchOptions options);
// Last hit starting before `before`, or -1.
qsizetype findBackward(QStringView haystack, QStringView needle, qsizetype before, SearchOptions options);

// Find Next / Find Previous from a selection [selectionStart, selectionEnd):
// forward looks from its end, backward before its start; with wrap the
// search goes on from the other end of the text once.
struct FindResult {
    qsizetype position = -1;
    bool wrapped = false;
};
FindResult findNextMatch(QStringView haystack, QStringView needle, qsizetype selectionStart,
                         qsizetype selectionEnd, bool backward, bool wrap, SearchOptions options);

// Hits that do not overlap, from the start, at most `limit` of them when it
// is not negative.
QList<qsizetype> findAllMatches(QStringView haystack, QStringView needle, SearchOptions options,
                                qsizetype limit = -1);

// Hits lying within [from, to), found in order, at most `limit` of them;
// whether a hit stands alone as a word is told by the whole haystack, so a
// stretch of a long text is searched as it reads in place.
QList<qsizetype> findMatchesIn(QStringView haystack, QStringView needle, qsizetype from, qsizetype to,
                               SearchOptions options, qsizetype limit = -1);

// Replace All as one change: the span [start, end) from the first hit to the
// end of the last is to become `text`; count is 0 when nothing matched.
struct ReplaceAllResult {
    qsizetype start = 0;
    qsizetype end = 0;
    QString text;
    qsizetype count = 0;
};
ReplaceAllResult replaceAllMatches(QStringView haystack, QStringView needle, QStringView replacement,
                                   SearchOptions options);

} // namespace trellick
