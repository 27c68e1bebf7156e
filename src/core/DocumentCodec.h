#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace trellick {

// The encodings a script file may be read and written in. The legacy code
// pages are the ones Windows uses as the "ANSI" code page of a language,
// which is what a game config written on that system holds.
enum class TextEncoding {
    Utf8,
    Utf16LE,
    Utf16BE,
    Utf32LE,
    Utf32BE,
    Latin1, // ISO-8859-1
    Windows1250,
    Windows1251,
    Windows1252,
    Windows1253,
    Windows1254,
    Windows1255,
    Windows1256,
    Windows1257,
    Windows1258,
    Windows874,
    Koi8R,
    Koi8U,
    ShiftJis, // code page 932
    Gbk,      // code page 936
    Big5,     // code page 950
    Korean    // code page 949
};

// Every encoding, Unicode ones first, then the legacy code pages.
const QList<TextEncoding> &allEncodings();
// The name shown to the user and stored in the settings ("Windows-1251").
QString encodingName(TextEncoding encoding);
// Accepts the shown names in any case; nothing for an unknown name.
std::optional<TextEncoding> encodingFromName(const QString &name);
bool isUnicode(TextEncoding encoding);
// The code page that a file not in UTF-8 most likely uses on a system in
// this language. Latin-1 for the C locale, whose bytes all read one to one.
TextEncoding legacyEncodingFor(const QLocale &locale);

// A file's text and what the file has around it: its encoding and whether
// it starts with a byte-order mark. The mark is never part of the text, so
// nothing typed or inserted can land in front of it.
struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
};

// Detects the encoding: a UTF-32, UTF-16 or UTF-8 byte-order mark, else
// UTF-8 when the bytes are valid UTF-8, else `fallback`.
// Never fails and never loses a byte: encoding the result gives `bytes` back.
// Bytes the encoding cannot read are kept in the text as the lone surrogates
// U+DC00 to U+DCFF (one per byte), which the encoder writes back unchanged.
DecodedText decodeDocument(const QByteArray &bytes, TextEncoding fallback = TextEncoding::Latin1);
// Reads the bytes in the given encoding (a leading mark of a Unicode
// encoding is taken as the file's mark), with the same guarantee.
DecodedText decodeAs(const QByteArray &bytes, TextEncoding encoding);

struct EncodedText {
    QByteArray bytes;
    // Where the text holds characters the encoding cannot hold (the first
    // few, in order); `bytes` is then incomplete and must not be written.
    QList<qsizetype> unencodable;
    bool ok() const { return unencodable.isEmpty(); }
};

// The file's bytes: the mark when asked for (Unicode encodings only), then
// the text. Kept bytes (see decodeDocument) go out as they came in.
EncodedText encodeDocument(const QString &text, TextEncoding encoding, bool byteOrderMark = false);
inline EncodedText encodeDocument(const DecodedText &decoded)
{
    return encodeDocument(decoded.text, decoded.encoding, decoded.byteOrderMark);
}

} // namespace trellick
