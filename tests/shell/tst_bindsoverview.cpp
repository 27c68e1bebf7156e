/*
 * Checks the binds window. Its table lists each bind in the config document with its key, the
 * commands run on press and release once the autoexec's aliases are expanded, and a note on keys
 * bound more than once. Rebind, unbind, key capture and jump buttons edit or select lines in the
 * "check2" editor, and each edit is checked to be undone by a single Ctrl+Z there. The key map
 * highlights the selected row's key and selects a row when a key is clicked. Before each case,
 * init fills both documents, runs the bind check and opens the window through "mnubinds".
 */
#include "Controls.h"
#include "WindowFixture.h"

#include "core/KeyVocabulary.h"
#include "core/ScriptDocument.h"
#include "shell/BindsWindow.h"
#include "shell/KeyMapWindow.h"
#include "shell/KeyShape.h"
#include "shell/Shell.h"
#include "ui/KeyChecks.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using namespace trellick;

namespace {
// Nested aliases (buyak runs stage2), a +/- pair and q bound twice.
const QString Autoexec = QStringLiteral("alias \"+duckjump\" \"+duck; +jump\"\r\n"
                                        "alias \"-duckjump\" \"-duck; -jump\"\r\n"
                                        "alias \"buyak\" \"buy; menuselect 4; stage2\"\r\n"
                                        "alias \"stage2\" \"menuselect 1; say bought\"\r\n");
const QString Config = QStringLiteral("bind \"w\" \"+forward\"\r\n"
                                      "bind \"q\" \"buyak\"\r\n"
                                      "bind \"SPACE\" \"+duckjump\"\r\n"
                                      "cl_forwardspeed 400\r\n"
                                      "bind \"Q\" \"slot1\"\r\n");
} // namespace

class TestBindsOverview : public QObject, public test::WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rows_showEveryBindResolved_data();
    void rows_showEveryBindResolved();
    void sortAndFilter();
    void rebind_isOneUndoStep_data();
    void rebind_isOneUndoStep();
    void rebind_refusesAKeyInUse();
    void rebind_byKeyCapture();
    void unbind_removesTheLineAsOneUndoStep_data();
    void unbind_removesTheLineAsOneUndoStep();
    void unbind_keepsOtherCommandsOfTheLine();
    void jump_putsTheCursorOnTheLine();
    void edits_reachTheListedLineOfALargeFile_data();
    void edits_reachTheListedLineOfALargeFile();
    void map_followsTheSelectionBothWays();
    void followsTheDocumentAsTyped();

private:
    QTableView *table() const { return find<QTableView>("bindtable"); }
    QAbstractItemModel *model() const { return table()->model(); }
    QPlainTextEdit *check2() const { return find<QPlainTextEdit>("check2"); }
    // Reads through the view's model, so after sorting or filtering the row numbers follow what is
    // shown.
    QString cell(int row, int column) const { return model()->index(row, column).data().toString(); }
    // Maps a 1-based document line to the row now shown, or -1 when no row lists it.
    int rowOfLine(int line) const
    {
        for (int r = 0; r < model()->rowCount(); ++r) {
            if (model()->index(r, BindTableModel::Line).data().toInt() == line)
                return r;
        }
        return -1;
    }
    void selectKey(const QString &key)
    {
        int row = 0;
        while (row < model()->rowCount() && cell(row, BindTableModel::Key) != key)
            ++row;
        QVERIFY(row < model()->rowCount());
        // A real click on the cell's centre, so the selection goes through the view as a user's
        // would.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                          table()->visualRect(model()->index(row, BindTableModel::Key)).center());
        QCOMPARE(bindsWindow()->selectedEntry()->key, key);
    }
    void selectLine(int line)
    {
        const int row = rowOfLine(line);
        QVERIFY(row >= 0);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                          table()->visualRect(model()->index(row, BindTableModel::Key)).center());
        QCOMPARE(bindsWindow()->selectedEntry()->line, line);
    }
    void undo()
    {
        // The keys go to the editor, so undo acts on its document, and one press must take back
        // the whole edit.
        check2()->setFocus();
        QTest::keyClick(check2(), Qt::Key_Z, Qt::ControlModifier);
    }
};

void TestBindsOverview::init()
{
    openWindow();
    window->autoexecView()->setText(Autoexec);
    window->configView()->setText(Config);
    window->keyChecks()->bindcheck_Click();
    trigger(QStringLiteral("mnubinds"));
    // Clicks only reach the table once its window is shown on screen.
    QVERIFY(QTest::qWaitForWindowExposed(bindsWindow()));
}

void TestBindsOverview::cleanup()
{
    closeWindow();
}

void TestBindsOverview::rows_showEveryBindResolved_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("note");
    QTest::newRow("plain +command") << 1 << "w" << "+forward" << "-forward" << "+forward" << "";
    QTest::newRow("nested aliases, overridden")
        << 2 << "q" << "buy; menuselect 4; menuselect 1; say bought" << "" << "buyak"
        << "Bound 2 times; line 5 counts";
    // "+duckjump" is found as a pair: the press comes from its '+' alias, the release from the '-'
    // one.
    QTest::newRow("+/- alias pair") << 3 << "SPACE" << "+duck; +jump" << "-duck; -jump" << "+duckjump" << "";
    QTest::newRow("the later bind wins") << 5 << "Q" << "slot1" << "" << "slot1" << "Bound 2 times; this line counts";
}

void TestBindsOverview::rows_showEveryBindResolved()
{
    QFETCH(int, line);
    QFETCH(QString, key);
    QFETCH(QString, press);
    QFETCH(QString, release);
    QFETCH(QString, command);
    QFETCH(QString, note);
    QCOMPARE(model()->rowCount(), 4);
    const int row = rowOfLine(line);
    QVERIFY(row >= 0);
    QCOMPARE(cell(row, BindTableModel::Key), key);
    QCOMPARE(cell(row, BindTableModel::Press), press);
    QCOMPARE(cell(row, BindTableModel::Release), release);
    QCOMPARE(cell(row, BindTableModel::Command), command);
    QCOMPARE(cell(row, BindTableModel::Document), QStringLiteral("config.cfg"));
    QCOMPARE(cell(row, BindTableModel::Note), note);
    // Keys bound twice stand out.
    QCOMPARE(model()->index(row, 0).data(Qt::BackgroundRole).isValid(), !note.isEmpty());
}

void TestBindsOverview::sortAndFilter()
{
    // By line at first, then by any column the user clicks.
    QCOMPARE(cell(0, BindTableModel::Line), QStringLiteral("1"));
    table()->sortByColumn(BindTableModel::Key, Qt::AscendingOrder);
    // "q" and "Q" may sort either way round, so the first key is compared in lower case.
    QCOMPARE(cell(0, BindTableModel::Key).toLower(), QStringLiteral("q"));
    QCOMPARE(cell(3, BindTableModel::Key), QStringLiteral("w"));
    // The filter matches the expanded press text: "menuselect" appears only after buyak is
    // expanded, so the row shows "buyak" as its command.
    QTest::keyClicks(find<QLineEdit>("bindfilter"), QStringLiteral("menuselect"));
    QCOMPARE(model()->rowCount(), 1);
    QCOMPARE(cell(0, BindTableModel::Command), QStringLiteral("buyak"));
    find<QLineEdit>("bindfilter")->clear();
    QCOMPARE(model()->rowCount(), 4);
}

void TestBindsOverview::rebind_isOneUndoStep_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first line") << 1 << "e"
                                << QString(Config).replace(QStringLiteral("\"w\""), QStringLiteral("\"e\""));
    QTest::newRow("last line") << 5 << "MOUSE3"
                               << QString(Config).replace(QStringLiteral("\"Q\""), QStringLiteral("\"MOUSE3\""));
}

void TestBindsOverview::rebind_isOneUndoStep()
{
    QFETCH(int, line);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    selectLine(line);
    find<QComboBox>("bindkey")->setCurrentText(key);
    QTest::mouseClick(find<QPushButton>("bindrebind"), Qt::LeftButton);
    QCOMPARE(window->configDocument()->text(), expected);
    // The map and the key list follow at once, as after an insert.
    const QString shape = keyVocabulary().at(keyIndex(key)).shapes.first();
    QCOMPARE(shell()->keyMap()->shape(shape)->fillColor(), KeyMapWindow::InUse);
    QVERIFY(window->keySelect()->findText(key) < 0);
    QCOMPARE(cell(rowOfLine(line), BindTableModel::Key), key);
    QCOMPARE(bindsWindow()->selectedEntry()->key, key);
    QVERIFY(prompts->messages().isEmpty());
    undo();
    QCOMPARE(window->configDocument()->text(), Config);
}

void TestBindsOverview::rebind_refusesAKeyInUse()
{
    selectLine(1);
    find<QComboBox>("bindkey")->setCurrentText(QStringLiteral("SPACE"));
    QTest::mouseClick(find<QPushButton>("bindrebind"), Qt::LeftButton);
    QCOMPARE(prompts->messages(), QStringList{keyInUseMessage()});
    QCOMPARE(window->configDocument()->text(), Config);
    QVERIFY(!check2()->document()->isUndoAvailable());
}

void TestBindsOverview::rebind_byKeyCapture()
{
    selectLine(1);
    // Key events only reach the table once its window is active.
    bindsWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(bindsWindow()));
    // In capture mode the next key pressed on the table becomes the new key: R gives "r".
    QTest::mouseClick(find<QPushButton>("bindcapture"), Qt::LeftButton);
    QTest::keyClick(table(), Qt::Key_R);
    QCOMPARE(window->configDocument()->text(),
             QString(Config).replace(QStringLiteral("\"w\""), QStringLiteral("\"r\"")));
}

void TestBindsOverview::unbind_removesTheLineAsOneUndoStep_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");
    // The whole line goes, its \r\n included.
    QTest::newRow("a middle line") << 3 << QString(Config).remove(QStringLiteral("bind \"SPACE\" \"+duckjump\"\r\n"));
    QTest::newRow("the last line") << 5 << QString(Config).remove(QStringLiteral("bind \"Q\" \"slot1\"\r\n"));
}

void TestBindsOverview::unbind_removesTheLineAsOneUndoStep()
{
    QFETCH(int, line);
    QFETCH(QString, expected);
    selectLine(line);
    QTest::mouseClick(find<QPushButton>("bindunbind"), Qt::LeftButton);
    QCOMPARE(window->configDocument()->text(), expected);
    QCOMPARE(model()->rowCount(), 3);
    undo();
    QCOMPARE(window->configDocument()->text(), Config);
    // The table may refresh only after the undo has been handled, so this waits for four rows.
    QTRY_COMPARE(model()->rowCount(), 4);
}

void TestBindsOverview::unbind_keepsOtherCommandsOfTheLine()
{
    // One line with two binds and an echo: unbinding "a" removes only its command and the "; "
    // that follows it.
    window->configView()->setText(QStringLiteral("bind \"a\" \"x\"; bind \"b\" \"y\"; echo hi\r\n"));
    // Refreshing directly, without waiting for the refresh timer.
    bindsWindow()->refresh();
    selectLine(1);
    QCOMPARE(bindsWindow()->selectedEntry()->key, QStringLiteral("a"));
    QTest::mouseClick(find<QPushButton>("bindunbind"), Qt::LeftButton);
    QCOMPARE(window->configDocument()->text(), QStringLiteral("bind \"b\" \"y\"; echo hi\r\n"));
}

void TestBindsOverview::jump_putsTheCursorOnTheLine()
{
    window->tabs()->setCurrentIndex(5);
    selectLine(3);
    // From another tab, the jump switches back to tab 0.
    QTest::mouseClick(find<QPushButton>("bindjump"), Qt::LeftButton);
    QCOMPARE(window->tabs()->currentIndex(), 0);
    QCOMPARE(window->configView()->lineAt(check2()->textCursor().position()), 2);
    QCOMPARE(check2()->textCursor().selectedText(), QStringLiteral("bind \"SPACE\" \"+duckjump\""));
}

namespace {
// The editor holds up to 32 lines in a text block and shows a long line in
// pieces: line 33 starts the second block, line 34 runs over several pieces.
QString largeConfig()
{
    QString text;
    for (int i = 1; i <= 31; ++i)
        text += QStringLiteral("cl_setting%1 1\r\n").arg(i);
    text += QStringLiteral("bind \"a\" \"x\"\r\n");
    text += QStringLiteral("bind \"b\" \"y\"\r\n");
    text += QStringLiteral("bind \"c\" \"say %1\"; bind \"d\" \"z\"\r\n").arg(QString(3000, u'o'));
    text += QStringLiteral("bind \"e\" \"w\"");
    return text;
}
} // namespace

void TestBindsOverview::edits_reachTheListedLineOfALargeFile_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("newKey"); // empty: unbind
    QTest::addColumn<QString>("expected");
    const QString text = largeConfig();
    QTest::newRow("unbind the last line of a block")
        << "a" << "" << QString(text).remove(QStringLiteral("bind \"a\" \"x\"\r\n"));
    QTest::newRow("rebind the first line of a block")
        << "b" << "f" << QString(text).replace(QStringLiteral("\"b\""), QStringLiteral("\"f\""));
    QTest::newRow("rebind past the pieces of a long line")
        << "d" << "g" << QString(text).replace(QStringLiteral("\"d\""), QStringLiteral("\"g\""));
    QTest::newRow("unbind past the pieces of a long line")
        << "d" << "" << QString(text).remove(QStringLiteral("; bind \"d\" \"z\""));
    QTest::newRow("unbind the long line's first command")
        << "c" << "" << QString(text).remove(QStringLiteral("bind \"c\" \"say ") + QString(3000, u'o') + "\"; ");
    QTest::newRow("unbind the last line, which has no line end")
        << "e" << "" << QString(text).remove(QStringLiteral("\r\nbind \"e\" \"w\""));
}

void TestBindsOverview::edits_reachTheListedLineOfALargeFile()
{
    QFETCH(QString, key);
    QFETCH(QString, newKey);
    QFETCH(QString, expected);
    const QString text = largeConfig();
    window->configView()->setText(text);
    bindsWindow()->refresh();
    QCOMPARE(check2()->document()->findBlockByNumber(1).position(), window->configView()->lineStart(32));
    // More than three blocks shows that the long line was split into pieces.
    QVERIFY(check2()->document()->blockCount() > 3);
    selectKey(key);
    if (newKey.isEmpty()) {
        QTest::mouseClick(find<QPushButton>("bindunbind"), Qt::LeftButton);
    } else {
        find<QComboBox>("bindkey")->setCurrentText(newKey);
        QTest::mouseClick(find<QPushButton>("bindrebind"), Qt::LeftButton);
    }
    QCOMPARE(window->configDocument()->text(), expected);
    QVERIFY(prompts->messages().isEmpty());
    undo();
    QCOMPARE(window->configDocument()->text(), text);
    // The jump selects the listed line, whatever block it sits in.
    window->configView()->setText(text);
    bindsWindow()->refresh();
    selectKey(key);
    QTest::mouseClick(find<QPushButton>("bindjump"), Qt::LeftButton);
    const int line = bindsWindow()->selectedEntry()->line;
    // The selected entry's line is 1-based and the editor's lines are 0-based, hence line - 1.
    QCOMPARE(window->configView()->lineAt(check2()->textCursor().selectionStart()), line - 1);
    QCOMPARE(check2()->textCursor().selectionStart(), window->configView()->lineStart(line - 1));
    // The selection ends one before the next line's start; on the last line it ends at
    // characterCount() - 1, the document's end.
    const int end = line < window->configView()->lineCount() ? window->configView()->lineStart(line) - 1
                                                                 : check2()->document()->characterCount() - 1;
    QCOMPARE(check2()->textCursor().selectionEnd(), end);
}

void TestBindsOverview::map_followsTheSelectionBothWays()
{
    KeyMapWindow *map = shell()->keyMap();
    // Collects the names of the highlighted shapes, sorted, so they compare as a plain list.
    const auto framed = [map] {
        QStringList names;
        for (KeyShape *shape : map->findChildren<KeyShape *>()) {
            if (shape->isHighlighted())
                names << shape->objectName();
        }
        names.sort();
        return names;
    };
    selectLine(3);
    QCOMPARE(framed(), QStringList{QStringLiteral("space")});
    selectLine(2);
    QCOMPARE(framed(), QStringList{QStringLiteral("keyq")});
    // A key clicked on the map selects the bind that counts.
    QTest::mouseClick(map->shape(QStringLiteral("keyw")), Qt::LeftButton);
    QCOMPARE(bindsWindow()->selectedEntry()->line, 1);
    QTest::mouseClick(map->shape(QStringLiteral("keyq")), Qt::LeftButton);
    QCOMPARE(bindsWindow()->selectedEntry()->line, 5);
    // A free key is offered as the key to rebind to.
    QTest::mouseClick(map->shape(QStringLiteral("keyk")), Qt::LeftButton);
    // "k" is bound nowhere: no row is selected, the key is put in the rebind box and no shape
    // stays highlighted.
    QVERIFY(!bindsWindow()->selectedEntry());
    QCOMPARE(find<QComboBox>("bindkey")->currentText(), QStringLiteral("k"));
    QVERIFY(framed().isEmpty());
}

void TestBindsOverview::followsTheDocumentAsTyped()
{
    check2()->setFocus();
    check2()->moveCursor(QTextCursor::End);
    // Config ends with \r\n, so this typing adds a sixth line.
    QTest::keyClicks(check2(), QStringLiteral("bind \"t\" \"buyak\""));
    // Typing restarts the wait; the table catches up once.
    QVERIFY(bindsWindow()->refreshTimer()->isActive());
    // The refresh waits for its timer, so the table still shows four rows until it fires once.
    QCOMPARE(model()->rowCount(), 4);
    QTRY_COMPARE(model()->rowCount(), 5);
    const int row = rowOfLine(6);
    QCOMPARE(cell(row, BindTableModel::Press), QStringLiteral("buy; menuselect 4; menuselect 1; say bought"));
    // An alias changed in the autoexec shows in the binds that use it.
    window->autoexecView()->setText(QStringLiteral("alias \"buyak\" \"buy; menuselect 5\"\r\n"));
    QTRY_COMPARE(cell(rowOfLine(6), BindTableModel::Press), QStringLiteral("buy; menuselect 5"));
}

QTEST_MAIN(TestBindsOverview)
#include "tst_bindsoverview.moc"
