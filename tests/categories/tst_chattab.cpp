/*
 * Tests the Bind Chat page: the entries its topic, message and direction lists start with, how a
 * topic pick fills the message list, which user actions reach the held code
 * (`state->code.message2` and `directed_code`) and which do not, how the predefined and custom
 * modes enable their controls and change the held message, and what Clear Fields resets. Each test
 * gets a freshly opened page in init and has it closed in cleanup, so no state passes between
 * tests. Data-driven tests take their rows from the _data method of the same name through QFETCH.
 */
#include "PageFixture.h"
#include "categories/ChatTab.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace trellick;
using namespace trellick::test;

class TestChatTab : public QObject, public PageFixture<ChatTab>
{
    Q_OBJECT

    QComboBox *topics() { return find<QComboBox>("topic_select"); }
    // Controls are looked up by object name on each call, so they always belong to the page opened
    // for the current test.
    QListWidget *messages() { return find<QListWidget>("message_select"); }
    QPlainTextEdit *message() { return find<QPlainTextEdit>("message"); }
    QComboBox *direction() { return find<QComboBox>("directed_chat"); }
    QRadioButton *pre() { return find<QRadioButton>("pre_option"); }
    QRadioButton *custom() { return find<QRadioButton>("custom_option"); }

private slots:
    void init()
    {
        openPage({640, 360});
    }
    void cleanup()
    {
        closePage();
    }

    void startsWithListsFilledAndNothingChosen()
    {
        QCOMPARE(entries(topics()),
                 QStringList({"None Selected", "Enemy Spotted", "Fallback", "Take the Lead", "Need Assistance",
                              "Humorous Insults", "Questions", "Misc"}));
        QCOMPARE(entries(direction()), QStringList({"Team Only", "Everyone"}));
        QCOMPARE(topics()->currentText(), QString("None Selected"));
        // The direction box shows "None Selected" though it is not one of its two entries, so its
        // shown text is checked apart from the entries.
        QCOMPARE(direction()->currentText(), QString("None Selected"));
        QCOMPARE(messages()->count(), 0);
        QVERIFY(!tab->preOption());
        QVERIFY(!tab->customOption());
        // Every child starts enabled; a failure names the widget by its object name.
        for (QWidget *w : tab->findChildren<QWidget *>())
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    }

    // Each row names a control by object name, with the caption and tool tip it must show.
    void captionsAndTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::newRow("pre_option") << "pre_option" << "Predefined Message" << "Use a predefined message";
        QTest::newRow("custom_option") << "custom_option" << "Custom Message" << "Type in your own custom message";
        QTest::newRow("Frame1") << "Frame1" << "Predefined Message" << "";
        QTest::newRow("Label21") << "Label21" << "Topic of Message:" << "";
        QTest::newRow("topic_select") << "topic_select" << "None Selected" << "Topic of predefined message";
        QTest::newRow("message_select") << "message_select" << "" << "Predefined message";
        QTest::newRow("Frame2") << "Frame2" << "Custom Message" << "";
        QTest::newRow("message") << "message" << "" << "Enter in your custom message";
        QTest::newRow("Label18") << "Label18" << "Directed At:" << "";
        QTest::newRow("directed_chat") << "directed_chat" << "None Selected" << "Direction of chat message";
        QTest::newRow("Command2") << "Command2" << "Clear Fields" << "Clear all fields on the Bind Chat tab";
    }
    void captionsAndTips()
    {
        verifyCaptionAndTip(tab);
    }

    // The messages of each topic, with the entries whose wording is easiest
    // to "correct" by mistake.
    void topicPickFillsItsMessages_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // Rows are counted from 0; "enemy typo" expects the message at row 6 exactly as written
        // there.
        QTest::newRow("enemy first") << "Enemy Spotted" << 10 << 0 << "The enemy has a stronghold on our base!";
        QTest::newRow("enemy typo") << "Enemy Spotted" << 10 << 6 << "Enemy spotted, headng to the enemy base!";
        QTest::newRow("enemy last") << "Enemy Spotted" << 10 << 9
                                    << "Watch the top right hand corner of your screen for my kill.";
        QTest::newRow("fallback") << "Fallback" << 4 << 3 << "I am under heavy attack, retreating!";
        QTest::newRow("lead") << "Take the Lead" << 8 << 7 << "Reloading - take the point.";
        QTest::newRow("assistance") << "Need Assistance" << 9 << 8
                                    << "Ouch - that really hurt. Take the point while I find a band-aid.";
        QTest::newRow("insults typo") << "Humorous Insults" << 23 << 3
                                      << "If you need that part of you skull back, it's right over there on the wall.";
        QTest::newRow("insults capitals") << "Humorous Insults" << 23 << 18
                                          << "I'M GOING TO SCOOP YOUR HEART OUT WITH A SPOON.";
        QTest::newRow("insults last") << "Humorous Insults" << 23 << 22
                                      << "Damn that must have hurt you so much it probably hurt your whole fucking "
                                         "family!";
        QTest::newRow("questions") << "Questions" << 4 << 1 << "Can someone buy me a gun? I am low on money.";
        QTest::newRow("misc typo") << "Misc" << 11 << 10 << "Cheese on toast, cheese on toast, chesse on toast...";
        // None Selected empties the list; row -1 means no item text is compared.
        QTest::newRow("none") << "None Selected" << 0 << -1 << "";
    }
    void topicPickFillsItsMessages()
    {
        QFETCH(QString, topic);
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(QString, text);
        // Misc is picked first, so each row also proves the list is replaced rather than added to.
        pick(topics(), "Misc"); // something to replace
        pick(topics(), topic);
        QCOMPARE(messages()->count(), count);
        if (row >= 0)
            QCOMPARE(messages()->item(row)->text(), text);
    }

    // A second pick of the same topic leaves exactly its four messages, not eight.
    void pickingATopicTwiceListsItOnce()
    {
        pick(topics(), "Fallback");
        pick(topics(), "Fallback");
        QCOMPARE(entries(messages()),
                 QStringList({"Fallback and regroup at our base!", "There are too many of them, fallback!",
                              "Retreat!", "I am under heavy attack, retreating!"}));
    }

    void typingATopicFillsNothing()
    {
        // Typing a topic's name and pressing Return changes the box's text but fills no messages.
        topics()->setFocus();
        typeInto(topics(), "Questions");
        // Neither accepting the text nor leaving the box is a pick.
        QTest::keyClick(topics(), Qt::Key_Return);
        message()->setFocus();
        // Focus moves through events, so the check retries until the message box has it.
        QTRY_VERIFY(message()->hasFocus());
        QCOMPARE(messages()->count(), 0);
        QCOMPARE(topics()->currentText(), QString("Questions"));
    }

    void pickingAMessageHoldsIt()
    {
        // Predefined mode first, since only then does a list pick become the held message.
        QTest::mouseClick(pre(), Qt::LeftButton);
        pick(topics(), "Questions");
        clickRow(messages(), 2);
        QCOMPARE(state->code.message2, QString("What is the enemy's position?"));
        // Arrowing through the list picks as well.
        QTest::keyClick(messages(), Qt::Key_Down);
        QCOMPARE(state->code.message2, QString("What is your position?"));
    }

    // Tabbing into the list makes its first row current without choosing
    // it; only what the user does there picks a message.
    void onlyAPickInTheListChoosesAMessage_data()
    {
        // 0 presses no key, so the row only tabs in and out.
        QTest::addColumn<int>("key"); // pressed in the list; 0 for none
        QTest::addColumn<QString>("held");
        QTest::newRow("tab in and out") << 0 << "";
        QTest::newRow("space on the first row") << int(Qt::Key_Space) << "Fallback and regroup at our base!";
        QTest::newRow("arrow down") << int(Qt::Key_Down) << "There are too many of them, fallback!";
        // Typing R in the list jumps to the first entry starting with R, "Retreat!" at row 2.
        QTest::newRow("typing a first letter") << int(Qt::Key_R) << "Retreat!";
    }
    void onlyAPickInTheListChoosesAMessage()
    {
        QFETCH(int, key);
        QFETCH(QString, held);
        // The window must be active for Tab to move keyboard focus between controls.
        tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tab));
        QTest::mouseClick(pre(), Qt::LeftButton);
        pick(topics(), "Fallback");
        topics()->setFocus();
        QTRY_VERIFY(topics()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), messages());
        // Tabbing in makes row 0 current, yet the "tab in and out" row expects nothing held.
        QCOMPARE(messages()->currentRow(), 0);
        if (key)
            QTest::keyClick(messages(), Qt::Key(key));
        QTest::keyClick(messages(), Qt::Key_Tab);
        QTRY_VERIFY(!messages()->hasFocus());
        QCOMPARE(state->code.message2, held);
    }

    void modesEnableTheirControlsAndEmptyTheMessage()
    {
        // No mode is chosen yet, and typed text is still held.
        typeInto(message(), "typed before");
        QCOMPARE(state->code.message2, QString("typed before"));

        QTest::mouseClick(pre(), Qt::LeftButton);
        QVERIFY(tab->preOption());
        // Switching to predefined empties the held message and disables the custom box and its
        // frame.
        QVERIFY(state->code.message2.isEmpty());
        QVERIFY(!message()->isEnabled());
        QVERIFY(!find<QGroupBox>("Frame2")->isEnabled());
        for (const char *name : {"topic_select", "Label21", "message_select", "Frame1"})
            QVERIFY2(find<QWidget>(name)->isEnabled(), name);

        pick(topics(), "Misc");
        clickRow(messages(), 4);
        QCOMPARE(state->code.message2, QString("Nice kill!"));

        // Custom mode takes the text already in the box; the list keeps its pick.
        QTest::mouseClick(custom(), Qt::LeftButton);
        QVERIFY(tab->customOption() && !tab->preOption());
        // The box's earlier text comes back as the held message, not the predefined pick.
        QCOMPARE(state->code.message2, QString("typed before"));
        QVERIFY(message()->isEnabled());
        QVERIFY(find<QGroupBox>("Frame2")->isEnabled());
        for (const char *name : {"topic_select", "Label21", "message_select", "Frame1"})
            QVERIFY2(!find<QWidget>(name)->isEnabled(), name);
        QCOMPARE(messages()->currentRow(), 4);

        // Back to predefined: empty until the entry still selected is clicked again.
        QTest::mouseClick(pre(), Qt::LeftButton);
        // Empty again, though row 4 is still the list's current row; only clicking it holds it.
        QVERIFY(state->code.message2.isEmpty());
        clickRow(messages(), 4);
        QCOMPARE(state->code.message2, QString("Nice kill!"));
    }

    void customModeWithEmptyBoxHoldsNothing()
    {
        QTest::mouseClick(pre(), Qt::LeftButton);
        pick(topics(), "Misc");
        clickRow(messages(), 0);
        QTest::mouseClick(custom(), Qt::LeftButton);
        // An empty custom box holds nothing, even after a predefined pick.
        QVERIFY(state->code.message2.isEmpty());
    }

    void customMessageIsHeldAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        QTest::newRow("plain") << "gg all" << "gg all";
        QTest::newRow("double quote") << "he said \"run\"" << "he said \"run\"";
        QTest::newRow("semicolon") << "a; b" << "a; b";
        // One console line: a line break would split the bind line in two.
        QTest::newRow("line break") << "first\nsecond" << "first second";
    }
    void customMessageIsHeldAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, held);
        QTest::mouseClick(custom(), Qt::LeftButton);
        typeInto(message(), typed);
        QCOMPARE(state->code.message2, held);
    }

    void directionPickSetsThePrefix_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("prefix");
        // Each prefix keeps its trailing space before the message.
        QTest::newRow("everyone") << "Everyone" << "say ";
        QTest::newRow("team") << "Team Only" << "say_team ";
    }
    void directionPickSetsThePrefix()
    {
        QFETCH(QString, entry);
        QFETCH(QString, prefix);
        pick(direction(), entry);
        QCOMPARE(state->code.directed_code, prefix);
        QCOMPARE(tab->directedChat(), entry);
    }

    void typedDirectionLeavesThePrefix()
    {
        pick(direction(), "Team Only");
        typeInto(direction(), "Everyone");
        // Typing into the direction box changes its shown text only; the prefix stays the one
        // picked.
        QCOMPARE(state->code.directed_code, QString("say_team "));
        QCOMPARE(tab->directedChat(), QString("Everyone"));
    }

    void clearFieldsResetsTextsButNotModeOrPrefix()
    {
        QTest::mouseClick(custom(), Qt::LeftButton);
        typeInto(message(), "hold on");
        pick(direction(), "Everyone");
        QTest::mouseClick(pre(), Qt::LeftButton);
        pick(topics(), "Fallback");
        clickRow(messages(), 2);

        // Command2 is the Clear Fields button.
        QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);
        QCOMPARE(direction()->currentText(), QString("None Selected"));
        QCOMPARE(topics()->currentText(), QString("None Selected"));
        QCOMPARE(message()->toPlainText(), QString());
        QCOMPARE(messages()->count(), 0);
        // Emptying the box counts as a change of the message.
        QVERIFY(state->code.message2.isEmpty());
        // The prefix picked before, "say " for Everyone, and predefined mode both survive the
        // clear.
        QCOMPARE(state->code.directed_code, QString("say "));
        QVERIFY(tab->preOption());
        QVERIFY(!message()->isEnabled());
    }

    void clearFieldsWithEmptyBoxKeepsTheMessage()
    {
        QTest::mouseClick(pre(), Qt::LeftButton);
        pick(topics(), "Fallback");
        clickRow(messages(), 2);
        // The click handler is called directly; with the custom box already empty there is no
        // change to empty, so the picked message stays held.
        tab->Command2_Click();
        QCOMPARE(state->code.message2, QString("Retreat!"));
        QCOMPARE(messages()->count(), 0);
    }
};

// Creates the application and runs each private slot as a test, with init before and cleanup after
// each.
QTEST_MAIN(TestChatTab)
#include "tst_chattab.moc"
