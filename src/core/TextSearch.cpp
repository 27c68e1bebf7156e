#include "core/TextSearch.h"

namespace trellick {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

qsizetype findText(QStringView haystack, QStringView needle, SearchMode mode)
{
    if (needle.isEmpty())
        return -1;
    const bool guardStart = mode == SearchMode::WholeWord && isWordChar(needle.front());
    const bool guardEnd = mode == SearchMode::WholeWord && isWordChar(needle.back());
    qsizetype from = 0;
    while (true) {
        const qsizetype at = haystack.indexOf(needle, from, Qt::CaseInsensitive);
        if (at < 0)
            return -1;
        const qsizetype end = at + needle.size();
        const bool startOk = !guardStart || at == 0 || !isWordChar(haystack[at - 1]);
        const bool endOk = !guardEnd || end >= haystack.size() || !isWordChar(haystack[end]);
        if (startOk && endOk)
            return at;
        from = at + 1;
    }
}

} // namespace trellick
