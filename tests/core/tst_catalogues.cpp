/*
 * Checks the fixed buy, chat, radio, ping and detail tables and the look-ups on them. Buy and
 * radio codes must have the console's step shape. Every entry must lead its look-up back to the
 * address of the very same row, and near misses must find nothing. QtTest pairs each data-driven
 * slot with the `_data` slot of the same name, which supplies its rows. The two helpers in the
 * anonymous namespace are used across slots: one matches a whole code against the menu-step
 * pattern, the other lists repeated keys.
 */
#include "core/BuyCatalogue.h"
#include "core/ChatCatalogue.h"
#include "core/InsertComposer.h"
#include "core/PingCatalogue.h"
#include "core/RadioCatalogue.h"
#include "core/WeaponFacts.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace trellick;

namespace {

// A buy code is whole menu steps, each ended by "; ", as the console reads them.
bool isMenuSequence(const QString &code)
{
    // The pattern is anchored at both ends and repeated with `+`, so the whole string must consist
    // of such steps. For example, "buy; menuselect 6; " matches, while "buy;menuselect 6" fails
    // because the blank and the final "; " are missing. An empty string also fails. `menuselect`
    // takes exactly one digit.
    static const QRegularExpression steps(QStringLiteral(R"(^((buy|menuselect \d|buyammo[12]); )+$)"));
    return steps.match(code).hasMatch();
}

// Yields a key once for each repeat after its first sighting, in row order, so a key met three
// times is listed twice. An empty result means all keys are distinct. `key` is called up to three
// times per row, so it must give the same answer each time.
template<typename Row, typename Key>
QStringList duplicates(const QList<Row> &rows, Key key)
{
    QSet<QString> seen;
    QStringList twice;
    for (const Row &row : rows) {
        if (seen.contains(key(row)))
            twice << key(row);
        seen.insert(key(row));
    }
    return twice;
}

} // namespace

// The fixed tables the category pages offer, and the look-ups on them.
class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    // The address comparison below means a look-up has to return a pointer into the same list, not
    // a copy. Names and codes must be unique within each weapon list, but the two lists are not
    // checked against each other.
    void buyCodesAreMenuSequences()
    {
        for (const auto *weapons : {&buy::primaryWeapons(), &buy::secondaryWeapons()}) {
            for (const buy::Weapon &w : *weapons) {
                QVERIFY2(isMenuSequence(w.code), qPrintable(w.entry));
                QVERIFY2(w.price > 0 && w.clipPrice > 0 && w.allowance > 0, qPrintable(w.entry));
                QCOMPARE(buy::findWeapon(*weapons, w.entry), &w);
            }
            QCOMPARE(duplicates(*weapons, [](const buy::Weapon &w) { return w.entry; }), QStringList());
            QCOMPARE(duplicates(*weapons, [](const buy::Weapon &w) { return w.code; }), QStringList());
        }
        // The equipment lists are checked only for code shape and look-up round trip. Repeated
        // names or codes are not tested here.
        for (const auto *list : {&buy::kevlar(), &buy::flashbangs(), &buy::heGrenades(), &buy::defuseKit(),
                                 &buy::nightVision()}) {
            for (const buy::Equipment &e : *list) {
                QVERIFY2(isMenuSequence(e.code), qPrintable(e.entry));
                QCOMPARE(buy::findEquipment(*list, e.entry), &e);
            }
        }
    }

    // Each row is a near miss that every look-up must reject. "None Selected" is a real entry in
    // the clip and ping lists, yet it must not name a weapon, equipment, fact sheet, chat topic,
    // direction or radio message.
    void lookupsWantTheExactEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("other case") << "mp5 navy";
        QTest::newRow("trailing blank") << "MP5 Navy ";
        QTest::newRow("empty") << "";
        QTest::newRow("none selected") << "None Selected";
    }
    void lookupsWantTheExactEntry()
    {
        QFETCH(QString, entry);
        QVERIFY(!buy::findWeapon(buy::primaryWeapons(), entry));
        QVERIFY(!buy::findEquipment(buy::kevlar(), entry));
        QVERIFY(!facts::find(facts::primary(), entry));
        QVERIFY(!findChatTopic(entry));
        QVERIFY(!findChatDirection(entry));
        QVERIFY(!findRadioMessage(entry));
    }

    // The rows fix the limits: primary counts run from 1 to 8, while secondary stops before 6.
    // Counts are plain decimals, so "0" and "01" are not entries. Each fill entry belongs only to
    // its own kind, and "None Selected" is an entry whose code is empty.
    void clipLists_data()
    {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("isEntry");
        QTest::addColumn<QString>("code");
        QTest::newRow("none buys nothing") << true << "None Selected" << true << "";
        QTest::newRow("fill") << true << "Fill Primary Clips" << true << "buy; menuselect 6; ";
        QTest::newRow("three") << true << "3" << true << "buyammo1; buyammo1; buyammo1; ";
        // A count of n repeats the kind's ammo step n times, so "8" is eight "buyammo1; " steps.
        QTest::newRow("largest") << true << "8" << true << QString("buyammo1; ").repeated(8);
        QTest::newRow("past the largest") << true << "9" << false << "";
        QTest::newRow("zero") << true << "0" << false << "";
        QTest::newRow("leading zero") << true << "01" << false << "";
        QTest::newRow("other fill") << true << "Fill Secondary Clips" << false << "";
        QTest::newRow("secondary fill") << false << "Fill Secondary Clips" << true << "buy; menuselect 7; ";
        QTest::newRow("secondary two") << false << "2" << true << "buyammo2; buyammo2; ";
        QTest::newRow("secondary past the largest") << false << "6" << false << "";
    }
    void clipLists()
    {
        QFETCH(bool, primary);
        QFETCH(QString, entry);
        QFETCH(bool, isEntry);
        QFETCH(QString, code);
        // Binds a reference to whichever of the two kinds the row asks for.
        const buy::ClipKind &kind = primary ? buy::primaryClips() : buy::secondaryClips();
        const std::optional<QString> found = buy::clipCode(kind, entry);
        QCOMPARE(found.has_value(), isEntry);
        if (isEntry)
            QCOMPARE(*found, code);
        // Ties the offered list to the code look-up: an entry is listed by `clipEntries` up to the
        // kind's largest count exactly when `clipCode` gives it a value.
        QCOMPARE(buy::clipEntries(kind, kind.largestCount).contains(entry), isEntry);
    }

    // Each weapon list is paired with its fact list. Sizes must match, and every weapon must find
    // a sheet under its own entry name.
    void everyWeaponHasItsFacts()
    {
        const std::pair<const QList<buy::Weapon> *, const QList<facts::WeaponFacts> *> pairs[] = {
            {&buy::primaryWeapons(), &facts::primary()}, {&buy::secondaryWeapons(), &facts::secondary()}};
        for (const auto &[weapons, sheets] : pairs) {
            QCOMPARE(sheets->size(), weapons->size());
            for (const buy::Weapon &w : *weapons)
                QVERIFY2(facts::find(*sheets, w.entry), qPrintable(w.entry));
        }
        // Building a set drops repeats, so equal sizes mean every picture name is distinct. An
        // empty name is rejected as well.
        const QStringList pictures = facts::pictureNames();
        QCOMPARE(QSet<QString>(pictures.begin(), pictures.end()).size(), pictures.size());
        QVERIFY(!pictures.contains(QString()));
    }

    // A topic needs at least one message and no message twice. Each topic, direction and radio
    // message must be found again by its name.
    void chatAndRadio()
    {
        for (const ChatTopic &topic : chatTopics()) {
            QCOMPARE(findChatTopic(topic.name), &topic);
            QVERIFY2(!topic.messages.isEmpty(), qPrintable(topic.name));
            QCOMPARE(duplicates(topic.messages, [](const QString &m) { return m; }), QStringList());
        }
        // Dereferences the look-up result directly, so a missing direction crashes the test
        // instead of failing it. Both prefixes end in a blank so a message can follow directly.
        QCOMPARE(findChatDirection(QStringLiteral("Team Only"))->prefix, QStringLiteral("say_team "));
        QCOMPARE(findChatDirection(QStringLiteral("Everyone"))->prefix, QStringLiteral("say "));
        // Allows an optional trailing blank after the digit. For that reason, the duplicate check
        // below compares trimmed codes, so two codes differing only in that blank count as the
        // same.
        static const QRegularExpression radio(QStringLiteral(R"(^radio[123]; menuselect \d ?$)"));
        for (const RadioMessage &m : radioMessages()) {
            QCOMPARE(findRadioMessage(m.name), &m);
            QVERIFY2(radio.match(m.code).hasMatch(), qPrintable(m.name));
        }
        QCOMPARE(duplicates(radioMessages(), [](const RadioMessage &m) { return m.code.trimmed(); }),
                 QStringList());
    }

    // Both tables start with `NoneSelected`, whose value is empty, and every row is found at its
    // own address.
    void pingTables()
    {
        for (const auto *table : {&connectionTable(), &pingTable()}) {
            QCOMPARE(table->first().entry, NoneSelected);
            QCOMPARE(findRow(*table, NoneSelected)->value, QString());
            for (const PingTableRow &row : *table)
                QCOMPARE(findRow(*table, row.entry), &row);
        }
        // Faster connections get higher rates; worse pings a stronger prediction.
        for (qsizetype i = 2; i < connectionTable().size(); ++i)
            QVERIFY(connectionTable()[i].value.toInt() > connectionTable()[i - 1].value.toInt());
        // Both loops start at index 2 so the empty `NoneSelected` value at index 0 is never
        // compared. Connection values must rise strictly, and ping values must fall strictly.
        for (qsizetype i = 2; i < pingTable().size(); ++i)
            QVERIFY(pingTable()[i].value.toInt() < pingTable()[i - 1].value.toInt());
    }

    // The slider runs from 0 to 10, and positions outside that range take the nearest end. Shadows
    // are on only at the top, and the middle position 5 gives decals "800".
    void detailPresets_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("decals");
        QTest::addColumn<bool>("shadows");
        QTest::newRow("lowest") << 0 << "0" << false;
        QTest::newRow("middle") << 5 << "800" << false;
        QTest::newRow("highest") << 10 << "3000" << true;
        QTest::newRow("below the slider clamps") << -1 << "0" << false;
        QTest::newRow("above the slider clamps") << 11 << "3000" << true;
    }
    void detailPresets()
    {
        QFETCH(int, position);
        QFETCH(QString, decals);
        QFETCH(bool, shadows);
        QCOMPARE(detailPreset(position).decals, decals);
        QCOMPARE(detailPreset(position).shadows, shadows);
    }
};

// Runs the tests without creating any application object, so the tables must be usable before one
// exists. The `.moc` include is needed because the `Q_OBJECT` class is declared in this source
// file.
QTEST_APPLESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
