#include "core/DocumentCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <iconv.h>

namespace trellick {

namespace {

struct EncodingInfo {
    TextEncoding encoding;
    const char *name;  // shown and stored
    const char *iconv; // the C library's name for it
    int unit;          // bytes per code unit
};

// The C library's converters (glibc iconv) do the legacy code pages; Qt's own
// do UTF-8, UTF-16 and UTF-32, which it decodes faster.
constexpr EncodingInfo Encodings[] = {
    {TextEncoding::Utf8, "UTF-8", "UTF-8", 1},
    {TextEncoding::Utf16LE, "UTF-16LE", "UTF-16LE", 2},
    {TextEncoding::Utf16BE, "UTF-16BE", "UTF-16BE", 2},
    {TextEncoding::Utf32LE, "UTF-32LE", "UTF-32LE", 4},
    {TextEncoding::Utf32BE, "UTF-32BE", "UTF-32BE", 4},
    {TextEncoding::Latin1, "ISO-8859-1", "ISO-8859-1", 1},
    {TextEncoding::Windows1250, "Windows-1250", "WINDOWS-1250", 1},
    {TextEncoding::Windows1251, "Windows-1251", "WINDOWS-1251", 1},
    {TextEncoding::Windows1252, "Windows-1252", "WINDOWS-1252", 1},
    {TextEncoding::Windows1253, "Windows-1253", "WINDOWS-1253", 1},
    {TextEncoding::Windows1254, "Windows-1254", "WINDOWS-1254", 1},
    {TextEncoding::Windows1255, "Windows-1255", "WINDOWS-1255", 1},
    {TextEncoding::Windows1256, "Windows-1256", "WINDOWS-1256", 1},
    {TextEncoding::Windows1257, "Windows-1257", "WINDOWS-1257", 1},
    {TextEncoding::Windows874, "Windows-874", "WINDOWS-874", 1},
    {TextEncoding::Koi8R, "KOI8-R", "KOI8-R", 1},
    {TextEncoding::Koi8U, "KOI8-U", "KOI8-U", 1},
    {TextEncoding::ShiftJis, "Shift_JIS", "CP932", 1},
    {TextEncoding::Gbk, "GBK", "CP936", 1},
    {TextEncoding::Big5, "Big5", "CP950", 1},
    {TextEncoding::Korean, "Windows-949", "CP949", 1},
};

const EncodingInfo &info(TextEncoding encoding)
{
    for (const EncodingInfo &i : Encodings) {
        if (i.encoding == encoding)
            return i;
    }
    return Encodings[0];
}

QByteArray byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QByteArrayLiteral("\xef\xbb\xbf");
    case TextEncoding::Utf16LE: return QByteArrayLiteral("\xff\xfe");
    case TextEncoding::Utf16BE: return QByteArrayLiteral("\xfe\xff");
    case TextEncoding::Utf32LE: return QByteArray("\xff\xfe\0\0", 4);
    case TextEncoding::Utf32BE: return QByteArray("\0\0\xfe\xff", 4);
    default: return {};
    }
}

std::optional<QStringConverter::Encoding> qtEncoding(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QStringConverter::Utf8;
    case TextEncoding::Utf16LE: return QStringConverter::Utf16LE;
    case TextEncoding::Utf16BE: return QStringConverter::Utf16BE;
    case TextEncoding::Utf32LE: return QStringConverter::Utf32LE;
    case TextEncoding::Utf32BE: return QStringConverter::Utf32BE;
    default: return std::nullopt;
    }
}

// A byte the encoding cannot read, kept in the text.
constexpr char16_t KeptByteBase = 0xDC00;

bool isKeptByte(char16_t unit)
{
    return unit >= KeptByteBase && unit <= KeptByteBase + 0xFF;
}

void keepBytes(QString &text, const char *data, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        text.append(QChar(char16_t(KeptByteBase + uchar(data[i]))));
}

// The host's own UTF-16, so that a QString's storage is iconv's input as is.
constexpr const char *HostUtf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";

class Converter
{
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    bool valid() const { return m_cd != iconv_t(-1); }
    void reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }
    size_t run(const char **in, size_t *inLeft, char **out, size_t *outLeft)
    {
        return iconv(m_cd, const_cast<char **>(in), inLeft, out, outLeft);
    }
    // Writes the end of any shift state; false when it does not fit.
    bool flush(char **out, size_t *outLeft) { return iconv(m_cd, nullptr, nullptr, out, outLeft) != size_t(-1); }

private:
    iconv_t m_cd;
};

// The whole of `bytes` through the C library; what it cannot read is kept
// byte for byte (a code unit at a time) and reading goes on after it.
std::optional<QString> decodeLeniently(QByteArrayView bytes, TextEncoding encoding)
{
    const EncodingInfo &i = info(encoding);
    Converter cd(HostUtf16, i.iconv);
    if (!cd.valid())
        return std::nullopt;
    QString text;
    QByteArray buffer(qMax<qsizetype>(256, bytes.size() * 2 + 16), Qt::Uninitialized);
    const char *in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    auto drain = [&](char *outStart, char *out) {
        text.append(reinterpret_cast<const QChar *>(outStart), (out - outStart) / 2);
    };
    while (true) {
        char *outStart = buffer.data();
        char *out = outStart;
        size_t outLeft = size_t(buffer.size());
        const size_t result = inLeft ? cd.run(&in, &inLeft, &out, &outLeft) : 0;
        const int error = errno;
        if (result != size_t(-1)) {
            if (!cd.flush(&out, &outLeft))
                return std::nullopt;
            drain(outStart, out);
            return text;
        }
        drain(outStart, out);
        if (error == E2BIG)
            continue;
        // EILSEQ, or EINVAL for a sequence cut off by the end of the bytes.
        const qsizetype kept = qMin<qsizetype>(i.unit, qsizetype(inLeft));
        keepBytes(text, in, kept);
        in += kept;
        inLeft -= size_t(kept);
        cd.reset();
    }
}

void encodeUnits(QStringView text, qsizetype offset, TextEncoding encoding, QByteArray &out,
                 QList<qsizetype> &unencodable, Converter *cd);

// The encoder of the legacy code pages; none for the others.
void openEncoder(std::optional<Converter> &cd, TextEncoding encoding)
{
    if (!isUnicode(encoding) && encoding != TextEncoding::Latin1)
        cd.emplace(info(encoding).iconv, HostUtf16);
}

// Encoded and compared a stretch at a time: checking a large file this way
// never holds a second whole copy of it beside the bytes and the text.
bool encodesBackTo(QStringView text, TextEncoding encoding, QByteArrayView bytes)
{
    constexpr qsizetype Step = 256 * 1024;
    std::optional<Converter> cd;
    openEncoder(cd, encoding);
    QByteArray out;
    QList<qsizetype> unencodable;
    qsizetype at = 0, matched = 0;
    while (at < text.size()) {
        qsizetype end = qMin(at + Step, text.size());
        // A pair cut in two would read as two lone halves.
        if (end < text.size() && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
            --end;
        out.resize(0);
        encodeUnits(text.sliced(at, end - at), at, encoding, out, unencodable, cd ? &*cd : nullptr);
        if (!unencodable.isEmpty() || out.size() > bytes.size() - matched
            || QByteArrayView(out) != bytes.sliced(matched, out.size()))
            return false;
        matched += out.size();
        at = end;
    }
    return matched == bytes.size();
}

// A character at a time: each is taken only when it encodes back to exactly
// the bytes it came from; otherwise those bytes are kept as they are. Slow,
// so only for the stretches that the whole-run reading could not give back.
QString decodeByCharacter(QByteArrayView bytes, TextEncoding encoding)
{
    const EncodingInfo &i = info(encoding);
    Converter decoder("UTF-32LE", i.iconv);
    Converter encoder(i.iconv, "UTF-32LE");
    QString text;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        decoder.reset();
        const char *in = bytes.data() + pos;
        size_t inLeft = size_t(bytes.size() - pos);
        char one[4];
        char *out = one;
        size_t outLeft = sizeof one;
        if (decoder.valid() && encoder.valid())
            decoder.run(&in, &inLeft, &out, &outLeft);
        const qsizetype consumed = in - (bytes.data() + pos);
        const char32_t c = outLeft == 0 ? char32_t(uchar(one[0]) | uchar(one[1]) << 8 | uchar(one[2]) << 16
                                                   | uchar(one[3]) << 24)
                                        : 0;
        if (outLeft == 0 && consumed > 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
            encoder.reset();
            const char *back = one;
            size_t backLeft = sizeof one;
            char again[16];
            char *againOut = again;
            size_t againLeft = sizeof again;
            if (encoder.run(&back, &backLeft, &againOut, &againLeft) != size_t(-1)
                && encoder.flush(&againOut, &againLeft)
                && QByteArrayView(again, againOut - again) == bytes.sliced(pos, consumed)) {
                text.append(QString::fromUcs4(&c, 1));
                pos += consumed;
                continue;
            }
        }
        // A whole sequence that reads as something else is kept whole, so
        // that its second byte is not taken for the start of another.
        const qsizetype kept = outLeft == 0 && consumed > 0 ? consumed : qMin<qsizetype>(i.unit, bytes.size() - pos);
        keepBytes(text, bytes.data() + pos, kept);
        pos += kept;
    }
    return text;
}

QString keepAll(QByteArrayView bytes)
{
    QString text;
    keepBytes(text, bytes.data(), bytes.size());
    return text;
}

// The text of `bytes` (no mark) that encodes back to exactly `bytes`.
QString decodeBody(QByteArrayView bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Latin1)
        return QString::fromLatin1(bytes);
    if (const auto qt = qtEncoding(encoding)) {
        // A mark inside the text is text.
        QStringDecoder decoder(*qt, QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(bytes);
        if (!decoder.hasError() && encodesBackTo(text, encoding, bytes))
            return text;
    }
    if (auto text = decodeLeniently(bytes, encoding); text && encodesBackTo(*text, encoding, bytes))
        return *text;
    // Some mappings do not come back the same way (a code page with two
    // byte sequences for one character). Look closer, a line at a time, so
    // that one such spot costs only its own line.
    QString text;
    const qsizetype unit = info(encoding).unit;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        if (unit == 1) {
            end = bytes.indexOf('\n', start);
            end = end < 0 ? bytes.size() : end + 1;
        } else {
            end = bytes.size();
        }
        const QByteArrayView line = bytes.sliced(start, end - start);
        auto lenient = decodeLeniently(line, encoding);
        if (lenient && encodesBackTo(*lenient, encoding, line)) {
            text += *lenient;
        } else {
            const QString close = decodeByCharacter(line, encoding);
            text += encodesBackTo(close, encoding, line) ? close : keepAll(line);
        }
        start = end;
    }
    return encodesBackTo(text, encoding, bytes) ? text : keepAll(bytes);
}

// Appends `run` (no lone surrogates in it) in the encoding; positions of
// characters it cannot hold go to `unencodable`, counted from `offset`.
void encodeRun(QStringView run, qsizetype offset, TextEncoding encoding, QByteArray &out,
               QList<qsizetype> &unencodable, Converter *cd)
{
    if (run.isEmpty())
        return;
    if (encoding == TextEncoding::Utf8) {
        out += run.toUtf8();
        return;
    }
    if (const auto qt = qtEncoding(encoding)) {
        QStringEncoder encoder(*qt);
        out += QByteArray(encoder.encode(run));
        return;
    }
    if (encoding == TextEncoding::Latin1) {
        for (qsizetype k = 0; k < run.size(); ++k) {
            const char16_t u = run[k].unicode();
            if (u <= 0xFF) {
                out.append(char(u));
                continue;
            }
            unencodable.append(offset + k);
            if (QChar::isHighSurrogate(u))
                ++k;
        }
        return;
    }
    if (!cd || !cd->valid()) {
        unencodable.append(offset);
        return;
    }
    cd->reset();
    const char *in = reinterpret_cast<const char *>(run.utf16());
    size_t inLeft = size_t(run.size()) * 2;
    const char *const start = in;
    const qsizetype before = out.size();
    out.resize(before + run.size() * 2 + 16);
    char *o = out.data() + before;
    size_t outLeft = size_t(out.size() - before);
    while (true) {
        const size_t result = inLeft ? cd->run(&in, &inLeft, &o, &outLeft) : 0;
        const int error = errno;
        if (result != size_t(-1)) {
            if (cd->flush(&o, &outLeft))
                break;
        } else if (error != E2BIG) {
            // EILSEQ: a character the code page does not have.
            const qsizetype at = qMin((in - start) / 2, run.size() - 1);
            unencodable.append(offset + at);
            const qsizetype skip = QChar::isHighSurrogate(run[at].unicode()) && at + 1 < run.size() ? 2 : 1;
            // Enough to tell the user; the bytes are not written anyway.
            if ((error != EILSEQ && error != EINVAL) || unencodable.size() >= 8 || inLeft <= size_t(skip) * 2)
                break;
            in += skip * 2;
            inLeft -= size_t(skip) * 2;
            continue;
        }
        // Out of room (E2BIG, or the flush): grow and go on.
        const qsizetype used = o - out.data();
        out.resize(out.size() * 2 + 16);
        o = out.data() + used;
        outLeft = size_t(out.size() - used);
    }
    out.resize(o - out.data());
}

// Runs of ordinary text go through the encoder; kept bytes go out as they
// are; a lone surrogate of any other kind no encoding can hold. Positions
// in `unencodable` are counted from `offset`.
void encodeUnits(QStringView text, qsizetype offset, TextEncoding encoding, QByteArray &out,
                 QList<qsizetype> &unencodable, Converter *cd)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = units[i];
        if (!QChar::isSurrogate(u))
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            ++i;
            continue;
        }
        encodeRun(text.sliced(runStart, i - runStart), offset + runStart, encoding, out, unencodable, cd);
        if (isKeptByte(u))
            out.append(char(u - KeptByteBase));
        else
            unencodable.append(offset + i);
        runStart = i + 1;
    }
    encodeRun(text.sliced(runStart), offset + runStart, encoding, out, unencodable, cd);
}

} // namespace

const QList<TextEncoding> &allEncodings()
{
    static const QList<TextEncoding> all = [] {
        QList<TextEncoding> list;
        for (const EncodingInfo &i : Encodings)
            list.append(i.encoding);
        return list;
    }();
    return all;
}

QString encodingName(TextEncoding encoding)
{
    return QString::fromLatin1(info(encoding).name);
}

std::optional<TextEncoding> encodingFromName(const QString &name)
{
    for (const EncodingInfo &i : Encodings) {
        if (name.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0)
            return i.encoding;
    }
    return std::nullopt;
}

bool isUnicode(TextEncoding encoding)
{
    return qtEncoding(encoding).has_value();
}

TextEncoding legacyEncodingFor(const QLocale &locale)
{
    using L = QLocale;
    switch (locale.language()) {
    case L::C:
        return TextEncoding::Latin1;
    case L::Polish: case L::Czech: case L::Slovak: case L::Hungarian: case L::Slovenian: case L::Croatian:
    case L::Romanian: case L::Albanian: case L::Bosnian:
        return TextEncoding::Windows1250;
    case L::Serbian:
        return locale.script() == L::LatinScript ? TextEncoding::Windows1250 : TextEncoding::Windows1251;
    case L::Russian: case L::Ukrainian: case L::Bulgarian: case L::Belarusian: case L::Macedonian:
    case L::Kazakh: case L::Kyrgyz: case L::Mongolian: case L::Tatar: case L::Tajik: case L::Bashkir:
        return TextEncoding::Windows1251;
    case L::Greek:
        return TextEncoding::Windows1253;
    case L::Turkish: case L::Azerbaijani:
        return TextEncoding::Windows1254;
    case L::Hebrew: case L::Yiddish:
        return TextEncoding::Windows1255;
    case L::Arabic: case L::Persian: case L::Urdu:
        return TextEncoding::Windows1256;
    case L::Estonian: case L::Latvian: case L::Lithuanian:
        return TextEncoding::Windows1257;
    case L::Thai:
        return TextEncoding::Windows874;
    case L::Japanese:
        return TextEncoding::ShiftJis;
    case L::Korean:
        return TextEncoding::Korean;
    case L::Chinese:
        return locale.script() == L::TraditionalChineseScript ? TextEncoding::Big5 : TextEncoding::Gbk;
    default:
        return TextEncoding::Windows1252;
    }
}

DecodedText decodeAs(const QByteArray &bytes, TextEncoding encoding)
{
    const QByteArray mark = byteOrderMark(encoding);
    const bool marked = !mark.isEmpty() && bytes.startsWith(mark);
    const QByteArrayView body = QByteArrayView(bytes).sliced(marked ? mark.size() : 0);
    return {decodeBody(body, encoding), encoding, marked};
}

DecodedText decodeDocument(const QByteArray &bytes, TextEncoding fallback)
{
    // UTF-32 first: its little-endian mark starts like UTF-16's.
    for (TextEncoding marked : {TextEncoding::Utf32LE, TextEncoding::Utf32BE}) {
        if (bytes.size() % 4 == 0 && bytes.startsWith(byteOrderMark(marked)))
            return decodeAs(bytes, marked);
    }
    for (TextEncoding marked : {TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        if (bytes.startsWith(byteOrderMark(marked)))
            return decodeAs(bytes, marked);
    }
    // A UTF-8 mark says UTF-8 as surely as the others say theirs; bytes
    // after it that are not UTF-8 are kept as they are, and the mark stays
    // out of the text.
    if (bytes.startsWith(byteOrderMark(TextEncoding::Utf8)))
        return decodeAs(bytes, TextEncoding::Utf8);
    // Valid UTF-8; the re-encoding check also catches byte sequences a
    // lenient decoder might accept but could not reproduce.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError() && encodesBackTo(text, TextEncoding::Utf8, bytes))
        return {std::move(text), TextEncoding::Utf8, false};
    return decodeAs(bytes, fallback);
}

EncodedText encodeDocument(const QString &text, TextEncoding encoding, bool byteOrderMarkWanted)
{
    EncodedText result;
    if (byteOrderMarkWanted)
        result.bytes = byteOrderMark(encoding);
    result.bytes.reserve(result.bytes.size() + text.size() * (encoding == TextEncoding::Utf8 ? 1 : info(encoding).unit) + 16);
    std::optional<Converter> cd;
    openEncoder(cd, encoding);
    encodeUnits(text, 0, encoding, result.bytes, result.unencodable, cd ? &*cd : nullptr);
    return result;
}

} // namespace trellick
