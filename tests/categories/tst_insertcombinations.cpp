/*
 * Drives the main window as a player would for the Chat, Radio, Custom Scripts and Ping Optimizer
 * inserts, alone and combined with a weapons alias. Each test ticks category boxes, fills the
 * enabled tabs through small helpers that find controls by object name, picks a key and clicks the
 * insert button. It then compares the exact text added to the autoexec and config documents, the
 * prompts and beeps recorded by the fixture, and the reset state of the boxes, tabs and key list.
 * Every test starts from a fresh window holding AutoexecBefore and ConfigBefore, so each expected
 * document is that text plus what the insert added.
 */
#include "InsertTexts.h"
#include "WindowFixture.h"
#include "categories/ChatTab.h"
#include "categories/PingTab.h"
#include "categories/RadioTab.h"
#include "categories/ScriptsTab.h"
#include "categories/WeaponsTab.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

using namespace trellick;
using namespace trellick::test;

namespace {

// Indexes into window->tabs() for the pages these tests check as enabled or disabled.
enum Page { ChatPage = 2, RadioPage = 3, ScriptsPage = 4, PingPage = 5 };

// Closes a combined command list, as in the weapons aliases and the chat-and-radio bind below.
const QString Tail = "; " + SlotTail;
// Exactly weapon_code followed by clip_code as set by setWeaponCodes, so every expected weapons
// alias begins with it.
const QString Weapons = QStringLiteral("buy; menuselect 3; menuselect 1; buyammo1; buyammo1; ");

} // namespace

// Every insert that uses the Chat, Radio, Custom Scripts and Ping Optimizer
// tabs, driven through the main window, with the exact text it leaves in both
// documents.
class TestInsertCombinations : public QObject, public WindowFixture
{
    Q_OBJECT

    QCheckBox *box(const char *name) { return find<QCheckBox>(name); }

    // The box must start unticked, so the click ticks it instead of unticking it; a second tick of
    // the same box only works after an insert has unticked it.
    void tick(const char *name)
    {
        QVERIFY(!box(name)->isChecked());
        clickBox(box(name));
    }
    // A key must still be on the list, because a successful insert removes its key from the list,
    // as verifyCategoriesClosed checks.
    void chooseKey(const QString &key)
    {
        QVERIFY(window->keySelect()->findText(key) >= 0);
        pick(window->keySelect(), key);
    }
    // The edit gets focus before typing, as when a player clicks into it.
    void typeAlias(const QString &name)
    {
        window->weaponsTab()->aliasEdit()->setFocus();
        typeInto(window->weaponsTab()->aliasEdit(), name);
    }
    // What the Weapons tab would have put into the code fields for
    // "MP5 Navy" with two clips.
    void setWeaponCodes()
    {
        // Sets the stored codes directly instead of using the Weapons tab, so the alias text
        // starts with the known Weapons prefix.
        window->state().code.weapon_code = QStringLiteral("buy; menuselect 3; menuselect 1; ");
        window->state().code.clip_code = QStringLiteral("buyammo1; buyammo1; ");
    }
    // The custom option is clicked before typing because switching the chat mode empties the
    // message, as chatRefusedWhenModeChangeEmptiedTheMessage shows; the direction sets the prefix,
    // e.g. "Everyone" gives "say " and "Team Only" gives "say_team".
    void customChat(const QString &direction, const QString &text)
    {
        QTest::mouseClick(control<QRadioButton>(window->chatTab(), "custom_option"), Qt::LeftButton);
        typeInto(control<QPlainTextEdit>(window->chatTab(), "message"), text);
        pick(control<QComboBox>(window->chatTab(), "directed_chat"), direction);
    }
    // The topic is picked before the row because the message list is filled for the chosen topic;
    // e.g. topic "Fallback" with row 2 yields "Retreat!" in the expected alias.
    void predefinedChat(const QString &direction, const QString &topic, int row)
    {
        QTest::mouseClick(control<QRadioButton>(window->chatTab(), "pre_option"), Qt::LeftButton);
        pick(control<QComboBox>(window->chatTab(), "topic_select"), topic);
        clickRow(control<QListWidget>(window->chatTab(), "message_select"), row);
        pick(control<QComboBox>(window->chatTab(), "directed_chat"), direction);
    }
    void pickRadio(const QString &entry) { pick(control<QComboBox>(window->radioTab(), "radio"), entry); }
    // Every insert in these tests goes through the button named "ins", as a player's click would.
    void insert() { QTest::mouseClick(find<QPushButton>("ins"), Qt::LeftButton); }

    // After a Weapons, Chat or Radio insert that went through: the three boxes
    // unticked, their tabs cleared and unavailable, the key taken off the list.
    void verifyCategoriesClosed(const QString &key)
    {
        // Check7 and Check8 are never ticked before these checks, so they must stay unticked too;
        // the box name is the failure message.
        for (const char *name : {"Check6", "Check1", "Check5", "Check7", "Check8"})
            QVERIFY2(!box(name)->isChecked(), name);
        // Page 0 is skipped: only pages from 1 up must be disabled after the insert.
        for (int page = 1; page < window->tabs()->count(); ++page)
            QVERIFY2(!window->tabs()->isTabEnabled(page), qPrintable(QString::number(page)));
        QCOMPARE(control<QComboBox>(window->chatTab(), "directed_chat")->currentText(), QString("None Selected"));
        QCOMPARE(control<QComboBox>(window->chatTab(), "topic_select")->currentText(), QString("None Selected"));
        QCOMPARE(control<QListWidget>(window->chatTab(), "message_select")->count(), 0);
        QCOMPARE(control<QPlainTextEdit>(window->chatTab(), "message")->toPlainText(), QString());
        QCOMPARE(control<QComboBox>(window->radioTab(), "radio")->currentText(), QString("None Selected"));
        const CodeFields &code = window->state().code;
        // Both weapon codes are emptied, so a later insert cannot reuse the old prefix.
        QVERIFY(code.weapon_code.isEmpty() && code.clip_code.isEmpty());
        QCOMPARE(window->keySelect()->currentText(), QString("None Selected"));
        // The used key is gone from the list, and the selection is back to "None Selected".
        QCOMPARE(window->keySelect()->findText(key), -1);
    }

private slots:
    // Runs before each test function and before each data row, so no insert carries over into the
    // next case.
    void init()
    {
        openWindow(AutoexecBefore, ConfigBefore);
    }
    void cleanup()
    {
        closeWindow();
    }

    // Single quotes in the message are kept as typed; the bind line ends with a blank and a line
    // end, and the autoexec is left alone.
    void chatAlone()
    {
        tick("Check1");
        QVERIFY(window->tabs()->isTabEnabled(ChatPage));
        customChat("Everyone", "he said 'go' now");
        chooseKey("k");
        insert();
        QCOMPARE(prompts->messages(), QStringList{"Chat code has been inserted into config file."});
        QCOMPARE(prompts->beeps(), 0);
        QCOMPARE(autoexec(), AutoexecBefore);
        QCOMPARE(config(), ConfigBefore + "\r\nbind \"k\" \"say he said 'go' now\" \r\n");
        verifyCategoriesClosed("k");
        // The mode and the prefix stay for the next message.
        QVERIFY(window->chatTab()->customOption());
        // The directed chat box reads "None Selected" after the insert, yet the stored prefix is
        // still "say ".
        QCOMPARE(window->state().code.directed_code, QString("say "));
    }

    // The message list only reached by Tab holds no message: the insert is
    // refused with a beep, as for any chat without a message.
    void chatWithoutAPickInTheListIsRefused()
    {
        tick("Check1");
        window->tabs()->setCurrentIndex(ChatPage);
        QTest::mouseClick(control<QRadioButton>(window->chatTab(), "pre_option"), Qt::LeftButton);
        auto *topics = control<QComboBox>(window->chatTab(), "topic_select");
        auto *messages = control<QListWidget>(window->chatTab(), "message_select");
        pick(topics, "Fallback");
        // Key clicks only reach widgets in the active window, so the window is activated and the
        // tests wait for focus before each Tab.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        topics->setFocus();
        QTRY_VERIFY(topics->hasFocus());
        // Tabbing into the list gives it focus without selecting any row, and the second Tab
        // leaves it still empty.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), messages);
        QTest::keyClick(messages, Qt::Key_Tab);
        QTRY_VERIFY(!messages->hasFocus());
        pick(control<QComboBox>(window->chatTab(), "directed_chat"), "Everyone");
        chooseKey("k");
        insert();
        // A refusal is one beep and no message; the config is unchanged and the box stays ticked
        // so the player can finish the chat.
        QCOMPARE(prompts->beeps(), 1);
        QVERIFY(prompts->messages().isEmpty());
        QCOMPARE(config(), ConfigBefore);
        QVERIFY(box("Check1")->isChecked());
    }

    // The typed message is emptied by the switch to predefined messages, leaving nothing to
    // insert, so the insert beeps and leaves the chat tab open.
    void chatRefusedWhenModeChangeEmptiedTheMessage()
    {
        tick("Check1");
        customChat("Team Only", "typed");
        QTest::mouseClick(control<QRadioButton>(window->chatTab(), "pre_option"), Qt::LeftButton);
        chooseKey("k");
        insert();
        QCOMPARE(prompts->beeps(), 1);
        QVERIFY(prompts->messages().isEmpty());
        QCOMPARE(config(), ConfigBefore);
        QVERIFY(box("Check1")->isChecked());
        QVERIFY(window->tabs()->isTabEnabled(ChatPage));
    }

    // "Need Backup" maps to "radio3; menuselect 3"; unlike the chat bind, this bind line ends with
    // a quote and a blank, with no line end.
    void radioAlone()
    {
        tick("Check5");
        QVERIFY(window->tabs()->isTabEnabled(RadioPage));
        pickRadio("Need Backup");
        chooseKey("r");
        insert();
        QCOMPARE(prompts->messages(), QStringList{"Radio code has been inserted into config file."});
        QCOMPARE(autoexec(), AutoexecBefore);
        QCOMPARE(config(), ConfigBefore + "\r\nbind \"r\" \"radio3; menuselect 3 \" ");
        verifyCategoriesClosed("r");
    }

    // After clearing the radio tab the insert is refused even though the stored code for "Go" is
    // still "radio2; menuselect 1", so the refusal follows the cleared field rather than the
    // stored code.
    void radioRefusedAfterClearFields()
    {
        tick("Check5");
        pickRadio("Go");
        chooseKey("r");
        QTest::mouseClick(control<QPushButton>(window->radioTab(), "radioclear"), Qt::LeftButton);
        insert();
        QCOMPARE(prompts->beeps(), 1);
        QVERIFY(prompts->messages().isEmpty());
        QCOMPARE(config(), ConfigBefore);
        QVERIFY(box("Check5")->isChecked());
        QCOMPARE(window->state().code.radiocode, QString("radio2; menuselect 1"));
    }

    // Weapons with a chat message, a radio message or both: one alias that
    // does it all, at the top of the autoexec, and its bind line.
    void weaponsWithChatOrRadio_data()
    {
        // One row per combination; the alias is written at the top of the autoexec and the config
        // gets only a bind to the alias name.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("direction"); // empty: no chat
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("radio"); // empty: no radio
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("aliasLine");
        // With chat, "menuselect 0; " comes between the weapon commands and the message, and "Team
        // Only" gives say_team; this row's alias line has a blank before its line ends.
        QTest::newRow("chat") << QStringList{"Check6", "Check1"} << "buy_mp5" << "Team Only" << "Fallback" << 2 << ""
                              << "k"
                              << "alias \"buy_mp5\" \"" + Weapons + "menuselect 0; say_team Retreat!" + Tail
                                     + "\" \r\n\r\n";
        // With radio only there is no "menuselect 0", and "Go" adds "radio2; menuselect 1" before
        // Tail.
        QTest::newRow("radio") << QStringList{"Check6", "Check5"} << "go_mp5" << "" << "" << 0 << "Go" << "g"
                               << "alias \"go_mp5\" \"" + Weapons + "radio2; menuselect 1" + Tail + "\"\r\n\r\n";
        // With both, the chat comes before the radio commands, and neither "menuselect 0" nor a
        // blank before the line ends appears.
        QTest::newRow("chat and radio")
            << QStringList{"Check6", "Check1", "Check5"} << "all3" << "Everyone" << "Questions" << 3 << "Cover Me" << "x"
            << "alias \"all3\" \"" + Weapons + "say What is your position?; radio1; menuselect 1" + Tail
                   + "\"\r\n\r\n";
    }
    void weaponsWithChatOrRadio()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, alias);
        QFETCH(QString, direction);
        QFETCH(QString, topic);
        QFETCH(int, row);
        QFETCH(QString, radio);
        QFETCH(QString, key);
        QFETCH(QString, aliasLine);
        // Boxes are ticked first, because their tabs only take input once enabled.
        for (const QString &name : boxes)
            tick(qPrintable(name));
        setWeaponCodes();
        typeAlias(alias);
        // An empty direction or radio column skips that category, so one test body covers all
        // three rows.
        if (!direction.isEmpty())
            predefinedChat(direction, topic, row);
        if (!radio.isEmpty())
            pickRadio(radio);
        chooseKey(key);
        insert();
        // Two prompts, one for the alias and one for the bind, in that order.
        QCOMPARE(prompts->messages(), QStringList({AliasInserted, BindInserted}));
        // The alias line goes before the old autoexec text, not after it.
        QCOMPARE(autoexec(), aliasLine + AutoexecBefore);
        QCOMPARE(config(), ConfigBefore + "\r\nbind \"" + key + "\" \"" + alias + "\"");
        verifyCategoriesClosed(key);
    }

    // Without weapons, chat and radio go straight into the bind line: "say gg; " then "Sector
    // Clear" as "radio3; menuselect 4 " and then Tail, with nothing added to the autoexec.
    void chatAndRadio()
    {
        tick("Check1");
        tick("Check5");
        customChat("Everyone", "gg");
        pickRadio("Sector Clear");
        chooseKey("c");
        insert();
        QCOMPARE(prompts->messages(), QStringList{"Alias code has been inserted into CFG file."});
        QCOMPARE(autoexec(), AutoexecBefore);
        QCOMPARE(config(), ConfigBefore + "\r\nbind \"c\" \"say gg; radio3; menuselect 4 " + Tail + "\"");
        verifyCategoriesClosed("c");
    }

    // The first insert adds the knife aliases and resets the scripts tab; the second asks for the
    // same script on another key and is refused because its alias already exists.
    void customScriptKnifeThenRefused()
    {
        tick("Check7");
        QVERIFY(window->tabs()->isTabEnabled(ScriptsPage));
        pick(control<QComboBox>(window->scriptsTab(), "script_opt"), "Quick Knife Slash");
        chooseKey("q");
        insert();
        QCOMPARE(prompts->messages(),
                 QStringList({"Custom script code has been inserted into autoexec file.", BindInserted}));
        const QString knifeAutoexec = AutoexecBefore
            + "\r\n//Quick Knife Slash - Generated by Trellick\r\n"
              "alias \"+slash\" \"weapon_knife; +attack\"\r\n"
              "alias \"-slash\" \"-attack; lastinv\"\r\n\r\n";
        const QString knifeConfig = ConfigBefore + "\r\nbind \"q\" \"+slash\"";
        QCOMPARE(autoexec(), knifeAutoexec);
        QCOMPARE(config(), knifeConfig);
        QVERIFY(!box("Check7")->isChecked());
        QVERIFY(!window->tabs()->isTabEnabled(ScriptsPage));
        QCOMPARE(control<QComboBox>(window->scriptsTab(), "script_opt")->currentText(), QString("None Selected"));
        QVERIFY(control<QLabel>(window->scriptsTab(), "scriptdesc")->text().isEmpty());
        QCOMPARE(window->keySelect()->findText("q"), -1);

        // Emptying the prompt log means the counts below cover only the second insert.
        prompts->clear();
        tick("Check7");
        pick(control<QComboBox>(window->scriptsTab(), "script_opt"), "Quick Knife Slash");
        chooseKey("e");
        insert();
        // Exactly one prompt, a warning; both documents keep the first insert's text, and the box
        // stays ticked.
        QCOMPARE(prompts->log.size(), 1);
        QCOMPARE(prompts->log[0].icon, Prompts::Icon::Warning);
        QVERIFY(prompts->messages()[0].startsWith("This custom script alias is already in use!"));
        QCOMPARE(autoexec(), knifeAutoexec);
        QCOMPARE(config(), knifeConfig);
        QVERIFY(box("Check7")->isChecked());
    }

    // The in-use check ignores case: an upper-case definition of the same alias already blocks the
    // script, and the config gets no bind.
    void customScriptKnifeInCapitalsRefuses()
    {
        window->autoexecView()->setText("ALIAS \"+SLASH\" \"WEAPON_KNIFE\"\r\n");
        tick("Check7");
        pick(control<QComboBox>(window->scriptsTab(), "script_opt"), "Quick Knife Slash");
        chooseKey("q");
        insert();
        QCOMPARE(prompts->messages().size(), 1);
        QVERIFY(prompts->messages()[0].startsWith("This custom script alias is already in use!"));
        QCOMPARE(config(), ConfigBefore);
    }

    // A line end is added before the script header when the autoexec text does not end with one;
    // the script itself ends with a line end.
    void customScriptThrowAfterTextWithoutLineEnd()
    {
        window->autoexecView()->setText("echo last");
        tick("Check7");
        pick(control<QComboBox>(window->scriptsTab(), "script_opt"), "Flashbang Throw");
        chooseKey("f");
        insert();
        QCOMPARE(autoexec(), "echo last\r\n//Flashbang Throw - Generated by Trellick\r\n"
                             "alias bewareflash \"say_team I'm throwing a flashbang - cover your eyes!\"\r\n"
                             "alias +flash \"bewareflash; weapon_flashbang; +attack; wait\"\r\n"
                             "alias -flash \"-attack; wait; lastinv\"\r\n");
        QCOMPARE(config(), ConfigBefore + "\r\nbind \"f\" \"+flash\"");

        // The bind line has no line end of its own; the next one starts with it.
        tick("Check7");
        pick(control<QComboBox>(window->scriptsTab(), "script_opt"), "Grenade Throw");
        chooseKey("h");
        insert();
        QVERIFY(autoexec().endsWith("\r\n//Grenade Throw - Generated by Trellick\r\n"
                                    "alias bewareblast \"say_team I'm throwing a grenade - cover yourself!\"\r\n"
                                    "alias +hegrenade \"bewareblast; weapon_hegrenade; wait; +attack; wait\"\r\n"
                                    "alias -hegrenade \"-attack; lastinv\"\r\n"));
        QCOMPARE(config(), ConfigBefore + "\r\nbind \"f\" \"+flash\"\r\nbind \"h\" \"+hegrenade\"");
    }

    // The ping optimizer needs no key: the key list stays disabled and the insert goes through
    // without one.
    void pingOptimizerWithInitialValues()
    {
        tick("Check8");
        QVERIFY(window->tabs()->isTabEnabled(PingPage));
        QVERIFY(!window->keySelect()->isEnabled());
        insert();
        QCOMPARE(prompts->messages(),
                 QStringList{"The ping optimiser settings have been inserted into your config files."});
        // With untouched controls there are no rate, pushlatency, r_decals or fps lines, and
        // uploads and downloads are set to 0.
        QCOMPARE(autoexec(), AutoexecBefore + "\r\ncl_allowdownload \"0\"\r\ncl_allowupload \"0\"");
        QCOMPARE(config(), ConfigBefore
                               + "\r\nr_mmx \"1\"\r\nr_dynamic \"0\"\r\nr_drawviewmodel \"0\"\r\nr_shadows \"0\""
                                 "\r\ngl_texsort \"0\"\r\ns_a3d \"0\"\r\ns_eax \"0\"\r\ns_reverb \"0\""
                                 "\r\nscr_conspeed \"3000\"\r\njoystick \"0\"\r\nm_filter \"0\"");
        // Unlike the other categories, the ping box and tab stay active after the insert.
        QVERIFY(box("Check8")->isChecked());
        QVERIFY(window->tabs()->isTabEnabled(PingPage));
        QVERIFY(!window->keySelect()->isEnabled());
    }

    void pingOptimizerWithEverySetting()
    {
        tick("Check8");
        PingTab *tab = window->pingTab();
        // These choices add the rate, pushlatency and r_decals lines that the default values leave
        // out.
        pick(control<QComboBox>(tab, "connection"), "Cable+");
        pick(control<QComboBox>(tab, "ping"), "Below 50");
        QSlider *slider = control<QSlider>(tab, "Slider1");
        slider->setFocus();
        // The slider has keyboard focus, so the seven Right presses move it seven steps.
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
        // A fractional value such as 44.5 gives both an fps_lan and an fps_modem line, as
        // pingFrameLines also shows.
        typeInto(control<QLineEdit>(tab, "frames"), "44.5");
        // mmx starts ticked and joystick unticked, so these clicks turn r_mmx to "0" and joystick
        // to "1".
        clickBox(control<QCheckBox>(tab, "mmx"));
        clickBox(control<QCheckBox>(tab, "joystick"));
        insert();
        QCOMPARE(autoexec(), AutoexecBefore + "\r\ncl_allowdownload \"1\"\r\ncl_allowupload \"1\"");
        const QString settings = "\r\nrate \"10000\"\r\npushlatency \"-25\"\r\nr_decals \"1500\"\r\nr_mmx \"0\""
                                 "\r\nfps_lan \"44.5\"\r\nfps_modem \"44.5\"\r\nr_dynamic \"1\"\r\nr_drawviewmodel \"1\""
                                 "\r\nr_shadows \"0\"\r\ngl_texsort \"1\"\r\ns_a3d \"0\"\r\ns_eax \"0\"\r\ns_reverb \"0\""
                                 "\r\nscr_conspeed \"3000\"\r\njoystick \"1\"\r\nm_filter \"0\"";
        QCOMPARE(config(), ConfigBefore + settings);
        // The tab keeps its values: a second insert appends the same again.
        QCOMPARE(control<QLineEdit>(tab, "rate")->text(), QString("10000"));
        insert();
        QCOMPARE(config(), ConfigBefore + settings + settings);
    }

    // Command3 clears the fields of every tab but leaves the category boxes ticked.
    void clearAllFieldsClearsEveryTabButKeepsTheBoxes()
    {
        tick("Check1");
        tick("Check5");
        customChat("Everyone", "gg");
        pickRadio("Go");
        QTest::mouseClick(find<QPushButton>("Command3"), Qt::LeftButton);
        QVERIFY(box("Check1")->isChecked() && box("Check5")->isChecked());
        QCOMPARE(control<QComboBox>(window->chatTab(), "directed_chat")->currentText(), QString("None Selected"));
        QCOMPARE(control<QPlainTextEdit>(window->chatTab(), "message")->toPlainText(), QString());
        QCOMPARE(control<QComboBox>(window->radioTab(), "radio")->currentText(), QString("None Selected"));

        tick("Check8");
        pick(control<QComboBox>(window->pingTab(), "connection"), "Cable+");
        // The mmx click unticks it; the clear below ticks it again, back to its starting state,
        // while the connection, rate and frames fields are emptied.
        clickBox(control<QCheckBox>(window->pingTab(), "mmx"));
        QTest::mouseClick(find<QPushButton>("Command3"), Qt::LeftButton);
        QVERIFY(box("Check8")->isChecked());
        QCOMPARE(control<QComboBox>(window->pingTab(), "connection")->currentText(), QString("None Selected"));
        QVERIFY(control<QLineEdit>(window->pingTab(), "rate")->text().isEmpty());
        QVERIFY(control<QLineEdit>(window->pingTab(), "frames")->text().isEmpty());
        QVERIFY(control<QCheckBox>(window->pingTab(), "mmx")->isChecked());
    }

    // Which fps lines appear depends on the frames text: "45" gives only fps_lan, "44" only
    // fps_modem, "44.5" both, and text such as "max" only fps_modem.
    void pingFrameLines_data()
    {
        QTest::addColumn<QString>("frames");
        QTest::addColumn<QString>("lines");
        QTest::newRow("45") << "45" << "\r\nfps_lan \"45\"";
        QTest::newRow("44") << "44" << "\r\nfps_modem \"44\"";
        QTest::newRow("44.5") << "44.5" << "\r\nfps_lan \"44.5\"\r\nfps_modem \"44.5\"";
        QTest::newRow("text") << "max" << "\r\nfps_modem \"max\"";
    }
    void pingFrameLines()
    {
        QFETCH(QString, frames);
        QFETCH(QString, lines);
        tick("Check8");
        typeInto(control<QLineEdit>(window->pingTab(), "frames"), frames);
        insert();
        // The fps lines always sit between the r_mmx and r_dynamic lines, so only the start of the
        // config is compared; the full config is the failure message.
        QVERIFY2(config().startsWith(ConfigBefore + "\r\nr_mmx \"1\"" + lines + "\r\nr_dynamic \"0\""),
                 qPrintable(config()));
    }
};

// Creates the application object the widgets need and runs every private slot; the moc include is
// needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestInsertCombinations)
#include "tst_insertcombinations.moc"
