/*
 * Tests the console lexer. `lexemes` cuts a line into blank, name, symbol, quoted, separator and
 * comment pieces that cover it exactly. `splitCommands` cuts the line at separators outside quotes
 * and comments, trims each command and drops empty ones. `hasUnbalancedQuotes` reports a quote
 * left open. `restOf` measures how far a lexeme of a given kind runs from the start of some text.
 * `describe` turns a lexeme list into one string, so a whole split can be compared in a single
 * step.
 */
#include "core/ConsoleLexer.h"

#include <QtTest>

using namespace trellick;
using console::Lexeme;

namespace {

// Each lexeme as kind[text], so a row reads like the line it splits.
QString describe(QStringView line)
{
    // Indexed by the `Kind` value, so the order must follow the enum. An unclosed quoted lexeme is
    // printed as "open" instead.
    static const char *const names[] = {"blank", "name", "symbol", "quoted", "sep", "comment"};
    QStringList parts;
    qsizetype next = 0;
    for (const Lexeme &lexeme : console::lexemes(line)) {
        // The lexemes tile the line: each starts where the one before ended.
        if (lexeme.start != next || lexeme.length <= 0)
            return QStringLiteral("gap or overlap at %1").arg(lexeme.start);
        next = lexeme.end();
        const QString kind = lexeme.kind == Lexeme::Quoted && !lexeme.closed ? QStringLiteral("open")
                                                                             : QString::fromLatin1(names[lexeme.kind]);
        parts << kind + u'[' + line.mid(lexeme.start, lexeme.length).toString() + u']';
    }
    // The last lexeme must end at the end of the line, with nothing uncovered.
    if (next != line.size())
        return QStringLiteral("stops short at %1").arg(next);
    return parts.join(u' ');
}

} // namespace

class TestConsoleLexer : public QObject
{
    Q_OBJECT
private slots:
    void splitsLines_data();
    void splitsLines();
    void readsTheRestOfALexeme_data();
    void readsTheRestOfALexeme();
};

// Rows pin down the rules. "//" starts a comment even when glued to a word or a closing quote, but
// not inside an open quote. A single "/" is a symbol. Symbols such as ".", "$" and "/" split
// names, so "0.01" lexes as name, symbol, name while its command text stays whole. Tabs are
// blanks, and letters beyond ASCII belong in names.
void TestConsoleLexer::splitsLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("lexemes");
    QTest::addColumn<QString>("commands"); // joined with " | "
    QTest::addColumn<bool>("unbalanced");

    QTest::newRow("empty") << "" << "" << "" << false;
    QTest::newRow("bind line") << "bind \"w\" \"+forward\""
                               << "name[bind] blank[ ] quoted[\"w\"] blank[ ] quoted[\"+forward\"]"
                               << "bind \"w\" \"+forward\"" << false;
    QTest::newRow("no blanks between words and quotes")
        << "bind\"w\"+jump" << "name[bind] quoted[\"w\"] name[+jump]" << "bind\"w\"+jump" << false;
    QTest::newRow("separators and comment")
        << "say hi; say \"a;b\" // c \"d"
        << "name[say] blank[ ] name[hi] sep[;] blank[ ] name[say] blank[ ] quoted[\"a;b\"] blank[ ] comment[// c \"d]"
        << "say hi | say \"a;b\"" << false;
    QTest::newRow("comment marks inside an open quote")
        << "echo \"open // not a comment" << "name[echo] blank[ ] open[\"open // not a comment]"
        << "echo \"open // not a comment" << true;
    QTest::newRow("lone quote") << "\"" << "open[\"]" << "\"" << true;
    QTest::newRow("empty quotes") << "\"\"" << "quoted[\"\"]" << "\"\"" << false;
    QTest::newRow("comment right after a quote")
        << "\"a\"//\"b" << "quoted[\"a\"] comment[//\"b]" << "\"a\"" << false;
    QTest::newRow("comment glued to a word") << "a//b" << "name[a] comment[//b]" << "a" << false;
    QTest::newRow("symbols split names")
        << "x.bind $v/2" << "name[x] symbol[.] name[bind] blank[ ] symbol[$] name[v] symbol[/] name[2]"
        << "x.bind $v/2" << false;
    QTest::newRow("single slashes") << "/ /" << "symbol[/] blank[ ] symbol[/]" << "/ /" << false;
    QTest::newRow("empty commands dropped")
        << ";;  ; cl_bob 0.01;"
        << "sep[;] sep[;] blank[  ] sep[;] blank[ ] name[cl_bob] blank[ ] name[0] symbol[.] name[01] sep[;]"
        << "cl_bob 0.01" << false;
    // Blanks around each command are trimmed, but the tab between its words is kept.
    QTest::newRow("tabs are blanks") << "\tbind\t\"F1\" " << "blank[\t] name[bind] blank[\t] quoted[\"F1\"] blank[ ]"
                                     << "bind\t\"F1\"" << false;
    QTest::newRow("letters beyond ASCII") << "say \u00fcber_1" << "name[say] blank[ ] name[\u00fcber_1]"
                                          << "say \u00fcber_1" << false;
    QTest::newRow("only a comment") << "// bind \"w\"" << "comment[// bind \"w\"]" << "" << false;
}

void TestConsoleLexer::splitsLines()
{
    QFETCH(QString, line);
    QFETCH(QString, lexemes);
    QFETCH(QString, commands);
    QFETCH(bool, unbalanced);

    QCOMPARE(describe(line), lexemes);
    QStringList split;
    for (QStringView command : console::splitCommands(line))
        split << command.toString();
    QCOMPARE(split.join(QStringLiteral(" | ")), commands);
    QCOMPARE(console::hasUnbalancedQuotes(line), unbalanced);
}

// The text starts just after the lexeme's opening. A closed quote's length includes the closing
// quote: 4 for `abc"`. An open quote runs to the end with `closed` false. A name stops at `;`,
// which gives length 0 when the text starts with one. A comment takes everything that follows,
// quotes and `;` included.
void TestConsoleLexer::readsTheRestOfALexeme_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("closed");

    QTest::newRow("quote closed") << "abc\" rest\"" << int(Lexeme::Quoted) << 4 << true;
    QTest::newRow("quote still open") << "abc // x" << int(Lexeme::Quoted) << 8 << false;
    QTest::newRow("quote closed at once") << "\"x" << int(Lexeme::Quoted) << 1 << true;
    QTest::newRow("name") << "+jump;x" << int(Lexeme::Name) << 5 << true;
    QTest::newRow("name already over") << ";x" << int(Lexeme::Name) << 0 << true;
    QTest::newRow("comment") << "x\" ; y" << int(Lexeme::Comment) << 6 << true;
}

void TestConsoleLexer::readsTheRestOfALexeme()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, length);
    QFETCH(bool, closed);

    // The kind travels through the data column as an int and is cast back here.
    const Lexeme rest = console::restOf(text, Lexeme::Kind(kind));
    QCOMPARE(rest.start, 0);
    QCOMPARE(rest.length, length);
    QCOMPARE(rest.closed, closed);
}

// No application object is needed for lexing.
QTEST_APPLESS_MAIN(TestConsoleLexer)
#include "tst_consolelexer.moc"
