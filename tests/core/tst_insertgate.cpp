/*
 * Tests the check composeInsert makes before it writes anything. An alias name, key, chat message
 * or setting value that the console would read differently from how it was typed is refused. The
 * plan then holds one Warning naming the field and the reason, and writes nothing. Table tests
 * cover refused text, accepted text with its exact config output, and earlier checks that must
 * still win. A seeded random run checks the general property through the InsertProperty.h helpers,
 * and the last test checks console::firstBreak for each placement.
 */
#include "InsertProperty.h"
#include "core/ConsoleScript.h"
#include "core/InsertComposer.h"
#include "core/InsertGate.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace trellick;

namespace {

// Warning endings. Each row puts the field's name in front, as in The chat message followed by
// Semicolon.
const QString Semicolon = QStringLiteral(
    "contains a semicolon (;): the console would end the command there and run the rest as a command of its own. "
    "Nothing has been inserted.");
const QString Quote = QStringLiteral(
    "contains a double quote (\"): the console has no escape character, so the quote would end the quoted text "
    "there and the rest would be read as separate words or commands. Nothing has been inserted.");
const QString Slashes = QStringLiteral(
    "contains two slashes (//): the console would take the rest of the line from there as a comment and drop it. "
    "Nothing has been inserted.");
const QString LineBreak = QStringLiteral(
    "contains a line break: the console would end the line there and read the rest as a line of its own. Nothing "
    "has been inserted.");
const QString NameBlank = QStringLiteral(
    "contains a blank: the console would split the name there into separate words and run only the first. "
    "Nothing has been inserted.");
const QString KeyBlank = QStringLiteral(
    "contains a blank: no key name has one, so the console would not know the key. Nothing has been inserted.");

// Lowercase letters cycling from a, so the name holds nothing the console reads specially and only
// its length can be at fault: longName(36) is the alphabet followed by a to j.
QString longName(int length)
{
    QString name;
    for (int i = 0; i < length; ++i)
        name += QChar(u'a' + i % 26);
    return name;
}

// Which insert options a row turns on. The combined kinds set several flags, while Script and Ping
// set only their own.
enum Kind { Weapons, Chat, Radio, WeaponsChat, ChatRadio, WeaponsChatRadio, Script, Ping };

// Builds the same InsertCase the random test draws and converts it with inputOf, so table rows and
// random cases take one path.
InsertInput inputFor(Kind kind, const QString &alias, const QString &key, const QString &message)
{
    property::InsertCase c;
    c.weapons = kind == Weapons || kind == WeaponsChat || kind == WeaponsChatRadio;
    c.chat = kind == Chat || kind == WeaponsChat || kind == ChatRadio || kind == WeaponsChatRadio;
    c.radio = kind == Radio || kind == ChatRadio || kind == WeaponsChatRadio;
    c.script = kind == Script;
    c.ping = kind == Ping;
    c.alias = alias;
    c.key = key;
    c.message = message;
    c.rate = message; // the Ping Optimizer's free text
    return property::inputOf(c);
}

} // namespace

// Lets Kind be the type of a QTest column.
Q_DECLARE_METATYPE(Kind)

// The gate before every insert: what the console would not read as typed is
// refused with the reason, nothing else changes.
class TestInsertGate : public QObject
{
    Q_OBJECT
private slots:
    void unsafeTextIsRefused_data();
    void unsafeTextIsRefused();
    void safeTextIsWrittenAsBefore_data();
    void safeTextIsWrittenAsBefore();
    void earlierChecksStillComeFirst_data();
    void earlierChecksStillComeFirst();
    void everyInsertDoesWhatWasMeant();
    void breaksFollowThePlacement_data();
    void breaksFollowThePlacement();
};

void TestInsertGate::unsafeTextIsRefused_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("warning");

    const QString alias = QStringLiteral("The alias name "), chat = QStringLiteral("The chat message "),
                  key = QStringLiteral("The key ");
    // Each reported case first.
    QTest::newRow("chat that quits") << Chat << "" << "j" << "gg; quit" << chat + Semicolon;
    // The blank at index 2 comes before the semicolon and is the fault reported.
    QTest::newRow("alias name with a blank and a semicolon") << Weapons << "my alias;quit" << "f" << "" << alias + NameBlank;
    QTest::newRow("alias name with a semicolon") << Weapons << "my_alias;quit" << "f" << "" << alias + Semicolon;
    QTest::newRow("alias name of 36 characters")
        << Weapons << longName(36) << "f" << ""
        << "The alias name has 36 characters: the console refuses alias names of 32 characters or more, so the "
           "alias would never be defined. Nothing has been inserted.";
    // The boundary case: 32 characters is refused, while the 31-character name in
    // safeTextIsWrittenAsBefore is written.
    QTest::newRow("alias name of 32 characters")
        << Weapons << longName(32) << "f" << ""
        << "The alias name has 32 characters: the console refuses alias names of 32 characters or more, so the "
           "alias would never be defined. Nothing has been inserted.";
    QTest::newRow("double quote in a chat message") << Chat << "" << "j" << "he said \"run\" ok" << chat + Quote;
    // And the same faults on the other ways into a line.
    QTest::newRow("slashes in a chat message") << Chat << "" << "j" << "see http://x" << chat + Slashes;
    QTest::newRow("line break in a chat message") << Chat << "" << "j" << "one\r\ntwo" << chat + LineBreak;
    QTest::newRow("semicolon in team chat with weapons") << WeaponsChat << "mp" << "j" << "hi;kill" << chat + Semicolon;
    QTest::newRow("quote in chat with radio") << ChatRadio << "" << "j" << "\"" << chat + Quote;
    QTest::newRow("slashes in chat with weapons and radio")
        << WeaponsChatRadio << "all" << "j" << "a//b" << chat + Slashes;
    QTest::newRow("quote in an alias name") << Weapons << "a\"b" << "f" << "" << alias + Quote;
    QTest::newRow("slashes in an alias name") << WeaponsChat << "a//b" << "f" << "gg" << alias + Slashes;
    QTest::newRow("tab in an alias name")
        << Weapons << "a\tb" << "f" << ""
        << "The alias name contains a tab: the console would split the name there into separate words and run "
           "only the first. Nothing has been inserted.";
    // A no-break space is named by its code point rather than called a blank.
    QTest::newRow("no-break space in an alias name")
        << Weapons << QString("a\u00a0b") << "f" << ""
        << "The alias name contains a blank character (U+00A0): the console would split the name there into "
           "separate words and run only the first. Nothing has been inserted.";
    // Both the alias and the key are bad, and only the alias warning appears, because one Warning
    // makes up the whole plan.
    QTest::newRow("alias name checked before the key") << Weapons << "a;b" << "x\"" << "" << alias + Semicolon;
    QTest::newRow("key with a quote") << Weapons << "mp" << "f\"" << "" << key + Quote;
    // In a key a blank gets its own wording, since no key name contains one.
    QTest::newRow("key with a blank") << Radio << "" << "F 1" << "" << key + KeyBlank;
    // The key's blank is reported even though the message also has a semicolon.
    QTest::newRow("key checked before the message") << Chat << "" << "a b" << "x;y" << key + KeyBlank;
    QTest::newRow("key of a custom script") << Script << "" << "q\"" << "" << key + Quote;
    // The rate value is checked too. A quote is refused there, but a semicolon alone inside its
    // quotes is written, as a row in safeTextIsWrittenAsBefore_data shows.
    QTest::newRow("ping value with a quote")
        << Ping << "" << "" << "25000\"; quit"
        << "The Rate value " + Quote;
}

void TestInsertGate::unsafeTextIsRefused()
{
    QFETCH(Kind, kind);
    QFETCH(QString, alias);
    QFETCH(QString, key);
    QFETCH(QString, message);
    QFETCH(QString, warning);

    const InsertPlan plan = composeInsert(inputFor(kind, alias, key, message));
    // Exactly one Warning with this text: the plan has not succeeded and binds no key.
    QCOMPARE(plan.actions, (QList<InsertAction>{{InsertAction::Warning, warning}}));
    QVERIFY(!plan.succeeded);
    QVERIFY(plan.boundKey.isEmpty());
}

void TestInsertGate::safeTextIsWrittenAsBefore_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("config"); // what the config document gets

    // Expected config texts are given in full, including the CRLFs around each line.
    QTest::newRow("alias name of 31 characters")
        << Weapons << longName(31) << "f" << "" << "bind \"f\" \"" + longName(31) + "\"\r\n";
    // Inside the key's quotes a semicolon is accepted as the key name.
    QTest::newRow("semicolon key") << Weapons << "buy_mp5" << ";" << "" << "bind \";\" \"buy_mp5\"\r\n";
    // A single slash is no comment; only two in a row are refused.
    QTest::newRow("slash key") << Radio << "" << "/" << "" << "\r\nbind \"/\" \"radio3; menuselect 3 \" ";
    QTest::newRow("punctuation in chat")
        << Chat << "" << "j" << "gg, wp! 100% :-) it's a/b \\o/ {x}"
        << "\r\nbind \"j\" \"say gg, wp! 100% :-) it's a/b \\o/ {x}\" \r\n";
    // Leading and trailing blanks of a chat text are written as typed.
    QTest::newRow("blanks around a chat text") << Chat << "" << "j" << "  hi  " << "\r\nbind \"j\" \"say   hi  \" \r\n";
    // The semicolon sits inside the rate value's quotes, where it ends nothing, so the value is
    // written along with the other settings.
    QTest::newRow("ping value with a semicolon inside its quotes")
        << Ping << "" << "" << "25 000;"
        << "\r\nrate \"25 000;\"\r\nr_mmx \"1\"\r\nr_dynamic \"0\"\r\nr_drawviewmodel \"0\"\r\nr_shadows \"0\"\r\n"
           "gl_texsort \"0\"\r\ns_a3d \"0\"\r\ns_eax \"0\"\r\ns_reverb \"0\"\r\nscr_conspeed \"3000\"\r\n"
           "joystick \"0\"\r\nm_filter \"0\"";
}

void TestInsertGate::safeTextIsWrittenAsBefore()
{
    QFETCH(Kind, kind);
    QFETCH(QString, alias);
    QFETCH(QString, key);
    QFETCH(QString, message);
    QFETCH(QString, config);

    const InsertPlan plan = composeInsert(inputFor(kind, alias, key, message));
    QVERIFY(plan.succeeded);
    QCOMPARE(plan.configBack(), config);
    for (const InsertAction &action : plan.actions)
        QVERIFY2(action.type != InsertAction::Warning, qPrintable(action.text));
}

void TestInsertGate::earlierChecksStillComeFirst_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    // A non-empty error3 is set on the input; the alias-in-use row gives it the alias itself and
    // expects AliasInUse.
    QTest::addColumn<QString>("error3");
    QTest::addColumn<QString>("warning"); // empty: a beep

    // Each row also holds text the gate would refuse, yet the plan must contain only the earlier
    // check's result.
    QTest::newRow("alias in use") << Weapons << "a;b" << "f" << "" << "a;b" << insertmsg::AliasInUse;
    QTest::newRow("weapons key missing") << Weapons << "a;b" << "None Selected" << "" << "" << insertmsg::KeyMissing;
    // An empty alias with a bad key gives a lone Beep and no warning about the key.
    QTest::newRow("weapons alias empty") << Weapons << "" << "x\"" << "" << "" << "";
    QTest::newRow("chat key missing") << Chat << "" << "" << "a;b" << "" << insertmsg::KeyMissing;
    QTest::newRow("weapons chat without message") << WeaponsChat << "a;b" << "x" << "" << "" << "";
    QTest::newRow("custom script key missing") << Script << "" << "None Selected" << "" << "" << insertmsg::KeyMissing;
}

void TestInsertGate::earlierChecksStillComeFirst()
{
    QFETCH(Kind, kind);
    QFETCH(QString, alias);
    QFETCH(QString, key);
    QFETCH(QString, message);
    QFETCH(QString, error3);
    QFETCH(QString, warning);

    InsertInput in = inputFor(kind, alias, key, message);
    if (!error3.isEmpty())
        in.error3 = error3;
    const InsertPlan plan = composeInsert(in);
    // An empty warning column stands for a Beep action with empty text.
    const InsertAction expected = warning.isEmpty() ? InsertAction{InsertAction::Beep, QString()}
                                                    : InsertAction{InsertAction::Warning, warning};
    QCOMPARE(plan.actions, QList<InsertAction>{expected});
}

// Random names, keys, messages and setting values, many of them laced with
// what the console reads specially: every insert is either refused or does
// exactly what was meant, and plain text is never refused.
void TestInsertGate::everyInsertDoesWhatWasMeant()
{
    // A fixed seed makes each run draw the same cases, so a failing case number can be run again.
    constexpr quint32 Seed = 0x7e11c4;
    constexpr int Cases = 20000;
    QRandomGenerator rng(Seed);
    // draw(below) returns a value from 0 up to, but not including, below.
    const auto draw = [&rng](int below) { return int(rng.bounded(quint32(below))); };
    int written = 0, refused = 0;
    for (int i = 0; i < Cases; ++i) {
        const property::InsertCase c = property::drawCase(draw);
        const InsertPlan plan = composeInsert(property::inputOf(c));
        // propertyFault returns a non-empty text when the plan does not keep the promise for that
        // case.
        const QString fault = property::propertyFault(c, plan);
        // The failure message names the case number, the seed and the three texts, so the case can
        // be found again.
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("case %1 (seed %2): alias [%3] key [%4] message [%5]: %6")
                                                 .arg(i)
                                                 .arg(Seed)
                                                 .arg(c.alias, c.key, c.message, fault)));
        (plan.succeeded ? written : refused) += 1;
    }
    // Both sides of the promise were tried in earnest.
    QVERIFY(written > Cases / 5);
    // Each side must exceed 4000 of the 20000 cases, so the test cannot pass by refusing or
    // writing nearly everything.
    QVERIFY(refused > Cases / 5);
}

void TestInsertGate::breaksFollowThePlacement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("word");       // Break::Kind in each placement
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("quoted");
    QTest::addColumn<int>("quotedWord");

    using B = console::Break;
    // Break kinds are stored as int, so Break::Kind needs no metatype declaration to be a column.
    QTest::newRow("plain") << "abc_1" << int(B::None) << int(B::None) << int(B::None) << int(B::None);
    // A blank breaks a bare word and a quoted word, but not an argument or quoted text.
    QTest::newRow("blank") << "a b" << int(B::Blank) << int(B::None) << int(B::None) << int(B::Blank);
    // A semicolon, and two slashes in the next rows, break a word or an argument but nothing
    // inside quotes.
    QTest::newRow("semicolon") << "a;b" << int(B::Separator) << int(B::Separator) << int(B::None) << int(B::None);
    QTest::newRow("one slash") << "a/b" << int(B::None) << int(B::None) << int(B::None) << int(B::None);
    QTest::newRow("two slashes") << "a//b" << int(B::Comment) << int(B::Comment) << int(B::None) << int(B::None);
    // A quote or a line break, here a lone CR, breaks in all four placements.
    QTest::newRow("quote") << "a\"" << int(B::Quote) << int(B::Quote) << int(B::Quote) << int(B::Quote);
    QTest::newRow("lone CR") << "a\rb" << int(B::LineBreak) << int(B::LineBreak) << int(B::LineBreak)
                             << int(B::LineBreak);
    // The earliest break that counts in each placement is reported: the semicolon where it counts,
    // otherwise the quote after it.
    QTest::newRow("first one counts") << "a;\"" << int(B::Separator) << int(B::Separator) << int(B::Quote)
                                      << int(B::Quote);
}

void TestInsertGate::breaksFollowThePlacement()
{
    QFETCH(QString, text);
    QFETCH(int, word);
    QFETCH(int, argument);
    QFETCH(int, quoted);
    QFETCH(int, quotedWord);
    using P = console::Placement;
    QCOMPARE(int(console::firstBreak(text, P::Word).kind), word);
    QCOMPARE(int(console::firstBreak(text, P::Argument).kind), argument);
    QCOMPARE(int(console::firstBreak(text, P::Quoted).kind), quoted);
    QCOMPARE(int(console::firstBreak(text, P::QuotedWord).kind), quotedWord);
}

// Runs without an application object. The moc include is needed for the Q_OBJECT class declared in
// this file.
QTEST_APPLESS_MAIN(TestInsertGate)
#include "tst_insertgate.moc"
