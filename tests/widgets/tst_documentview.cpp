#include "widgets/DocumentView.h"
#include "widgets/ScriptEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QtTest>

using namespace trellick;

namespace {
// Enough CRLF lines for the editor to hold them in many blocks.
QString manyLines(int count)
{
    // Each line reads bind "k<i>" "say line <i>" followed by CRLF. For i from 0 to 9 that is 22
    // characters plus 2, so 24. From 10 to 99 each number gains a digit in two places, so 26.
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("bind \"k%1\" \"say line %1\"\r\n").arg(i);
    return text;
}

// A line of console commands, `length` characters long.
QString commandLine(int length)
{
    // Each segment is tagged with the line's current length, then the result is cut to exactly
    // `length` characters. It never contains a line break, so the whole result is one line.
    QString line;
    while (line.size() < length)
        line += QStringLiteral("bind \"k%1\" \"say %1\"; ").arg(line.size());
    line.truncate(length);
    return line;
}

// The longest block the editor holds: a long line must come in pieces,
// which keeps the editor's layout work small.
int longestBlock(const QPlainTextEdit &editor)
{
    // block.length() counts the block's trailing separator, hence the -1. A block holding "abc"
    // has length 4 and counts as 3.
    int longest = 0;
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next())
        longest = qMax(longest, block.length() - 1);
    return longest;
}

// No block longer than a piece plus the short text around it.
constexpr int BlockBound = 2 * 1024;

// The text of line i of manyLines without its CRLF. It is compared with editor text, where the
// line end shows as a single '\n'.
QString lineText(int i)
{
    return QStringLiteral("bind \"k%1\" \"say line %1\"").arg(i);
}

// A shown editor with its view.
struct Shown {
    // Members are built in declaration order, so doc and editor exist before view takes their
    // addresses. Reordering these three would hand DocumentView unbuilt objects.
    ScriptDocument doc;
    ScriptEditor editor;
    DocumentView view{&doc, &editor};
    explicit Shown(const QString &text)
    {
        // The constructor body runs after all members are built, so the text is set while the view
        // already binds doc and editor.
        doc.setText(text);
        editor.resize(420, 300);
        editor.show();
        // Waiting for exposure gives the editor real geometry, which cursorRect, cursorForPosition
        // and the scroll bar checks depend on.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
    }
    // Takes an editor position, not a document position. It moves the caret there, scrolls it into
    // view and returns its rectangle in viewport coordinates, ready for mouse events.
    QRect placeOnScreen(int position)
    {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(position);
        editor.setTextCursor(cursor);
        editor.ensureCursorVisible();
        return editor.cursorRect();
    }
};
} // namespace

// QTest runs each private slot as a test. A slot ending in _data fills the table of rows that the
// slot of the same name reads with QFETCH.
class TestDocumentView : public QObject
{
    Q_OBJECT
private slots:
    void typingKeepsLineEnds_data();
    void typingKeepsLineEnds();
    void insertUndoesAsOneStep();
    void secondViewFollows();
    void formattingOnlyChangeIsNoEdit();
    void scrollRangeCountsLines();
    void linesAreTheDocumentsLines();
    void tripleClickSelectsOneLine();
    void homeAndEndStayOnTheLine();
    void copyGivesTheDocumentsText_data();
    void copyGivesTheDocumentsText();
    void typingInALongLine();
    void largeDocumentLoadsInStretches();
    void undoKeepsPieceEndsSoft_data();
    void undoKeepsPieceEndsSoft();
    void breakAtAPieceEndIsALineEnd_data();
    void breakAtAPieceEndIsALineEnd();
    void lineEndStyleOutlivesTheLastLineEnd_data();
    void lineEndStyleOutlivesTheLastLineEnd();
    void loneCrEndingABlockKeepsUndo();
    void undoGivesBackTheLineEnds_data();
    void undoGivesBackTheLineEnds();
    void pastedLongLineComesInPieces_data();
    void pastedLongLineComesInPieces();
    void droppedLongLineComesInPieces();
    void movedByDragKeepsPieceEnds_data();
    void movedByDragKeepsPieceEnds();
    void longLineFromTheDocumentComesInPieces_data();
    void longLineFromTheDocumentComesInPieces();
    void lineGrownLongIsCutIntoPieces_data();
    void lineGrownLongIsCutIntoPieces();
};

// Each row gives the document, then what it must become after typing "q", Enter and "z" at its
// end. The new break takes the document's line end style, and the mixed row expects CRLF.
void TestDocumentView::typingKeepsLineEnds_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CRLF") << QStringLiteral("bind \"a\" \"x\"\r\nbind \"b\" \"y\"\r\n")
                          << QStringLiteral("bind \"a\" \"x\"\r\nbind \"b\" \"y\"\r\nq\r\nz");
    QTest::newRow("LF only") << QStringLiteral("one\ntwo\n") << QStringLiteral("one\ntwo\nq\nz");
    QTest::newRow("mixed") << QStringLiteral("a\rb\nc\r\n") << QStringLiteral("a\rb\nc\r\nq\r\nz");
}

// The editor is never shown, because only key handling is tested here.
void TestDocumentView::typingKeepsLineEnds()
{
    QFETCH(QString, document);
    QFETCH(QString, expected);
    ScriptDocument doc;
    doc.setText(document);
    QPlainTextEdit editor;
    DocumentView view(&doc, &editor);
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, QStringLiteral("q"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Z);
    // With a CRLF document the single Enter key press adds two characters, \r and \n.
    QCOMPARE(doc.text(), expected);
    // Deleting what was typed gives back the original bytes.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&editor, Qt::Key_Backspace);
    // Three Backspaces remove "z", the break and "q". A CRLF break goes in one press, giving back
    // exactly the original text.
    QCOMPARE(doc.text(), document);
}

// prepend and append must each form one undo step. Undo must peel them off in reverse order, and
// redo must give back their exact line ends, including the piece's trailing space and doubled
// CRLF.
void TestDocumentView::insertUndoesAsOneStep()
{
    ScriptDocument doc;
    doc.setText(QStringLiteral("old line\n"));
    QPlainTextEdit editor;
    DocumentView view(&doc, &editor);
    const QString piece = QStringLiteral("alias \"x\" \"y\" \r\n\r\n");
    view.prepend(piece);
    view.append(QStringLiteral("\r\nbind \"k\" \"x\""));
    // The appended text starts with CRLF while the old text ends in LF, so the document now mixes
    // both kinds.
    QCOMPARE(doc.text(), piece + QStringLiteral("old line\n\r\nbind \"k\" \"x\""));
    QCOMPARE(editor.toPlainText(), toEditorText(doc.text()));

    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc.text(), piece + QStringLiteral("old line\n"));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc.text(), QStringLiteral("old line\n"));
    // Both Ctrl+Shift+Z and Ctrl+Y must act as redo.
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor.toPlainText(), toEditorText(piece + QStringLiteral("old line\n")));
    QCOMPARE(doc.text(), piece + QStringLiteral("old line\n")); // redone with the very line ends it had
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc.text(), QStringLiteral("old line\n"));
    QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor.toPlainText(), toEditorText(piece + QStringLiteral("old line\n")));
}

// Two views on one document: an edit in either editor, or through either view, must appear in the
// other, which shows CRLF as '\n'.
void TestDocumentView::secondViewFollows()
{
    ScriptDocument doc;
    doc.setText(QStringLiteral("a\r\nb"));
    QPlainTextEdit first, second;
    DocumentView one(&doc, &first);
    DocumentView two(&doc, &second);
    first.moveCursor(QTextCursor::End);
    QTest::keyClicks(&first, QStringLiteral("cd"));
    QCOMPARE(second.toPlainText(), QStringLiteral("a\nbcd"));
    second.moveCursor(QTextCursor::Start);
    // Delete at the start removes "a" and leaves the CRLF, which the document keeps as two
    // characters and the first editor shows as one '\n'.
    QTest::keyClick(&second, Qt::Key_Delete);
    QCOMPARE(doc.text(), QStringLiteral("\r\nbcd"));
    QCOMPARE(first.toPlainText(), QStringLiteral("\nbcd"));
    one.append(QStringLiteral("\r\nx"));
    QCOMPARE(second.toPlainText(), QStringLiteral("\nbcd\nx"));
}

// Merging a character format changes only formatting in the editor. The document must emit no
// textChanged and keep its lone CR and CRLF as they were.
void TestDocumentView::formattingOnlyChangeIsNoEdit()
{
    ScriptDocument doc;
    doc.setText(QStringLiteral("a\rb\r\nc"));
    QPlainTextEdit editor;
    DocumentView view(&doc, &editor);
    QSignalSpy changed(&doc, &ScriptDocument::textChanged);
    QTextCursor cursor(editor.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(doc.text(), QStringLiteral("a\rb\r\nc"));
}

// 2000 CRLF lines give 2001 document lines, because the text after the last CRLF is an empty line.
void TestDocumentView::scrollRangeCountsLines()
{
    Shown s(manyLines(2000));
    QScrollBar *bar = s.editor.verticalScrollBar();
    // One scroll step per line, over the document's 2001 lines (the last is
    // empty), whichever blocks hold them; also after a new width makes the
    // editor lay everything out afresh.
    QTRY_COMPARE(bar->maximum() + bar->pageStep(), 2001);
    // A new width forces a fresh layout, after which the range must again count document lines.
    s.editor.resize(380, 260);
    QTRY_COMPARE(bar->maximum() + bar->pageStep(), 2001);
    bar->setValue(bar->maximum());
    const QPoint bottom(5, s.editor.viewport()->height() - 8);
    QCOMPARE(s.view.lineAt(s.editor.cursorForPosition(bottom).position()), 2000);
    bar->setValue(1000);
    QCOMPARE(s.view.lineAt(s.editor.cursorForPosition(QPoint(5, 5)).position()), 1000);
}

void TestDocumentView::linesAreTheDocumentsLines()
{
    // Three lines with CRLF, CR and LF ends, then 100 manyLines lines, then the empty last line,
    // give 104 lines.
    Shown s(QStringLiteral("first\r\nsecond\rthird\n") + manyLines(100));
    QCOMPARE(s.view.lineCount(), 104);
    const QString shown = s.editor.toPlainText();
    for (int line : {0, 1, 2, 3, 40, 70, 102}) {
        const int start = s.view.lineStart(line);
        QCOMPARE(s.view.lineAt(start), line);
        const QString expected = line < 3 ? QStringList{"first", "second", "third"}[line] : lineText(line - 3);
        // Reading one character past the text checks that lineStart is exact and that every kind
        // of line end shows in the editor as a single '\n'.
        QCOMPARE(shown.mid(start, expected.size() + 1), expected + u'\n');
    }
}

void TestDocumentView::tripleClickSelectsOneLine()
{
    // Triple clicks at several lines, each at three characters in. The selection must be exactly
    // one document line and its break, even though an editor block can hold several document
    // lines.
    Shown s(manyLines(200));
    for (int line : {0, 45, 63, 64}) {
        const QRect at = s.placeOnScreen(s.view.lineStart(line) + 3);
        // A click, a double click and a click at one point make up a triple click.
        QTest::mouseClick(s.editor.viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(s.editor.viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseClick(s.editor.viewport(), Qt::LeftButton, {}, at.center());
        QCOMPARE(s.editor.textCursor().selection().toPlainText(), lineText(line) + u'\n');
    }
}

void TestDocumentView::homeAndEndStayOnTheLine()
{
    Shown s(manyLines(200));
    const int line = 45;
    s.placeOnScreen(s.view.lineStart(line) + 4);
    QTest::keyClick(&s.editor, Qt::Key_End);
    QCOMPARE(s.editor.textCursor().position(), s.view.lineStart(line + 1) - 1);
    QTest::keyClick(&s.editor, Qt::Key_Home);
    QCOMPARE(s.editor.textCursor().position(), s.view.lineStart(line));
}

// Each row gives a document, a first line and a line count to select, copy and then cut.
void TestDocumentView::copyGivesTheDocumentsText_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("firstLine");
    QTest::addColumn<int>("lines");
    QTest::newRow("CRLF lines across blocks") << manyLines(200) << 30 << 5;
    QTest::newRow("mixed line ends") << QStringLiteral("a\rb\nc\r\nd") << 0 << 3;
    QTest::newRow("a long line shown in pieces")
        << QStringLiteral("x\r\n") + QString(20000, u'w') + QStringLiteral("\r\ny") << 1 << 1;
}

void TestDocumentView::copyGivesTheDocumentsText()
{
    QFETCH(QString, document);
    QFETCH(int, firstLine);
    QFETCH(int, lines);
    Shown s(document);
    s.editor.setFocus();
    QTextCursor cursor = s.editor.textCursor();
    // Selecting from one lineStart to another takes whole lines together with their line ends.
    cursor.setPosition(s.view.lineStart(firstLine));
    cursor.setPosition(s.view.lineStart(firstLine + lines), QTextCursor::KeepAnchor);
    s.editor.setTextCursor(cursor);
    QTest::keyClick(&s.editor, Qt::Key_C, Qt::ControlModifier);
    QStringList all = document.split(QRegularExpression(QStringLiteral("(?<=\r\n|\r(?!\n)|\n)")));
    QCOMPARE(QApplication::clipboard()->text(), all.mid(firstLine, lines).join(QString()));
    // Cut takes the same out of the document.
    QTest::keyClick(&s.editor, Qt::Key_X, Qt::ControlModifier);
    // Cut must take exactly the copied lines, line ends included, out of the document.
    all.remove(firstLine, lines);
    QCOMPARE(s.doc.text(), all.join(QString()));
}

void TestDocumentView::typingInALongLine()
{
    // The first line is 12 characters plus CRLF, so the long line occupies document positions 14
    // to 50013.
    const QString longLine(50000, u'w');
    const QString text = QStringLiteral("bind \"a\" \"x\"\r\n") + longLine + QStringLiteral("\r\nlast");
    Shown s(text);
    QCOMPARE(s.view.lineCount(), 3);
    // Positions go from last to first, so each insert leaves the earlier targets unmoved. 14 +
    // 50000 is the end of the long line, just before its CRLF.
    for (int at : {14 + 50000, 14 + 30000, 14}) {
        s.placeOnScreen(s.view.toEditor(at));
        QTest::keyClick(&s.editor, Qt::Key_Z);
    }
    QString expected = text;
    // The inserts are applied in the same descending order as the typing, so the positions match.
    expected.insert(14 + 50000, u'z').insert(14 + 30000, u'z').insert(14, u'z');
    QCOMPARE(s.doc.text(), expected);
    QCOMPARE(s.view.lineCount(), 3);
    // Enter splits the line for real; Backspace joins it again.
    s.placeOnScreen(s.view.toEditor(14 + 20000));
    QTest::keyClick(&s.editor, Qt::Key_Return);
    QCOMPARE(s.doc.text(), QString(expected).insert(14 + 20000, QStringLiteral("\r\n")));
    QCOMPARE(s.view.lineCount(), 4);
    // One Backspace removes the whole inserted CRLF.
    QTest::keyClick(&s.editor, Qt::Key_Backspace);
    QCOMPARE(s.doc.text(), expected);
}

void TestDocumentView::largeDocumentLoadsInStretches()
{
    // Past the size handed over at once, the editor fills over several
    // turns, read-only meanwhile, and what the document gets meanwhile is
    // not lost.
    QString text;
    // Grows the text in chunks of 1,000 lines until it is strictly longer than WholeLimit plus
    // Stretch.
    while (text.size() <= DocumentView::WholeLimit + DocumentView::Stretch)
        text += manyLines(1000);
    Shown s(text);
    // Right after construction the view is still loading, and the editor is read-only until the
    // load ends.
    QVERIFY(s.view.isLoading());
    QVERIFY(s.editor.isReadOnly());
    // Edits made through the view during the load must appear in the editor once it is full.
    s.view.prepend(QStringLiteral("alias \"p\" \"x\"\r\n"));
    s.view.append(QStringLiteral("bind \"z\" \"p\"\r\n"));
    QTRY_VERIFY(!s.view.isLoading());
    QVERIFY(!s.editor.isReadOnly());
    QCOMPARE(s.editor.toPlainText(), toEditorText(s.doc.text()));
    QCOMPARE(s.view.lineCount(), s.doc.text().count(u'\n') + 1);
    s.editor.moveCursor(QTextCursor::End);
    QTest::keyClick(&s.editor, Qt::Key_Q);
    QVERIFY(s.doc.text().endsWith(QStringLiteral("\"p\"\r\nq")));
    // Only the typed "q" may be an undo step. Neither the load's stretches nor the edits made
    // during it may leave a step.
    QCOMPARE(s.editor.document()->availableUndoSteps(), 1); // the stretches are no steps
}

// from and to are offsets into the 3,000-character long line. A `to` above 3000 counts on past the
// line end: 3001 is just after it and 3002 is one character into "last".
void TestDocumentView::undoKeepsPieceEndsSoft_data()
{
    QTest::addColumn<QString>("eol");
    QTest::addColumn<int>("from"); // within the long line
    QTest::addColumn<int>("to");   // past its end reaches into the next line
    QTest::addColumn<QString>("keys");
    // Its pieces end at offsets 1024 and 2048, so 1000 to 1050 crosses one piece end and 500 to
    // 2600 crosses two.
    QTest::newRow("delete across one piece end") << "\r\n" << 1000 << 1050 << "del";
    QTest::newRow("delete across several piece ends") << "\r\n" << 500 << 2600 << "del";
    QTest::newRow("delete across piece ends and the line end") << "\r\n" << 2000 << 3002 << "del";
    QTest::newRow("delete in an LF document") << "\n" << 10 << 3001 << "del";
    QTest::newRow("cut across a piece end") << "\r\n" << 1020 << 1030 << "cut";
    QTest::newRow("type over a selection across piece ends") << "\r\n" << 1 << 2100 << "q";
}

void TestDocumentView::undoKeepsPieceEndsSoft()
{
    QFETCH(QString, eol);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, keys);
    const QString longLine = commandLine(3000);
    const QString text = QStringLiteral("first") + eol + longLine + eol + QStringLiteral("last");
    // "first" has 5 characters, so the long line starts at 7 with CRLF and at 6 with LF.
    const int lineAt = 5 + int(eol.size());
    ScriptDocument doc;
    doc.setText(text);
    ScriptEditor editor;
    DocumentView view(&doc, &editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(editor.document()->blockCount() >= 3); // the line is shown in pieces
    const int docFrom = lineAt + from;
    // Maps `to` to a document position, skipping the line end as a whole. In the CRLF row with to
    // = 3002, docTo is lineAt + 3000 + 2 + 1, the second character of "last".
    const int docTo = to > 3000 ? lineAt + 3000 + int(eol.size()) + (to - 3000 - 1) : lineAt + to;
    QTextCursor cursor = editor.textCursor();
    // Both ends go through toEditor, because editor positions also count the piece ends.
    cursor.setPosition(view.toEditor(docFrom));
    cursor.setPosition(view.toEditor(docTo), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    if (keys == u"del")
        QTest::keyClick(&editor, Qt::Key_Delete);
    else if (keys == u"cut")
        QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    else
        QTest::keyClicks(&editor, keys);
    // The "q" row replaces the selection with its one character, while "del" and "cut" replace it
    // with nothing.
    const QString edited = QString(text).replace(docFrom, docTo - docFrom, keys.size() == 1 ? keys : QString());
    QCOMPARE(doc.text(), edited);
    // The first round ends with redo and the second with undo, so the typing below works on the
    // original text.
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc.text(), text);
        // Undo must bring back the long line as one document line, not one line per piece.
        QCOMPARE(view.lineCount(), 3);
        if (round == 0) {
            QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(doc.text(), edited);
        }
    }
    // The map still agrees with the editor: typing lands where it is typed.
    cursor.setPosition(view.toEditor(lineAt + 2500));
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Z);
    QCOMPARE(doc.text(), QString(text).insert(lineAt + 2500, u'z'));
}

// Each row gives the line end style, where the caret is placed, the key or pasted text, and what
// the document must get.
void TestDocumentView::breakAtAPieceEndIsALineEnd_data()
{
    // The editor shows a piece end as a break of its own; a break typed or
    // pasted right there is a second one, and the only one in the file.
    QTest::addColumn<QString>("eol");
    QTest::addColumn<QString>("how");     // at the end of a piece, at the start of the next, or over the piece end
    QTest::addColumn<QString>("keys");    // Enter, or the text pasted
    QTest::addColumn<QString>("inserted"); // what the file gets, in its own line ends
    QTest::newRow("Enter at a piece's end") << "\r\n" << "end" << "" << "\r\n";
    QTest::newRow("Enter at the next piece's start") << "\r\n" << "start" << "" << "\r\n";
    QTest::newRow("Enter over the piece end") << "\r\n" << "over" << "" << "\r\n";
    QTest::newRow("Enter in an LF document") << "\n" << "end" << "" << "\n";
    QTest::newRow("Enter over the piece end, LF") << "\n" << "over" << "" << "\n";
    QTest::newRow("paste a break at a piece's end") << "\r\n" << "end" << "\n" << "\r\n";
    QTest::newRow("paste a break at the next piece's start") << "\n" << "start" << "\n" << "\n";
    QTest::newRow("paste lines at a piece's end") << "\r\n" << "end" << "x\ny\n" << "x\r\ny\r\n";
    QTest::newRow("paste lines at the next piece's start") << "\r\n" << "start" << "\nx\ny" << "\r\nx\r\ny";
    QTest::newRow("paste lines over the piece end") << "\r\n" << "over" << "\nx\n" << "\r\nx\r\n";
    QTest::newRow("paste a break over the piece end") << "\n" << "over" << "\n" << "\n";
}

void TestDocumentView::breakAtAPieceEndIsALineEnd()
{
    QFETCH(QString, eol);
    QFETCH(QString, how);
    QFETCH(QString, keys);
    QFETCH(QString, inserted);
    const QString longLine = commandLine(3000);
    const QString text = QStringLiteral("first") + eol + longLine + eol + QStringLiteral("last");
    // The first piece end in document coordinates: the long line's start plus 1,024, which is 1031
    // for CRLF.
    const int pieceEnd = 5 + int(eol.size()) + 1024; // in the document
    ScriptDocument doc;
    doc.setText(text);
    ScriptEditor editor;
    DocumentView view(&doc, &editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The piece end is the editor's break after the first 1,024 characters.
    const QTextBlock piece = editor.document()->findBlock(view.toEditor(pieceEnd - 1));
    const int at = piece.position() + piece.length() - 1;
    // The break has no document characters, so the positions on either side of it map to the same
    // document position.
    QCOMPARE(view.toDocument(at), pieceEnd);
    QCOMPARE(view.toDocument(at + 1), pieceEnd);
    QTextCursor cursor = editor.textCursor();
    // "end" places the caret before the piece's break, "start" after it, and "over" selects the
    // break itself.
    cursor.setPosition(how == u"start" ? at + 1 : at);
    if (how == u"over")
        cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    if (keys.isEmpty()) {
        QTest::keyClick(&editor, Qt::Key_Return);
    } else {
        QApplication::clipboard()->setText(keys);
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    }
    // Whatever the placement, the text goes in at pieceEnd. Selecting over a piece end removes
    // nothing from the document.
    const QString edited = QString(text).insert(pieceEnd, inserted);
    QCOMPARE(doc.text(), edited);
    // Every '\n' in the inserted text is a document line end. For example, "x\r\ny\r\n" has two,
    // giving 5 lines.
    const int lines = 3 + int(inserted.count(u'\n'));
    QCOMPARE(view.lineCount(), lines);
    // Both rounds end with redo, so the typing below works on the edited text.
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc.text(), text);
        QCOMPARE(view.lineCount(), 3);
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(doc.text(), edited);
        QCOMPARE(view.lineCount(), lines);
    }
    // The map still agrees with the editor: typing lands where it is typed.
    cursor.setPosition(view.toEditor(pieceEnd + int(inserted.size()) + 500));
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Z);
    QCOMPARE(doc.text(), QString(edited).insert(pieceEnd + int(inserted.size()) + 500, u'z'));
}

// `at` is an editor position: 3 is the break in "one\ntwo" and 1 is the first break in "a\n\nb".
// Each key letter stands for one press.
void TestDocumentView::lineEndStyleOutlivesTheLastLineEnd_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("at");       // editor position
    QTest::addColumn<QString>("keys"); // d: Delete, e: Enter
    QTest::addColumn<QString>("expected");
    QTest::newRow("LF, its only line end deleted") << "one\ntwo" << 3 << "d" << "onetwo";
    // The document has no line end left after the Delete, yet Enter must still give LF. The style
    // outlives the last line end.
    QTest::newRow("LF, deleted then Enter") << "one\ntwo" << 3 << "de" << "one\ntwo";
    QTest::newRow("LF, all line ends deleted") << "a\n\nb" << 1 << "dd" << "ab";
    QTest::newRow("CRLF, its only line end deleted") << "one\r\ntwo" << 3 << "d" << "onetwo";
    // When the document never had a line end, Enter gives CRLF.
    QTest::newRow("no line end: Enter gives CRLF") << "onetwo" << 3 << "e" << "one\r\ntwo";
}

void TestDocumentView::lineEndStyleOutlivesTheLastLineEnd()
{
    QFETCH(QString, document);
    QFETCH(int, at);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    ScriptDocument doc;
    doc.setText(document);
    QPlainTextEdit editor;
    DocumentView view(&doc, &editor);
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(at);
    editor.setTextCursor(cursor);
    // Letters other than 'd' press Return.
    for (const QChar key : keys)
        QTest::keyClick(&editor, key == u'd' ? Qt::Key_Delete : Qt::Key_Return);
    QCOMPARE(doc.text(), expected);
    // Undo gives back the very bytes, Redo the edits again.
    for (int round = 0; round < 2; ++round) {
        // Undoes every step, then redoes every step. Two rounds check that the undo stack comes
        // back whole each time.
        while (editor.document()->isUndoAvailable())
            editor.undo();
        QCOMPARE(doc.text(), document);
        while (editor.document()->isRedoAvailable())
            editor.redo();
        QCOMPARE(doc.text(), expected);
    }
}

void TestDocumentView::loneCrEndingABlockKeepsUndo()
{
    // The lone CR ends the editor's first block; taking out what stands
    // between it and an LF spells it out as CRLF, in the block before the
    // change, and the editor keeps its undo steps.
    QString text;
    // 31 LF lines, l0 to l30, then "q\rXY\nb", give 34 lines in all.
    for (int i = 0; i < 31; ++i)
        text += QStringLiteral("l%1\n").arg(i);
    text += QStringLiteral("q\rXY\nb");
    ScriptDocument doc;
    doc.setText(text);
    QPlainTextEdit editor;
    DocumentView view(&doc, &editor);
    const int x = int(text.indexOf(u'X'));
    // X must start an editor block of its own, which shows the lone CR ends the block before it.
    QCOMPARE(editor.document()->findBlock(view.toEditor(x)).position(), view.toEditor(x)); // a block of its own
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(view.toEditor(x));
    cursor.setPosition(view.toEditor(x + 2), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    // Deleting "XY" brings the CR next to the LF. The document spells the CR out as CRLF, so
    // "q\rXY\nb" becomes "q\r\n\nb" rather than "q\r\nb", and still has two line ends.
    QTest::keyClick(&editor, Qt::Key_Delete);
    const QString edited = QString(text).replace(x - 1, 3, QStringLiteral("\r\n"));
    QCOMPARE(doc.text(), edited);
    // Still 34 lines, because the empty line between the two line ends remains.
    QCOMPARE(view.lineCount(), 34);
    // Rewriting the CR as CRLF in the earlier block must not clear the editor's undo stack.
    QVERIFY(editor.document()->isUndoAvailable());
    editor.undo();
    QCOMPARE(doc.text(), text);
    QCOMPARE(view.lineCount(), 34);
    editor.redo();
    QCOMPARE(doc.text(), edited);
    // The map still agrees with the editor: typing lands where it is typed.
    cursor.setPosition(view.lineStart(33));
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Z);
    QCOMPARE(doc.text(), QString(edited).insert(edited.size() - 1, u'z'));
}

void TestDocumentView::undoGivesBackTheLineEnds_data()
{
    // The editor shows every line end as the same break; Undo and Redo must
    // still give back the very ones that were there, not the document's usual.
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("from"); // document positions of the text taken out
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("typed"); // then typed in its place, if any
    // from and to are document positions in the original text. The first row removes the lone CR
    // between "one" and "two".
    QTest::newRow("lone CR") << "one\rtwo\nthree\n" << 3 << 4 << "";
    QTest::newRow("one CRLF among LF") << "a\nb\r\nc\nd\n" << 3 << 5 << "";
    QTest::newRow("one LF among CRLF") << "a\r\nb\nc\r\n" << 4 << 5 << "";
    QTest::newRow("lone CR at the end") << "a\nb\r" << 3 << 4 << "";
    // Removes "\ry\r\nz\n", leaving "xw\r\n", so undo must restore three different line ends.
    QTest::newRow("a range over several kinds") << "x\ry\r\nz\nw\r\n" << 1 << 7 << "";
    QTest::newRow("a range over several kinds, typed over") << "x\ry\r\nz\nw\r\n" << 1 << 7 << "q";
    QTest::newRow("lone CR, LF and CRLF across blocks")
        << manyLines(80).replace(342, 2, "\n").replace(316, 2, "\r") << 300 << 1500 << "";
}

void TestDocumentView::undoGivesBackTheLineEnds()
{
    QFETCH(QString, document);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, typed);
    Shown s(document);
    QTextCursor cursor = s.editor.textCursor();
    cursor.setPosition(s.view.toEditor(from));
    cursor.setPosition(s.view.toEditor(to), QTextCursor::KeepAnchor);
    s.editor.setTextCursor(cursor);
    if (typed.isEmpty())
        QTest::keyClick(&s.editor, Qt::Key_Delete);
    else
        QTest::keyClicks(&s.editor, typed);
    const QString edited = QString(document).replace(from, to - from, typed);
    QCOMPARE(s.doc.text(), edited);
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(&s.editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.doc.text(), document);
        // After undo the editor must show exactly the original document's editor form.
        QCOMPARE(s.editor.toPlainText(), toEditorText(document));
        QTest::keyClick(&s.editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(s.doc.text(), edited);
    }
    // The map still agrees with the editor: typing lands where it is typed.
    QTest::keyClick(&s.editor, Qt::Key_Z, Qt::ControlModifier);
    cursor.setPosition(s.view.toEditor(to));
    s.editor.setTextCursor(cursor);
    QTest::keyClick(&s.editor, Qt::Key_K);
    QCOMPARE(s.doc.text(), QString(document).insert(to, u'k'));
}

void TestDocumentView::pastedLongLineComesInPieces_data()
{
    QTest::addColumn<QString>("eol");     // the document's line ends
    QTest::addColumn<QString>("pasted");  // as the clipboard holds it
    // `at` is an offset from the start of the second line, and `selected` is the number of
    // characters the paste replaces from there.
    QTest::addColumn<int>("at");          // into the second line, 20 characters long
    QTest::addColumn<int>("selected");    // characters the paste replaces
    const QString crlf = QStringLiteral("\r\n");
    const QString lf = QStringLiteral("\n");
    QTest::newRow("1000 at the start") << crlf << commandLine(1000) << 0 << 0;
    QTest::newRow("1025 in the middle") << crlf << commandLine(1025) << 10 << 0;
    QTest::newRow("1025 at the end, LF") << lf << commandLine(1025) << 20 << 0;
    QTest::newRow("5000 at the end") << crlf << commandLine(5000) << 20 << 0;
    QTest::newRow("5000 in the middle, LF") << lf << commandLine(5000) << 10 << 0;
    // The paste replaces 10 characters, starting 5 into the line.
    QTest::newRow("5000 over a selection") << crlf << commandLine(5000) << 5 << 10;
    QTest::newRow("100K at the start, LF") << lf << commandLine(100000) << 0 << 0;
    QTest::newRow("100K in the middle") << crlf << commandLine(100000) << 10 << 0;
    QTest::newRow("lines with a long one, CRLF copied into LF")
        << lf << QStringLiteral("alias \"p\" \"q\"\r\n") + commandLine(5000) + QStringLiteral("\r\nbind \"x\" \"p\"") << 10
        << 0;
    QTest::newRow("lines with a long one last, LF copied into CRLF")
        << crlf << QStringLiteral("alias \"p\" \"q\"\n\n") + commandLine(3000) + QStringLiteral("\n") << 20 << 0;
    // Its clipboard text ends in a lone CR, which must become a document line end.
    QTest::newRow("long line ending in a lone CR")
        << crlf << commandLine(2500) + QStringLiteral("\r") << 0 << 20;
}

void TestDocumentView::pastedLongLineComesInPieces()
{
    QFETCH(QString, eol);
    QFETCH(QString, pasted);
    QFETCH(int, at);
    QFETCH(int, selected);
    const QString lineStart = QStringLiteral("first") + eol;
    const QString text = lineStart + QStringLiteral("alias \"a\" \"say hi\"") + eol + QStringLiteral("last");
    Shown s(text);
    // lineStart.size() is 7 for CRLF and 6 for LF.
    const int docAt = int(lineStart.size()) + at;
    QTextCursor cursor = s.editor.textCursor();
    cursor.setPosition(s.view.toEditor(docAt));
    cursor.setPosition(s.view.toEditor(docAt + selected), QTextCursor::KeepAnchor);
    s.editor.setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&s.editor, Qt::Key_V, Qt::ControlModifier);

    // Every line break of the paste takes the document's own line end; the
    // piece ends none.
    QString inserted = pasted;
    // CRLF becomes LF first so it is not counted as two breaks, then lone CRs become LF, then
    // every LF becomes the document's style. For example, "a\r\nb\rc" becomes "a\nb\nc", and with
    // CRLF then "a\r\nb\r\nc".
    inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(u'\n', eol);
    const QString expected = QString(text).replace(docAt, selected, inserted);
    QCOMPARE(s.doc.text(), expected);
    QCOMPARE(s.view.lineCount(), int(expected.count(eol)) + 1);
    // On failure the message shows the longest block's length.
    QVERIFY2(longestBlock(s.editor) <= BlockBound, qPrintable(QString::number(longestBlock(s.editor))));
    // The caret ends after the pasted text, as with any paste.
    QCOMPARE(s.view.toDocument(s.editor.textCursor().position()), docAt + inserted.size());

    // Both rounds end with redo, so the typing below works on the pasted text.
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(&s.editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.doc.text(), text);
        QCOMPARE(s.view.lineCount(), 3);
        QTest::keyClick(&s.editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(s.doc.text(), expected);
        QCOMPARE(s.view.lineCount(), int(expected.count(eol)) + 1);
        QVERIFY(longestBlock(s.editor) <= BlockBound);
    }
    // The map still agrees with the editor: typing lands where it is typed.
    int late = docAt + int(inserted.size()) - 1;
    while (inserted[late - docAt] == u'\r' || inserted[late - docAt] == u'\n')
        --late;
    // The two places are typed in this order, and the expected text below inserts in the same
    // order, so any shift from the first insert is the same in both.
    for (const int where : {late, docAt + 1024}) {
        cursor.setPosition(s.view.toEditor(where));
        s.editor.setTextCursor(cursor);
        QTest::keyClick(&s.editor, Qt::Key_Z);
    }
    QString typed = expected;
    typed.insert(late, u'z').insert(docAt + 1024, u'z');
    QCOMPARE(s.doc.text(), typed);
}

void TestDocumentView::movedByDragKeepsPieceEnds_data()
{
    // The text "say " at the start of a line of 3,000 characters (three
    // pieces) is dragged to a place given by the text it goes after.
    QTest::addColumn<QString>("after");
    // `moves` is false when the drop lands inside the dragged text, which leaves the document
    // unchanged.
    QTest::addColumn<bool>("moves");
    QTest::newRow("across two piece ends") << QStringLiteral("ABC") << true;
    QTest::newRow("within the first piece") << QStringLiteral("xxxx") << true;
    QTest::newRow("to the next line") << QStringLiteral("end") << true;
    QTest::newRow("onto itself") << QStringLiteral("sa") << false;
}

void TestDocumentView::movedByDragKeepsPieceEnds()
{
    QFETCH(QString, after);
    QFETCH(bool, moves);
    // The long line is 3,007 characters ("say ", 1500 x's, "ABC", 1500 y's), then CRLF, "end" and
    // CRLF.
    const QString text = QStringLiteral("say ") + QString(1500, u'x') + QStringLiteral("ABC") + QString(1500, u'y')
                         + QStringLiteral("\r\nend\r\n");
    Shown s(text);
    QVERIFY(s.editor.document()->blockCount() > 2);
    // Wide enough that the dragged text and every drop place are in view.
    s.editor.resize(1600, 1200);
    QTextCursor selection = s.editor.textCursor();
    selection.setPosition(0);
    selection.setPosition(4, QTextCursor::KeepAnchor);
    s.editor.setTextCursor(selection);
    // Document position just after the first occurrence of `after`. For "xxxx" that is 8, and for
    // "sa" it is 2, inside the selection from 0 to 4.
    const qsizetype target = text.indexOf(after) + after.size();
    QTextCursor place(s.editor.document());
    place.setPosition(int(s.view.toEditor(target)));
    const QPoint point = s.editor.cursorRect(place).center();
    QVERIFY(s.editor.viewport()->rect().contains(point));
    // The mime data is built from the selection, as a real drag from this editor would carry it.
    std::unique_ptr<QMimeData> data(s.editor.createMimeDataFromSelection());
    QDragEnterEvent enter(point, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.editor.viewport(), &enter);
    QDropEvent drop(point, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // Forces a move, so the source text is removed, rather than leaving the choice to the event's
    // default.
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(s.editor.viewport(), &drop);
    QString expected = text;
    if (moves)
        expected.insert(target, QStringLiteral("say ")).remove(0, 4);
    QCOMPARE(s.doc.text(), expected);
    if (!moves)
        return;
    // Undo and Redo give the bytes back either way, twice over.
    for (int round = 0; round < 2; ++round) {
        while (s.editor.document()->isUndoAvailable())
            s.editor.undo();
        QCOMPARE(s.doc.text(), text);
        while (s.editor.document()->isRedoAvailable())
            s.editor.redo();
        QCOMPARE(s.doc.text(), expected);
    }
}

void TestDocumentView::droppedLongLineComesInPieces()
{
    // Dropped text goes in as pasted text does, within the drop's own step.
    const QString text = QStringLiteral("first\r\nalias \"a\" \"say hi\"\r\nlast");
    Shown s(text);
    const QString line = commandLine(5000);
    // Seven is the start of the second line and six more skip "alias ".
    const int at = 7 + 6;
    const QPoint point = s.placeOnScreen(s.view.toEditor(at)).center();
    QMimeData data;
    data.setText(line);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.editor.viewport(), &enter);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.editor.viewport(), &drop);
    // Checks the size first, because the exact drop position is not known yet.
    QCOMPARE(s.doc.text().size(), text.size() + line.size());
    // The caret ends after the dropped text, so subtracting the line's length gives where the drop
    // went, which may differ from `at`.
    const int dropped = int(s.view.toDocument(s.editor.textCursor().position())) - int(line.size());
    const QString expected = QString(text).insert(dropped, line);
    QCOMPARE(s.doc.text(), expected);
    QVERIFY(longestBlock(s.editor) <= BlockBound);
    // The dropped line has no breaks, so the line count stays at 3 however many pieces it spans.
    QCOMPARE(s.view.lineCount(), 3);
    // The drop must be one undo step.
    QTest::keyClick(&s.editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.doc.text(), text);
    QTest::keyClick(&s.editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(s.doc.text(), expected);
    QCOMPARE(s.view.lineCount(), 3);
}

void TestDocumentView::longLineFromTheDocumentComesInPieces_data()
{
    QTest::addColumn<QString>("eol");
    QTest::addColumn<bool>("otherView"); // pasted in another view, else replaced through this one
    QTest::newRow("replace, CRLF") << "\r\n" << false;
    QTest::newRow("replace, LF") << "\n" << false;
    QTest::newRow("paste in another view") << "\r\n" << true;
}

void TestDocumentView::longLineFromTheDocumentComesInPieces()
{
    // A long line that reaches the editor as a change of the document
    // (Replace All, another window on the same file) comes in pieces too,
    // and this editor's Undo and Redo of it give back the very bytes.
    QFETCH(QString, eol);
    QFETCH(bool, otherView);
    // Each row gives the line end style and whether the long line comes in through a paste in
    // another view or through replace in this one.
    const QString text = QStringLiteral("first") + eol + QStringLiteral("alias \"a\" \"say hi\"") + eol + QStringLiteral("last");
    Shown s(text);
    ScriptEditor other;
    // A second editor and view on the same document. In one row it is the source of the change.
    DocumentView otherShown(&s.doc, &other);
    const QString line = commandLine(40000);
    // After "alias " on the second line. The three characters replaced there are "a" in its
    // quotes.
    const int at = 5 + int(eol.size()) + 6;
    const QString expected = QString(text).replace(at, 3, line + eol + QStringLiteral("x"));
    if (otherView) {
        QTextCursor cursor = other.textCursor();
        cursor.setPosition(otherShown.toEditor(at));
        cursor.setPosition(otherShown.toEditor(at + 3), QTextCursor::KeepAnchor);
        other.setTextCursor(cursor);
        // The clipboard uses '\n', which the document must turn into its own line end.
        QGuiApplication::clipboard()->setText(line + QStringLiteral("\nx"));
        QTest::keyClick(&other, Qt::Key_V, Qt::ControlModifier);
    } else {
        s.view.replace(at, 3, line + eol + QStringLiteral("x"));
    }
    QCOMPARE(s.doc.text(), expected);
    QVERIFY(longestBlock(s.editor) <= BlockBound);
    QVERIFY(longestBlock(other) <= BlockBound);
    // first, alias followed by the long line, x followed by "say hi", and last make 4 lines.
    QCOMPARE(s.view.lineCount(), 4);

    for (int round = 0; round < 2; ++round) {
        // This editor's undo applies even when the edit came from the other view.
        QTest::keyClick(&s.editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.doc.text(), text);
        QTest::keyClick(&s.editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(s.doc.text(), expected);
        QVERIFY(longestBlock(s.editor) <= BlockBound);
        QVERIFY(longestBlock(other) <= BlockBound);
    }
    QCOMPARE(s.view.lineCount(), 4);
    QCOMPARE(otherShown.lineCount(), 4);
    QTextCursor cursor = other.textCursor();
    // Typing in the other view 30,000 characters into the long line checks that view's map after
    // the undo and redo.
    cursor.setPosition(otherShown.toEditor(at + 30000));
    other.setTextCursor(cursor);
    QTest::keyClick(&other, Qt::Key_Q);
    QCOMPARE(s.doc.text(), QString(expected).insert(at + 30000, u'q'));
}

void TestDocumentView::lineGrownLongIsCutIntoPieces_data()
{
    QTest::addColumn<QString>("eol");
    // `at` is an offset from the start of the second line. Each paste adds "; say more", 10
    // characters.
    QTest::addColumn<int>("at"); // where in the 20-character line the pastes go
    QTest::newRow("at the line's end") << "\r\n" << 20;
    QTest::newRow("within the line, LF") << "\n" << 10;
    QTest::newRow("at the line's start") << "\r\n" << 0;
}

void TestDocumentView::lineGrownLongIsCutIntoPieces()
{
    // A line grown a short paste at a time is cut into pieces as one
    // opened whole is, at an idle moment, and nothing the user sees moves.
    QFETCH(QString, eol);
    QFETCH(int, at);
    const QString text =
        QStringLiteral("first") + eol + QStringLiteral("alias \"a\" \"say hi\"") + eol + QStringLiteral("last");
    Shown s(text);
    const int docAt = 5 + int(eol.size()) + at;
    s.placeOnScreen(s.view.toEditor(docAt));
    const QString pasted = QStringLiteral("; say more");
    QGuiApplication::clipboard()->setText(pasted);
    // A document position on the first line in view (at least half of it),
    // and whether one is on that line.
    const int lineMiddle = s.editor.fontMetrics().height() / 2 + 2;
    // Document position at the left of the top visible line.
    const auto topLeft = [&] {
        return s.view.toDocument(s.editor.cursorForPosition(QPoint(1, lineMiddle)).position());
    };
    // True when the position's caret rectangle spans the y coordinate lineMiddle, that is, when it
    // shows on the top line.
    const auto onTopLine = [&](qsizetype position) {
        QTextCursor at(s.editor.document());
        at.setPosition(s.view.toEditor(position));
        const QRect shown = s.editor.cursorRect(at);
        return shown.top() <= lineMiddle && shown.bottom() >= lineMiddle;
    };
    // With pauses, as typed: each pause may cut.
    for (int i = 0; i < 150; ++i) {
        QTest::keyClick(&s.editor, Qt::Key_V, Qt::ControlModifier);
        const qsizetype top = topLeft();
        QCoreApplication::processEvents();
        QVERIFY(onTopLine(top));
        QVERIFY(longestBlock(s.editor) <= BlockBound);
    }
    // Without: one cut at the end, under a selection.
    for (int i = 0; i < 250; ++i)
        QTest::keyClick(&s.editor, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(longestBlock(s.editor) > BlockBound);
    // A selection from 500 to 3900 characters into the grown line, both document positions.
    const int selFrom = docAt + 500, selTo = docAt + 3900;
    QTextCursor cursor = s.editor.textCursor();
    cursor.setPosition(s.view.toEditor(selFrom));
    cursor.setPosition(s.view.toEditor(selTo), QTextCursor::KeepAnchor);
    s.editor.setTextCursor(cursor);
    const qsizetype top = topLeft();
    // QTRY gives the event loop the idle turns in which the cut happens. Afterwards the selection
    // must map back to the same document positions.
    QTRY_VERIFY(longestBlock(s.editor) <= BlockBound);
    QVERIFY(onTopLine(top));
    QCOMPARE(s.view.toDocument(s.editor.textCursor().anchor()), selFrom);
    QCOMPARE(s.view.toDocument(s.editor.textCursor().position()), selTo);

    QString expected = text;
    // 150 plus 250 pastes make 400 copies of the pasted text.
    expected.insert(docAt, pasted.repeated(400));
    QCOMPARE(s.doc.text(), expected);
    QCOMPARE(s.view.lineCount(), 3);
    s.editor.setFocus();
    // Copying the selection after the cut must give exactly the document's characters between the
    // two ends.
    QTest::keyClick(&s.editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected.mid(selFrom, selTo - selFrom));

    // The cut is part of the last paste's step.
    QTest::keyClick(&s.editor, Qt::Key_Z, Qt::ControlModifier);
    // One undo removes only the last paste, leaving 399 copies, so the cut added no step of its
    // own.
    QCOMPARE(s.doc.text(), QString(text).insert(docAt, pasted.repeated(399)));
    QTest::keyClick(&s.editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(s.doc.text(), expected);
    QVERIFY(longestBlock(s.editor) <= BlockBound);
    // The map still agrees with the editor: typing lands where it is typed.
    cursor.setPosition(s.view.toEditor(docAt + 2000));
    s.editor.setTextCursor(cursor);
    QTest::keyClick(&s.editor, Qt::Key_Q);
    QCOMPARE(s.doc.text(), QString(expected).insert(docAt + 2000, u'q'));
}

// Creates the QApplication that the widgets and the clipboard require, then runs every test slot.
QTEST_MAIN(TestDocumentView)
#include "tst_documentview.moc"
