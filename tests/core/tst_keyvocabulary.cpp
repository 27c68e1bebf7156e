/*
 * Checks the key vocabulary's fixed lists and the scan that marks which vocabulary keys a config
 * binds. computeBoundKeys is compared with referenceBound, which runs one substring search per key
 * for lines::keySearchKey of its name. Random texts made of the pieces that matter confirm that
 * scanning the whole text and scanning it with scanBoundKeys a stretch at a time give the same
 * set. freeKeyList must return every key that is not bound.
 */
#include "core/KeyVocabulary.h"
#include "core/LineFormats.h"
#include "core/TextSearch.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace trellick;

namespace {
// One plain search per key: slow, but obviously what "bound" means.
BoundKeys referenceBound(const QString &config)
{
    BoundKeys bound;
    const auto &keys = keyVocabulary();
    for (int i = 0; i < keys.size(); ++i) {
        // The vocabulary index i is what setBound takes, so the reference marks keys by their
        // position in keyVocabulary.
        if (findText(config, lines::keySearchKey(keys[i].name), SearchMode::Substring) >= 0)
            bound.setBound(i);
    }
    return bound;
}
} // namespace

class TestKeyVocabulary : public QObject
{
    Q_OBJECT
private slots:
    void lists();
    void bound_data();
    void bound();
    void emptyConfigOffersEveryKey();
    void agreesWithOneSearchPerKey();
};

void TestKeyVocabulary::lists()
{
    // The startup list has 87 names, starts with "a", holds INS twice and DEL once, and leaves out
    // SPACE and TAB. At index 26, 0 to 9 are followed by a backslash.
    const QStringList start = startupKeyList();
    QCOMPARE(start.size(), 87);
    QCOMPARE(start.first(), QStringLiteral("a"));
    QCOMPARE(start.count(QStringLiteral("INS")), 2);
    QCOMPARE(start.count(QStringLiteral("DEL")), 1);
    QVERIFY(!start.contains(QStringLiteral("SPACE")));
    QVERIFY(!start.contains(QStringLiteral("TAB")));
    QCOMPARE(start.mid(26, 11), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "\\"}));

    // The refresh order holds each vocabulary key exactly once: its size and the size of its set
    // are both KeyCount. Its digits run 1 to 9 and then 0, and SHIFT comes directly before CTRL.
    const QStringList order = refreshKeyOrder();
    QCOMPARE(order.size(), KeyCount);
    QCOMPARE(QSet<QString>(order.begin(), order.end()).size(), KeyCount);
    QCOMPARE(order.mid(26, 10), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
    QCOMPARE(order.indexOf(QStringLiteral("SHIFT")) + 1, order.indexOf(QStringLiteral("CTRL")));
    for (const QString &name : order)
        QVERIFY2(keyIndex(name) >= 0, qPrintable(name));
}

void TestKeyVocabulary::bound_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("bound");
    QTest::newRow("quoted key") << QStringLiteral("bind \"a\" \"+attack\"\r\n") << QStringList{"a"};
    QTest::newRow("capital letter") << QStringLiteral("BIND \"A\" \"+attack\"") << QStringList{"a"};
    // Only a quoted key name counts as bound.
    QTest::newRow("unquoted key") << QStringLiteral("bind a \"+attack\"") << QStringList{};
    // The search key ends with the closing quote, so "F10" does not also mark F1.
    QTest::newRow("F10 is not F1") << QStringLiteral("bind \"F10\" \"x\"") << QStringList{"F10"};
    QTest::newRow("named key any case") << QStringLiteral("bind \"shift\" \"+speed\"") << QStringList{"SHIFT"};
    QTest::newRow("punctuation") << QStringLiteral("bind \"\\\" \"x\"\nbind \";\" \"y\"\nbind \"'\" \"z\"")
                                 << QStringList{"\\", ";", "'"};
    // Matching is by substring, so a bind glued to text in front still counts.
    QTest::newRow("glued prefix still counts") << QStringLiteral("xbind \"z\" \"x\"") << QStringList{"z"};
    // Names outside the vocabulary, and an empty name, mark nothing.
    QTest::newRow("unknown names ignored") << QStringLiteral("bind \"KP_ENTER\" \"x\"\r\nbind \"\" \"y\"")
                                           << QStringList{};
    // The text also holds `bind "q"` after the first `bind "`, so q is found.
    QTest::newRow("prefix inside a prefix") << QStringLiteral("bind \"bind \"q\"") << QStringList{"q"};
    QTest::newRow("busy config") << QStringLiteral("// mine\r\nbind \"MOUSE1\" \"+attack\"\r\nbind \"MWHEELDOWN\" "
                                                   "\"invnext\"\r\nname \"x\"\r\nbind \"ENTER\" \"say\"\r\nbind \"0\" \"slot10\"")
                                 << QStringList{"MOUSE1", "MWHEELDOWN", "ENTER", "0"};
}

void TestKeyVocabulary::bound()
{
    QFETCH(QString, config);
    QFETCH(QStringList, bound);
    // Checks the count, each expected name, agreement with the reference, and that freeKeyList
    // returns exactly the keys that are not bound.
    const BoundKeys keys = computeBoundKeys(config);
    QCOMPARE(keys.count(), bound.size());
    for (const QString &name : bound)
        QVERIFY2(keys.isBound(name), qPrintable(name));
    QCOMPARE(keys, referenceBound(config));
    const QStringList free = freeKeyList(keys);
    QCOMPARE(free.size(), KeyCount - bound.size());
    for (const QString &name : bound)
        QVERIFY(!free.contains(name));
}

void TestKeyVocabulary::emptyConfigOffersEveryKey()
{
    // When nothing is bound, the free list equals refreshKeyOrder element for element, so
    // freeKeyList keeps that order.
    QCOMPARE(freeKeyList(computeBoundKeys(u"")), refreshKeyOrder());
}

void TestKeyVocabulary::agreesWithOneSearchPerKey()
{
    // Random texts made of the pieces that matter: key names in both cases,
    // quotes, the bind prefix and noise, with non-ASCII letters that fold.
    const QStringList pieces{"bind \"", "BIND \"", "\"", " ", "\r\n", "a", "K", "\u212A", "\u017F", "hift",
                             "SHIFT", "F1", "F10", "0", ";", "MOUSE", "1", "x", "bin", "d \""};
    // A fixed seed makes any failing text come back on every run.
    QRandomGenerator rng(20261212);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int n = rng.bounded(1, 30);
        for (int i = 0; i < n; ++i)
            text += pieces[rng.bounded(pieces.size())];
        const BoundKeys expected = referenceBound(text);
        QVERIFY2(computeBoundKeys(text) == expected, qPrintable(text));
        // Read a stretch at a time, a line may start in one and end in the next.
        BoundKeys stretched;
        // The stretch is 1 to 8 characters long. The loop goes on from whatever position
        // scanBoundKeys returns, so that position must move forward or the loop never ends.
        const qsizetype stretch = rng.bounded(1, 9);
        for (qsizetype at = 0; at < text.size();)
            at = scanBoundKeys(text, at, at + stretch, stretched);
        QVERIFY2(stretched == expected, qPrintable(QString::number(stretch) + u' ' + text));
    }
}

QTEST_APPLESS_MAIN(TestKeyVocabulary)
#include "tst_keyvocabulary.moc"
