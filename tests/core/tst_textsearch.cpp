/*
 * Checks the search helpers. findText is tested in WholeWord and Substring modes, findLine returns
 * the line of the first hit, and leadingNumber reads a number at the start of a text.
 * findNextMatch is tested with case, whole word, direction and wrap from a selection.
 * replaceAllMatches must describe one replacement span that agrees with findAllMatches.
 */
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
    void findsTheLineOfTheFirstHit_data();
    void findsTheLineOfTheFirstHit();
    void leadingNumber_data();
    void leadingNumber();
    void findNext_data();
    void findNext();
    void replaceAll_data();
    void replaceAll();
};

void TestTextSearch::wholeWord_data()
{
    QTest::addColumn<QString>("haystack");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<qsizetype>("expected");

    // The needle includes the quotes around the name.
    const QString buy = QStringLiteral("alias \"buy_mp5\"");
    // A hit counts as a whole word at the start of the text, after a line break, after a blank or
    // after ';', but not after a letter or a digit.
    QTest::newRow("start of document") << QStringLiteral("alias \"buy_mp5\" \"x\"") << buy << qsizetype(0);
    QTest::newRow("start of a line") << QStringLiteral("x\r\nalias \"buy_mp5\" \"x\"") << buy << qsizetype(3);
    QTest::newRow("after a blank") << QStringLiteral("  alias \"buy_mp5\"") << buy << qsizetype(2);
    QTest::newRow("after a semicolon") << QStringLiteral("x;alias \"buy_mp5\"") << buy << qsizetype(2);
    QTest::newRow("glued to a letter") << QStringLiteral("xalias \"buy_mp5\"") << buy << qsizetype(-1);
    QTest::newRow("glued to a digit") << QStringLiteral("1alias \"buy_mp5\"") << buy << qsizetype(-1);
    // The glued hit is passed over, and the second one, at 17, is returned.
    QTest::newRow("glued, then free") << QStringLiteral("xalias \"buy_mp5\" alias \"buy_mp5\"") << buy << qsizetype(17);
    QTest::newRow("case ignored") << QStringLiteral("ALIAS \"BUY_MP5\"") << buy << qsizetype(0);
    // The needle's closing quote stops a shorter name from matching inside a longer one.
    QTest::newRow("prefix of a longer name") << QStringLiteral("alias \"buy_mp5\"") << QStringLiteral("alias \"buy\"")
                                             << qsizetype(-1);
    QTest::newRow("unquoted name is not found") << QStringLiteral("alias buy_mp5 \"x\"") << buy << qsizetype(-1);
    // The opening quote counts as a word boundary, so the hit sits just after it, at 7.
    QTest::newRow("script alias inside quotes") << QStringLiteral("alias \"+slash\" \"weapon_knife\"")
                                                << QStringLiteral("+slash") << qsizetype(7);
    QTest::newRow("script alias unquoted") << QStringLiteral("alias +flash \"x\"") << QStringLiteral("+flash")
                                           << qsizetype(6);
    // A word character right after the hit rejects it, so the end of the hit is checked too.
    QTest::newRow("script alias longer word") << QStringLiteral("alias +slasher") << QStringLiteral("+slash")
                                              << qsizetype(-1);
    QTest::newRow("bind key") << QStringLiteral("bind \"a\" \"+attack\"") << QStringLiteral("bind \"a\"") << qsizetype(0);
    QTest::newRow("bind glued") << QStringLiteral("rebind \"a\" \"x\"") << QStringLiteral("bind \"a\"") << qsizetype(-1);
    // An empty needle never matches, not even at 0.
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
    // The two-argument form finds glued hits and ignores case. The closing quote still keeps "f1"
    // from matching "f10".
    QCOMPARE(findText(u"rebind \"a\"", u"BIND \"A\""), qsizetype(2));
    QCOMPARE(findText(u"bind \"f10\"", u"bind \"f1\""), qsizetype(-1));
}

void TestTextSearch::findsTheLineOfTheFirstHit_data()
{
    QTest::addColumn<QString>("haystack");
    QTest::addColumn<QString>("line"); // null: no hit

    QTest::newRow("only line") << "bind \"e\" \"+use\"" << "bind \"e\" \"+use\"";
    QTest::newRow("between LF lines") << "x\nbind \"e\" \"+use\"\ny" << "bind \"e\" \"+use\"";
    QTest::newRow("between CRLF lines") << "x\r\n  BIND \"E\" \"+use\"\r\ny" << "  BIND \"E\" \"+use\"";
    // Lone CRs count as line breaks. The search is by substring, so the "rebind" line is found.
    QTest::newRow("lone CRs") << "x\rrebind \"e\"\ry" << "rebind \"e\"";
    QTest::newRow("first of two") << "bind \"e\" \"a\"\nbind \"e\" \"b\"" << "bind \"e\" \"a\"";
    // Commented-out lines are searched like any others.
    QTest::newRow("inside a comment") << "// bind \"e\"\n" << "// bind \"e\"";
    QTest::newRow("longer key only") << "bind \"e1\" \"x\"" << QString();
    QTest::newRow("empty text") << "" << QString();
}

void TestTextSearch::findsTheLineOfTheFirstHit()
{
    QFETCH(QString, haystack);
    QFETCH(QString, line);
    const QStringView found = findLine(haystack, u"bind \"e\"");
    // Null and empty strings compare equal, so null-ness is checked on its own to tell "no hit"
    // apart from an empty line that was found.
    QCOMPARE(found.isNull(), line.isNull());
    QCOMPARE(found.toString(), line);
}

void TestTextSearch::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Leading blanks, a sign, digits and a fraction are read, and the rest is ignored. Text with
    // no digits gives 0.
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

void TestTextSearch::findNext_data()
{
    QTest::addColumn<QString>("haystack");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("wrapped");

    const QString text = QStringLiteral("Jump jump +jump jumper JUMP");
    //                                   0    5    10 11   16     23
    QTest::newRow("any case, from start") << text << "jump" << false << false << false << true << 0 << 0 << 0 << false;
    // The search starts at selEnd, so the selected hit at 0 is skipped and the next hit, at 5, is
    // found.
    QTest::newRow("past the selected hit") << text << "jump" << false << false << false << true << 0 << 4 << 5 << false;
    QTest::newRow("match case skips Jump") << text << "jump" << true << false << false << true << 0 << 0 << 5 << false;
    // Starting at 12, the hit inside "jumper" at 16 is not a whole word, so 23 is found.
    QTest::newRow("whole word skips jumper") << text << "jump" << false << true << false << true << 12 << 12 << 23 << false;
    // Starting at 6, the hit at 11 counts because '+' before it is not a word character.
    QTest::newRow("plus sign is no word char") << text << "jump" << false << true << false << true << 6 << 6 << 11 << false;
    // With case matched, no lower-case "jump" comes after 20, so the search wraps to 5 and reports
    // that it wrapped.
    QTest::newRow("wrap to the start") << text << "jump" << true << false << false << true << 20 << 20 << 5 << true;
    QTest::newRow("no wrap, not found") << text << "jump" << true << false << false << false << 20 << 20 << -1 << false;
    // Searching backward looks before selStart. The nearest hit is inside "jumper" at 16, or at 11
    // when whole words are required.
    QTest::newRow("backward") << text << "jump" << false << false << true << true << 23 << 27 << 16 << false;
    QTest::newRow("backward whole word") << text << "jump" << false << true << true << true << 23 << 27 << 11 << false;
    // Nothing comes before 0, so the backward search wraps to the last hit, at 23.
    QTest::newRow("backward wraps to the end") << text << "jump" << false << false << true << true << 0 << 4 << 23 << true;
    QTest::newRow("backward no wrap") << text << "jump" << false << false << true << false << 0 << 4 << -1 << false;
    QTest::newRow("nothing to find") << text << "walk" << false << false << false << true << 0 << 0 << -1 << false;
    QTest::newRow("empty needle") << text << "" << false << false << false << true << 0 << 0 << -1 << false;
}

void TestTextSearch::findNext()
{
    QFETCH(QString, haystack);
    QFETCH(QString, needle);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(bool, backward);
    QFETCH(bool, wrap);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(int, expected);
    QFETCH(bool, wrapped);
    const FindResult found =
        findNextMatch(haystack, needle, selStart, selEnd, backward, wrap, SearchOptions{matchCase, wholeWord});
    QCOMPARE(found.position, qsizetype(expected));
    QCOMPARE(found.wrapped, wrapped);
}

void TestTextSearch::replaceAll_data()
{
    QTest::addColumn<QString>("haystack");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    const QString text = QStringLiteral("aa Aa aaa");
    // Matches are taken left to right without overlap, so "aaa" becomes "ba".
    QTest::newRow("any case") << text << "aa" << "b" << false << false << "b b ba" << 3;
    QTest::newRow("match case") << text << "aa" << "b" << true << false << "b Aa ba" << 2;
    QTest::newRow("whole word") << text << "aa" << "b" << false << true << "b b aaa" << 2;
    // Inserted text is not searched again. The six lower-case 'a's are each doubled.
    QTest::newRow("replacement holds the needle") << text << "a" << "aa" << true << false << "aaaa Aaa aaaaaa" << 6;
    QTest::newRow("none") << text << "x" << "y" << false << false << text << 0;
}

void TestTextSearch::replaceAll()
{
    QFETCH(QString, haystack);
    QFETCH(QString, needle);
    QFETCH(QString, replacement);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QString, expected);
    QFETCH(int, count);
    // The result gives the span from start to end to replace and the text to put in its place. It
    // is applied only when something matched.
    const ReplaceAllResult r = replaceAllMatches(haystack, needle, replacement, SearchOptions{matchCase, wholeWord});
    QCOMPARE(r.count, qsizetype(count));
    QString result = haystack;
    if (r.count > 0)
        result.replace(r.start, r.end - r.start, r.text);
    QCOMPARE(result, expected);
    // findAllMatches must find the same number of hits that were replaced.
    QCOMPARE(findAllMatches(haystack, needle, SearchOptions{matchCase, wholeWord}).size(), qsizetype(count));
}

QTEST_APPLESS_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
