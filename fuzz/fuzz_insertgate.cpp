// Every insert either writes nothing or writes lines that the console reads
// as exactly the alias, key and commands meant (see InsertProperty.h); the
// fuzz bytes pick the categories and spell the typed texts.
#include "../tests/support/InsertProperty.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    size_t at = 0;
    const auto draw = [&](int below) { return at < size ? int(data[at++] % below) : 0; };
    const trellick::property::InsertCase c = trellick::property::drawCase(draw);
    const QString fault =
        trellick::property::propertyFault(c, trellick::composeInsert(trellick::property::inputOf(c)));
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "alias [%s] key [%s] message [%s]: %s\n", qPrintable(c.alias), qPrintable(c.key),
                     qPrintable(c.message), qPrintable(fault));
        std::abort();
    }
    return 0;
}
