#pragma once

#include <QByteArray>
#include <QString>

namespace trellick {

// How a script file's bytes became the document text, so that saving gives
// the same bytes back.
enum class TextEncoding {
    Utf8,  // valid UTF-8; a byte-order mark stays in the text as U+FEFF
    Latin1 // anything else: one character per byte
};

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Never fails and never loses a byte: encodeDocument(decodeDocument(b)) == b
// for every b.
DecodedText decodeDocument(const QByteArray &bytes);

// For Latin-1 documents, characters beyond Latin-1 typed later are written
// as UTF-8, so nothing typed is ever lost either.
QByteArray encodeDocument(const QString &text, TextEncoding encoding);

} // namespace trellick
