#pragma once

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

} // namespace trellick
