/*
 * Drives the key-capture button beside the key drop-down with real key clicks, mouse clicks and
 * wheel events, then checks what lands in the drop-down, in the window state and in the prompt
 * log. Each test starts from a fresh window with a one-line config set in init, and cleanup closes
 * it, so nothing carries over between tests. startCapture is the common first step: it clicks the
 * button and checks that capture has begun. After each captured input the tests check that capture
 * has ended and, where it matters, that the next input goes back to its usual target.
 */
#include "Controls.h"
#include "WindowFixture.h"
#include "ui/KeyCapture.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

using namespace trellick;

// "Press a key..." beside the key drop-down, driven as a user drives it.
class TestKeyCapture : public QObject, public test::WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keyPressesBecomeConsoleNames_data();
    void keyPressesBecomeConsoleNames();
    void escapeCancels();
    void mouseButtonIsTakenNotClicked();
    void wheelTurnIsTakenNotScrolled();
    void capturedKeyIsCheckedAsAPick();
    void followsTheDropDownsState();

private:
    // Looked up by object name on every call, so it always finds the button of the window opened
    // in init.
    QPushButton *button() const { return find<QPushButton>("key_capture"); }
    QComboBox *keys() const { return window->keySelect(); }
    // A failing QVERIFY here returns from this helper only, so the calling test runs on; QtTest
    // still records the failure.
    void startCapture()
    {
        QTest::mouseClick(button(), Qt::LeftButton);
        QVERIFY(window->keyCapture()->isCapturing());
        QVERIFY(button()->isChecked());
    }
};

void TestKeyCapture::init()
{
    openWindow();
    // The only binding in play is w; capturedKeyIsCheckedAsAPick relies on it for the in-use
    // refusal, and no data row uses w.
    window->configView()->setText(QStringLiteral("bind \"w\" \"+forward\"\r\n"));
}

void TestKeyCapture::cleanup()
{
    closeWindow();
}

void TestKeyCapture::keyPressesBecomeConsoleNames_data()
{
    // Key and modifiers travel as int columns and are cast back to Qt types in the test.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("name");
    QTest::newRow("k") << int(Qt::Key_K) << int(Qt::NoModifier) << "k";
    // Shift+1 arrives as Key_Exclam, and the expected name is the unshifted key "1", so shifted
    // symbols must map back to their key.
    QTest::newRow("shift+1") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << "1";
    QTest::newRow("shift+/") << int(Qt::Key_Question) << int(Qt::ShiftModifier) << "/";
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << "SPACE";
    QTest::newRow("tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "TAB";
    // A modifier counts when released alone; held for another key it does not.
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "SHIFT";
    QTest::newRow("ctrl") << int(Qt::Key_Control) << int(Qt::ControlModifier) << "CTRL";
    // The full-screen shortcut is taken as a key, not obeyed.
    QTest::newRow("F11") << int(Qt::Key_F11) << int(Qt::NoModifier) << "F11";
    QTest::newRow("page down") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << "PGDN";
}

void TestKeyCapture::keyPressesBecomeConsoleNames()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, name);
    startCapture();
    // Sends to whatever widget holds focus, as a real press would, and falls back to the window
    // when nothing has focus.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(keys()->currentText(), name);
    QVERIFY(!window->keyCapture()->isCapturing());
    QVERIFY(!button()->isChecked());
    // The key is taken as a pick from the list takes it.
    QCOMPARE(window->state().bind2_code, name);
    QCOMPARE(window->state().bind3_code, name);
    // For the "k" row the expected error text is bind "k", the bind text built around the captured
    // name.
    QCOMPARE(window->state().error, "bind \"" + name + "\"");
    // For the F11 row this shows the full-screen action stayed unchecked.
    QVERIFY(!window->action("mnufull")->isChecked());
    // None of these keys is bound by the init config, so no prompt may appear.
    QVERIFY(prompts->log.isEmpty());

    // The capture is over: the next key goes where it always went.
    QPlainTextEdit *editor = find<QPlainTextEdit>("check");
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_B);
    // A key typed in the editor named check ends up in the autoexec document, and the drop-down
    // keeps the captured name.
    QCOMPARE(window->autoexecDocument()->text(), QString("b"));
    QCOMPARE(keys()->currentText(), name);
}

void TestKeyCapture::escapeCancels()
{
    // A prior entry, so the test can show that cancelling leaves it unchanged.
    keys()->setEditText("j");
    startCapture();
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->keyCapture()->isCapturing());
    QVERIFY(!button()->isChecked());
    QCOMPARE(keys()->currentText(), QString("j"));
    QVERIFY(prompts->log.isEmpty());
}

void TestKeyCapture::mouseButtonIsTakenNotClicked()
{
    QCheckBox *weapons = find<QCheckBox>("Check6");
    // A point inside the check box's indicator square, half its height in from the top-left, so an
    // uncaptured click would toggle it.
    const QPoint indicator(weapons->height() / 2, weapons->height() / 2);
    startCapture();
    QTest::mouseClick(weapons, Qt::LeftButton, {}, indicator);
    QCOMPARE(keys()->currentText(), QString("MOUSE1"));
    // The captured click must not toggle the box.
    QVERIFY(!weapons->isChecked());

    startCapture();
    QTest::mouseClick(weapons, Qt::RightButton, {}, indicator);
    QCOMPARE(keys()->currentText(), QString("MOUSE2"));
    startCapture();
    // A middle click on the capture button itself is taken as MOUSE3 rather than toggling the
    // button.
    QTest::mouseClick(button(), Qt::MiddleButton);
    QCOMPARE(keys()->currentText(), QString("MOUSE3"));
    QVERIFY(!window->keyCapture()->isCapturing());

    // Afterwards a click is a click again.
    QTest::mouseClick(weapons, Qt::LeftButton, {}, indicator);
    QVERIFY(weapons->isChecked());
}

void TestKeyCapture::wheelTurnIsTakenNotScrolled()
{
    const QPoint at = keys()->rect().center();
    // A delta of 120 is one standard wheel notch; positive turns away from the user, so it reads
    // as up.
    const struct { int delta; const char *name; } turns[] = {{120, "MWHEELUP"}, {-120, "MWHEELDOWN"}};
    for (const auto &turn : turns) {
        startCapture();
        // Angle delta only, with an empty pixel delta, sent straight to the drop-down where an
        // uncaptured turn would change its entry.
        QWheelEvent wheel(at, keys()->mapToGlobal(at), QPoint(), QPoint(0, turn.delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(keys(), &wheel);
        // Over the drop-down the turn would have moved its entry.
        QCOMPARE(keys()->currentText(), QString::fromLatin1(turn.name));
        QVERIFY(!window->keyCapture()->isCapturing());
    }
}

// A bound key is refused exactly as leaving the drop-down refuses it.
void TestKeyCapture::capturedKeyIsCheckedAsAPick()
{
    startCapture();
    // Shift+W must be taken as the bare "w", which the init config already binds, so the pick is
    // refused.
    QTest::keyClick(window, Qt::Key_W, Qt::ShiftModifier);
    QCOMPARE(prompts->messages().size(), 1);
    QVERIFY(prompts->messages()[0].startsWith("That key is already in use!"));
    QCOMPARE(window->state().error4, QString("w"));
    // After the refusal the drop-down falls back to "None Selected" instead of keeping the key.
    QCOMPARE(keys()->currentText(), QString("None Selected"));
}

void TestKeyCapture::followsTheDropDownsState()
{
    // Checking Check8 disables the drop-down and the button together; unchecking brings the button
    // back.
    find<QCheckBox>("Check8")->setChecked(true);
    QVERIFY(!keys()->isEnabled());
    QVERIFY(!button()->isEnabled());
    find<QCheckBox>("Check8")->setChecked(false);
    QVERIFY(button()->isEnabled());
}

QTEST_MAIN(TestKeyCapture)
#include "tst_keycapture.moc"
