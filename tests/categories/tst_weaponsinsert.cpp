// A buy alias from start to end: tick Weapons, choose, name it, pick a key,
// Insert; the documents get the alias and bind lines byte for byte.
#include "WeaponsFixture.h"

#include "core/ScriptDocument.h"

#include <QLineEdit>
#include <QPushButton>

using namespace trellick;
using namespace trellick::test;

// One end-to-end case drives the whole flow through real widgets and compares the resulting
// document text exactly.
class TestWeaponsInsert : public QObject
{
    Q_OBJECT

private slots:
    void buyAliasBoundToKey();
};

void TestWeaponsInsert::buyAliasBoundToKey()
{
    // The fixture is a local here, since there is no init slot, and it is started by hand.
    WeaponsFixture f;
    f.start();
    pick(f.list("weapon_select"), QStringLiteral("MP5 Navy"));
    pick(f.list("clip_select"), QStringLiteral("2"));
    pick(f.list("item_select"), QStringLiteral("Kevlar Vest & Helmet"));
    pick(f.list("conc_select"), QStringLiteral("2"));
    auto *alias = f.find<QLineEdit>("alias");
    alias->setFocus();
    // keyClicks types the alias one key at a time into the focused line edit, as a user would.
    QTest::keyClicks(alias, QStringLiteral("buy_mp5"));
    pick(f.list("key_select"), QStringLiteral("p"));
    QTest::mouseClick(f.find<QPushButton>("ins"), Qt::LeftButton);

    // The tail is eight "wait; slot10" pairs joined by "; ", with no semicolon after the last
    // pair.
    const QString slotTail = QStringLiteral("wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; slot10; "
                                         "wait; slot10; wait; slot10; wait; slot10");
    // Expected order: the MP5 code, one buyammo1 per clip, Kevlar Vest & Helmet, two flashbangs,
    // then the tail. The text ends with a closing quote, a space and two CRLF pairs.
    QCOMPARE(f.window->autoexecDocument()->text(),
             QStringLiteral("alias \"buy_mp5\" \"buy; menuselect 3; menuselect 1; buyammo1; buyammo1; "
                            "buy; menuselect 8; menuselect 2; "
                            "buy; menuselect 8; menuselect 3; menuselect 8; menuselect 3; ")
                 + slotTail + QStringLiteral("\" \r\n\r\n"));
    // The config document gets exactly one bind line, ending in a single CRLF.
    QCOMPARE(f.window->configDocument()->text(), QStringLiteral("bind \"p\" \"buy_mp5\"\r\n"));
    // Both confirmation prompts must appear, in this order.
    QCOMPARE(f.prompts->messages(), (QStringList{QStringLiteral("Alias code has been inserted into autoexec file."),
                                                QStringLiteral("Bind code has been inserted into config file.")}));

    // The tab is cleared and the category unticked.
    QVERIFY(!f.checkBox("Check6")->isChecked());
    QCOMPARE(f.list("weapon_select")->currentText(), QStringLiteral("None Selected"));
    // After Insert the total figure reads "0", the weapon code is empty and the alias field is
    // cleared.
    QCOMPARE(f.text("total_cost"), QStringLiteral("0"));
    QVERIFY(f.window->state().code.weapon_code.isEmpty());
    QVERIFY(alias->text().isEmpty());
}

QTEST_MAIN(TestWeaponsInsert)
#include "tst_weaponsinsert.moc"
