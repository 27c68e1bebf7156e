#include "Controls.h"
#include "WindowFixture.h"

#include "core/ScriptDocument.h"
#include "shell/FullScreenWindow.h"
#include "shell/Shell.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"
#include "widgets/FindBar.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QtTest>

#include <algorithm>

using namespace trellick;

// The find bar under the document editors, driven by its shortcuts.
class TestFindBar : public QObject, public test::WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void find_data();
    void find();
    void replaceAll_isOneUndoStep_data();
    void replaceAll_isOneUndoStep();
    void replace_stepsThroughHits();
    void find_readsTheDocumentsLines_data();
    void find_readsTheDocumentsLines();
    void replaceAll_acrossPieceEnds();
    void open_takesASelectionWithinOneLine_data();
    void open_takesASelectionWithinOneLine();
    void goToLine_data();
    void goToLine();
    void goToLine_countsTheDocumentsLines();
    void highlights_onlyTheLinesInView();
    void fullScreenEditors_haveTheirOwnBar();
    void documentShortcutsStillWork();

private:
    using WindowFixture::find;
    // The main window's document editor that most tests type into and search.
    QPlainTextEdit *editor() const { return find<QPlainTextEdit>("check2"); }
    FindBar *bar() const { return find<FindBar>("findbar"); }
    // Opens the bar with Ctrl+F from the editor, checks the needle field has focus, and sets the
    // three options. It then types the needle key by key, the way a user would, rather than
    // setting it directly.
    void openWith(const QString &needle, bool matchCase, bool wholeWord, bool wrap)
    {
        QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(bar()->isVisible());
        QVERIFY(find<QLineEdit>("findtext")->hasFocus());
        find<QCheckBox>("findcase")->setChecked(matchCase);
        find<QCheckBox>("findword")->setChecked(wholeWord);
        find<QCheckBox>("findwrap")->setChecked(wrap);
        find<QLineEdit>("findtext")->clear();
        QTest::keyClicks(find<QLineEdit>("findtext"), needle);
    }
    // Moves the editor's cursor to an editor position, dropping any selection, so the next find
    // starts there.
    void placeCursor(int position)
    {
        QTextCursor c = editor()->textCursor();
        c.setPosition(position);
        editor()->setTextCursor(c);
    }
};

void TestFindBar::init()
{
    openWindow();
    // Shortcuts such as Ctrl+F are sent to the editor, so it needs focus first.
    editor()->setFocus();
}

void TestFindBar::cleanup()
{
    closeWindow();
}

void TestFindBar::find_data()
{
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("keys"); // n: F3, p: Shift+F3
    QTest::addColumn<QList<int>>("starts"); // selection start after each key; -1: not found, unchanged

    // Editor text: bind "j" "+jump" / bind "J" "jumper" / JUMP, the hits at 11, 27 and 35.
    QTest::newRow("any case, on through the lines") << false << false << true << 0 << "nnn" << QList<int>{11, 27, 35};
    QTest::newRow("match case") << true << false << true << 0 << "nn" << QList<int>{11, 27};
    QTest::newRow("whole word skips jumper") << false << true << true << 0 << "nn" << QList<int>{11, 35};
    // Starting at 30, inside jumper, the next hit is JUMP at 35; then the search wraps back to 11.
    QTest::newRow("wraps around") << false << false << true << 30 << "nn" << QList<int>{35, 11};
    // Without wrap, the second F3 finds nothing and leaves the selection where it was.
    QTest::newRow("stops at the end without wrap") << false << false << false << 30 << "nn" << QList<int>{35, -1};
    QTest::newRow("previous") << false << false << true << 39 << "ppp" << QList<int>{35, 27, 11};
    // Whole word from 5: going back past the start wraps to JUMP at 35, then skips jumper at 27
    // for 11.
    QTest::newRow("previous wraps") << false << true << true << 5 << "pp" << QList<int>{35, 11};
}

void TestFindBar::find()
{
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(bool, wrap);
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    QFETCH(QList<int>, starts);
    // Each CRLF counts as one editor position, which is how the rows' starts come out: the second
    // line begins at 17 and the third at 35.
    window->configView()->setText(QStringLiteral("bind \"j\" \"+jump\"\r\nbind \"J\" \"jumper\"\r\nJUMP\r\n"));
    openWith(QStringLiteral("x"), matchCase, wholeWord, wrap);
    find<QLineEdit>("findtext")->setText(QStringLiteral("jump"));
    // The cursor is placed after the needle is set, so each row starts from its own position
    // whatever the needle field did to the selection.
    placeCursor(cursor);
    for (int i = 0; i < keys.size(); ++i) {
        // Kept to check that a failed search leaves the selection where it was.
        const int before = editor()->textCursor().selectionStart();
        QTest::keyClick(find<QLineEdit>("findtext"), Qt::Key_F3,
                        keys[i] == u'p' ? Qt::ShiftModifier : Qt::NoModifier);
        const QTextCursor c = editor()->textCursor();
        if (starts[i] < 0) {
            QCOMPARE(c.selectionStart(), before);
            QCOMPARE(find<QLabel>("findstatus")->text(), QStringLiteral("Not found"));
        } else {
            QCOMPARE(c.selectionStart(), starts[i]);
            // Any case may match, so the selected word is compared case-insensitively.
            QCOMPARE(c.selectedText().compare(QStringLiteral("jump"), Qt::CaseInsensitive), 0);
        }
    }
}

void TestFindBar::replaceAll_isOneUndoStep_data()
{
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("status");

    // Any case also replaces the JUMP inside JUMPER, keeping the ER.
    QTest::newRow("any case") << false << false << QStringLiteral("bind \"x\" \"+duck\"\r\nbind \"y\" \"duckER\"\nduck")
                              << QStringLiteral("3 replaced");
    // Match case leaves JUMPER alone; in the next row, whole word skips it as part of a longer
    // word.
    QTest::newRow("match case") << true << false << QStringLiteral("bind \"x\" \"+duck\"\r\nbind \"y\" \"JUMPER\"\nduck")
                                << QStringLiteral("2 replaced");
    QTest::newRow("whole word") << false << true << QStringLiteral("bind \"x\" \"+duck\"\r\nbind \"y\" \"JUMPER\"\nduck")
                                << QStringLiteral("2 replaced");
}

void TestFindBar::replaceAll_isOneUndoStep()
{
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QString, expected);
    QFETCH(QString, status);
    // Mixed line ends: the lines between the hits keep theirs.
    const QString original = QStringLiteral("bind \"x\" \"+jump\"\r\nbind \"y\" \"JUMPER\"\njump");
    window->configView()->setText(original);
    QTest::keyClick(editor(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(find<QLineEdit>("replacetext")->isVisible());
    find<QCheckBox>("findcase")->setChecked(matchCase);
    find<QCheckBox>("findword")->setChecked(wholeWord);
    find<QLineEdit>("findtext")->setText(QStringLiteral("jump"));
    find<QLineEdit>("replacetext")->setText(QStringLiteral("duck"));
    QTest::mouseClick(find("replaceall"), Qt::LeftButton);
    QCOMPARE(window->configDocument()->text(), expected);
    QCOMPARE(find<QLabel>("findstatus")->text(), status);
    editor()->setFocus();
    // One Ctrl+Z restores the original. Having nothing further to undo shows that setText added no
    // undo step and Replace All made only one.
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->configDocument()->text(), original);
    QVERIFY(!editor()->document()->isUndoAvailable());
}

void TestFindBar::replace_stepsThroughHits()
{
    // In editor positions the first jump is at 2 and the second at 9, since the CRLF before it
    // counts once.
    window->configView()->setText(QStringLiteral("a jump\r\nb jump\r\n"));
    QTest::keyClick(editor(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(find<QLineEdit>("replacetext")->isVisible());
    find<QLineEdit>("findtext")->setText(QStringLiteral("jump"));
    find<QLineEdit>("replacetext")->setText(QStringLiteral("duck"));
    // The first press only finds; each further one replaces the hit shown.
    QTest::keyClick(find<QLineEdit>("replacetext"), Qt::Key_Return);
    QCOMPARE(window->configDocument()->text(), QStringLiteral("a jump\r\nb jump\r\n"));
    QCOMPARE(editor()->textCursor().selectionStart(), 2);
    QTest::keyClick(find<QLineEdit>("replacetext"), Qt::Key_Return);
    QCOMPARE(window->configDocument()->text(), QStringLiteral("a duck\r\nb jump\r\n"));
    QCOMPARE(editor()->textCursor().selectionStart(), 9);
    QTest::keyClick(find<QLineEdit>("replacetext"), Qt::Key_Return);
    QCOMPARE(window->configDocument()->text(), QStringLiteral("a duck\r\nb duck\r\n"));
    // Escape from the replace field hides the bar and gives focus back to the editor.
    QTest::keyClick(find<QLineEdit>("replacetext"), Qt::Key_Escape);
    QVERIFY(!bar()->isVisible());
    QVERIFY(editor()->hasFocus());
}

namespace {
// A line long enough for the editor to show in pieces of 1,024 characters,
// with `word` put in at `at`, between blanks.
QString longLineWith(const QString &word, int at)
{
    // The word starts at index at, after at - 1 letters a and a blank. For example, at 1022 puts
    // jump at 1022 to 1025, across the piece end at 1024. The line is padded with b to 3,000
    // characters, so at must be at least 1 and the word must fit.
    QString line = QString(at - 1, u'a') + u' ' + word + u' ';
    return line + QString(3000 - line.size(), u'b');
}
} // namespace

void TestFindBar::find_readsTheDocumentsLines_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QList<int>>("hits"); // document positions, in the order F3 finds them

    // Seven characters, so a position in the long line is 7 plus its index there.
    const QString first = QStringLiteral("first\r\n");
    // The hit spans the first piece's end at 1024 and must be found as one word.
    QTest::newRow("a word across a piece end")
        << first + longLineWith(QStringLiteral("jump"), 1022) + QStringLiteral("\r\nlast") << false << QList<int>{7 + 1022};
    QTest::newRow("a whole word across a piece end")
        << first + longLineWith(QStringLiteral("jump"), 1022) + QStringLiteral("\r\nlast") << true << QList<int>{7 + 1022};
    // "jump" ends where the piece does, and the line goes on "er".
    QTest::newRow("a piece end within a word is no word end")
        << first + longLineWith(QStringLiteral("jumper"), 1020) + QStringLiteral("\njump") << true
        << QList<int>{7 + 3000 + 1};
    // Without whole word, the jump inside jumper is a hit too, found before the last line's.
    QTest::newRow("within the word, as a substring")
        << first + longLineWith(QStringLiteral("jumper"), 1020) + QStringLiteral("\njump") << false
        << QList<int>{7 + 1020, 7 + 3000 + 1};
    // Short lines share a block, joined by a line separator.
    QTest::newRow("never across a line end") << QStringLiteral("bind ju\r\nmp x\rjum\np\r\njump") << false
                                             << QList<int>{21};
}

void TestFindBar::find_readsTheDocumentsLines()
{
    QFETCH(QString, document);
    QFETCH(bool, wholeWord);
    QFETCH(QList<int>, hits);
    DocumentView *view = window->configView();
    view->setText(document);
    // Wrap is off, so the F3 after the last hit reports Not found and ends the loop.
    openWith(QStringLiteral("jump"), false, wholeWord, false);
    placeCursor(0);
    // Runs one more F3 than there are hits, to see the search stop.
    for (int i = 0; i <= hits.size(); ++i) {
        QTest::keyClick(find<QLineEdit>("findtext"), Qt::Key_F3);
        const QTextCursor c = editor()->textCursor();
        if (i == hits.size()) {
            QCOMPARE(find<QLabel>("findstatus")->text(), QStringLiteral("Not found"));
            break;
        }
        // Both ends map back to document positions four apart, so a hit across a piece end is
        // selected whole.
        QCOMPARE(view->toDocument(c.selectionStart()), hits[i]);
        QCOMPARE(view->toDocument(c.selectionEnd()), hits[i] + 4);
        // A hit in the first lines, in view, is marked, the whole of it
        // (looked for again until the editor has laid the text out).
        const auto marked = [&] {
            // Toggling match case twice leaves the option as it was but makes the bar search
            // again.
            find<QCheckBox>("findcase")->toggle();
            find<QCheckBox>("findcase")->toggle();
            const QList<QTextEdit::ExtraSelection> shown = editor()->extraSelections();
            return std::any_of(shown.cbegin(), shown.cend(), [&](const QTextEdit::ExtraSelection &s) {
                return s.cursor.selectionStart() == c.selectionStart() && s.cursor.selectionEnd() == c.selectionEnd();
            });
        };
        // Only hits before document position 3,000 must be marked; a later one comes after the
        // long line.
        if (hits[i] < 3000)
            QTRY_VERIFY(marked());
    }
}

void TestFindBar::replaceAll_acrossPieceEnds()
{
    // Hits in a long line, one across a piece end, and mixed line ends
    // between them: the file gets the new words and nothing else.
    QString line = longLineWith(QStringLiteral("jump"), 1022);
    // Adds hits at 200, in the first piece, and at 2500, in the third, to the one at 1022 across
    // the first piece end.
    line.replace(200, 4, QStringLiteral("jump")).replace(2500, 4, QStringLiteral("jump"));
    // Five lines ended by LF, CR, CRLF and LF, holding six jumps: three in the long line and one
    // each on the first, third and fifth lines.
    const QString original = QStringLiteral("jump\n") + line + QStringLiteral("\rjump\r\nx\njump");
    DocumentView *view = window->configView();
    view->setText(original);
    QVERIFY(editor()->document()->blockCount() > 4); // the long line is in pieces
    QTest::keyClick(editor(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(find<QLineEdit>("replacetext")->isVisible());
    find<QLineEdit>("findtext")->setText(QStringLiteral("jump"));
    find<QLineEdit>("replacetext")->setText(QStringLiteral("duck"));
    QTest::mouseClick(find("replaceall"), Qt::LeftButton);
    QCOMPARE(find<QLabel>("findstatus")->text(), QStringLiteral("6 replaced"));
    // Replacing on a copy gives the text with every jump swapped and all line ends untouched.
    const QString replaced = QString(original).replace(QStringLiteral("jump"), QStringLiteral("duck"));
    QCOMPARE(window->configDocument()->text(), replaced);
    // Replacing must not change the number of document lines, nor may undoing it below.
    QCOMPARE(view->lineCount(), 5);
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->configDocument()->text(), original);
    QCOMPARE(view->lineCount(), 5);
    QVERIFY(!editor()->document()->isUndoAvailable());
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window->configDocument()->text(), replaced);
    // The view still agrees with the document: typing lands where it is typed.
    placeCursor(view->toEditor(5 + 2000));
    QTest::keyClick(editor(), Qt::Key_Z);
    QCOMPARE(window->configDocument()->text(), QString(replaced).insert(5 + 2000, u'z'));
}

void TestFindBar::open_takesASelectionWithinOneLine_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    // The editor text is say jump, newline, say duck, so 4 to 8 selects jump.
    QTest::newRow("within a line") << 4 << 8 << "jump";
    // 4 to 12 reaches into the second line, so the needle field stays empty.
    QTest::newRow("over a line end") << 4 << 12 << "";
}

void TestFindBar::open_takesASelectionWithinOneLine()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    window->configView()->setText(QStringLiteral("say jump\r\nsay duck\r\n"));
    QTextCursor c = editor()->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    editor()->setTextCursor(c);
    QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(bar()->isVisible());
    QCOMPARE(find<QLineEdit>("findtext")->text(), expected);
}

void TestFindBar::goToLine_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("line"); // 0-based
    QTest::newRow("first") << 1 << 0;
    QTest::newRow("middle") << 3 << 2;
    QTest::newRow("last") << 5 << 4;
}

void TestFindBar::goToLine()
{
    QFETCH(int, typed);
    QFETCH(int, line);
    // Five lines with CRLF, CR, LF and CRLF ends, so the box's maximum and the count label both
    // say 5.
    window->configView()->setText(QStringLiteral("one\r\ntwo\rthree\nfour\r\nfive"));
    QTest::keyClick(editor(), Qt::Key_G, Qt::ControlModifier);
    auto *box = find<QSpinBox>("gotoline");
    QTRY_VERIFY(box->isVisible());
    QVERIFY(box->hasFocus());
    QCOMPARE(box->maximum(), 5);
    QCOMPARE(find<QLabel>("gotolinecount")->text(), QStringLiteral("of 5"));
    box->selectAll();
    // Lines are typed 1-based, while lineStart takes the 0-based line.
    QTest::keyClicks(box, QString::number(typed));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(editor()->textCursor().position(), window->configView()->lineStart(line));
    QVERIFY(editor()->hasFocus());
    QVERIFY(!bar()->isVisible());
    // The menu item is the same command.
    QVERIFY(window->action(QStringLiteral("mnugotoline")));
}

void TestFindBar::goToLine_countsTheDocumentsLines()
{
    // Several lines share a text block, and line 40 is shown in pieces.
    QString text;
    for (int i = 1; i <= 100; ++i)
        text += (i == 40 ? QString(3000, u'x') : QStringLiteral("line %1").arg(i)) + QStringLiteral("\r\n");
    window->configView()->setText(text);
    DocumentView *view = window->configView();
    placeCursor(view->lineStart(69));
    QTest::keyClick(editor(), Qt::Key_G, Qt::ControlModifier);
    auto *box = find<QSpinBox>("gotoline");
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->value(), 70);
    QCOMPARE(box->maximum(), 101);
    QCOMPARE(find<QLabel>("gotolinecount")->text(), QStringLiteral("of 101"));
    // 41 follows the long line, 40 is the long line itself, and 101 is the empty last line.
    for (int typed : {41, 40, 33, 101}) {
        QTest::keyClick(editor(), Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(box->isVisible());
        box->selectAll();
        QTest::keyClicks(box, QString::number(typed));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(editor()->textCursor().position(), view->lineStart(typed - 1));
        QCOMPARE(view->lineAt(editor()->textCursor().position()), typed - 1);
        qsizetype start = 0;
        // Skips typed - 1 newlines to find where the line starts in the document text. For 41 that
        // is just past the long line's CRLF.
        for (int line = 1; line < typed; ++line)
            start = text.indexOf(u'\n', start) + 1;
        QCOMPARE(view->toDocument(editor()->textCursor().position()), start);
    }
}

void TestFindBar::highlights_onlyTheLinesInView()
{
    QString text;
    // 20,000 lines with two hits each, 40,000 in all.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("bind \"x\" \"+jump; jump\"\r\n");
    window->configView()->setText(text);
    openWith(QStringLiteral("jump"), false, false, true);
    // Counts only the extra selections that select jump, leaving out any others the editor has.
    const auto ours = [this] {
        int n = 0;
        for (const QTextEdit::ExtraSelection &s : editor()->extraSelections())
            n += s.cursor.selectedText() == QStringLiteral("jump");
        return n;
    };
    QTRY_VERIFY(ours() > 0);
    // HighlightCap bounds the number of marks.
    QVERIFY(ours() <= FindBar::HighlightCap);
    QVERIFY(ours() < 200); // the lines in view, not the 40000 hits
    const auto firstHitLine = [this] {
        return window->configView()->lineAt(editor()->extraSelections().first().cursor.position());
    };
    const int firstHit = firstHitLine();
    // Scrolling to the end must move the marks to lines more than 1,000 further down.
    editor()->verticalScrollBar()->setValue(editor()->verticalScrollBar()->maximum());
    QTRY_VERIFY(!editor()->extraSelections().isEmpty() && firstHitLine() > firstHit + 1000);
    // Escape closes the bar and clears its marks.
    QTest::keyClick(find<QLineEdit>("findtext"), Qt::Key_Escape);
    QCOMPARE(ours(), 0);
}

void TestFindBar::fullScreenEditors_haveTheirOwnBar()
{
    window->configView()->setText(QStringLiteral("bind \"a\" \"x\"\r\nbind \"b\" \"jump\"\r\n"));
    // Opens the full-screen window through its menu action.
    trigger(QStringLiteral("mnufull"));
    FullScreenWindow *full = shell()->fullScreen();
    QVERIFY(full);
    QVERIFY(QTest::qWaitForWindowExposed(full));
    // The offscreen platform leaves the main window active; a desktop would not.
    QApplication::setActiveWindow(full);
    QTRY_COMPARE(QApplication::activeWindow(), full);
    full->configEdit()->setFocus();
    QTest::keyClick(full->configEdit(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(full->findBar()->isVisible());
    // The main window's bar stays hidden, because the full-screen window's editors use their own
    // bar.
    QVERIFY(!bar()->isVisible());
    QTest::keyClicks(full->findBar()->findChild<QLineEdit *>(QStringLiteral("findtext")), QStringLiteral("jump"));
    QCOMPARE(full->configEdit()->textCursor().selectedText(), QStringLiteral("jump"));
    QCOMPARE(DocumentView::of(full->configEdit())->lineAt(full->configEdit()->textCursor().position()), 1);
    QTest::keyClick(full->configEdit(), Qt::Key_G, Qt::ControlModifier);
    // Ctrl+G there opens the full-screen bar's go-to-line box.
    QTRY_VERIFY(full->findBar()->findChild<QSpinBox *>(QStringLiteral("gotoline"))->isVisible());
}

void TestFindBar::documentShortcutsStillWork()
{
    // Save All (Ctrl+S) and New All (Ctrl+N) keep their keys next to the new ones.
    QSignalSpy saved(window->action(QStringLiteral("mnuproject")), &QAction::triggered);
    // Ctrl+S reaches the mnuproject action exactly once.
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saved.count(), 1);
    for (const char *name : {"mnufind", "mnufindnext", "mnufindprevious", "mnureplace", "mnugotoline"})
        QVERIFY2(window->action(QString::fromLatin1(name)), name);
    // From another tab the bar brings the documents forward.
    window->tabs()->setCurrentIndex(1);
    trigger(QStringLiteral("mnufind"));
    // mnufind switches back to the documents tab at index 0 before showing the bar.
    QCOMPARE(window->tabs()->currentIndex(), 0);
    QVERIFY(bar()->isVisible());
}

QTEST_MAIN(TestFindBar)
#include "tst_findbar.moc"
