// The weapon statistics window: pages filled from the weapon choices, the
// placeholder, the View menu entry, the close box and the main window's
// left edge.
#include "WeaponsFixture.h"

#include "widgets/SideWindows.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>

using namespace trellick;
using namespace trellick::test;

namespace {

// The ten value labels of the primary page. Their order must match the data rows, because
// verifyFilled pairs values[i] with shown[i + 1]; reordering this list misaligns every primary
// row.
const QStringList PrimaryValues = {"manufacturer", "cost", "stored", "reserved", "power",
                                   "range",        "accuracy", "ammo", "reload", "cyclic"};
// These are the labels that a filled page enables and a blank page disables: the ten value labels
// plus eleven caption labels, 21 names in all. The heading is not among them.
const QStringList PrimaryStatLabels = PrimaryValues + QStringList{"Label1", "Label3", "Label24", "Label4", "Label2",
                                                                  "Label5", "Label8", "Label7", "Label10", "Label9",
                                                                  "Label6"};
// The secondary page's ten value labels, in the same order as the figures in the
// secondaryPage_data rows.
const QStringList SecondaryValues = {"pistmanufacturer", "pistcost", "piststored", "pistreserved", "pistpower",
                                     "pistrange",        "pistaccuracy", "pistammo", "pistreload", "pistcyclic"};
// The 21 labels of the secondary page that verifyFilled expects enabled and verifyBlank expects
// disabled.
const QStringList SecondaryStatLabels =
    SecondaryValues + QStringList{"Label11", "Label14", "Label15", "Label17", "Label16", "Label18",
                                  "Label20", "Label19", "Label22", "Label21", "Label23"};
// The twelve picture label names on the primary page. shownPictures walks this list to report
// which pictures are not hidden.
const QStringList PrimaryPictures = {"m3", "xm1014", "mp5", "tmp", "fnp90", "colt",
                                     "awp", "g3",    "sig", "ak47", "scout", "m249"};
// The four picture label names on the secondary page. Every secondaryPage row expects exactly one
// of them shown.
const QStringList SecondaryPictures = {"usp", "glock", "deagle", "sigpistol"};

} // namespace

// Qt Test runs init before and cleanup after every test function and every data row. Each case
// therefore starts a fresh fixture with its window, and no choice carries over between rows.
class TestStatsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { f.start(); }
    void cleanup() { f.closeWindow(); }

    void startsBlank();
    void primaryPage_data();
    void primaryPage();
    void secondaryPage_data();
    void secondaryPage();
    void noWeaponBlanksOnlyItsPage();
    void hiddenWindowFollowsChoices();
    void closeBoxDiscardsContents();
    void leftEdge_data();
    void leftEdge();
    void untickingWeaponsGreysManufacturer();
    void screenshots();

private:
    // The window is looked up through the fixture on every call instead of being cached. Closing
    // it destroys the object (see closeBoxDiscardsContents), so later calls must reach whichever
    // window exists now.
    StatsWindow *stats() { return f.stats()->window(); }
    // findChild returns nullptr for an unknown object name, and every caller dereferences the
    // result directly. A misspelt name therefore crashes instead of failing a compare.
    QLabel *statLabel(const QString &name) { return stats()->findChild<QLabel *>(name); }
    // Main window actions are looked up by object name, such as "mnustats" or "mnubound".
    QAction *action(const char *name) { return f.window->action(QString::fromLatin1(name)); }
    // Which weapon pictures of a page are not hidden.
    QStringList shownPictures(const QStringList &names)
    {
        // The result keeps the order of names, not widget order. It is compared against a
        // QStringList, so a list with two shown pictures must match them in that order.
        QStringList shown;
        for (const QString &n : names) {
            if (!statLabel(n)->isHidden())
                shown << n;
        }
        return shown;
    }
    // A page showing a weapon: the heading, then each value in its label, and
    // every label usable.
    void verifyFilled(const QStringList &values, const QStringList &statLabels, const char *heading,
                      const QStringList &shown)
    {
        // shown holds the heading first and then the ten values. A failing QCOMPARE returns from
        // this helper only, and the calling test function goes on to its later checks.
        QCOMPARE(statLabel(QString::fromLatin1(heading))->text(), shown.first());
        // Index i + 1 skips the heading. For the AWM row, values[0] is "manufacturer" and it must
        // read "Accuracy Intl.".
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(statLabel(values[i])->text(), shown[i + 1]);
        // The value labels are part of statLabels, so they are checked for being enabled as well
        // as for their text.
        for (const QString &l : statLabels)
            QVERIFY2(ownEnabled(statLabel(l)), qPrintable(l));
    }
    void verifyBlank(const QStringList &values, const QStringList &statLabels, const char *heading)
    {
        // A blank page has an empty heading as well as empty value labels.
        QCOMPARE(statLabel(QString::fromLatin1(heading))->text(), QString());
        for (const QString &v : values)
            QVERIFY2(statLabel(v)->text().isEmpty(), qPrintable(v));
        // Every value and caption label must have its own enabled flag cleared. The heading is not
        // checked here.
        for (const QString &l : statLabels)
            QVERIFY2(!ownEnabled(statLabel(l)), qPrintable(l));
    }

    // The fixture is a member so that init and cleanup can start and close it around each case.
    WeaponsFixture f;
};

void TestStatsWindow::startsBlank()
{
    QCOMPARE(stats()->windowTitle(), QStringLiteral("Weapon Statistics"));
    // "SSTab1" is the window's tab widget. It must have exactly two pages, with the primary page
    // current.
    auto *tabs = stats()->findChild<QTabWidget *>("SSTab1");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Primary Weapon"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Secondary Weapon"));
    QCOMPARE(tabs->currentIndex(), 0);
    // Both pages start blank, with all 42 value and caption labels disabled.
    verifyBlank(PrimaryValues, PrimaryStatLabels, "weaponname");
    verifyBlank(SecondaryValues, SecondaryStatLabels, "pistname");
    // verifyBlank does not cover the heading, so this checks separately that the blank primary
    // heading stays enabled.
    QVERIFY(ownEnabled(statLabel("weaponname")));
    // At startup no picture of either page is visible.
    QCOMPARE(shownPictures(PrimaryPictures + SecondaryPictures), QStringList());
    // The "nothing" and "nothing1" placeholders are visible while no picture is.
    QVERIFY(!statLabel("nothing")->isHidden());
    QVERIFY(!statLabel("nothing1")->isHidden());
    // The placeholder is 200 by 150 pixels and carries a pixmap of the same size. The primaryPage
    // rows compare picture geometry against it.
    QCOMPARE(statLabel("nothing")->size(), QSize(200, 150));
    QVERIFY(!statLabel("nothing")->pixmap().isNull());
    QCOMPARE(statLabel("nothing")->pixmap().size(), QSize(200, 150));
}

void TestStatsWindow::primaryPage_data()
{
    // Each row has the entry text picked in weapon_select, the heading followed by the ten values
    // in PrimaryValues order, and the expected picture name. An empty picture means no primary
    // picture may show.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("values"); // heading, then the ten values
    QTest::addColumn<QString>("picture");
    // The entry text and the heading can differ: picking "Arctic Warfare Magnum" shows the longer
    // AWM/P name. Its picture label is "awp".
    QTest::newRow("AWM") << "Arctic Warfare Magnum"
                         << QStringList{"Arctic Warfare Magnum, Police Model (AWM/P)", "Accuracy Intl.", "4750",
                                        "10 Rounds", "30 Rounds", "Very High", "Very Long", "Very High",
                                        ".338 Lapua", "Medium", "Slow"}
                         << "awp";
    QTest::newRow("AK-47") << "AK-47"
                           << QStringList{"AK 47", "Kalashnikov", "2500", "30 Rounds", "90 Rounds", "High", "Medium",
                                          "Low", "7.62mm Slugs", "Slow", "High"}
                           << "ak47";
    QTest::newRow("Scout") << "Scout"
                           << QStringList{"Steyt Scout", "Steyr", "2750", "10 Rounds", "60 Rounds", "Medium",
                                          "Medium", "High", "7.62mm Slugs", "Medium", "Medium"}
                           << "scout";
    // These two rows cover weapons that have no picture label in PrimaryPictures, so shownPictures
    // must come back empty.
    QTest::newRow("MAC-10 has no picture")
        << "Ingram MAC-10"
        << QStringList{"Ingram MAC-10", "Ingram", "1400", "30 Rounds", "90 Rounds", "High", "Medium", "Low",
                       ".45 ACP", "Medium", "Medium"}
        << "";
    QTest::newRow("Aug has no picture")
        << "Steyr Aug"
        << QStringList{"Steyr Aug", "Steyr", "3500", "30 Rounds", "90 Rounds", "High", "Medium", "Low", "5.56mm",
                       "Medium", "Medium"}
        << "";
    QTest::newRow("M249") << "FN M249 Para"
                          << QStringList{"FN M249 Para", "Fabrique Nationale", "5750", "100 Rounds", "200 Rounds",
                                         "High", "Medium", "Medium", "5.56mm Slugs", "Very Slow", "High"}
                          << "m249";
    QTest::newRow("SG-552") << "Sauer SSG552 Commando"
                            << QStringList{"Sauer SG-552 Commando with 2.5x ACOG Scope", "Sig", "3500", "30 Rounds",
                                           "90 Rounds", "High", "Very Long", "Medium", "5.56mm Slugs", "Slow", "High"}
                            << "sig";
}

void TestStatsWindow::primaryPage()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, values);
    QFETCH(QString, picture);
    // Another weapon first, so that its picture has to go.
    pick(f.list("weapon_select"), QStringLiteral("MP5 Navy"));
    // Every row's entry differs from "MP5 Navy", so this second pick always replaces the weapon
    // shown.
    pick(f.list("weapon_select"), entry);
    verifyFilled(PrimaryValues, PrimaryStatLabels, "weaponname", values);
    // Exactly the row's picture, or none, must be shown. This proves the "mp5" picture from the
    // first pick was hidden.
    QCOMPARE(shownPictures(PrimaryPictures), picture.isEmpty() ? QStringList() : QStringList{picture});
    // The placeholder stays unhidden even while a picture lies over it.
    QVERIFY(!statLabel("nothing")->isHidden());
    if (!picture.isEmpty()) {
        // The picture lies over the placeholder, in the same place.
        QCOMPARE(statLabel(picture)->geometry(), statLabel("nothing")->geometry());
        QVERIFY(!statLabel(picture)->pixmap().isNull());
    }
    // A primary choice must leave the secondary page untouched and blank.
    verifyBlank(SecondaryValues, SecondaryStatLabels, "pistname");
}

void TestStatsWindow::secondaryPage_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("picture");
    QTest::newRow("USP") << "USP Tactical .45 ACP"
                         << QStringList{"USP Tactical .45 ACP", "Heckler and Koch", "500", "12 Rounds", "45 Rounds",
                                        "Medium", "Medium", "Medium", ".45 ACP", "Fast", "Medium"}
                         << "usp";
    QTest::newRow("Glock") << "Glock 18"
                           << QStringList{"Glock 18", "Glock", "400", "20 Rounds", "90 Rounds", "Variable", "Short",
                                          "Medium", "9mm Slugs", "Fast", "Variable"}
                           << "glock";
    QTest::newRow("Desert Eagle") << "Desert Eagle"
                                  << QStringList{"Desert Eagle .50AE", "Magnum Research", "650", "7 Rounds",
                                                 "35 Rounds", "High", "Medium", "Medium", ".50AE Slugs", "Medium",
                                                 "Medium"}
                                  << "deagle";
    QTest::newRow("p228") << "Sauer p228"
                          << QStringList{"Sauer p228", "Sig", "600", "13 Rounds", "52 Rounds", "High", "Medium",
                                         "Medium", ".357SIG Slugs", "Medium", "Fast"}
                          << "sigpistol";
}

void TestStatsWindow::secondaryPage()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, values);
    QFETCH(QString, picture);
    // Some other pistol is chosen first, so the row's entry always differs from the previous
    // choice and its picture must replace another. For the Glock 18 row, "Sauer p228" is used
    // instead.
    pick(f.list("pistol_select"), entry == "Glock 18" ? QStringLiteral("Sauer p228") : QStringLiteral("Glock 18"));
    pick(f.list("pistol_select"), entry);
    verifyFilled(SecondaryValues, SecondaryStatLabels, "pistname", values);
    // Every pistol has a picture, so unlike primaryPage there is no empty picture case.
    QCOMPARE(shownPictures(SecondaryPictures), QStringList{picture});
    // A pistol choice must leave the primary page blank.
    verifyBlank(PrimaryValues, PrimaryStatLabels, "weaponname");
}

void TestStatsWindow::noWeaponBlanksOnlyItsPage()
{
    pick(f.list("weapon_select"), QStringLiteral("G3/SG-1"));
    pick(f.list("pistol_select"), QStringLiteral("Glock 18"));
    // "None Selected" blanks the primary page while the pistol chosen just before stays on its
    // page.
    pick(f.list("weapon_select"), QStringLiteral("None Selected"));
    verifyBlank(PrimaryValues, PrimaryStatLabels, "weaponname");
    QCOMPARE(shownPictures(PrimaryPictures), QStringList());
    // The secondary heading and cost still show the Glock values, and its picture is still the
    // only one shown.
    QCOMPARE(statLabel("pistname")->text(), QStringLiteral("Glock 18"));
    QCOMPARE(statLabel("pistcost")->text(), QStringLiteral("400"));
    QCOMPARE(shownPictures(SecondaryPictures), QStringList{"glock"});
}

void TestStatsWindow::hiddenWindowFollowsChoices()
{
    // The View menu entry starts checked.
    QVERIFY(action("mnustats")->isChecked());
    // mnustats_Click is called directly on the fixture's statistics object. It toggles the entry
    // off and hides the window.
    f.stats()->mnustats_Click(); // hide
    QVERIFY(!action("mnustats")->isChecked());
    QVERIFY(!stats()->isVisible());
    // Choosing a weapon while hidden still updates the window's contents, as the checks after it
    // is shown prove.
    pick(f.list("weapon_select"), QStringLiteral("XM 1014"));
    QVERIFY(!stats()->isVisible()); // a refresh never shows the window
    // Triggering the checkable action ticks it and shows the window again. Visibility is polled
    // with QTRY_VERIFY, up to its timeout.
    action("mnustats")->trigger();
    QVERIFY(action("mnustats")->isChecked());
    QTRY_VERIFY(stats()->isVisible());
    QCOMPARE(statLabel("weaponname")->text(), QStringLiteral("XM 1014 (M4 Super 90)"));
    QCOMPARE(shownPictures(PrimaryPictures), QStringList{"xm1014"});
}

void TestStatsWindow::closeBoxDiscardsContents()
{
    // The first trigger hides the window, because the entry starts checked.
    action("mnustats")->trigger();
    action("mnustats")->trigger(); // shown again
    QTRY_VERIFY(stats()->isVisible());
    pick(f.list("weapon_select"), QStringLiteral("MP5 Navy"));
    pick(f.list("pistol_select"), QStringLiteral("Desert Eagle"));
    // QPointer becomes null once the window object is deleted. This is what lets the test detect
    // that closing destroys it.
    QPointer<StatsWindow> first = stats();
    // close() must return true, so the close box is accepted rather than ignored, and the menu
    // entry unticks.
    QVERIFY(first->close());
    QVERIFY(!action("mnustats")->isChecked());
    // Deletion is polled because it may happen after close returns, while events are processed.
    QTRY_VERIFY(first.isNull());

    // Reopening builds a new window with blank pages and no pictures, even though weapon_select
    // still reads "MP5 Navy".
    action("mnustats")->trigger();
    QTRY_VERIFY(stats()->isVisible());
    verifyBlank(PrimaryValues, PrimaryStatLabels, "weaponname");
    verifyBlank(SecondaryValues, SecondaryStatLabels, "pistname");
    QCOMPARE(shownPictures(PrimaryPictures + SecondaryPictures), QStringList());
    QCOMPARE(f.list("weapon_select")->currentText(), QStringLiteral("MP5 Navy"));

    // Closed again, a weapon choice loads it hidden with that weapon.
    stats()->close();
    pick(f.list("weapon_select"), QStringLiteral("Scout"));
    // existing() reports that a window object exists again. It was created by the weapon choice
    // alone and stays hidden.
    QVERIFY(f.stats()->existing());
    QVERIFY(!stats()->isVisible());
    // The hidden new window already shows the Scout heading.
    QCOMPARE(statLabel("weaponname")->text(), QStringLiteral("Steyt Scout"));
}

// mapChecked: the bound keys map's entry; how: "menu off", "menu on", "close".
void TestStatsWindow::leftEdge_data()
{
    // "menu off" hides by triggering the entry, "menu on" shows by triggering it, and "close"
    // hides through the window's close box.
    QTest::addColumn<bool>("mapChecked");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expectedTwips"); // -1: the window stays where it was
    // A hide with the map entry off moves the main window to 4000 twips, and with it on the window
    // stays put. A show always moves it to 1500 twips, whatever the map entry says.
    QTest::newRow("hide, map off") << false << "menu off" << 4000;
    QTest::newRow("hide, map on") << true << "menu off" << -1;
    QTest::newRow("show, map off") << false << "menu on" << 1500;
    QTest::newRow("show, map on") << true << "menu on" << 1500;
    QTest::newRow("close, map off") << false << "close" << 4000;
    QTest::newRow("close, map on") << true << "close" << -1;
}

void TestStatsWindow::leftEdge()
{
    QFETCH(bool, mapChecked);
    QFETCH(QString, how);
    QFETCH(int, expectedTwips);
    // The "mnubound" entry is set straight from the row before the statistics window is toggled.
    action("mnubound")->setChecked(mapChecked);
    // For "menu on" the window starts hidden and unticked, so the single trigger shows it. Every
    // other case starts shown, so the trigger or close hides it.
    if (how == "menu on") {
        action("mnustats")->setChecked(false);
        stats()->hide();
    } else {
        stats()->show();
    }
    // The main window is first moved to x = 333. Any expected move then shows up as a change, and
    // 333 is the value expected when the window must stay where it was.
    f.window->move(333, f.window->y());
    QCOMPARE(f.window->x(), 333);
    // "close" goes through the window's own close, while the other cases toggle through the menu
    // action.
    if (how == "close")
        stats()->close();
    else
        action("mnustats")->trigger();
    // Only "menu on" ends with the entry ticked and the window visible.
    QCOMPARE(action("mnustats")->isChecked(), how == "menu on");
    QCOMPARE(stats()->isVisible(), how == "menu on");
    // Twips convert to pixels at 1440 per inch using the horizontal logical DPI. At 96 DPI, 4000
    // twips is 4000 * 96 / 1440 = 266.67, which rounds to 267 pixels, and 1500 twips is 100
    // pixels.
    const int expected = expectedTwips < 0 ? 333 : qRound(expectedTwips * f.window->logicalDpiX() / 1440.0);
    QTRY_COMPARE(f.window->x(), expected);
}

void TestStatsWindow::untickingWeaponsGreysManufacturer()
{
    pick(f.list("weapon_select"), QStringLiteral("AK-47"));
    pick(f.list("pistol_select"), QStringLiteral("Glock 18"));
    // Unticking Check6 clears every value label on both pages and the primary heading.
    f.checkBox("Check6")->setChecked(false);
    for (const QString &v : PrimaryValues + SecondaryValues)
        QVERIFY2(statLabel(v)->text().isEmpty(), qPrintable(v));
    QVERIFY(statLabel("weaponname")->text().isEmpty());
    // Only the primary manufacturer value is greyed. Its caption "Label1" and the secondary
    // manufacturer stay enabled.
    QVERIFY(!ownEnabled(statLabel("manufacturer")));
    QVERIFY(ownEnabled(statLabel("Label1")));
    QVERIFY(ownEnabled(statLabel("pistmanufacturer")));
}

// Renders the tab and both pages of the window; every label must show its
// whole text and no two controls may overlap. With TRELLICK_SCREENSHOT_DIR
// set, the pictures are kept there for a look.
void TestStatsWindow::screenshots()
{
    // Several lists and the alias are filled first, so that the pages render with real content.
    pick(f.list("weapon_select"), QStringLiteral("Colt M4A1 Carbine"));
    pick(f.list("clip_select"), QStringLiteral("3"));
    pick(f.list("pistol_select"), QStringLiteral("Desert Eagle"));
    pick(f.list("item_select"), QStringLiteral("Both"));
    f.find<QLineEdit>("alias")->setText(QStringLiteral("buy_colt"));
    f.window->tabs()->setCurrentIndex(1);
    stats()->show();
    // The test waits until the statistics window is exposed, so grab renders its real content.
    QVERIFY(QTest::qWaitForWindowExposed(stats()));

    auto *statTabs = stats()->findChild<QTabWidget *>("SSTab1");
    // There are three pages: the main window's weapons tab, then the statistics pages 0 and 1.
    // Index i also numbers the saved image, from weapons-0.png to weapons-2.png.
    const QList<QWidget *> pages{static_cast<QWidget *>(f.window->weaponsTab()), statTabs->widget(0),
                                 statTabs->widget(1)};
    const QString dir = qEnvironmentVariable("TRELLICK_SCREENSHOT_DIR");
    for (int i = 0; i < pages.size(); ++i) {
        QWidget *page = pages[i];
        // The statistics tab widget shows page 1 only for i == 2 and page 0 otherwise.
        statTabs->setCurrentIndex(i == 2 ? 1 : 0);
        // The whole top-level window is grabbed, but only the page's own controls are checked
        // below.
        QWidget *top = page->window();
        // Pending events are processed so that the tab switch is laid out and painted before the
        // grab.
        QApplication::processEvents();
        const QPixmap shot = top->grab();
        QVERIFY(!shot.isNull());
        // The image is written only when the directory variable is set. A failed save then fails
        // the test.
        if (!dir.isEmpty())
            QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("weapons-%1.png").arg(i))));

        // Only visible labels and combo boxes whose parent is the page itself are collected.
        // Widgets nested deeper, and other widget types, are not checked.
        QList<QWidget *> controls;
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (w->isVisible() && (qobject_cast<QLabel *>(w) || qobject_cast<QComboBox *>(w)) &&
                w->parentWidget() == page)
                controls << w;
        }
        for (QWidget *w : controls) {
            // Word-wrapped labels and labels showing a pixmap are left out of the width check.
            // Every other label must be at least as wide as its size hint.
            if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && label->pixmap().isNull())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName() + label->text()));
            // Each control must lie wholly inside the page's rectangle.
            QVERIFY2(page->rect().contains(w->geometry()), qPrintable(w->objectName()));
            // Every pair is compared in both directions. QRect counts controls placed edge to edge
            // as not intersecting, so only real overlap fails.
            for (QWidget *other : controls) {
                if (other != w)
                    QVERIFY2(!w->geometry().intersects(other->geometry()),
                             qPrintable(w->objectName() + " overlaps " + other->objectName()));
            }
        }
    }
}

// QTEST_MAIN supplies main, which creates the application object and runs every private slot. The
// moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestStatsWindow)
#include "tst_statswindow.moc"
