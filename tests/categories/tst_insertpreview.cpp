/*
 * Drives the main window's insert controls the way a user does, then compares the preview under
 * the insert button with what the insert really writes to autoexec.cfg and config.cfg. Each test
 * gets a fresh window: init opens it with ConfigBefore as the config text, and cleanup closes it.
 * The preview is recomposed on a timer, so every check first waits in settle() until that timer
 * has stopped. The data-driven test reads the preview's plan, text and placeholder before clicking
 * insert. It then checks the documents against that plan, or checks that nothing changed and how
 * the refusal was reported.
 */
#include "InsertTexts.h"
#include "WindowFixture.h"
#include "core/InsertPreviewText.h"
#include "ui/InsertPreview.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace trellick;
using namespace trellick::test;

namespace {
// Prefix of the preview's placeholder when a check refuses the insert; the prompt message is the
// same text with this prefix cut off.
const QString Refused = QStringLiteral("Nothing would be inserted: ");
// Whole placeholder when the choices are not yet complete; an insert in that state beeps once and
// shows no message.
const QString Incomplete = QStringLiteral("Nothing would be inserted yet: the choices are not complete.");
} // namespace

// The preview under the insert button against what the insert then really
// writes, driven through the main window as a user drives it.
class TestInsertPreview : public QObject, public WindowFixture
{
    Q_OBJECT

    InsertPreview *preview() { return window->insertPreview(); }
    QPlainTextEdit *previewView() { return find<QPlainTextEdit>("preview"); }
    // QTRY_VERIFY polls until the preview's timer is no longer active, so a pending recompose has
    // run before anything is read.
    void settle() { QTRY_VERIFY(!preview()->timer()->isActive()); }
    void insert() { QTest::mouseClick(find<QPushButton>("ins"), Qt::LeftButton); }

private slots:
    void init()
    {
        openWindow({}, ConfigBefore);
    }
    void cleanup()
    {
        closeWindow();
    }

    // One row per combination of pieces; an empty refusal means the insert must go through and
    // write exactly what the preview planned.
    void previewIsWhatTheInsertWrites_data()
    {
        QTest::addColumn<QString>("autoexecBefore");
        QTest::addColumn<bool>("weapons");
        QTest::addColumn<QString>("chat");   // direction of a custom "gg", or none
        QTest::addColumn<QString>("radio");  // radio entry, or none
        QTest::addColumn<QString>("script"); // custom script, or none
        QTest::addColumn<bool>("ping");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("refusal"); // the preview's reason; empty when the insert goes through

        const QString a = AutoexecBefore;
        QTest::newRow("weapons") << a << true << "" << "" << "" << false << "buy_mp5" << "p" << "";
        QTest::newRow("chat") << a << false << "Everyone" << "" << "" << false << "" << "k" << "";
        QTest::newRow("radio") << a << false << "" << "Need Backup" << "" << false << "" << "r" << "";
        QTest::newRow("weapons chat") << a << true << "Team Only" << "" << "" << false << "wc" << "c" << "";
        QTest::newRow("weapons radio") << a << true << "" << "Go" << "" << false << "wr" << "g" << "";
        QTest::newRow("chat radio") << a << false << "Everyone" << "Sector Clear" << "" << false << "" << "x" << "";
        QTest::newRow("weapons chat radio") << a << true << "Everyone" << "Cover Me" << "" << false << "all3" << "z"
                                            << "";
        QTest::newRow("custom script") << a << false << "" << "" << "Quick Knife Slash" << false << "" << "q" << "";
        // An autoexec text with no line end at its end, so the written file must still equal front
        // + old text + back.
        QTest::newRow("custom script, text without line end")
            << "echo last" << false << "" << "" << "Flashbang Throw" << false << "" << "f" << "";
        QTest::newRow("ping optimizer") << a << false << "" << "" << "" << true << "" << "" << "";

        QTest::newRow("nothing ticked") << a << false << "" << "" << "" << false << "" << "" << Incomplete;
        QTest::newRow("weapons without alias") << a << true << "" << "" << "" << false << "" << "p" << Incomplete;
        QTest::newRow("weapons without key")
            << a << true << "" << "" << "" << false << "buy_mp5" << "" << Refused + "Please enter a valid key to bind to!";
        // The autoexec already defines the alias the row types, which makes the in-use check
        // refuse.
        QTest::newRow("weapons, alias in use")
            << "alias \"buy_mp5\" \"x\"\r\n" << true << "" << "" << "" << false << "buy_mp5" << "p"
            << Refused + "Please choose another alias - that alias is already in use!";
        QTest::newRow("chat without key")
            << a << false << "Everyone" << "" << "" << false << "" << "" << Refused + "Please enter a valid key to bind to!";
        // "-" ticks the radio box but leaves the drop-down on its first entry, as the test body
        // skips the pick for it.
        QTest::newRow("radio without entry") << a << false << "" << "-" << "" << false << "" << "r" << Incomplete;
        QTest::newRow("custom script in use")
            << "alias \"+slash\" \"x\"\r\n" << false << "" << "" << "Quick Knife Slash" << false << "" << "q"
            << Refused + "This custom script alias is already in use! Please select another custom script, or go to "
                         "the 'Configuration Files' tab, select the autoexec.cfg file and edit the code relating to "
                         "this script. You may also have to change code in the config.cfg file.";
    }

    void previewIsWhatTheInsertWrites()
    {
        QFETCH(QString, autoexecBefore);
        QFETCH(bool, weapons);
        QFETCH(QString, chat);
        QFETCH(QString, radio);
        QFETCH(QString, script);
        QFETCH(bool, ping);
        QFETCH(QString, alias);
        QFETCH(QString, key);
        QFETCH(QString, refusal);

        // Set first so the in-use checks that run later see this autoexec text.
        window->autoexecView()->setText(autoexecBefore);
        if (weapons) {
            clickBox(find<QCheckBox>("Check6"));
            pick(find<QComboBox>("weapon_select"), "MP5 Navy");
            pick(find<QComboBox>("clip_select"), "2");
        }
        if (!chat.isEmpty()) {
            clickBox(find<QCheckBox>("Check1"));
            QTest::mouseClick(find<QRadioButton>("custom_option"), Qt::LeftButton);
            typeInto(find<QPlainTextEdit>("message"), "gg");
            pick(find<QComboBox>("directed_chat"), chat);
        }
        if (!radio.isEmpty()) {
            clickBox(find<QCheckBox>("Check5"));
            if (radio != "-")
                pick(find<QComboBox>("radio"), radio);
        }
        if (!script.isEmpty()) {
            clickBox(find<QCheckBox>("Check7"));
            pick(find<QComboBox>("script_opt"), script);
        }
        if (ping)
            clickBox(find<QCheckBox>("Check8"));
        if (!alias.isEmpty()) {
            // Focus is given before typing so that moving focus to the button later runs the alias
            // field's in-use check.
            find<QLineEdit>("alias")->setFocus();
            typeInto(find<QLineEdit>("alias"), alias);
        }
        if (!key.isEmpty())
            pick(window->keySelect(), key);
        // Leaving the inputs runs their in-use checks, as the click on the
        // button would; the preview follows what they decide.
        find<QPushButton>("ins")->setFocus();
        settle();

        // Plan, text and placeholder are captured before the click, because the insert changes the
        // documents and the preview then moves on to the next insert.
        const InsertPlan plan = preview()->plan();
        const QString shown = previewView()->toPlainText();
        const QString reason = previewView()->placeholderText();
        // Cleared so that only prompts raised by this insert are counted.
        prompts->clear();
        insert();

        if (refusal.isEmpty()) {
            QVERIFY(!shown.isEmpty());
            QCOMPARE(reason, QString());
            // The written autoexec must be exactly the plan's front piece, the old text, then the
            // plan's back piece; config only gains the back piece.
            QCOMPARE(autoexec(), plan.autoexecFront() + autoexecBefore + plan.autoexecBack());
            QCOMPARE(config(), ConfigBefore + plan.configBack());
            QCOMPARE(shown, insertPreviewText(plan));
            QVERIFY(!prompts->messages().isEmpty());
            QCOMPARE(prompts->beeps(), 0);
        } else {
            QCOMPARE(shown, QString());
            QCOMPARE(reason, refusal);
            QCOMPARE(autoexec(), autoexecBefore);
            QCOMPARE(config(), ConfigBefore);
            // An incomplete choice only beeps; any other refusal shows one message, e.g. "Please
            // enter a valid key to bind to!" with the Refused prefix removed.
            if (refusal == Incomplete) {
                QCOMPARE(prompts->beeps(), 1);
                QVERIFY(prompts->messages().isEmpty());
            } else {
                QCOMPARE(prompts->messages(), QStringList{refusal.mid(Refused.size())});
            }
        }
        // After the insert the preview shows the next one.
        settle();
        QCOMPARE(previewView()->toPlainText(), insertPreviewText(preview()->plan()));
    }

    // Where each piece goes and every line end, shown as written.
    void previewShowsPlacesAndLineEnds()
    {
        window->autoexecView()->setText(AutoexecBefore);
        clickBox(find<QCheckBox>("Check6"));
        clickBox(find<QCheckBox>("Check1"));
        pick(find<QComboBox>("weapon_select"), "MP5 Navy");
        QTest::mouseClick(find<QRadioButton>("custom_option"), Qt::LeftButton);
        typeInto(find<QPlainTextEdit>("message"), "gg");
        pick(find<QComboBox>("directed_chat"), "Everyone");
        find<QLineEdit>("alias")->setFocus();
        typeInto(find<QLineEdit>("alias"), "mp");
        pick(window->keySelect(), "m");
        settle();
        // Each piece is headed by its file and place; ¶ marks a CRLF line end as it will be
        // written.
        QCOMPARE(previewView()->toPlainText(),
                 "[autoexec.cfg, at the top]\n"
                 "alias \"mp\" \"buy; menuselect 3; menuselect 1; menuselect 0; say gg; wait; slot10; wait; slot10; "
                 "wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; slot10\" \u00b6\n"
                 "\u00b6\n"
                 "[config.cfg, at the end]\n"
                 "\u00b6\n"
                 "bind \"m\" \"mp\"");
        QVERIFY(previewView()->isReadOnly());

        // Worked example: "a\r\nb\rc\nd\r\n" maps CRLF to ¶, a lone CR to ␍ and a lone LF to ␊,
        // each followed by a newline except the final mark.
        QCOMPARE(withVisibleLineEnds(u"a\r\nb\rc\nd\r\n"), QString("a\u00b6\nb\u240d\nc\u240a\nd\u00b6"));
    }

    // A change to a document alone brings the preview up to date, and a burst
    // of typing into a large document is composed once, after it.
    void previewFollowsTheDocuments()
    {
        // A 200000-character document makes composing costly, and the script is placed at its end.
        window->autoexecView()->setText(QString(200000, u'x') + "\r\n");
        clickBox(find<QCheckBox>("Check7"));
        pick(find<QComboBox>("script_opt"), "Quick Knife Slash");
        pick(window->keySelect(), "q");
        settle();
        QVERIFY(previewView()->toPlainText().startsWith("[autoexec.cfg, at the end]\n\u00b6\n//Quick Knife Slash"));

        // Counts each time the preview finishes composing.
        QSignalSpy composed(preview(), &InsertPreview::refreshed);
        QPlainTextEdit *editor = find<QPlainTextEdit>("check");
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        // The typed text defines the script's press alias, so the preview must switch to the
        // in-use refusal.
        QTest::keyClicks(editor, "alias \"+slash\"");
        // Nothing is composed while the keys arrive; QTRY_COMPARE then requires exactly one
        // compose for the whole burst.
        QCOMPARE(composed.count(), 0);
        QTRY_COMPARE(composed.count(), 1);
        // A refusal leaves the text empty and puts the reason in the placeholder.
        QCOMPARE(previewView()->toPlainText(), QString());
        QVERIFY(previewView()->placeholderText().startsWith(Refused + "This custom script alias is already in use!"));
    }
};

QTEST_MAIN(TestInsertPreview)
#include "tst_insertpreview.moc"
