/*
 * Tests the Radio page and the Custom Scripts page together, each with its own PageFixture, opened
 * before each test and closed after it. For the radio drop-down, every entry must write its code
 * into the shared state's radiocode. That code then survives a later "None Selected", typed text
 * and Clear Fields. For the script drop-down, a pick sets the press alias in scriptfind and shows
 * a description, and picking "None Selected" empties both. Typed text and Clear Fields leave
 * scriptfind as it was.
 */
#include "PageFixture.h"
#include "categories/RadioTab.h"
#include "categories/ScriptsTab.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace trellick;
using namespace trellick::test;

// The Radio and Custom Scripts pages: one drop-down each, whose pick fills a
// code field that "Clear Fields" leaves alone.
class TestRadioScriptsTabs : public QObject
{
    Q_OBJECT

    PageFixture<RadioTab> radioPage;
    PageFixture<ScriptsTab> scriptsPage;

    QComboBox *radio() { return radioPage.find<QComboBox>("radio"); }
    QComboBox *scriptOpt() { return scriptsPage.find<QComboBox>("script_opt"); }
    QLabel *scriptDesc() { return scriptsPage.find<QLabel>("scriptdesc"); }

private slots:
    void init()
    {
        radioPage.openPage();
        // The scripts page gets a size of 500 by 250, while the radio page opens with the
        // fixture's default.
        scriptsPage.openPage({500, 250});
    }
    void cleanup()
    {
        radioPage.closePage();
        scriptsPage.closePage();
    }

    void controls()
    {
        QCOMPARE(radioPage.find<QLabel>("Label22")->text(), QString("Radio Message:"));
        QCOMPARE(radio()->toolTip(), QString("Select the appropriate Radio Message"));
        QCOMPARE(radio()->currentText(), QString("None Selected"));
        // 20 entries: "None Selected" plus the 19 messages listed in radioPickSetsItsCode_data.
        QCOMPARE(radio()->count(), 20);
        QCOMPARE(radio()->itemText(0), QString("None Selected"));
        auto *radioclear = radioPage.find<QPushButton>("radioclear");
        QCOMPARE(radioclear->text(), QString("Clear Fields"));
        QCOMPARE(radioclear->toolTip(), QString("Clear all fields on the Bind Radio tab"));

        QCOMPARE(scriptsPage.find<QLabel>("Label26")->text(), QString("Script:"));
        QCOMPARE(scriptsPage.find<QLabel>("Label19")->text(), QString("Description:"));
        QCOMPARE(entries(scriptOpt()),
                 QStringList({"None Selected", "Quick Knife Slash", "Flashbang Throw", "Grenade Throw"}));
        QCOMPARE(scriptOpt()->currentText(), QString("None Selected"));
        QCOMPARE(scriptOpt()->toolTip(), QString("Select the appropriate Script"));
        QCOMPARE(scriptDesc()->toolTip(), QString("Description of custom script, selected above"));
        QVERIFY(scriptDesc()->wordWrap());
        QVERIFY(scriptDesc()->text().isEmpty());
        auto *scriptclear = scriptsPage.find<QPushButton>("scriptclear");
        QCOMPARE(scriptclear->text(), QString("Clear Fields"));
        QCOMPARE(scriptclear->toolTip(), QString("Clear all fields on the Custom Scripts tab"));
    }

    void radioPickSetsItsCode_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("code");
        // Listed in drop-down order; each message maps to a radio menu and its item.
        const std::pair<const char *, const char *> table[] = {
            {"Cover Me", "radio1; menuselect 1"},
            {"You Take the Point", "radio1; menuselect 2"},
            {"Hold This Position", "radio1; menuselect 3"},
            {"Regroup Team", "radio1; menuselect 4"},
            {"Follow Me", "radio1; menuselect 5"},
            {"Go", "radio2; menuselect 1"},
            {"Fall Back", "radio2; menuselect 2"},
            {"Stick Together Team", "radio2; menuselect 3"},
            {"Get in Position", "radio2; menuselect 4"},
            {"Storm the Front", "radio2; menuselect 5"},
            {"Report In", "radio2; menuselect 6"},
            {"Affirmative/Roger", "radio3; menuselect 1"},
            {"Enemy Spotted", "radio3; menuselect 2"},
            {"Need Backup", "radio3; menuselect 3 "},
            {"Sector Clear", "radio3; menuselect 4 "},
            {"I'm in Position", "radio3; menuselect 5"},
            {"Reporting In", "radio3; menuselect 6"},
            {"She's gonna Blow!", "radio3; menuselect 7"},
            {"Negative", "radio3; menuselect 8"},
        };
        // Starts at 1 because entry 0 is "None Selected".
        int index = 1;
        for (const auto &[entry, code] : table) {
            QTest::newRow(entry) << index << entry << code;
            ++index;
        }
    }
    void radioPickSetsItsCode()
    {
        QFETCH(int, index);
        QFETCH(QString, entry);
        QFETCH(QString, code);
        // Checks both the entry's position in the drop-down and the code its pick writes.
        QCOMPARE(radio()->itemText(index), entry);
        pick(radio(), entry);
        QCOMPARE(radioPage.state->code.radiocode, code);
        QCOMPARE(radioPage.tab->radioText(), entry);
    }

    // The radio code keeps the last real pick: "None Selected", typing "Negative" with Return,
    // losing focus and Clear Fields all leave "radio2; menuselect 1".
    void radioCodeSurvivesNoneTypingAndClear()
    {
        pick(radio(), "Go");
        pick(radio(), "None Selected");
        QCOMPARE(radioPage.state->code.radiocode, QString("radio2; menuselect 1"));
        radio()->setFocus();
        typeInto(radio(), "Negative");
        QTest::keyClick(radio(), Qt::Key_Return);
        radioPage.find<QPushButton>("radioclear")->setFocus();
        // Waits until focus has really left the drop-down, so any focus-out handling has run
        // before the code is checked.
        QTRY_VERIFY(!radio()->hasFocus());
        QCOMPARE(radioPage.state->code.radiocode, QString("radio2; menuselect 1"));
        QTest::mouseClick(radioPage.find<QPushButton>("radioclear"), Qt::LeftButton);
        QCOMPARE(radio()->currentText(), QString("None Selected"));
        QCOMPARE(radioPage.state->code.radiocode, QString("radio2; menuselect 1"));
    }

    // find is the press alias the script defines; descriptionStart only has to match the start of
    // the description text.
    void scriptPickShowsDescriptionAndPressAlias_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("descriptionStart");
        QTest::newRow("knife") << "Quick Knife Slash" << "+slash" << "With the press of a button, the knife";
        QTest::newRow("flash") << "Flashbang Throw" << "+flash" << "By holding a defined key, a flashbang";
        QTest::newRow("grenade") << "Grenade Throw" << "+hegrenade" << "By holding a defined key, a grenade";
    }
    void scriptPickShowsDescriptionAndPressAlias()
    {
        QFETCH(QString, entry);
        QFETCH(QString, find);
        QFETCH(QString, descriptionStart);
        pick(scriptOpt(), entry);
        QCOMPARE(scriptsPage.state->code.scriptfind, find);
        QVERIFY2(scriptDesc()->text().startsWith(descriptionStart), qPrintable(scriptDesc()->text()));
        QCOMPARE(scriptsPage.tab->scriptOpt(), entry);

        // Unlike the radio code, choosing "None Selected" here empties both the press alias and
        // the description.
        pick(scriptOpt(), "None Selected");
        QVERIFY(scriptsPage.state->code.scriptfind.isEmpty());
        QVERIFY(scriptDesc()->text().isEmpty());
    }

    // Typed text changes what scriptOpt() reports but not scriptfind, which stays "+flash" from
    // the last pick, even after Clear Fields.
    void scriptClearKeepsThePressAlias()
    {
        pick(scriptOpt(), "Flashbang Throw");
        scriptOpt()->setFocus();
        typeInto(scriptOpt(), "Grenade Throw");
        QTest::keyClick(scriptOpt(), Qt::Key_Tab);
        QCOMPARE(scriptsPage.state->code.scriptfind, QString("+flash"));
        QCOMPARE(scriptsPage.tab->scriptOpt(), QString("Grenade Throw"));
        QTest::mouseClick(scriptsPage.find<QPushButton>("scriptclear"), Qt::LeftButton);
        QCOMPARE(scriptOpt()->currentText(), QString("None Selected"));
        QVERIFY(scriptDesc()->text().isEmpty());
        QCOMPARE(scriptsPage.state->code.scriptfind, QString("+flash"));
    }
};

QTEST_MAIN(TestRadioScriptsTabs)
#include "tst_radioscriptstabs.moc"
