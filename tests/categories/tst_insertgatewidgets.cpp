/*
 * Checks that typed text the console would misread is refused through the main window: the preview
 * names the reason before the click, and the insert then shows that same reason as one warning and
 * writes nothing. A fill helper ticks boxes, types into the matching controls, moves focus to the
 * insert button and waits for the preview timer to stop. PaintCounter watches the preview's
 * viewport to prove a changed reason is repainted. The last test checks the line that follows
 * aliases through the autoexec to show what the bound key will run.
 */
#include "InsertTexts.h"
#include "WindowFixture.h"
#include "ui/InsertPreview.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace trellick;
using namespace trellick::test;

namespace {
// Added to the end of every expected warning.
const QString Nothing = QStringLiteral(" Nothing has been inserted.");
// Counts paint events on the object it filters and returns false so painting still happens.
class PaintCounter : public QObject
{
public:
    // Stores a pointer to the caller's counter, so that int must outlive the installed filter.
    explicit PaintCounter(int *count) : m_count(count) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++*m_count;
        return false;
    }

private:
    int *m_count;
};
} // namespace

// Typed text that the console would not read as typed, refused through the
// main window as a player meets it: a warning, nothing written, the preview
// saying why beforehand.
class TestInsertGateWidgets : public QObject, public WindowFixture
{
    Q_OBJECT

    void settle() { QTRY_VERIFY(!window->insertPreview()->timer()->isActive()); }

    // Ticks the boxes and fills what the player would for them.
    void fill(const QStringList &boxes, const QString &alias, const QString &key, const QString &message,
              const QString &rate)
    {
        // Controls are found by object name anywhere in the window, so the tab each one sits on is
        // not needed here.
        for (const QString &name : boxes)
            clickBox(find<QCheckBox>(name));
        if (boxes.contains("Check1")) {
            QTest::mouseClick(find<QRadioButton>("custom_option"), Qt::LeftButton);
            typeInto(find<QPlainTextEdit>("message"), message);
            pick(find<QComboBox>("directed_chat"), "Everyone");
        }
        if (boxes.contains("Check5"))
            pick(find<QComboBox>("radio"), "Cover Me");
        if (boxes.contains("Check8"))
            typeInto(find<QLineEdit>("rate"), rate);
        if (!alias.isEmpty()) {
            find<QLineEdit>("alias")->setFocus();
            typeInto(find<QLineEdit>("alias"), alias);
        }
        // A key on the list is picked; one not on the list, such as "F 1", is typed into the
        // editable selector; an empty key leaves the selector untouched, as the ping row needs.
        if (window->keySelect()->findText(key) >= 0) {
            pick(window->keySelect(), key);
        } else if (!key.isEmpty()) {
            window->keySelect()->setFocus();
            typeInto(window->keySelect(), key);
        }
        // Leaving the inputs runs their in-use checks, as the click would.
        find<QPushButton>("ins")->setFocus();
        // The preview updates on a timer, so the checks below wait for it to stop.
        settle();
    }

private slots:
    // A fresh window per row keeps each refusal separate from the others.
    void init()
    {
        openWindow(AutoexecBefore, ConfigBefore);
    }
    void cleanup()
    {
        closeWindow();
    }

    void refusedInsertWritesNothing_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("warning");

        const QString semicolon = QStringLiteral(
            "contains a semicolon (;): the console would end the command there and run the rest as a command of "
            "its own.");
        const QString quote = QStringLiteral(
            "contains a double quote (\"): the console has no escape character, so the quote would end the quoted "
            "text there and the rest would be read as separate words or commands.");
        QTest::newRow("chat that quits")
            << QStringList{"Check1"} << "" << "j" << "gg; quit" << "" << "The chat message " + semicolon + Nothing;
        // The blank is reported, not the semicolon, so a name with both gets the blank warning.
        QTest::newRow("alias name with a command after it")
            << QStringList{"Check6"} << "my alias;quit" << "f" << "" << ""
            << "The alias name contains a blank: the console would split the name there into separate words and "
               "run only the first." + Nothing;
        // The name has 36 characters, above the limit of 31 named in the warning.
        QTest::newRow("alias name of 36 characters")
            << QStringList{"Check6"} << "abcdefghijklmnopqrstuvwxyz0123456789" << "f" << "" << ""
            << "The alias name has 36 characters: the console refuses alias names of 32 characters or more, so the "
               "alias would never be defined." + Nothing;
        QTest::newRow("double quote in a chat message")
            << QStringList{"Check1"} << "" << "j" << "he said \"run\"" << "" << "The chat message " + quote + Nothing;
        QTest::newRow("address in a chat message with weapons")
            << QStringList{"Check6", "Check1"} << "mp" << "j" << "see http://x" << ""
            << "The chat message contains two slashes (//): the console would take the rest of the line from there "
               "as a comment and drop it." + Nothing;
        // A typed key name with a blank is refused even though the radio selection is valid.
        QTest::newRow("typed key with a blank")
            << QStringList{"Check5"} << "" << "F 1" << "" << ""
            << "The key contains a blank: no key name has one, so the console would not know the key." + Nothing;
        QTest::newRow("ping value with a quote")
            << QStringList{"Check8"} << "" << "" << "" << "25000\" quit" << "The Rate value " + quote + Nothing;
    }
    void refusedInsertWritesNothing()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, alias);
        QFETCH(QString, key);
        QFETCH(QString, message);
        QFETCH(QString, rate);
        QFETCH(QString, warning);

        fill(boxes, alias, key, message, rate);
        // While refused, the preview holds no text and gives its reason through the placeholder.
        QCOMPARE(find<QPlainTextEdit>("preview")->toPlainText(), QString());
        QCOMPARE(find<QPlainTextEdit>("preview")->placeholderText(), "Nothing would be inserted: " + warning);
        // Whole, wrapped, under the view that shows it on one line.
        QCOMPARE(find<QLabel>("previewRuns")->text(), warning);

        prompts->clear();
        QTest::mouseClick(find<QPushButton>("ins"), Qt::LeftButton);
        // One prompt only, a warning carrying exactly the preview's reason.
        QCOMPARE(prompts->log.size(), 1);
        QVERIFY(prompts->log[0].kind == ScriptedPrompts::Shown::Message);
        QVERIFY(prompts->log[0].icon == Prompts::Icon::Warning);
        QCOMPARE(prompts->log[0].text, warning);
        QCOMPARE(autoexec(), AutoexecBefore);
        QCOMPARE(config(), ConfigBefore);
        // The player can mend the text and try again: the choices stay.
        for (const QString &name : boxes)
            QVERIFY(find<QCheckBox>(name)->isChecked());
    }

    // A new reason is painted at once, also when it replaces an earlier
    // one: the view repaints its placeholder only when told.
    void newRefusalReasonIsRepainted()
    {
        QPlainTextEdit *view = find<QPlainTextEdit>("preview");
        fill({"Check1"}, "", "j", "gg; quit", "");
        QVERIFY(view->placeholderText().contains("semicolon"));
        // The first reason is painted before counting starts, so the counter only sees the repaint
        // for the replacement reason.
        QCoreApplication::processEvents();
        int paints = 0;
        PaintCounter counter(&paints);
        view->viewport()->installEventFilter(&counter);
        typeInto(find<QPlainTextEdit>("message"), "gg \" quit");
        settle();
        QVERIFY(view->placeholderText().contains("double quote"));
        // Waits, because the repaint arrives through the event loop.
        QTRY_VERIFY(paints > 0);
    }

    // Under the lines, what pressing the key will really run, aliases
    // followed through the autoexec document as it will read.
    void previewShowsWhatTheKeyRuns_data()
    {
        QTest::addColumn<QString>("autoexecBefore");
        QTest::addColumn<QString>("runs");
        // The new alias expands to the MP5 Navy commands, then "menuselect 0; say gg; " and
        // SlotTail.
        QTest::newRow("the new alias")
            << AutoexecBefore
            << "In the game, pressing \"m\" runs: buy; menuselect 3; menuselect 1; menuselect 0; say gg; " + SlotTail;
        // Defined again further down without quotes, which the in-use check
        // does not see: the later definition is the one the game keeps.
        QTest::newRow("an older definition further down wins")
            << "alias mp \"say old\"\r\n" << "In the game, pressing \"m\" runs: say old";
    }
    void previewShowsWhatTheKeyRuns()
    {
        QFETCH(QString, autoexecBefore);
        QFETCH(QString, runs);
        // The autoexec is set first, and Check6 and the weapon are chosen before fill ticks Check1
        // and types the alias.
        window->autoexecView()->setText(autoexecBefore);
        clickBox(find<QCheckBox>("Check6"));
        pick(find<QComboBox>("weapon_select"), "MP5 Navy");
        fill({"Check1"}, "mp", "m", "gg", "");
        QCOMPARE(find<QLabel>("previewRuns")->text(), runs);
        // The tooltip traces the expansion step by step, starting from the alias name.
        QVERIFY(find<QLabel>("previewRuns")->toolTip().startsWith("Press runs: mp\n  mp  (alias)\n"));

        // The document read again once it changes.
        window->autoexecView()->setText(autoexecBefore + "alias mp \"say later\"\r\n");
        // A definition added at the end replaces what the key runs once the preview timer has run
        // again.
        settle();
        QCOMPARE(find<QLabel>("previewRuns")->text(), QString("In the game, pressing \"m\" runs: say later"));
    }
};

// Creates the application object and runs every private slot; the moc include serves the Q_OBJECT
// class declared in this file.
QTEST_MAIN(TestInsertGateWidgets)
#include "tst_insertgatewidgets.moc"
