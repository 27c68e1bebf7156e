// The Weapons tab driven through its real lists: codes, figures, the total
// and its greyed states, the clip lists, and Clear Fields.
#include "WeaponsFixture.h"

#include <QLineEdit>
#include <QPushButton>

using namespace trellick;
using namespace trellick::test;

namespace {

// The ten figure labels, with the total last. Each reads "0" at startup and after Clear Fields.
const QStringList CostLabels = {"weapon_cost", "pistol_cost", "clip_cost", "clip2_cost", "kevlar_cost",
                                "conc_cost",   "he_cost",     "nv_cost",   "nightvision_cost", "total_cost"};
// Each "$" label sits at the same position as its figure in CostLabels: clip_cost pairs with
// "Label9", kevlar_cost with "Label10", total_cost with "Label14".
const QStringList DollarLabels = {"Label8",  "Label24", "Label9",  "Label30", "Label10",
                                  "Label11", "Label12", "Label13", "Label42", "Label14"};
// These are the nine purchase lists. key_select is not among them, so it is checked separately.
const QStringList Lists = {"weapon_select", "pistol_select", "clip_select", "clip2_select", "item_select",
                           "conc_select",   "he_select",     "nv_select",   "nightvision_select"};

// Maps a field name to a CodeFields member through a pointer to member. An unknown name calls
// qFatal, which aborts the whole test run rather than failing one row.
QString codeField(const CodeFields &c, const QString &name)
{
    const std::pair<const char *, const QString CodeFields::*> fields[] = {
        {"weapon_code", &CodeFields::weapon_code}, {"pistol_code", &CodeFields::pistol_code},
        {"clip_code", &CodeFields::clip_code},     {"clip2_code", &CodeFields::clip2_code},
        {"kevlar_code", &CodeFields::kevlar_code}, {"conc_code", &CodeFields::conc_code},
        {"he_code", &CodeFields::he_code},         {"nv_code", &CodeFields::nv_code},
        {"nightvision_code", &CodeFields::nightvision_code}};
    for (const auto &[n, member] : fields) {
        if (name == QLatin1String(n))
            return c.*member;
    }
    qFatal("no code field %s", qPrintable(name));
}

// Both bounds are inclusive, so numbers(1, 3) gives "1", "2", "3". A from greater than to gives an
// empty list.
QStringList numbers(int from, int to)
{
    QStringList l;
    for (int k = from; k <= to; ++k)
        l << QString::number(k);
    return l;
}

} // namespace

class TestWeaponsTab : public QObject
{
    Q_OBJECT

private slots:
    // init and cleanup run around every data row, so each row's picks start from the startup
    // lists.
    void init() { f.start(); }
    void cleanup() { f.closeWindow(); }

    void startupLists_data();
    void startupLists();
    void handlers_data();
    void handlers();
    void clipListFollowsWeapon_data();
    void clipListFollowsWeapon();
    void clearFields();
    void customScriptResetsSelections();

private:
    void pickAll(const QStringList &picks)
    {
        for (const QString &p : picks) {
            // Each pick is split at its first '='. For "clip_select=Fill Primary Clips", the list
            // is "clip_select" and the entry is "Fill Primary Clips".
            const qsizetype eq = p.indexOf(u'=');
            pick(f.list(p.left(eq)), p.mid(eq + 1));
            // A failed pick stops the sequence, so later picks do not run on an unexpected state.
            // Callers check the same flag before going on.
            if (QTest::currentTestFailed())
                return;
        }
    }

    WeaponsFixture f;
};

void TestWeaponsTab::startupLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("weapon_select") << "weapon_select"
                                   << QStringList{"None Selected", "M3 Super 90 Combat", "XM 1014", "MP5 Navy",
                                                  "Steyr TMP", "FN P90", "Ingram MAC-10", "Colt M4A1 Carbine",
                                                  "Steyr Aug", "Arctic Warfare Magnum", "G3/SG-1",
                                                  "Sauer SSG552 Commando", "AK-47", "Scout", "FN M249 Para"};
    QTest::newRow("pistol_select") << "pistol_select"
                                   << QStringList{"None Selected", "USP Tactical .45 ACP", "Glock 18",
                                                  "Desert Eagle", "Sauer p228"};
    // The primary clip list starts with ten entries: two fixed ones, then the counts 1 to 8.
    QTest::newRow("clip_select") << "clip_select"
                                 << (QStringList{"None Selected", "Fill Primary Clips"} + numbers(1, 8));
    QTest::newRow("clip2_select") << "clip2_select"
                                  << (QStringList{"None Selected", "Fill Secondary Clips"} + numbers(1, 5));
    QTest::newRow("item_select") << "item_select"
                                 << QStringList{"None Selected", "Kevlar Vest", "Kevlar Vest & Helmet", "Both"};
    QTest::newRow("conc_select") << "conc_select" << QStringList{"None Selected", "1", "2"};
    QTest::newRow("he_select") << "he_select" << QStringList{"None Selected", "1"};
    QTest::newRow("nv_select") << "nv_select" << QStringList{"None Selected", "Yes"};
    QTest::newRow("nightvision_select") << "nightvision_select" << QStringList{"None Selected", "Yes"};
}

void TestWeaponsTab::startupLists()
{
    QFETCH(QString, list);
    QFETCH(QStringList, expected);
    QComboBox *box = f.list(list);
    QCOMPARE(entries(box), expected);
    QCOMPARE(box->currentText(), QStringLiteral("None Selected"));
    // Whatever list the row names, every cost figure reads "0" at startup.
    for (const QString &cost : CostLabels)
        QCOMPARE(f.text(cost), QStringLiteral("0"));
}

// picks: "list=entry" in order; expect: "name=value" for figures and code
// fields; disabled: the figures and "$" labels that must be greyed (all
// others must not be).
void TestWeaponsTab::handlers_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("expect");
    QTest::addColumn<QStringList>("disabled");
    // These are the clip figure and its "$" label plus the total and its "$" label, all expected
    // greyed when clips stand without a weapon.
    const QStringList greyClips{"clip_cost", "Label9", "total_cost", "Label14"};

    // Two clips cost 40, so 20 each for the MP5. The total is 1500 + 40 = 1540.
    QTest::newRow("MP5 and two clips")
        << QStringList{"weapon_select=MP5 Navy", "clip_select=2"}
        << QStringList{"weapon_code=buy; menuselect 3; menuselect 1; ", "clip_code=buyammo1; buyammo1; ",
                       "weapon_cost=1500", "clip_cost=40", "total_cost=1540"}
        << QStringList{};
    // Without a weapon, a fill still writes its code, but the figure and the total read 0 and are
    // greyed.
    QTest::newRow("fill primary without a weapon")
        << QStringList{"clip_select=Fill Primary Clips"}
        << QStringList{"clip_code=buy; menuselect 6; ", "clip_cost=0", "total_cost=0", "weapon_code="}
        << greyClips;
    // Choosing a weapon after the fill prices it at 240 and ungreys it. The total is 2500 + 240 =
    // 2740.
    QTest::newRow("a weapon prices the standing fill")
        << QStringList{"clip_select=Fill Primary Clips", "weapon_select=AK-47"}
        << QStringList{"clip_code=buy; menuselect 6; ", "clip_cost=240", "weapon_cost=2500", "total_cost=2740",
                       "weapon_code=buy; menuselect 4; menuselect 1; "}
        << QStringList{};
    QTest::newRow("count without a weapon")
        << QStringList{"clip_select=2"} << QStringList{"clip_code=buyammo1; buyammo1; ", "clip_cost=0"}
        << greyClips;
    // Three clips at 20 each keep their 60 after the switch to the FN P90. The total is 2450 + 60
    // = 2510.
    QTest::newRow("more clips than the new weapon takes")
        << QStringList{"weapon_select=MP5 Navy", "clip_select=3", "weapon_select=FN P90"}
        << QStringList{"clip_cost=60", "clip_code=buyammo1; buyammo1; buyammo1; ", "weapon_cost=2450",
                       "total_cost=2510", "weapon_code=buy; menuselect 3; menuselect 3; "}
        << QStringList{};
    // Four clips are priced at 80, that is 20 each, once the Glock is chosen. The total is 400 +
    // 80 = 480.
    QTest::newRow("Glock prices a fourth clip")
        << QStringList{"pistol_select=Desert Eagle", "clip2_select=4", "pistol_select=Glock 18"}
        << QStringList{"clip2_cost=80", "pistol_cost=400", "total_cost=480",
                       "clip2_code=buyammo2; buyammo2; buyammo2; buyammo2; ",
                       "pistol_code=buy; menuselect 1; menuselect 2; "}
        << QStringList{};
    // Five clips keep the 200 from the Desert Eagle after the switch to the USP. The total is 500
    // + 200 = 700.
    QTest::newRow("unpriced secondary count keeps its figure")
        << QStringList{"pistol_select=Desert Eagle", "clip2_select=5", "pistol_select=USP Tactical .45 ACP"}
        << QStringList{"clip2_cost=200", "pistol_cost=500", "total_cost=700",
                       "clip2_code=buyammo2; buyammo2; buyammo2; buyammo2; buyammo2; "}
        << QStringList{};
    QTest::newRow("secondary fill without a pistol")
        << QStringList{"clip2_select=Fill Secondary Clips"}
        << QStringList{"clip2_code=buy; menuselect 7; ", "clip2_cost=0"}
        << QStringList{"clip2_cost", "Label30", "total_cost", "Label14"};
    QTest::newRow("secondary fill priced")
        << QStringList{"pistol_select=Sauer p228", "clip2_select=Fill Secondary Clips"}
        << QStringList{"clip2_cost=200", "pistol_cost=600", "total_cost=800"} << QStringList{};
    // With Both, the kevlar figure reads 0 and is greyed, yet the total shows 650. The code holds
    // two buys.
    QTest::newRow("kevlar Both keeps the greyed total")
        << QStringList{"item_select=Kevlar Vest", "item_select=Both"}
        << QStringList{"kevlar_cost=0", "total_cost=650",
                       "kevlar_code=buy; menuselect 8; menuselect 2; buy; menuselect 8; menuselect 1; "}
        << QStringList{"kevlar_cost", "Label10", "total_cost", "Label14"};
    // A later row recomputes the total from the figures, 0 + 200 = 200, so the 650 from Both is
    // gone.
    QTest::newRow("another row recomputes the total after Both")
        << QStringList{"item_select=Kevlar Vest", "item_select=Both", "conc_select=1"}
        << QStringList{"kevlar_cost=0", "conc_cost=200", "total_cost=200"}
        << QStringList{"kevlar_cost", "Label10", "total_cost", "Label14"};
    // Leaving Both restores a priced, enabled kevlar figure of 1000.
    QTest::newRow("kevlar back from Both")
        << QStringList{"item_select=Both", "item_select=Kevlar Vest & Helmet"}
        << QStringList{"kevlar_cost=1000", "total_cost=1000", "kevlar_code=buy; menuselect 8; menuselect 2; "}
        << QStringList{};
    QTest::newRow("two flashbangs")
        << QStringList{"conc_select=2"}
        << QStringList{"conc_cost=400", "total_cost=400",
                       "conc_code=buy; menuselect 8; menuselect 3; menuselect 8; menuselect 3; "}
        << QStringList{};
    // Setting HE back to none zeroes its figure and code. The total is 200 + 1250 = 1450.
    QTest::newRow("equipment back to none")
        << QStringList{"he_select=1", "nv_select=Yes", "nightvision_select=Yes", "he_select=None Selected"}
        << QStringList{"he_cost=0", "he_code=", "nv_cost=200", "nv_code=buy; menuselect 8; menuselect 5; ",
                       "nightvision_cost=1250", "nightvision_code=buy; menuselect 8; menuselect 6; ",
                       "total_cost=1450"}
        << QStringList{};
    // The sum is 5750 + 420 + 650 + 200 + 1000 + 400 + 300 + 200 + 1250 = 10170. Seven clips at
    // 420 means 60 each.
    QTest::newRow("full shopping list")
        << QStringList{"weapon_select=FN M249 Para", "clip_select=7", "pistol_select=Desert Eagle",
                       "clip2_select=Fill Secondary Clips", "item_select=Kevlar Vest & Helmet", "conc_select=2",
                       "he_select=1", "nv_select=Yes", "nightvision_select=Yes"}
        << QStringList{"weapon_cost=5750", "clip_cost=420", "pistol_cost=650", "clip2_cost=200",
                       "kevlar_cost=1000", "conc_cost=400", "he_cost=300", "nv_cost=200",
                       "nightvision_cost=1250", "total_cost=10170", "he_code=buy; menuselect 8; menuselect 4; "}
        << QStringList{};
    // Choosing no weapon after a fill clears the clip code and figure too, not just the weapon's.
    QTest::newRow("no weapon after a fill")
        << QStringList{"weapon_select=Scout", "clip_select=Fill Primary Clips", "weapon_select=None Selected"}
        << QStringList{"weapon_cost=0", "clip_cost=0", "total_cost=0", "weapon_code=", "clip_code="}
        << QStringList{};
    // Choosing no pistol clears the secondary clip code and figure as well.
    QTest::newRow("no pistol after a count")
        << QStringList{"pistol_select=Glock 18", "clip2_select=2", "pistol_select=None Selected"}
        << QStringList{"pistol_cost=0", "clip2_cost=0", "total_cost=0", "pistol_code=", "clip2_code="}
        << QStringList{};
}

void TestWeaponsTab::handlers()
{
    QFETCH(QStringList, picks);
    QFETCH(QStringList, expect);
    QFETCH(QStringList, disabled);
    pickAll(picks);
    // If a pick failed, the expectations are skipped so that no second failure is reported.
    if (QTest::currentTestFailed())
        return;
    for (const QString &e : expect) {
        const qsizetype eq = e.indexOf(u'=');
        const QString name = e.left(eq);
        // Names ending in "_code" are read from the window's state; every other name is a label's
        // text.
        const QString actual = name.endsWith(QLatin1String("_code")) ? codeField(f.window->state().code, name)
                                                                     : f.text(name);
        // For "total_cost=1540", name is "total_cost" and the expected text is "1540". Nothing
        // after the '=' expects an empty value.
        QVERIFY2(actual == e.mid(eq + 1), qPrintable(QStringLiteral("%1 is \"%2\"").arg(name, actual)));
    }
    // All twenty labels are checked. A row with an empty disabled list asserts that every one is
    // enabled.
    for (const QString &name : CostLabels + DollarLabels) {
        const bool greyed = disabled.contains(name);
        QVERIFY2(ownEnabled(f.label(name)) != greyed,
                 qPrintable(QStringLiteral("%1 should be %2").arg(name, greyed ? "disabled" : "enabled")));
    }
}

void TestWeaponsTab::clipListFollowsWeapon_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("shown");
    // Both clip lists begin with "None Selected" and their fill entry, followed by the counts.
    const QStringList primary{"None Selected", "Fill Primary Clips"};
    const QStringList secondary{"None Selected", "Fill Secondary Clips"};
    QTest::newRow("MP5 offers 3") << QStringList{"weapon_select=MP5 Navy"} << "clip_select"
                                  << primary + numbers(1, 3) << "None Selected";
    QTest::newRow("MAC-10 offers 8") << QStringList{"weapon_select=Ingram MAC-10"} << "clip_select"
                                     << primary + numbers(1, 8) << "None Selected";
    QTest::newRow("weapon change with no clips rebuilds")
        << QStringList{"weapon_select=M3 Super 90 Combat", "weapon_select=Scout"} << "clip_select"
        << primary + numbers(1, 2) << "None Selected";
    // A standing count keeps the MP5's three counts after the switch to the FN P90, and "3" stays
    // shown.
    QTest::newRow("standing clips keep the list")
        << QStringList{"weapon_select=MP5 Navy", "clip_select=3", "weapon_select=FN P90"} << "clip_select"
        << primary + numbers(1, 3) << "3";
    // Choosing no weapon restores the full ten-entry startup list.
    QTest::newRow("no weapon restores ten entries")
        << QStringList{"weapon_select=FN P90", "clip_select=1", "weapon_select=None Selected"} << "clip_select"
        << primary + numbers(1, 8) << "None Selected";
    QTest::newRow("Desert Eagle offers 5") << QStringList{"pistol_select=Desert Eagle"} << "clip2_select"
                                           << secondary + numbers(1, 5) << "None Selected";
    QTest::newRow("Glock offers 3") << QStringList{"pistol_select=Glock 18"} << "clip2_select"
                                    << secondary + numbers(1, 3) << "None Selected";
    // After no pistol, the fill entry comes before "None Selected", unlike the startup order.
    QTest::newRow("no pistol puts the fill first")
        << QStringList{"pistol_select=Glock 18", "pistol_select=None Selected"} << "clip2_select"
        << QStringList{"Fill Secondary Clips", "None Selected"} + numbers(1, 5) << "None Selected";
}

void TestWeaponsTab::clipListFollowsWeapon()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, list);
    QFETCH(QStringList, expected);
    QFETCH(QString, shown);
    pickAll(picks);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(entries(f.list(list)), expected);
    QCOMPARE(f.list(list)->currentText(), shown);
}

void TestWeaponsTab::clearFields()
{
    // Every list except clip_select gets a choice, along with an alias and a key.
    pickAll({"weapon_select=AK-47", "pistol_select=Glock 18", "clip2_select=2", "item_select=Both",
             "conc_select=2", "he_select=1", "nv_select=Yes", "nightvision_select=Yes"});
    f.find<QLineEdit>("alias")->setText(QStringLiteral("buy_ak"));
    f.list("key_select")->setEditText(QStringLiteral("p"));
    pick(f.list("weapon_select"), QStringLiteral("None Selected"));
    pick(f.list("clip_select"), QStringLiteral("Fill Primary Clips")); // greys the clip figure
    // The Colt choice makes its picture show, which is checked both before and after the click.
    pick(f.list("weapon_select"), QStringLiteral("Colt M4A1 Carbine"));
    StatsWindow *stats = f.stats()->window();
    QVERIFY(!stats->findChild<QLabel *>("colt")->isHidden());
    // The secondary clip entries built by the Glock choice are recorded for comparison after the
    // click.
    const QStringList clipEntries = entries(f.list("clip2_select"));

    // Clicking "Command1" is the action under test.
    QTest::mouseClick(f.find<QPushButton>("Command1"), Qt::LeftButton);

    for (const QString &list : Lists)
        QCOMPARE(f.list(list)->currentText(), QStringLiteral("None Selected"));
    for (const QString &name : CostLabels + DollarLabels)
        QVERIFY2(ownEnabled(f.label(name)), qPrintable(name));
    for (const QString &cost : CostLabels)
        QCOMPARE(f.text(cost), QStringLiteral("0"));
    // All nine code fields must be empty after the click.
    for (const char *code : {"weapon_code", "pistol_code", "clip_code", "clip2_code", "kevlar_code", "conc_code",
                             "he_code", "nv_code", "nightvision_code"})
        QVERIFY2(codeField(f.window->state().code, code).isEmpty(), code);
    QCOMPARE(f.find<QLineEdit>("alias")->text(), QString());
    // The key list reads "None Selected" again, although it was set through its edit text.
    QCOMPARE(f.list("key_select")->currentText(), QStringLiteral("None Selected"));
    // Clear Fields leaves the clip lists as the last weapon choice made them.
    QCOMPARE(entries(f.list("clip2_select")), clipEntries);
    // The statistics lose their values but keep pictures and greyed state.
    for (const char *value : {"weaponname", "manufacturer", "cost", "cyclic", "pistname", "pistmanufacturer",
                              "pistcost", "pistcyclic"})
        QVERIFY2(stats->findChild<QLabel *>(value)->text().isEmpty(), value);
    QVERIFY(!stats->findChild<QLabel *>("colt")->isHidden());
    QVERIFY(!stats->findChild<QLabel *>("glock")->isHidden());
    // The primary manufacturer caption and value stay enabled after the click.
    QVERIFY(ownEnabled(stats->findChild<QLabel *>("Label1")));
    QVERIFY(ownEnabled(stats->findChild<QLabel *>("manufacturer")));
}

// Ticking Custom Script empties the selections without running a handler.
void TestWeaponsTab::customScriptResetsSelections()
{
    pickAll({"weapon_select=MP5 Navy", "pistol_select=USP Tactical .45 ACP", "item_select=Kevlar Vest"});
    // Ticking Check7 resets all nine lists and every figure.
    f.checkBox("Check7")->setChecked(true);
    for (const QString &list : Lists)
        QCOMPARE(f.list(list)->currentText(), QStringLiteral("None Selected"));
    for (const QString &cost : CostLabels)
        QCOMPARE(f.text(cost), QStringLiteral("0"));
    // It also unticks Check6 and disables tab index 1 of the main window.
    QVERIFY(!f.checkBox("Check6")->isChecked());
    QVERIFY(!f.window->tabs()->isTabEnabled(1));
}

// QTEST_MAIN supplies main and runs every private slot. The moc include compiles the Q_OBJECT
// class declared in this file.
QTEST_MAIN(TestWeaponsTab)
#include "tst_weaponstab.moc"
