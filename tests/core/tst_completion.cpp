/*
 * Tests completion of console lines. `spotAt` reads the text before the cursor and reports what is
 * being typed: a bind key name, the first word of a command inside a bind or alias body, or
 * nothing. It also gives the column where that word starts and the prefix typed so far.
 * `candidates` turns such a spot, plus alias and command lists, into offered words. `aliasNames`,
 * `commandWords` and `catalogueCommandWords` produce those lists from script texts or the built-in
 * tables, so a caller gathers the lists, calls `spotAt`, then passes both to `candidates`.
 */
#include "core/CatalogueCommands.h"
#include "core/Completion.h"

#include <QtTest>

using namespace trellick;
using completion::Candidate;
using completion::Spot;

// Registers the enum so it can be a QtTest column type.
Q_DECLARE_METATYPE(trellick::completion::Spot::Kind)

class TestCompletion : public QObject
{
    Q_OBJECT
private slots:
    void findsTheSpotBeforeTheCursor_data();
    void findsTheSpotBeforeTheCursor();
    void offersWordsForEachSpot_data();
    void offersWordsForEachSpot();
    void aliasesShadowCommandsOfTheSameName();
    void readsAliasNamesAsLastSpelled();
    void collectsCommandWordsFromConsoleTexts();
    void catalogueWordsAreTheConsoleCommandsTheToolWrites();
};

// `start` is the index where the prefix begins. For example, in "  BIND  \"F1", two blanks, the
// verb and two more blanks put the quote at 8, so the prefix "F1" starts at 9. A `;` inside a
// quoted key name belongs to the name, while a `;` inside an echo's quotes does not end the
// command. Only the first word of each body command is a spot: arguments, an unquoted body, an
// alias's own name, comments and a third quoted argument all give `None`.
void TestCompletion::findsTheSpotBeforeTheCursor_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column"); // -1: at the end
    QTest::addColumn<Spot::Kind>("kind");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("prefix");

    const auto none = Spot::None;
    const auto key = Spot::KeyName;
    const auto command = Spot::Command;
    QTest::newRow("bind quote opened") << "bind \"" << -1 << key << 6 << "";
    QTest::newRow("key name begun") << "bind \"mo" << -1 << key << 6 << "mo";
    QTest::newRow("verb in any case, blanks around") << "  BIND  \"F1" << -1 << key << 9 << "F1";
    QTest::newRow("only the text before the cursor") << "bind \"MOUSE1\" \"+attack\"" << 8 << key << 6 << "MO";
    QTest::newRow("key with a ';' is one name") << "bind \";" << -1 << key << 6 << ";";
    QTest::newRow("key name closed") << "bind \"mouse1\"" << -1 << none << 0 << "";
    QTest::newRow("blank in a key name") << "bind \"mouse 1" << -1 << none << 0 << "";
    QTest::newRow("bind command opened") << "bind \"k\" \"" << -1 << command << 10 << "";
    QTest::newRow("bind command begun") << "bind \"k\" \"+at" << -1 << command << 10 << "+at";
    QTest::newRow("after ';' and a blank") << "bind \"k\" \"+attack; wea" << -1 << command << 19 << "wea";
    QTest::newRow("after ';' without blank") << "bind \"k\" \"+attack;wea" << -1 << command << 18 << "wea";
    QTest::newRow("right after ';'") << "bind \"k\" \"buy;" << -1 << command << 14 << "";
    QTest::newRow("arguments of a command") << "bind \"k\" \"say hel" << -1 << none << 0 << "";
    QTest::newRow("bind command closed") << "bind \"k\" \"+attack\"" << -1 << none << 0 << "";
    QTest::newRow("bare bind command") << "bind \"k\" +at" << -1 << none << 0 << "";
    QTest::newRow("alias body") << "alias buy1 \"buy; menu" << -1 << command << 17 << "menu";
    QTest::newRow("quoted alias name") << "alias \"+j\" \"+ju" << -1 << command << 12 << "+ju";
    QTest::newRow("alias name itself") << "alias \"+j" << -1 << none << 0 << "";
    QTest::newRow("second command of the line") << "echo \"a;b\"; bind \"f" << -1 << key << 18 << "f";
    QTest::newRow("after a whole bind") << "bind \"k\" \"x\"; bind \"k\" \"y" << -1 << command << 24 << "y";
    QTest::newRow("comment") << "// bind \"" << -1 << none << 0 << "";
    QTest::newRow("after a comment") << "rate \"1\" // bind \"k\" \"" << -1 << none << 0 << "";
    QTest::newRow("other verb") << "bindx \"" << -1 << none << 0 << "";
    QTest::newRow("setting value") << "rate \"10" << -1 << none << 0 << "";
    QTest::newRow("a bind's third quote") << "bind \"k\" \"a\" \"b" << -1 << none << 0 << "";
    // The line is longer than `LineLimit` characters, and such a line yields `None` even though
    // its tail would otherwise be a command spot.
    QTest::newRow("past the line limit") << "bind \"k\" \"" + QString(completion::LineLimit, u'x')
                                         << -1 << none << 0 << "";
}

void TestCompletion::findsTheSpotBeforeTheCursor()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(Spot::Kind, kind);
    QFETCH(int, start);
    QFETCH(QString, prefix);
    // A negative column places the cursor at the end of the line.
    const Spot spot = completion::spotAt(line, column < 0 ? line.size() : column);
    QCOMPARE(spot.kind, kind);
    // For `None` the start and prefix are not compared, so these rows leave their values open.
    if (kind != Spot::None) {
        QCOMPARE(spot.start, start);
        QCOMPARE(spot.prefix, prefix);
    }
}

// Prefixes match without regard to case, but words keep their own spelling: "mo" offers "MOUSE1".
// Aliases come before commands, so "b" after `;` offers the alias "BuyAK" first. Arguments and
// non-spots offer nothing.
void TestCompletion::offersWordsForEachSpot_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("key names, any case") << "bind \"mo" << QStringList{"MOUSE1", "MOUSE2", "MOUSE3"};
    QTest::newRow("function keys") << "bind \"F1" << QStringList{"F1", "F10", "F11", "F12"};
    QTest::newRow("punctuation key") << "bind \"[" << QStringList{"["};
    QTest::newRow("no such key") << "bind \"mouse9" << QStringList{};
    QTest::newRow("aliases then commands") << "bind \"k\" \"+" << QStringList{"+jumpthrow", "+attack", "+duck"};
    QTest::newRow("after ';'") << "bind \"k\" \"+attack; b" << QStringList{"BuyAK", "buy", "buyammo1"};
    QTest::newRow("alias body") << "alias x \"sa" << QStringList{"say", "say_team"};
    QTest::newRow("arguments") << "bind \"k\" \"say b" << QStringList{};
    QTest::newRow("nowhere") << "rate \"b" << QStringList{};
}

void TestCompletion::offersWordsForEachSpot()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    // Every row uses these same two lists.
    const QStringList aliases{"BuyAK", "+jumpthrow"};
    const QStringList commands{"+attack", "+duck", "buy", "buyammo1", "say", "say_team"};
    QStringList offered;
    for (const Candidate &c : completion::candidates(completion::spotAt(line, line.size()), aliases, commands))
        offered << c.word;
    QCOMPARE(offered, words);
}

// The alias "Buy" and the command "buy" differ only in case. Only the alias is offered, tagged
// `Alias`, while "buyammo1" still comes as a command.
void TestCompletion::aliasesShadowCommandsOfTheSameName()
{
    const Spot spot = completion::spotAt(u"bind \"k\" \"bu", 12);
    const QList<Candidate> found = completion::candidates(spot, {"Buy"}, {"buy", "buyammo1"});
    const QList<Candidate> expected{{"Buy", Candidate::Alias}, {"buyammo1", Candidate::Command}};
    QCOMPARE(found, expected);
}

// Lines may end in CRLF, LF or a lone CR, and quotes around a name are dropped. `;` starts a new
// command, so "alias b c" counts. Comment lines and the word "alias" used as an argument of `say`
// do not count. "b" and then "B" collapse into one name spelled as it was last written, and the
// result is sorted rather than in script order.
void TestCompletion::readsAliasNamesAsLastSpelled()
{
    const QString script = QStringLiteral("alias +a \"x\"\r\n"
                                          "alias \"Quoted Name\" \"y\"; alias b c\n"
                                          "// alias commented \"z\"\r"
                                          "bind \"k\" \"+a\"; say alias nope\n"
                                          "alias B \"again\"");
    QCOMPARE(completion::aliasNames(script), (QStringList{"+a", "B", "Quoted Name"}));
}

// Takes the first word of each command, including those inside quoted bodies and unquoted alias
// bodies, such as "-attack" and "say". Names that the texts themselves define as aliases are left
// out: "+slash" heads the bind body yet is not listed. Repeats collapse, comment text is skipped,
// and the case-insensitive order puts "Wait" between "say_team" and "weapon_knife".
void TestCompletion::collectsCommandWordsFromConsoleTexts()
{
    const QStringList texts{"buy; menuselect 3; ", "alias +slash \"weapon_knife; +attack\"\r\nalias -slash -attack",
                            "say_team hello; say_team again", "bind \"k\" \"+slash; Wait\" // rate 1",
                            "alias greet say hi"};
    QCOMPARE(completion::commandWords(texts),
             (QStringList{"+attack", "-attack", "alias", "bind", "buy", "menuselect", "say", "say_team", "Wait",
                          "weapon_knife"}));
}

void TestCompletion::catalogueWordsAreTheConsoleCommandsTheToolWrites()
{
    const QStringList &words = catalogueCommandWords();
    for (const char *written : {"+attack", "-attack", "alias", "bind", "buy", "buyammo1", "buyammo2", "menuselect",
                                "radio1", "radio3", "say", "say_team", "weapon_knife", "weapon_flashbang",
                                "lastinv", "wait", "slot10", "rate", "pushlatency", "r_decals", "cl_allowdownload",
                                "fps_lan", "fps_modem", "m_filter", "scr_conspeed"})
        QVERIFY2(words.contains(QLatin1String(written)), written);
    // The ready-made scripts' own aliases are no console commands.
    for (const char *alias : {"+slash", "-slash", "bewareflash", "+hegrenade", "name"})
        QVERIFY2(!words.contains(QLatin1String(alias)), alias);
    // Sorting a copy and comparing it with the original shows the list is already in
    // case-insensitive order.
    QStringList sorted = words;
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(words, sorted);
}

// Creates a core application with no GUI before running the slots.
QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
