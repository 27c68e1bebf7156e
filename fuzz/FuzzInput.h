#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Turns fuzz bytes into text. Each byte picks from an alphabet rich in what
// matters to the code under test (quotes, line ends, letters that fold,
// separators), so short inputs reach the interesting paths quickly.
inline QString fuzzText(const uint8_t *data, size_t size)
{
    static const char16_t alphabet[] = {u'b', u'i', u'n', u'd', u' ', u'"', u'\r', u'\n', u'a', u'A',
                                        u'k', u'K', 0x212A, 0x017F, u's', u'S', u'h', u'f', u't', u'F',
                                        u'1', u'0', u';', u'_', u'+', u'x', u'E', u'N', u'T', u'R',
                                        0x2029, 0x2028, 0xD83D, 0xDE00, u'\\', u'\''};
    constexpr size_t count = sizeof(alphabet) / sizeof(alphabet[0]);
    QString text;
    text.reserve(qsizetype(size));
    for (size_t i = 0; i < size; ++i)
        text += QChar(alphabet[data[i] % count]);
    return text;
}
