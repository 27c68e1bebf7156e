#include "core/DocumentCodec.h"

#include <QStringDecoder>

namespace trellick {

DecodedText decodeDocument(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    // The re-encoding check also catches byte sequences a lenient decoder
    // might accept but could not reproduce.
    if (!utf8.hasError() && text.toUtf8() == bytes)
        return {std::move(text), TextEncoding::Utf8};
    return {QString::fromLatin1(bytes), TextEncoding::Latin1};
}

QByteArray encodeDocument(const QString &text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i).unicode() <= 0xFF) {
            out.append(char(text.at(i).unicode()));
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text.at(end).unicode() > 0xFF)
            ++end;
        out.append(QStringView(text).mid(i, end - i).toUtf8());
        i = end;
    }
    return out;
}

} // namespace trellick
