/*
 * Fuzzes the text search against its definition. The first byte sets a needle of up to seven
 * characters and the remaining bytes form the haystack. The substring result must equal a plain
 * case-insensitive indexOf, and the whole-word result must be the first occurrence passing the
 * edge test; any disagreement aborts.
 */
#include "FuzzInput.h"
#include "core/TextSearch.h"

#include <cstdlib>

using namespace trellick;

// The whole-word search against its definition: the hit is a case-insensitive
// occurrence with clean edges, and no earlier occurrence has clean edges.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t needleLen = data[0] % 8;
    // The needle's bytes must fit after the length byte.
    if (needleLen + 1 > size)
        return 0;
    const QString needle = fuzzText(data + 1, needleLen);
    const QString haystack = fuzzText(data + 1 + needleLen, size - 1 - needleLen);

    auto cleanAt = [&](qsizetype at) {
        if (haystack.mid(at, needle.size()).compare(needle, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = at + needle.size();
        // A word character at the needle's end needs a non-word neighbour there; the haystack's
        // start or end also counts as a clean edge.
        const bool startOk = !isWordChar(needle.front()) || at == 0 || !isWordChar(haystack[at - 1]);
        const bool endOk = !isWordChar(needle.back()) || end >= haystack.size() || !isWordChar(haystack[end]);
        return startOk && endOk;
    };
    const qsizetype whole = findText(haystack, needle, SearchMode::WholeWord);
    const qsizetype any = findText(haystack, needle, SearchMode::Substring);
    // An empty needle must find nothing in either mode, even where indexOf would report 0.
    if (needle.isEmpty()) {
        if (whole != -1 || any != -1)
            std::abort();
        return 0;
    }
    if (any != haystack.indexOf(needle, 0, Qt::CaseInsensitive))
        std::abort();
    if (whole >= 0 && !cleanAt(whole))
        std::abort();
    // Every occurrence before the whole-word hit, or every one if there was no hit, must fail the
    // edge test.
    for (qsizetype at = haystack.indexOf(needle, 0, Qt::CaseInsensitive);
         at >= 0 && (whole < 0 || at < whole); at = haystack.indexOf(needle, at + 1, Qt::CaseInsensitive)) {
        if (cleanAt(at))
            std::abort();
    }
    return 0;
}
