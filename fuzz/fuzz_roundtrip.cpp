#include "core/DocumentCodec.h"

#include <cstdlib>

using namespace trellick;

// Reading a file and writing it back unedited gives the same bytes, whatever
// they are.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedText decoded = decodeDocument(bytes);
    if (encodeDocument(decoded.text, decoded.encoding) != bytes)
        std::abort();
    return 0;
}
