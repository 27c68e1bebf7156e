/*
 * Drives the main window through its config and autoexec file actions to check how encodings are
 * detected, shown, kept on save and changed by the user. Each case starts from FilesFixture's
 * empty settings, empty folder and fresh prompts. A case may store a fallback encoding before
 * buildWindow(). openConfig() then writes bytes to config.cfg, queues that path as the next
 * file-name answer and triggers openconfig. Edits arrive as key events and saves through the
 * window's actions. Results are read from the file, the editor, the config_encoding label and the
 * prompts log, which records every question the window asks.
 */
#include "Controls.h"
#include "FilesFixture.h"
#include "WindowFixture.h"

#include "core/ScriptDocument.h"
#include "files/FileController.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace trellick;
using namespace trellick::test;

namespace {
// The stand-in the text holds for a byte the encoding cannot read.
QString kept(int byte)
{
    // For example, kept(0x98) is U+DC98. Rows use it to say which single character the editor must
    // hold for a byte it could not decode.
    return QString(QChar(char16_t(0xDC00 + byte)));
}
// "bind "F1" "say Привет всем"" as a Russian Windows system writes it.
const QByteArray Cp1251Bind("bind \"F1\" \"say \xcf\xf0\xe8\xe2\xe5\xf2 \xe2\xf1\xe5\xec\"\r\n");
// The editor shows LF, while the file holds CRLF.
const QString Cp1251BindShown = QStringLiteral("bind \"F1\" \"say Привет всем\"\n");
const QByteArray Utf8Bom("\xef\xbb\xbf");

// Writes the fallback straight into the Encodings group, which the window reads when buildWindow()
// runs, so a case must call this before building.
void setFallback(const QString &name)
{
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    settings.setValue(QStringLiteral("Encodings/Fallback"), name);
    settings.sync();
}
} // namespace

// Inherits FilesFixture for dir, window, prompts and the find and trigger helpers. init() and
// cleanup() give every test function its own fresh case.
class TestEncodings : public QObject, public FilesFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void open_showsTheTextAndSavesItBack_data();
    void open_showsTheTextAndSavesItBack();
    void unencodable_warnsThenUtf8OrCancel_data();
    void unencodable_warnsThenUtf8OrCancel();
    void reopenWithEncoding_data();
    void reopenWithEncoding();
    void reopen_asksFirstWhenChanged();
    void reloadAfterRewrite_keepsTheChosenEncoding();
    void saveWithEncoding_data();
    void saveWithEncoding();
    void fallbackChoice_storedInItsOwnSection();
    void byteOrderMark_staysFirst_data();
    void byteOrderMark_staysFirst();

private:
    QString file() const { return dir->filePath(QStringLiteral("config.cfg")); }
    // Leaves the prompt log empty afterwards, so that later checks on the log count only questions
    // asked after the file was open.
    void openConfig(const QByteArray &bytes)
    {
        writeBytes(file(), bytes);
        prompts->fileNames.enqueue(file());
        trigger(QStringLiteral("openconfig"));
        QCOMPARE(find<QLabel>(QStringLiteral("config_path"))->text(), file());
        prompts->clear();
    }
    // Types at the end of the config editor, after the file's final line end, which is why each
    // saved row ends with the typed bytes and no newline.
    void typeAtEnd(const QString &text)
    {
        auto *editor = find<QPlainTextEdit>(QStringLiteral("check2"));
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        // keyClicks sends Latin-1 only; a player's keyboard sends any letter.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QString shown() const { return find<QPlainTextEdit>(QStringLiteral("check2"))->toPlainText(); }
    QString encodingShown() const { return find<QLabel>(QStringLiteral("config_encoding"))->text(); }

};

void TestEncodings::init()
{
    startCase();
}

void TestEncodings::cleanup()
{
    endCase();
}

void TestEncodings::open_showsTheTextAndSavesItBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    const QString utf16Text = QStringLiteral("bind \"F1\" \"say Привет\"\r\n");
    // Copies the string's UTF-16 units byte for byte in memory order, which is low byte first on a
    // little-endian machine.
    const QByteArray le = QByteArray(reinterpret_cast<const char *>(utf16Text.utf16()), utf16Text.size() * 2);
    // Big-endian form: the high byte of each UTF-16 unit, then its low byte.
    QByteArray be;
    for (QChar c : utf16Text)
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    // Each row holds the file bytes, the stored fallback, the label expected after opening, the
    // text the editor should show, one thing to type, and the exact bytes expected after saving.
    // Rows with a BOM expect the BOM to win over the fallback.
    QTest::newRow("cp1251 chat bind") << Cp1251Bind << "Windows-1251" << "Windows-1251" << Cp1251BindShown
                                      << "Пока" << Cp1251Bind + "\xcf\xee\xea\xe0";
    QTest::newRow("cp1252") << QByteArray("say \"caf\xe9 \x80\"\r\n") << "Windows-1252" << "Windows-1252"
                            << "say \"café €\"\n" << "€" << QByteArray("say \"caf\xe9 \x80\"\r\n\x80");
    QTest::newRow("latin-1") << QByteArray("say \"caf\xe9\"\r\n") << "ISO-8859-1" << "ISO-8859-1" << "say \"café\"\n"
                             << "ü" << QByteArray("say \"caf\xe9\"\r\n\xfc");
    // The typed letter is appended as one UTF-16 unit in the file's own byte order, low byte first
    // here and high byte first in the BE row.
    QTest::newRow("utf-16le with bom") << QByteArray("\xff\xfe") + le << "Windows-1251" << "UTF-16LE with BOM"
                                       << "bind \"F1\" \"say Привет\"\n" << "Я"
                                       << QByteArray("\xff\xfe") + le + QByteArray("\x2f\x04", 2);
    QTest::newRow("utf-16be with bom") << QByteArray("\xfe\xff") + be << "Windows-1251" << "UTF-16BE with BOM"
                                       << "bind \"F1\" \"say Привет\"\n" << "Я"
                                       << QByteArray("\xfe\xff") + be + QByteArray("\x04\x2f", 2);
    QTest::newRow("utf-8 with bom") << Utf8Bom + "say \"\xd0\xaf\"\r\n" << "Windows-1251" << "UTF-8 with BOM"
                                    << "say \"Я\"\n" << "ы" << Utf8Bom + "say \"\xd0\xaf\"\r\n\xd1\x8b";
    QTest::newRow("utf-8 without bom") << QByteArray("say \"\xd0\xaf\"\r\n") << "Windows-1251" << "UTF-8"
                                       << "say \"Я\"\n" << "ы" << QByteArray("say \"\xd0\xaf\"\r\n\xd1\x8b");
    // The row expects byte 0x98 to be unreadable as Windows-1251. It is shown as kept(0x98), and
    // saving turns it back into the same byte while the typed letter is encoded normally.
    QTest::newRow("undecodable byte") << QByteArray("say \x98\xc0\r\n") << "Windows-1251" << "Windows-1251"
                                      << (QStringLiteral("say ") + kept(0x98) + QStringLiteral("А\n")) << "Б"
                                      << QByteArray("say \x98\xc0\r\n\xc1");
}

// The window is shown and exposed before any typing, so the key events reach a visible editor.
void TestEncodings::open_showsTheTextAndSavesItBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fallback);
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    setFallback(fallback);
    buildWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    openConfig(bytes);
    QCOMPARE(encodingShown(), encoding);
    QCOMPARE(shown(), text);

    // Unedited, every byte comes back.
    trigger(QStringLiteral("saveconfig"));
    // The first save comes before any typing and must reproduce the file unchanged.
    QCOMPARE(readBytes(file()), bytes);

    typeAtEnd(typed);
    trigger(QStringLiteral("saveconfig"));
    QCOMPARE(readBytes(file()), saved);
    // Neither save may ask a question, since the typed text always fits the file's own encoding.
    QVERIFY(prompts->log.isEmpty());
    QCOMPARE(encodingShown(), encoding);
}

void TestEncodings::unencodable_warnsThenUtf8OrCancel_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("encoding");
    const QByteArray original("say \"caf\xe9\"\r\n");
    // Saying Ok re-encodes the whole file, so the é read earlier as one Windows-1252 byte is
    // written as its two UTF-8 bytes.
    QTest::newRow("save as utf-8") << int(Answer::Ok) << QByteArray("say \"caf\xc3\xa9\"\r\n\xd0\x96 \xe2\x9c\x93")
                                   << "UTF-8";
    QTest::newRow("cancel") << int(Answer::Cancel) << original << "Windows-1252";
}

void TestEncodings::unencodable_warnsThenUtf8OrCancel()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, saved);
    QFETCH(QString, encoding);
    setFallback(QStringLiteral("Windows-1252"));
    buildWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    openConfig("say \"caf\xe9\"\r\n");
    typeAtEnd(QStringLiteral("Ж ✓"));
    // One answer is queued for the one question the save is expected to ask.
    prompts->answers.enqueue(Answer(answer));
    trigger(QStringLiteral("saveconfig"));

    QCOMPARE(prompts->log.size(), 1);
    QCOMPARE(prompts->log.first().kind, ScriptedPrompts::Shown::Question);
    QCOMPARE(prompts->log.first().text,
             QStringLiteral("The file \"%1\" is kept in Windows-1252, which cannot hold the characters \"Ж\", \"✓\" "
                            "(first on line 2).\r\n\r\nSave it as UTF-8 instead? UTF-8 holds every character. "
                            "Cancel saves nothing.")
                 .arg(QDir::toNativeSeparators(file())));
    QCOMPARE(readBytes(file()), saved);
    QCOMPARE(encodingShown(), encoding);
    // Only Cancel leaves the document marked as changed. Saving as UTF-8 clears the mark.
    QCOMPARE(window->configDocument()->isChanged(), answer == int(Answer::Cancel));
}

void TestEncodings::reopenWithEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("away"); // read as a large file is, away from the window
    // Every row runs twice: once read directly and once through the background path that large
    // files take.
    for (bool away : {false, true}) {
        const char *how = away ? ", read away" : "";
        QTest::addRow("windows-1251%s", how) << Cp1251Bind << "windows1251" << "Windows-1251" << Cp1251BindShown
                                             << away;
        QTest::addRow("windows-1252%s", how) << QByteArray("caf\xe9 \x80") << "windows1252" << "Windows-1252"
                                             << "café €" << away;
        QTest::addRow("iso-8859-1%s", how) << QByteArray("caf\xe9") << "iso88591" << "ISO-8859-1" << "café" << away;
        QTest::addRow("utf-8, kept bytes%s", how) << QByteArray("\xd0\xaf\xcf") << "utf8" << "UTF-8"
                                                  << (QStringLiteral("Я") + kept(0xCF)) << away;
        QTest::addRow("utf-16le without bom%s", how) << QByteArray("x\0\x2f\x04", 4) << "utf16le" << "UTF-16LE"
                                                     << "xЯ" << away;
        QTest::addRow("utf-16be with bom%s", how) << QByteArray("\xfe\xff\0x", 4) << "utf16be"
                                                  << "UTF-16BE with BOM" << "x" << away;
    }
}

// Opens under an ISO-8859-1 fallback, then reopens through the menu with the row's encoding, and
// expects the new label and text with no unsaved change. A later save must write back the original
// bytes.
void TestEncodings::reopenWithEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, choice);
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    QFETCH(bool, away);
    setFallback(QStringLiteral("ISO-8859-1"));
    buildWindow();
    openConfig(bytes);
    auto *menu = find<QMenu>(QStringLiteral("mnureopenconfig"));
    // The test emits aboutToShow, as opening the menu would, before it looks up actions and checks
    // whether they are enabled.
    emit menu->aboutToShow();
    QAction *action = find<QAction>(QStringLiteral("mnureopenconfig_") + choice);
    QVERIFY(action->isEnabled());
    FileController *files = fileController();
    // Lowering the background size to 1 makes even these few bytes take the background path.
    if (away)
        files->setBackgroundOpenSize(1);
    action->trigger();
    // In the background path the reopen is still running when trigger returns. QTRY_VERIFY then
    // waits for it to finish.
    QCOMPARE(files->isOpening(FileController::Config), away);
    QTRY_VERIFY(!files->isOpening(FileController::Config));
    QCOMPARE(encodingShown(), encoding);
    QCOMPARE(shown(), text);
    QVERIFY(!window->configDocument()->isChanged());
    emit menu->aboutToShow();
    // After the reopen, the chosen encoding is the one checked in the menu.
    QVERIFY(action->isChecked());
    trigger(QStringLiteral("saveconfig"));
    // Saving after a reopen writes the bytes in the chosen encoding, which gives back the original
    // file.
    QCOMPARE(readBytes(file()), bytes);
    QVERIFY(prompts->log.isEmpty());
}

// Reopening a changed document first asks whether to keep the changes.
void TestEncodings::reopen_asksFirstWhenChanged()
{
    setFallback(QStringLiteral("ISO-8859-1"));
    buildWindow();
    auto *menu = find<QMenu>(QStringLiteral("mnureopenconfig"));
    emit menu->aboutToShow();
    // Before any file is open, the reopen entries are disabled.
    QVERIFY(!find<QAction>(QStringLiteral("mnureopenconfig_windows1251"))->isEnabled()); // no file yet
    openConfig(Cp1251Bind);
    emit menu->aboutToShow();
    window->configDocument()->append(QStringLiteral("x"));
    // Cancel stops the reopen, so the appended x and the old encoding both stay.
    prompts->answers.enqueue(Answer::Cancel);
    trigger(QStringLiteral("mnureopenconfig_windows1251"));
    QCOMPARE(prompts->log.size(), 1);
    QVERIFY(window->configDocument()->text().endsWith(QStringLiteral("x")));
    QCOMPARE(encodingShown(), QStringLiteral("ISO-8859-1"));

    // No discards the edit and reopens the file as Windows-1251.
    prompts->answers.enqueue(Answer::No);
    trigger(QStringLiteral("mnureopenconfig_windows1251"));
    QCOMPARE(shown(), Cp1251BindShown);
    QCOMPARE(encodingShown(), QStringLiteral("Windows-1251"));
}

void TestEncodings::reloadAfterRewrite_keepsTheChosenEncoding()
{
    setFallback(QStringLiteral("ISO-8859-1"));
    buildWindow();
    openConfig(Cp1251Bind);
    emit find<QMenu>(QStringLiteral("mnureopenconfig"))->aboutToShow();
    trigger(QStringLiteral("mnureopenconfig_windows1251"));
    QCOMPARE(shown(), Cp1251BindShown);

    // The game rewrites the file; the reload reads it as the user chose.
    prompts->answers.enqueue(Answer::Yes);
    // The file is rewritten outside the window. The window notices this on its own and asks before
    // reloading, so both checks below wait with QTRY.
    writeBytes(file(), "say \xc3\xee!\r\n");
    QTRY_COMPARE(prompts->log.size(), 1);
    QTRY_COMPARE(shown(), QStringLiteral("say Го!\n"));
    // The reload keeps the encoding chosen through the menu rather than going back to the
    // ISO-8859-1 fallback.
    QCOMPARE(encodingShown(), QStringLiteral("Windows-1251"));
}

// Each row picks a save encoding for a UTF-8 file, gives the answers to queue, the bytes expected
// on disk, the label expected afterwards, and the reopen entry that must read those bytes back to
// the same text.
void TestEncodings::saveWithEncoding_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("reopen");
    const QByteArray utf8("say \xd0\x9f\xd1\x80\xd0\xb8\r\n");
    QTest::newRow("windows-1251") << "windows1251" << QList<Answer>{} << QByteArray("say \xcf\xf0\xe8\r\n")
                                  << "Windows-1251" << "windows1251";
    QTest::newRow("utf-8 with bom") << "utf8bom" << QList<Answer>{} << Utf8Bom + utf8 << "UTF-8 with BOM" << "utf8";
    QTest::newRow("utf-16le") << "utf16le" << QList<Answer>{}
                              << QByteArray("\xff\xfes\0a\0y\0 \0\x1f\x04\x40\x04\x38\x04\r\0\n\0", 20)
                              << "UTF-16LE with BOM" << "utf16le";
    QTest::newRow("koi8-r") << "koi8r" << QList<Answer>{} << QByteArray("say \xf0\xd2\xc9\r\n") << "KOI8-R"
                            << "koi8r";
    // Windows-1252 cannot hold the Cyrillic text, so a question is asked. Both answers leave UTF-8
    // bytes on disk: Cancel writes nothing over the UTF-8 file, and Ok writes UTF-8.
    QTest::newRow("windows-1252 cannot, cancel") << "windows1252" << QList<Answer>{Answer::Cancel} << utf8
                                                 << "UTF-8" << "utf8";
    QTest::newRow("windows-1252 cannot, utf-8") << "windows1252" << QList<Answer>{Answer::Ok} << utf8 << "UTF-8"
                                                << "utf8";
}

// No fallback is stored here, so the UTF-8 file is opened under the automatic choice.
void TestEncodings::saveWithEncoding()
{
    QFETCH(QString, choice);
    QFETCH(QList<Answer>, answers);
    QFETCH(QByteArray, saved);
    QFETCH(QString, encoding);
    QFETCH(QString, reopen);
    buildWindow();
    openConfig("say \xd0\x9f\xd1\x80\xd0\xb8\r\n");
    // The number of answers queued is also the number of questions the save must ask.
    prompts->answers.append(answers);
    trigger(QStringLiteral("mnusaveencconfig_") + choice);
    QCOMPARE(prompts->log.size(), answers.size());
    QCOMPARE(readBytes(file()), saved);
    QCOMPARE(encodingShown(), encoding);
    QCOMPARE(shown(), QStringLiteral("say При\n"));
    auto *menu = find<QMenu>(QStringLiteral("mnusaveencconfig"));
    emit menu->aboutToShow();
    // When the save was refused or redirected, the checked entry is utf8, not the entry that was
    // asked for.
    QVERIFY(find<QAction>(QStringLiteral("mnusaveencconfig_") + (answers.isEmpty() ? choice : QStringLiteral("utf8")))
                ->isChecked());
    // What was written reads back the same.
    trigger(QStringLiteral("mnureopenconfig_") + reopen);
    // The document's text keeps the CRLF that the editor shows as LF. A BOM written by utf8bom is
    // found again on reopen even though the plain utf8 entry is chosen.
    QCOMPARE(window->configDocument()->text(), QStringLiteral("say При\r\n"));
    QCOMPARE(encodingShown(), encoding);
}

// The fallback chosen from the Encodings menu is stored under Encodings/Fallback. The Options
// group must get no keys from it.
void TestEncodings::fallbackChoice_storedInItsOwnSection()
{
    buildWindow();
    auto *menu = find<QMenu>(QStringLiteral("mnuencoding"));
    emit menu->aboutToShow();
    QVERIFY(find<QAction>(QStringLiteral("mnuencoding_auto"))->isChecked());
    find<QAction>(QStringLiteral("mnuencoding_windows1251"))->trigger();
    {
        QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
        QCOMPARE(settings.value(QStringLiteral("Encodings/Fallback")).toString(), QStringLiteral("Windows-1251"));
        settings.beginGroup(QStringLiteral("Options"));
        QVERIFY(settings.childKeys().isEmpty());
    }
    openConfig(Cp1251Bind);
    QCOMPARE(shown(), Cp1251BindShown);

    // Kept for the next start; Automatic removes the choice.
    buildWindow();
    // A rebuilt window is a new window, so its menu is looked up again before checking that the
    // stored choice is ticked.
    menu = find<QMenu>(QStringLiteral("mnuencoding"));
    emit menu->aboutToShow();
    QVERIFY(find<QAction>(QStringLiteral("mnuencoding_windows1251"))->isChecked());
    find<QAction>(QStringLiteral("mnuencoding_auto"))->trigger();
    emit menu->aboutToShow();
    QVERIFY(find<QAction>(QStringLiteral("mnuencoding_auto"))->isChecked());
    QVERIFY(!find<QAction>(QStringLiteral("mnuencoding_windows1251"))->isChecked());
}

void TestEncodings::byteOrderMark_staysFirst_data()
{
    QTest::addColumn<bool>("insert");
    QTest::newRow("insert an alias") << true;
    QTest::newRow("ctrl+home, then type") << false;
}

// An autoexec file with a BOM: the document text holds no BOM, and edits at the very start of the
// text must still be saved after the BOM.
void TestEncodings::byteOrderMark_staysFirst()
{
    QFETCH(bool, insert);
    buildWindow();
    showWindow();
    const QString path = dir->filePath(QStringLiteral("autoexec.cfg"));
    writeBytes(path, Utf8Bom + "echo hi\r\n");
    prompts->fileNames.enqueue(path);
    trigger(QStringLiteral("openauto"));
    QCOMPARE(find<QLabel>(QStringLiteral("autoexec_encoding"))->text(), QStringLiteral("UTF-8 with BOM"));
    // The editor's text starts after the BOM.
    QCOMPARE(window->autoexecDocument()->text(), QStringLiteral("echo hi\r\n"));

    QByteArray expected;
    if (insert) {
        find<QCheckBox>(QStringLiteral("Check6"))->setChecked(true);
        window->state().code.weapon_code = QStringLiteral("buy; ");
        find<QLineEdit>(QStringLiteral("alias"))->setText(QStringLiteral("b"));
        find<QComboBox>(QStringLiteral("key_select"))->setEditText(QStringLiteral("k"));
        find<QPushButton>(QStringLiteral("ins"))->click();
        // The inserted alias goes at the start of the text, yet the expected bytes still begin
        // with the BOM.
        expected = Utf8Bom + "alias \"b\" \"buy; wait; slot10; wait; slot10; wait; slot10; wait; slot10; wait; "
                             "slot10; wait; slot10; wait; slot10; wait; slot10\" \r\n\r\necho hi\r\n";
    } else {
        auto *editor = find<QPlainTextEdit>(QStringLiteral("check"));
        editor->setFocus();
        // Focus arrives only after event processing, so the test waits for it before sending keys.
        QTRY_VERIFY(editor->hasFocus());
        editor->moveCursor(QTextCursor::End);
        QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("x"));
        expected = Utf8Bom + "xecho hi\r\n";
    }
    // Command7 saves the autoexec file, whose bytes are then compared whole.
    trigger(QStringLiteral("Command7"));
    QCOMPARE(readBytes(path), expected);
}

// QTEST_MAIN creates the application object that the widgets under test need.
QTEST_MAIN(TestEncodings)
#include "tst_encodings.moc"
