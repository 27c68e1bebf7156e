#include "core/DocumentCodec.h"

#include <cstdlib>

using namespace trellick;

// Reading a file and writing it back unedited gives the same bytes, whatever
// they are: as detected (with the code page for non-UTF-8 bytes picked by the
// first byte) and as read in any encoding the user may choose.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<TextEncoding> &all = allEncodings();
    const TextEncoding picked = all.at(size ? data[0] % all.size() : 0);
    const TextEncoding fallback = isUnicode(picked) ? TextEncoding::Windows1251 : picked;
    for (const DecodedText &decoded : {decodeDocument(bytes, fallback), decodeAs(bytes, picked)}) {
        const EncodedText encoded = encodeDocument(decoded);
        if (!encoded.ok() || encoded.bytes != bytes)
            std::abort();
    }
    return 0;
}
