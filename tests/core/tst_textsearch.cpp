#include "core/NumberText.h"
#include "core/TextSearch.h"

#include <QtTest>

using namespace trellick;

class TestTextSearch : public QObject
{
    Q_OBJECT
private slots:
    void wholeWord_data();
    void wholeWord();
    void substringFindsGluedHits();
    void leadingNumber_data();
    void leadingNumber();
};

void TestTextSearch::wholeWord_data()
{
    QTest::addColumn<QString>("haystack");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<qsizetype>("expected");

    const QString buy = QStringLiteral("alias \"buy_mp5\"");
    QTest::newRow("start of document") << QStringLiteral("alias \"buy_mp5\" \"x\"") << buy << qsizetype(0);
    QTest::newRow("start of a line") << QStringLiteral("x\r\nalias \"buy_mp5\" \"x\"") << buy << qsizetype(3);
    QTest::newRow("after a blank") << QStringLiteral("  alias \"buy_mp5\"") << buy << qsizetype(2);
    QTest::newRow("after a semicolon") << QStringLiteral("x;alias \"buy_mp5\"") << buy << qsizetype(2);
    QTest::newRow("glued to a letter") << QStringLiteral("xalias \"buy_mp5\"") << buy << qsizetype(-1);
    QTest::newRow("glued to a digit") << QStringLiteral("1alias \"buy_mp5\"") << buy << qsizetype(-1);
    QTest::newRow("glued, then free") << QStringLiteral("xalias \"buy_mp5\" alias \"buy_mp5\"") << buy << qsizetype(17);
    QTest::newRow("case ignored") << QStringLiteral("ALIAS \"BUY_MP5\"") << buy << qsizetype(0);
    QTest::newRow("prefix of a longer name") << QStringLiteral("alias \"buy_mp5\"") << QStringLiteral("alias \"buy\"")
                                             << qsizetype(-1);
    QTest::newRow("unquoted name is not found") << QStringLiteral("alias buy_mp5 \"x\"") << buy << qsizetype(-1);
    QTest::newRow("script alias inside quotes") << QStringLiteral("alias \"+slash\" \"weapon_knife\"")
                                                << QStringLiteral("+slash") << qsizetype(7);
    QTest::newRow("script alias unquoted") << QStringLiteral("alias +flash \"x\"") << QStringLiteral("+flash")
                                           << qsizetype(6);
    QTest::newRow("script alias longer word") << QStringLiteral("alias +slasher") << QStringLiteral("+slash")
                                              << qsizetype(-1);
    QTest::newRow("bind key") << QStringLiteral("bind \"a\" \"+attack\"") << QStringLiteral("bind \"a\"") << qsizetype(0);
    QTest::newRow("bind glued") << QStringLiteral("rebind \"a\" \"x\"") << QStringLiteral("bind \"a\"") << qsizetype(-1);
    QTest::newRow("empty needle") << QStringLiteral("anything") << QString() << qsizetype(-1);
    QTest::newRow("empty haystack") << QString() << buy << qsizetype(-1);
}

void TestTextSearch::wholeWord()
{
    QFETCH(QString, haystack);
    QFETCH(QString, needle);
    QFETCH(qsizetype, expected);
    QCOMPARE(findText(haystack, needle, SearchMode::WholeWord), expected);
}

void TestTextSearch::substringFindsGluedHits()
{
    QCOMPARE(findText(u"rebind \"a\"", u"BIND \"A\""), qsizetype(2));
    QCOMPARE(findText(u"bind \"f10\"", u"bind \"f1\""), qsizetype(-1));
}

void TestTextSearch::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("plain") << QStringLiteral("5499") << 5499.0;
    QTest::newRow("trailing text") << QStringLiteral("45fps") << 45.0;
    QTest::newRow("fraction") << QStringLiteral("44.5") << 44.5;
    QTest::newRow("leading blank and sign") << QStringLiteral(" -25") << -25.0;
    QTest::newRow("not a number") << QStringLiteral("fast") << 0.0;
    QTest::newRow("lone point") << QStringLiteral(".") << 0.0;
}

void TestTextSearch::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(trellick::leadingNumber(text), value);
}

QTEST_APPLESS_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
