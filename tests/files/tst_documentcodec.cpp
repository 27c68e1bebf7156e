/*
 * Checks that decodeDocument chooses UTF-8 or Latin-1 for a file's bytes, and that encodeDocument
 * turns the decoded text back into exactly the same bytes, so opening and saving an unedited
 * document changes nothing. The rows expect valid UTF-8 to decode as UTF-8, with or without a BOM.
 * Any invalid sequence sends the whole file to Latin-1.
 */
#include "core/DocumentCodec.h"

#include <QTest>

using namespace trellick;

class TestDocumentCodec : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void latin1DocumentKeepsTypedCharacters();
};

void TestDocumentCodec::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    const int utf8 = int(TextEncoding::Utf8), latin1 = int(TextEncoding::Latin1);
    QTest::newRow("empty") << QByteArray() << utf8;
    QTest::newRow("crlf") << QByteArray("bind \"a\" \"jump\"\r\nbind b c\r\n") << utf8;
    QTest::newRow("lf") << QByteArray("a\nb\n") << utf8;
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << utf8;
    // CR, LF and CRLF are each kept as read, even when mixed, so the round trip restores every
    // line end.
    QTest::newRow("mixed ends") << QByteArray("a\r\nb\nc\rd\n\r") << utf8;
    QTest::newRow("no final end") << QByteArray("alias x \"y\"") << utf8;
    QTest::newRow("utf8") << QByteArray("say \"gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80\"\r\n") << utf8;
    // A BOM, whether alone or before valid text, still means UTF-8 and is written back first.
    QTest::newRow("utf8 bom") << QByteArray("\xef\xbb\xbf" "echo hi\r\n") << utf8;
    QTest::newRow("bom only") << QByteArray("\xef\xbb\xbf") << utf8;
    QTest::newRow("nul byte") << QByteArray("a\0b", 3) << utf8;
    QTest::newRow("latin1") << QByteArray("say \"gr\xfc\xdf\"\r\n") << latin1;
    // Each of these rows holds a sequence that is not valid UTF-8, so the whole file falls back to
    // Latin-1. There every byte maps to one character and back.
    QTest::newRow("truncated sequence") << QByteArray("abc\xe2\x82") << latin1;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << latin1;
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << latin1;
    QTest::newRow("bom then latin1") << QByteArray("\xef\xbb\xbf\xe9") << latin1;
    // All 256 byte values in order must survive the Latin-1 path.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QTest::newRow("every byte") << all << latin1;
}

void TestDocumentCodec::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    const DecodedText decoded = decodeDocument(bytes);
    QCOMPARE(int(decoded.encoding), encoding);
    QCOMPARE(encodeDocument(decoded.text, decoded.encoding), bytes);
}

void TestDocumentCodec::latin1DocumentKeepsTypedCharacters()
{
    DecodedText decoded = decodeDocument(QByteArray("gr\xfc\r\n"));
    QCOMPARE(decoded.encoding, TextEncoding::Latin1);
    // Characters Latin-1 cannot hold, added after reading, must come out as UTF-8 bytes, while the
    // bytes read earlier keep their Latin-1 form.
    decoded.text += QStringLiteral("\u20ac\U0001F600x");
    QCOMPARE(encodeDocument(decoded.text, decoded.encoding),
             QByteArray("gr\xfc\r\n\xe2\x82\xac\xf0\x9f\x98\x80x"));
}

QTEST_GUILESS_MAIN(TestDocumentCodec)
#include "tst_documentcodec.moc"
