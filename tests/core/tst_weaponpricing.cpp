/*
 * Checks, without any widget, how priceClips turns a clip choice into an outcome and a cost
 * against the primary or secondary clip and weapon lists, and how totalText writes a sum of money.
 * Each row of clips_data names which list pair to use, the weapon and clip texts as the page would
 * hold them, and the expected ClipPrice outcome and cost. clips() makes one priceClips call per
 * row. totals_data pairs sums with the text they must show as.
 */
#include "core/BuyCatalogue.h"
#include "core/WeaponPricing.h"

#include <QtTest>

using namespace trellick;
using namespace trellick::buy;

// The cost rules of the Weapons page, without the page.
class TestWeaponPricing : public QObject
{
    Q_OBJECT

private slots:
    void clips_data()
    {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<QString>("clips");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("cost");

        // Outcomes are compared as ints. Every Free, Unknowable and Unchanged row expects cost 0,
        // so cost only carries a value on Priced rows.
        const int Free = ClipPrice::Free, Unknowable = ClipPrice::Unknowable, Priced = ClipPrice::Priced,
                  Unchanged = ClipPrice::Unchanged;
        QTest::newRow("none selected costs nothing") << true << "MP5 Navy" << "None Selected" << Free << 0;
        QTest::newRow("none beside no weapon") << true << "None Selected" << "None Selected" << Free << 0;
        QTest::newRow("one clip") << true << "MP5 Navy" << "1" << Priced << 20;
        QTest::newRow("all the weapon takes") << true << "MP5 Navy" << "3" << Priced << 60;
        // From the rows above, an MP5 Navy clip costs 20 and three clips is its allowance: 3 clips
        // give 60, while 4 is not priced at all and comes back Unchanged.
        QTest::newRow("more than the weapon takes") << true << "MP5 Navy" << "4" << Unchanged << 0;
        QTest::newRow("fill is the allowance") << true << "FN M249 Para" << "Fill Primary Clips" << Priced << 420;
        // Eight MAC-10 clips cost 200, which is 25 a clip.
        QTest::newRow("largest count") << true << "Ingram MAC-10" << "8" << Priced << 200;
        QTest::newRow("past the largest count") << true << "Ingram MAC-10" << "9" << Unchanged << 0;
        // With no weapon there is no clip price to look up, so a count or a fill is Unknowable.
        // None Selected clips are still Free.
        QTest::newRow("clips for no weapon") << true << "None Selected" << "2" << Unknowable << 0;
        QTest::newRow("fill for no weapon") << true << "None Selected" << "Fill Primary Clips" << Unknowable << 0;
        // Names are matched exactly: a lower-case weapon name or a spelled-out count leaves the
        // result Unchanged.
        QTest::newRow("typed weapon") << true << "mp5 navy" << "1" << Unchanged << 0;
        QTest::newRow("typed clips") << true << "MP5 Navy" << "one" << Unchanged << 0;
        // Each list accepts only its own fill entry, and the primary list does not price a pistol.
        QTest::newRow("the other list's fill") << true << "MP5 Navy" << "Fill Secondary Clips" << Unchanged << 0;
        QTest::newRow("pistol from the primary list") << true << "Glock 18" << "1" << Unchanged << 0;
        QTest::newRow("pistol clips") << false << "Desert Eagle" << "5" << Priced << 200;
        QTest::newRow("pistol fill") << false << "Sauer p228" << "Fill Secondary Clips" << Priced << 200;
        // The Glock's list offers three clips, but a fourth is priced.
        QTest::newRow("glock fourth clip") << false << "Glock 18" << "4" << Priced << 80;
        // Fill prices the Glock at its listed three clips, 3 × 20 = 60, even though the row above
        // prices a fourth clip at 80.
        QTest::newRow("glock fill stays at three") << false << "Glock 18" << "Fill Secondary Clips" << Priced << 60;
        QTest::newRow("glock fifth clip") << false << "Glock 18" << "5" << Unchanged << 0;
    }
    void clips()
    {
        QFETCH(bool, primary);
        QFETCH(QString, weapon);
        QFETCH(QString, clips);
        QFETCH(int, outcome);
        QFETCH(int, cost);
        // priceClips takes the clip list and the clip text first, then the weapon list and the
        // weapon name. The primary flag only picks which pair of lists is passed.
        const ClipPrice price = primary ? priceClips(primaryClips(), clips, primaryWeapons(), weapon)
                                        : priceClips(secondaryClips(), clips, secondaryWeapons(), weapon);
        QCOMPARE(int(price.outcome), outcome);
        QCOMPARE(price.cost, cost);
    }

    void totals_data()
    {
        QTest::addColumn<double>("sum");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("whole") << 8350.0 << "8350";
        // Whole sums print as plain integers, even past six digits. A fractional sum keeps six
        // decimals, as 0.5 becomes 0.500000.
        QTest::newRow("past six digits, no exponent") << 12345678.0 << "12345678";
        QTest::newRow("a typed fraction") << 0.5 << "0.500000";
    }
    void totals()
    {
        QFETCH(double, sum);
        QFETCH(QString, shown);
        QCOMPARE(totalText(sum), shown);
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating an application object, and nothing tested
// here needs one.
QTEST_APPLESS_MAIN(TestWeaponPricing)
#include "tst_weaponpricing.moc"
