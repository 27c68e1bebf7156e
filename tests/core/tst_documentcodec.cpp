/*
 * Tests reading and writing script files in various text encodings. `decodeDocument` picks the
 * encoding from a byte-order mark, otherwise takes UTF-8 when the bytes are valid UTF-8, and
 * otherwise uses the fallback; with no fallback given, invalid UTF-8 is read as Latin-1.
 * `decodeAs` forces one encoding. `encodeDocument` writes a `DecodedText` back, including its mark
 * and any bytes kept as lone surrogates. Characters it cannot write are reported by position
 * rather than replaced. Most rows check the central rule: decoding and then encoding without edits
 * gives back exactly the input bytes.
 */
#include "core/DocumentCodec.h"

#include <QTest>

using namespace trellick;

// Registers the enum so it can be a QtTest column type.
Q_DECLARE_METATYPE(trellick::TextEncoding)

namespace {
// The stand-in the text holds for a byte the encoding cannot read.
QString kept(int byte)
{
    // Maps a byte to a lone low surrogate: for example, kept(0xE9) is U+DCE9. No valid decoding
    // produces such a character, and the round-trip rows check that encoding writes it back as the
    // original byte.
    return QString(QChar(char16_t(0xDC00 + byte)));
}
// "bind "F1" "say Привет всем"" as a Russian Windows system writes it.
const QByteArray Cp1251Bind("bind \"F1\" \"say \xcf\xf0\xe8\xe2\xe5\xf2 \xe2\xf1\xe5\xec\"\r\n");
// The text these bytes must decode to under Windows-1251, line end included.
const QString Cp1251BindText = QStringLiteral("bind \"F1\" \"say Привет всем\"\r\n");

// Copies the string's UTF-16 units as raw bytes, two per unit, in the order the string stores
// them. No mark is added; rows prepend one where needed.
QByteArray utf16le(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Writes the high byte of each unit first, so 'x' becomes the bytes 00 78. No mark is added.
QByteArray utf16be(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xFF));
    }
    return out;
}
} // namespace

class TestDocumentCodec : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void detection_data();
    void detection();
    void readAs_data();
    void readAs();
    void editedText_savedInItsEncoding_data();
    void editedText_savedInItsEncoding();
    void unencodable_reportedNotReplaced_data();
    void unencodable_reportedNotReplaced();
    void codePageOfTheSystemLanguage_data();
    void codePageOfTheSystemLanguage();
    void namesReadBack();
    void latin1DocumentKeepsTypedCharacters();
};

// Every kind of line end, a lone mark, and a NUL byte survive the round trip. Truncated,
// surrogate-encoding and overlong sequences are not valid UTF-8, so those rows fall back to
// Latin-1.
void TestDocumentCodec::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    const int utf8 = int(TextEncoding::Utf8), latin1 = int(TextEncoding::Latin1);
    QTest::newRow("empty") << QByteArray() << utf8;
    QTest::newRow("crlf") << QByteArray("bind \"a\" \"jump\"\r\nbind b c\r\n") << utf8;
    QTest::newRow("lf") << QByteArray("a\nb\n") << utf8;
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << utf8;
    QTest::newRow("mixed ends") << QByteArray("a\r\nb\nc\rd\n\r") << utf8;
    QTest::newRow("no final end") << QByteArray("alias x \"y\"") << utf8;
    QTest::newRow("utf8") << QByteArray("say \"gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80\"\r\n") << utf8;
    QTest::newRow("utf8 bom") << QByteArray("\xef\xbb\xbf" "echo hi\r\n") << utf8;
    QTest::newRow("bom only") << QByteArray("\xef\xbb\xbf") << utf8;
    QTest::newRow("nul byte") << QByteArray("a\0b", 3) << utf8;
    QTest::newRow("latin1") << QByteArray("say \"gr\xfc\xdf\"\r\n") << latin1;
    QTest::newRow("truncated sequence") << QByteArray("abc\xe2\x82") << latin1;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << latin1;
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << latin1;
    // The mark decides: the byte that is not UTF-8 is kept, the mark stays first.
    QTest::newRow("bom then latin1") << QByteArray("\xef\xbb\xbf\xe9") << utf8;
    // All 256 byte values in order, which cannot be valid UTF-8 and so must be read as Latin-1.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QTest::newRow("every byte") << all << latin1;
}

// Only the chosen encoding and the bytes written back are checked here, not the decoded text.
void TestDocumentCodec::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    const DecodedText decoded = decodeDocument(bytes);
    QCOMPARE(int(decoded.encoding), encoding);
    QCOMPARE(encodeDocument(decoded).bytes, bytes);
}

// The fallback applies only when there is no mark and the bytes are not valid UTF-8. A second
// UTF-8 mark after the first stays in the text as U+FEFF. With a UTF-8 mark, bytes that are not
// UTF-8 are kept rather than switching encodings. A mark starting FF FE followed by two zero bytes
// is read as UTF-32LE, not UTF-16LE.
void TestDocumentCodec::detection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("fallback");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("text");
    using E = TextEncoding;
    const QString binds = QStringLiteral("bind \"F1\" \"say Привет\"\r\n");
    QTest::newRow("cp1251 chat bind") << Cp1251Bind << E::Windows1251 << E::Windows1251 << false << Cp1251BindText;
    QTest::newRow("cp1252") << QByteArray("say \"caf\xe9 \x80 5\"\r\n") << E::Windows1252 << E::Windows1252 << false
                            << QStringLiteral("say \"café € 5\"\r\n");
    // Under Latin-1, byte 0x80 becomes U+0080, while the Windows-1252 row above reads the same
    // byte as the euro sign.
    QTest::newRow("latin-1, one character per byte")
        << QByteArray("say \"caf\xe9 \x80\"") << E::Latin1 << E::Latin1 << false << QStringLiteral("say \"café \u0080\"");
    QTest::newRow("utf-8 whatever the code page") << binds.toUtf8() << E::Windows1251 << E::Utf8 << false << binds;
    QTest::newRow("utf-8 with bom") << QByteArray("\xef\xbb\xbf") + binds.toUtf8() << E::Windows1251 << E::Utf8
                                    << true << binds;
    QTest::newRow("utf-8 bom, then another as text")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx") << E::Latin1 << E::Utf8 << true << QStringLiteral("\uFEFFx");
    QTest::newRow("utf-16le with bom") << QByteArray("\xff\xfe") + utf16le(binds) << E::Latin1 << E::Utf16LE << true
                                       << binds;
    QTest::newRow("utf-16be with bom") << QByteArray("\xfe\xff") + utf16be(binds) << E::Latin1 << E::Utf16BE << true
                                       << binds;
    QTest::newRow("utf-8 bom, then bytes that are not utf-8")
        << QByteArray("\xef\xbb\xbf" "caf\xe9") << E::Windows1252 << E::Utf8 << true
        << (QStringLiteral("caf") + kept(0xE9));
    QTest::newRow("utf-32le with bom") << QByteArray("\xff\xfe\0\0x\0\0\0", 8) << E::Latin1 << E::Utf32LE << true
                                       << QStringLiteral("x");
    // Undefined in the code page: kept, one stand-in per byte.
    QTest::newRow("cp1251 undefined byte") << QByteArray("a\x98\xc0") << E::Windows1251 << E::Windows1251 << false
                                           << (QStringLiteral("a") + kept(0x98) + QStringLiteral("А"));
    QTest::newRow("cp1252 undefined bytes") << QByteArray("\x81\x8d\x8f\x90\x9d") << E::Windows1252
                                            << E::Windows1252 << false
                                            << (kept(0x81) + kept(0x8D) + kept(0x8F) + kept(0x90) + kept(0x9D));
    // A UTF-16 stream of odd length keeps its last byte as one kept byte.
    QTest::newRow("utf-16le odd byte at the end") << QByteArray("\xff\xfex\0y", 5) << E::Latin1 << E::Utf16LE << true
                                                  << (QStringLiteral("x") + kept(0x79));
    // Long enough that the check that the text encodes back goes in
    // stretches; each pair starts at an odd position, so a stretch of any
    // even length would end inside one.
    const QString pairs = u'a' + QString(QStringLiteral("\U0001F600")).repeated(150000);
    // 'a' plus 150000 four-byte characters is 600001 bytes, which puts every character at an odd
    // offset.
    QTest::newRow("utf-8, long, pairs across the stretches") << pairs.toUtf8() << E::Latin1 << E::Utf8 << false
                                                           << pairs;
    QTest::newRow("utf-16le, long, pairs across the stretches")
        << QByteArray("\xff\xfe") + utf16le(pairs) << E::Latin1 << E::Utf16LE << true << pairs;
    // The unit built from bytes 00 D8 is a lone surrogate, so its two bytes are kept one by one
    // and decoding resumes normally at 'x'.
    QTest::newRow("utf-16le lone surrogate") << QByteArray("\xff\xfe\x00\xd8x\0", 6) << E::Latin1 << E::Utf16LE
                                             << true << (kept(0x00) + kept(0xD8) + QStringLiteral("x"));
}

// Besides the round trip, `ok()` must hold, meaning nothing in the decoded text was reported as
// unencodable.
void TestDocumentCodec::detection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, fallback);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, mark);
    QFETCH(QString, text);
    const DecodedText decoded = decodeDocument(bytes, fallback);
    QCOMPARE(decoded.encoding, encoding);
    QCOMPARE(decoded.byteOrderMark, mark);
    QCOMPARE(decoded.text, text);
    const EncodedText encoded = encodeDocument(decoded);
    QVERIFY(encoded.ok());
    QCOMPARE(encoded.bytes, bytes);
}

// Forced readings skip detection entirely, so even a wrong encoding is accepted. Bytes invalid in
// the chosen encoding are kept per byte, and the original bytes still come back on save. The
// UTF-16BE row has no mark, and none is added when writing.
void TestDocumentCodec::readAs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("text");
    using E = TextEncoding;
    QTest::newRow("cp1251 as cp1251") << Cp1251Bind << E::Windows1251 << Cp1251BindText;
    QTest::newRow("cp1251 as latin-1") << QByteArray("\xcf\xf0") << E::Latin1 << QStringLiteral("Ïð");
    QTest::newRow("cp1251 as utf-8") << QByteArray("x\xcf\xf0") << E::Utf8 << (QStringLiteral("x") + kept(0xCF) + kept(0xF0));
    QTest::newRow("cp1252 as cp1251") << QByteArray("caf\xe9") << E::Windows1251 << QStringLiteral("cafй");
    QTest::newRow("utf-8 as cp1252") << QByteArray("\xc3\xa9") << E::Windows1252 << QStringLiteral("Ã©");
    QTest::newRow("utf-16be without bom") << QByteArray("\0x\x04\x10", 4) << E::Utf16BE << QStringLiteral("xА");
    QTest::newRow("koi8-r") << QByteArray("\xf0\xd2\xc9") << E::Koi8R << QStringLiteral("При");
    // Two byte pairs for one character: both come back as they were.
    QTest::newRow("shift_jis duplicates") << QByteArray("\x87\x90\x81\xe0") << E::ShiftJis
                                          << (kept(0x87) + kept(0x90) + QStringLiteral("≒"));
}

void TestDocumentCodec::readAs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, text);
    // The result records the forced encoding, which `encodeDocument` then writes with.
    const DecodedText decoded = decodeAs(bytes, encoding);
    QCOMPARE(decoded.encoding, encoding);
    QCOMPARE(decoded.text, text);
    QCOMPARE(encodeDocument(decoded).bytes, bytes);
}

// Typed text is appended and written in the document's own encoding. The mark stays first, and a
// kept undefined byte is still written back unchanged ahead of the new text.
void TestDocumentCodec::editedText_savedInItsEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("fallback");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    using E = TextEncoding;
    QTest::newRow("cp1251") << Cp1251Bind << E::Windows1251 << QStringLiteral("say Пока")
                            << Cp1251Bind + "say \xcf\xee\xea\xe0";
    QTest::newRow("cp1252") << QByteArray("caf\xe9\r\n") << E::Windows1252 << QStringLiteral("5 €")
                            << QByteArray("caf\xe9\r\n" "5 \x80");
    QTest::newRow("latin-1") << QByteArray("\xfc\r\n") << E::Latin1 << QStringLiteral("ß") << QByteArray("\xfc\r\n\xdf");
    QTest::newRow("utf-16le, bom first")
        << QByteArray("\xff\xfex\0", 4) << E::Latin1 << QStringLiteral("Я") << QByteArray("\xff\xfex\0\x2f\x04", 6);
    QTest::newRow("utf-16be, bom first")
        << QByteArray("\xfe\xff\0x", 4) << E::Latin1 << QStringLiteral("Я") << QByteArray("\xfe\xff\0x\x04\x2f", 6);
    QTest::newRow("utf-8, bom first") << QByteArray("\xef\xbb\xbfx") << E::Latin1 << QStringLiteral("Я")
                                      << QByteArray("\xef\xbb\xbfx\xd0\xaf");
    QTest::newRow("utf-8 without bom") << QByteArray("x") << E::Latin1 << QStringLiteral("Я")
                                       << QByteArray("x\xd0\xaf");
    QTest::newRow("undefined byte kept") << QByteArray("\x98") << E::Windows1251 << QStringLiteral("Ж")
                                         << QByteArray("\x98\xc6");
}

void TestDocumentCodec::editedText_savedInItsEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, fallback);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    DecodedText decoded = decodeDocument(bytes, fallback);
    // Appending leaves the decoded part untouched, so the original bytes must remain a prefix of
    // the saved bytes.
    decoded.text += typed;
    const EncodedText encoded = encodeDocument(decoded);
    QVERIFY(encoded.ok());
    QCOMPARE(encoded.bytes, saved);
}

// Positions are UTF-16 indices into the text, one per character, with a surrogate pair reported at
// its first unit. For example, in "x😀y✓" the emoji covers indices 1 and 2, so the check mark sits
// at 4. A broken surrogate is reported even for UTF-8, and UTF-16 can hold everything.
void TestDocumentCodec::unencodable_reportedNotReplaced_data()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qsizetype>>("positions");
    using E = TextEncoding;
    using P = QList<qsizetype>;
    QTest::newRow("cyrillic in latin-1") << E::Latin1 << QStringLiteral("say Привет") << P{4, 5, 6, 7, 8, 9};
    QTest::newRow("cyrillic in cp1252") << E::Windows1252 << QStringLiteral("ab Ж") << P{3};
    QTest::newRow("emoji in cp1251") << E::Windows1251 << QStringLiteral("x\U0001F600y\u2713") << P{1, 4};
    QTest::newRow("greek in cp1251") << E::Windows1251 << QStringLiteral("Ωok") << P{0};
    QTest::newRow("broken surrogate in utf-8") << E::Utf8 << QStringLiteral("a") + QChar(0xD800) << P{1};
    QTest::newRow("everything in utf-16") << E::Utf16LE << QStringLiteral("Привет \U0001F600") << P{};
}

void TestDocumentCodec::unencodable_reportedNotReplaced()
{
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, text);
    QFETCH(QList<qsizetype>, positions);
    // This overload takes plain text and a target encoding, with no mark or kept-byte state.
    QCOMPARE(encodeDocument(text, encoding).unencodable, positions);
}

// Serbian in Cyrillic maps to 1251 but its Latin-script locale maps to 1250, and the "C" locale
// falls back to Latin-1.
void TestDocumentCodec::codePageOfTheSystemLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<TextEncoding>("encoding");
    using E = TextEncoding;
    for (const char *name : {"ru_RU", "uk_UA", "bg_BG", "sr_RS", "be_BY"})
        QTest::newRow(name) << QString::fromLatin1(name) << E::Windows1251;
    for (const char *name : {"en_US", "de_DE", "fr_FR", "es_ES", "pt_BR", "sv_SE"})
        QTest::newRow(name) << QString::fromLatin1(name) << E::Windows1252;
    QTest::newRow("sr_Latn_RS") << "sr_Latn_RS" << E::Windows1250;
    QTest::newRow("pl_PL") << "pl_PL" << E::Windows1250;
    QTest::newRow("el_GR") << "el_GR" << E::Windows1253;
    QTest::newRow("tr_TR") << "tr_TR" << E::Windows1254;
    QTest::newRow("lt_LT") << "lt_LT" << E::Windows1257;
    QTest::newRow("ja_JP") << "ja_JP" << E::ShiftJis;
    QTest::newRow("zh_CN") << "zh_CN" << E::Gbk;
    QTest::newRow("zh_TW") << "zh_TW" << E::Big5;
    QTest::newRow("C") << "C" << E::Latin1;
}

void TestDocumentCodec::codePageOfTheSystemLanguage()
{
    QFETCH(QString, locale);
    QFETCH(TextEncoding, encoding);
    // The locale is built from its name, so the mapping must not depend on the machine's own
    // locale.
    QCOMPARE(legacyEncodingFor(QLocale(locale)), encoding);
}

// Names must be read back in any case, and an unknown name gives no value.
void TestDocumentCodec::namesReadBack()
{
    for (TextEncoding encoding : allEncodings()) {
        QCOMPARE(encodingFromName(encodingName(encoding)), encoding);
        QCOMPARE(encodingFromName(encodingName(encoding).toLower()), encoding);
    }
    QCOMPARE(encodingFromName(QStringLiteral("no such")), std::nullopt);
}

void TestDocumentCodec::latin1DocumentKeepsTypedCharacters()
{
    // Characters beyond Latin-1 are never written as something else in a
    // Latin-1 file: they are reported, and UTF-8 holds them all.
    DecodedText decoded = decodeDocument(QByteArray("gr\xfc\r\n"));
    QCOMPARE(decoded.encoding, TextEncoding::Latin1);
    decoded.text += QStringLiteral("\u20ac\U0001F600x");
    // The added text starts at index 5, after g, r, ü, CR and LF. The euro sign is at 5 and the
    // emoji pair at 6 and 7, reported once at 6, while 'x' at 8 fits in Latin-1.
    QCOMPARE(encodeDocument(decoded).unencodable, (QList<qsizetype>{5, 6}));
    // Encoding the same text as UTF-8 keeps every character, including those Latin-1 rejected.
    QCOMPARE(encodeDocument(decoded.text, TextEncoding::Utf8).bytes,
             QByteArray("gr\xc3\xbc\r\n\xe2\x82\xac\xf0\x9f\x98\x80x"));
}

// Creates a core application with no GUI before running the slots.
QTEST_GUILESS_MAIN(TestDocumentCodec)
#include "tst_documentcodec.moc"
