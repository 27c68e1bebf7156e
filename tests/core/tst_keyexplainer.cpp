/*
 * Checks how explainKey reads a config and an autoexec text: it finds every bind line for a key,
 * uses the last one, and expands its command through the aliases defined in both texts into a
 * press list and a release list of steps. The brief helper flattens each step to
 * "depth:kind:text", and adds the cycle chain for loops, so each row can compare plain string
 * lists. Other cases check that expandCommands stops at MaxAliasDepth and MaxExpansionSteps, and
 * the text describeExplanation writes for the player.
 */
#include "core/KeyExplainer.h"

#include <QtTest>

using namespace trellick;

namespace {
// Steps written as "<depth>:<kind letter>:<text>", kind C command, A alias,
// L loop (cycle), D too deep, T truncated.
QStringList brief(const QList<ExpansionStep> &steps)
{
    // Indexed by the step kind's numeric value, so these letters must stay in the order of
    // ExpansionStep's kinds.
    static const char kinds[] = {'C', 'A', 'L', 'D', 'T'};
    QStringList out;
    for (const ExpansionStep &s : steps) {
        QString line = QStringLiteral("%1:%2:%3").arg(s.depth).arg(QLatin1Char(kinds[s.kind])).arg(s.text);
        // A loop step also carries the path that led back to a name already being expanded, for
        // example "2:L:PING:ping>pong>PING".
        if (s.kind == ExpansionStep::Cycle)
            line += QLatin1Char(':') + s.cycle.join(QLatin1Char('>'));
        out << line;
    }
    return out;
}
} // namespace

class TestKeyExplainer : public QObject
{
    Q_OBJECT
private slots:
    void explainsPressAndRelease_data();
    void explainsPressAndRelease();
    void lastDefinitionWins();
    void stopsAtTheDepthLimitAndOnLongExpansions();
    void describesForThePlayer();
};

// Each row gives the key to look up, the config and autoexec texts, and the expected press and
// release steps. The release list stays empty when the bound command does not start with '+'.
void TestKeyExplainer::explainsPressAndRelease_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("autoexec");
    QTest::addColumn<QStringList>("press");
    QTest::addColumn<QStringList>("release");

    // Shared by the two rows for a mouse bind, with CRLF line ends as a config file has them.
    const QString knife = QStringLiteral("alias +slash \"slot3; wait; +attack\"\r\n"
                                         "alias -slash \"-attack; wait; lastinv\"\r\n");
    QTest::newRow("plain command") << "e" << "bind \"e\" \"+use\"\r\n" << QString()
                                   << QStringList{"0:C:+use"} << QStringList{"0:C:-use"};
    QTest::newRow("no release without +") << "F1" << "bind \"F1\" \"buy_mp5\"" << QString()
                                           << QStringList{"0:C:buy_mp5"} << QStringList{};
    QTest::newRow("+/- pair") << "MOUSE1" << "bind \"MOUSE1\" \"+slash\"" << knife
                              << QStringList{"0:A:+slash", "1:C:slot3", "1:C:wait", "1:C:+attack"}
                              << QStringList{"0:A:-slash", "1:C:-attack", "1:C:wait", "1:C:lastinv"};
    // Key, bind and alias names match in any case, yet the steps keep the spelling from the bind
    // line, so release shows "-SLASH" and still finds the lower-case alias.
    QTest::newRow("key and alias in any case")
        << "mouse1" << "BIND \"Mouse1\" \"+SLASH\"" << knife
        << QStringList{"0:A:+SLASH", "1:C:slot3", "1:C:wait", "1:C:+attack"}
        << QStringList{"0:A:-SLASH", "1:C:-attack", "1:C:wait", "1:C:lastinv"};
    // Depth grows by one for each alias level and drops back when a body is finished, so "second"
    // follows the depth-3 "menuselect 3" at depth 1. Quoted and bare alias names both count, and
    // so does a blank before the CRLF.
    QTest::newRow("nested, quoted and bare names")
        << "q" << "bind \"q\" \"combo; say done\""
        << "alias \"combo\" \"first; second\" \r\nalias first \"buy; inner\"\r\nalias \"inner\" \"menuselect 3\"\r\n"
        << QStringList{"0:A:combo", "1:A:first", "2:C:buy", "2:A:inner", "3:C:menuselect 3", "1:C:second",
                       "0:C:say done"}
        << QStringList{};
    // An unquoted body runs to the end of the line ("say hello"). A ';' after a quoted body starts
    // another alias on the same line.
    QTest::newRow("bare body, two aliases on one line")
        << "t" << "bind \"t\" \"talk; x\"" << "alias talk say hello\r\nalias x \"y; z\"; alias z \"done\"\r\n"
        << QStringList{"0:A:talk", "1:C:say hello", "0:A:x", "1:C:y", "1:A:z", "2:C:done"} << QStringList{};
    // "PING" matches the alias "ping" despite its case, so it is reported as a loop and not
    // expanded a second time.
    QTest::newRow("cycle reported, not followed")
        << "c" << "bind \"c\" \"ping\"" << "alias ping \"pong\"\r\nalias pong \"say x; PING\"\r\n"
        << QStringList{"0:A:ping", "1:A:pong", "2:C:say x", "2:L:PING:ping>pong>PING"} << QStringList{};
    // An alias that names itself is caught at once, with a chain of just two entries.
    QTest::newRow("alias calling itself")
        << "s" << "bind \"s\" \"+spin\"" << "alias +spin \"+left; +spin\"\r\nalias -spin \"-left\"\r\n"
        << QStringList{"0:A:+spin", "1:C:+left", "1:L:+spin:+spin>+spin"}
        << QStringList{"0:A:-spin", "1:C:-left"};
    // Release puts '-' in front of the whole bind text, so "+jump; +duck" releases only the first
    // command and runs "+duck" again.
    QTest::newRow("release sends the whole text with - in front")
        << "SPACE" << "bind \"SPACE\" \"+jump; +duck\"" << QString()
        << QStringList{"0:C:+jump", "0:C:+duck"} << QStringList{"0:C:-jump", "0:C:+duck"};
    // A bind whose command is "x" does not bind the key x, and a commented-out bind line does not
    // count.
    QTest::newRow("unbound key") << "x" << "bind \"F1\" \"x\"\r\n// bind \"x\" \"y\"\r\n" << QString()
                                 << QStringList{} << QStringList{};
}

void TestKeyExplainer::explainsPressAndRelease()
{
    QFETCH(QString, key);
    QFETCH(QString, config);
    QFETCH(QString, autoexec);
    QFETCH(QStringList, press);
    QFETCH(QStringList, release);

    const KeyExplanation e = explainKey(key, config, autoexec);
    // In these rows a key counts as bound exactly when its press list has steps.
    QCOMPARE(e.bound, !press.isEmpty());
    QCOMPARE(brief(e.press), press);
    QCOMPARE(brief(e.release), release);
}

void TestKeyExplainer::lastDefinitionWins()
{
    const KeyExplanation e = explainKey(
        u"e", u"bind \"e\" \"one\"\r\nrate \"1\"\r\nbind \"E\" \"two\"\r\n",
        u"alias two \"old\"\r\nalias TWO \"new\"\r\n");
    QCOMPARE(e.bindLines, (QList<int>{1, 3}));
    QCOMPARE(e.command, QStringLiteral("two"));
    QCOMPARE(brief(e.press), (QStringList{"0:A:two", "1:C:new"}));
}

void TestKeyExplainer::stopsAtTheDepthLimitAndOnLongExpansions()
{
    // a0 -> a1 -> ... -> a20: only MaxAliasDepth levels are followed.
    AliasTable chain;
    // Builds a0 through a19, each naming the next one. The chain is longer than the depth limit,
    // so the cut happens before the end of the chain: one alias step for each level below
    // MaxAliasDepth, then one TooDeep step.
    for (int i = 0; i < 20; ++i)
        chain.insert(QStringLiteral("a%1").arg(i), QStringLiteral("a%1").arg(i + 1));
    const QList<ExpansionStep> deep = expandCommands(u"a0", chain);
    QCOMPARE(deep.size(), MaxAliasDepth + 1);
    QCOMPARE(deep.last().kind, ExpansionStep::TooDeep);
    QCOMPARE(deep.last().depth, MaxAliasDepth);
    QCOMPARE(deep.last().text, QStringLiteral("a%1").arg(MaxAliasDepth));

    // Each level runs the next one ten times: the expansion is cut short
    // instead of growing to ten to the eighth steps.
    AliasTable wide;
    // Each body is "w(i+1)" repeated ten times and joined by ';', so a full expansion of w0 would
    // hold 10^8 w8 commands. Exactly MaxExpansionSteps steps are kept, and then one Truncated
    // marker.
    for (int i = 0; i < 8; ++i)
        wide.insert(QStringLiteral("w%1").arg(i), QStringList(10, QStringLiteral("w%1").arg(i + 1)).join(u';'));
    const QList<ExpansionStep> cut = expandCommands(u"w0", wide);
    QCOMPARE(cut.size(), MaxExpansionSteps + 1);
    QCOMPARE(cut.last().kind, ExpansionStep::Truncated);
}

void TestKeyExplainer::describesForThePlayer()
{
    const KeyExplanation e = explainKey(u"MOUSE1", u"bind \"MOUSE1\" \"+a\"\r\nbind \"mouse1\" \"+b\"\r\n",
                                        u"alias +b \"+attack; c\"\r\nalias c \"b2\"\r\nalias b2 \"c\"\r\n");
    QCOMPARE(describeExplanation(u"MOUSE1", e),
             (QStringList{"Bound 2 times; the last bind, on line 2, counts.", "Press runs: +b", "  +b  (alias)",
                          "    +attack", "    c  (alias)", "      b2  (alias)", "        c  (loop: c > b2 > c; not followed)",
                          "Release runs: -b", "  -b"}));
    // An unbound key gives a single sentence. A bind without '+' gives no release steps.
    QCOMPARE(describeExplanation(u"z", explainKey(u"z", u"", u"")),
             QStringList{"\"z\" is not bound in the config file."});
    QCOMPARE(describeExplanation(u"F1", explainKey(u"F1", u"bind \"F1\" \"quit\"", u"")),
             (QStringList{"Press runs: quit", "  quit", "Release runs nothing."}));
}

// The explainer needs no application object, so the tests run without one.
QTEST_APPLESS_MAIN(TestKeyExplainer)
#include "tst_keyexplainer.moc"
