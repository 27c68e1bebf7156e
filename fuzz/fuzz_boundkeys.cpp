/*
 * Turns the fuzz bytes into a config text and checks each vocabulary key's bound flag against a
 * case-insensitive search for that key's search string; any mismatch aborts.
 */
#include "FuzzInput.h"
#include "core/KeyVocabulary.h"
#include "core/LineFormats.h"

#include <cstdlib>

using namespace trellick;

// The one-pass computation must agree with one plain search per key.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString config = fuzzText(data, size);
    const BoundKeys fast = computeBoundKeys(config);
    const auto &keys = keyVocabulary();
    for (int i = 0; i < keys.size(); ++i) {
        // The key's index in the vocabulary is the one isBound must be asked about.
        const bool found = config.indexOf(lines::keySearchKey(keys[i].name), 0, Qt::CaseInsensitive) >= 0;
        if (found != fast.isBound(i))
            std::abort();
    }
    return 0;
}
