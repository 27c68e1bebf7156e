/*
 * Checks how Qt key codes and typed text become the console key names that bind lines use. Shifted
 * characters go back to their unshifted key, letters come out lower case, named keys take their
 * upper-case console spelling, and keys outside the vocabulary give an empty name. A sweep over
 * key codes checks that every name produced is in the key vocabulary and that all non-mouse keys
 * are reached. Mouse buttons and wheel directions are checked as well.
 */
#include "core/KeyNames.h"
#include "core/KeyVocabulary.h"

#include <QtTest>

using namespace trellick;

class TestKeyNames : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void everyNameIsAVocabularyKey();
    void mouse();
};

void TestKeyNames::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");

    // The columns are the Qt key code, the text Qt would send with it, and the expected name. With
    // Shift, Key_A comes with the text "A" but still names "a".
    QTest::newRow("a") << int(Qt::Key_A) << "a" << "a";
    QTest::newRow("shift+a") << int(Qt::Key_A) << "A" << "a";
    QTest::newRow("z") << int(Qt::Key_Z) << "z" << "z";
    QTest::newRow("0") << int(Qt::Key_0) << "0" << "0";
    QTest::newRow("9") << int(Qt::Key_9) << "9" << "9";
    // Shift held: Qt reports the shifted character's code.
    QTest::newRow("!") << int(Qt::Key_Exclam) << "!" << "1";
    QTest::newRow("@") << int(Qt::Key_At) << "@" << "2";
    QTest::newRow(")") << int(Qt::Key_ParenRight) << ")" << "0";
    // Shifted punctuation also goes back to its base key: "_" to "-", "+" to "=", "{" to "[", '"'
    // to "'".
    QTest::newRow("_") << int(Qt::Key_Underscore) << "_" << "-";
    QTest::newRow("+") << int(Qt::Key_Plus) << "+" << "=";
    QTest::newRow("{") << int(Qt::Key_BraceLeft) << "{" << "[";
    QTest::newRow("|") << int(Qt::Key_Bar) << "|" << "\\";
    QTest::newRow(":") << int(Qt::Key_Colon) << ":" << ";";
    QTest::newRow("\"") << int(Qt::Key_QuoteDbl) << "\"" << "'";
    QTest::newRow("<") << int(Qt::Key_Less) << "<" << ",";
    QTest::newRow("?") << int(Qt::Key_Question) << "?" << "/";
    QTest::newRow("~") << int(Qt::Key_AsciiTilde) << "~" << "`";
    QTest::newRow("'") << int(Qt::Key_Apostrophe) << "'" << "'";
    QTest::newRow(",") << int(Qt::Key_Comma) << "," << ",";
    QTest::newRow("-") << int(Qt::Key_Minus) << "-" << "-";
    QTest::newRow(".") << int(Qt::Key_Period) << "." << ".";
    QTest::newRow("/") << int(Qt::Key_Slash) << "/" << "/";
    QTest::newRow(";") << int(Qt::Key_Semicolon) << ";" << ";";
    QTest::newRow("=") << int(Qt::Key_Equal) << "=" << "=";
    QTest::newRow("[") << int(Qt::Key_BracketLeft) << "[" << "[";
    QTest::newRow("\\") << int(Qt::Key_Backslash) << "\\" << "\\";
    QTest::newRow("]") << int(Qt::Key_BracketRight) << "]" << "]";
    QTest::newRow("`") << int(Qt::Key_QuoteLeft) << "`" << "`";
    // Modifier keys send no text, so their names come from the key code alone.
    QTest::newRow("shift") << int(Qt::Key_Shift) << "" << "SHIFT";
    QTest::newRow("tab") << int(Qt::Key_Tab) << "\t" << "TAB";
    // Shift+Tab arrives as Key_Backtab but is still the TAB key.
    QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << "" << "TAB";
    QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b" << "ESCAPE";
    QTest::newRow("return") << int(Qt::Key_Return) << "\r" << "ENTER";
    // Return and keypad Enter share one name, because no separate keypad name is expected here.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "\r" << "ENTER";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << "BACKSPACE";
    QTest::newRow("ctrl") << int(Qt::Key_Control) << "" << "CTRL";
    QTest::newRow("alt") << int(Qt::Key_Alt) << "" << "ALT";
    QTest::newRow("space") << int(Qt::Key_Space) << " " << "SPACE";
    QTest::newRow("F1") << int(Qt::Key_F1) << "" << "F1";
    QTest::newRow("F12") << int(Qt::Key_F12) << "" << "F12";
    QTest::newRow("up") << int(Qt::Key_Up) << "" << "UPARROW";
    QTest::newRow("down") << int(Qt::Key_Down) << "" << "DOWNARROW";
    QTest::newRow("left") << int(Qt::Key_Left) << "" << "LEFTARROW";
    QTest::newRow("right") << int(Qt::Key_Right) << "" << "RIGHTARROW";
    // The console spellings are short ones such as INS, PGUP, PGDN and DEL, not Qt's names.
    QTest::newRow("insert") << int(Qt::Key_Insert) << "" << "INS";
    QTest::newRow("home") << int(Qt::Key_Home) << "" << "HOME";
    QTest::newRow("page up") << int(Qt::Key_PageUp) << "" << "PGUP";
    QTest::newRow("page down") << int(Qt::Key_PageDown) << "" << "PGDN";
    QTest::newRow("delete") << int(Qt::Key_Delete) << "" << "DEL";
    QTest::newRow("end") << int(Qt::Key_End) << "" << "END";
    QTest::newRow("pause") << int(Qt::Key_Pause) << "" << "PAUSE";
    // Only the typed text tells: a key code Qt could not name.
    QTest::newRow("unknown code, text Q") << int(Qt::Key_unknown) << "Q" << "q";
    QTest::newRow("unknown code, text %") << int(Qt::Key_unknown) << "%" << "5";
    // Keys the console vocabulary lacks.
    QTest::newRow("F13") << int(Qt::Key_F13) << "" << "";
    QTest::newRow("caps lock") << int(Qt::Key_CapsLock) << "" << "";
    // A non-ASCII letter has no console name, even though it has text.
    QTest::newRow("e acute") << int(Qt::Key_Eacute) << "\u00e9" << "";
    QTest::newRow("nothing") << int(Qt::Key_unknown) << "" << "";
}

void TestKeyNames::keys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(consoleKeyName(key, text), name);
}

// Whatever a key code maps to is spelled as a bind line needs it, and every
// vocabulary key but the mouse's five can be pressed.
void TestKeyNames::everyNameIsAVocabularyKey()
{
    QSet<QString> reached;
    // Sweeps the Latin-1 codes 0x20 to 0xff, then jumps to Qt::Key_Escape and walks the
    // special-key range up to Key_F35. The jump skips the gap between the two ranges.
    for (int key = 0x20; key <= Qt::Key_F35; key = key == 0xff ? int(Qt::Key_Escape) : key + 1) {
        const QString name = consoleKeyName(key);
        if (name.isEmpty())
            continue;
        // Names are printed on failure, so a misspelled one shows up at once.
        QVERIFY2(keyIndex(name) >= 0, qPrintable(name));
        reached.insert(name);
    }
    // reached is a set, so codes that share a name, such as Return and Enter, count once. A
    // vocabulary key that no code reaches makes this count come out short.
    QCOMPARE(reached.size(), KeyCount - 5);
}

void TestKeyNames::mouse()
{
    // Only the left, right and middle buttons have names. Other buttons give a null string.
    QCOMPARE(consoleMouseName(Qt::LeftButton), QStringLiteral("MOUSE1"));
    QCOMPARE(consoleMouseName(Qt::RightButton), QStringLiteral("MOUSE2"));
    QCOMPARE(consoleMouseName(Qt::MiddleButton), QStringLiteral("MOUSE3"));
    QCOMPARE(consoleMouseName(Qt::BackButton), QString());
    // Only the sign of the wheel delta counts, so -15, less than one notch, is still "down". A
    // delta of zero gives no name.
    QCOMPARE(consoleWheelName(120), QStringLiteral("MWHEELUP"));
    QCOMPARE(consoleWheelName(-15), QStringLiteral("MWHEELDOWN"));
    QCOMPARE(consoleWheelName(0), QString());
}

QTEST_GUILESS_MAIN(TestKeyNames)
#include "tst_keynames.moc"
