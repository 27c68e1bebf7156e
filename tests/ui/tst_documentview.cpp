/*
 * Checks that DocumentView keeps a ScriptDocument and a QPlainTextEdit in step. Keys typed in the
 * editor reach the document with the document's own line ends, and prepend and append each undo as
 * a separate step. A second view on the same document follows edits made in the first, and a
 * formatting change alone is not a text change. The editor shows a CRLF as a single newline, so
 * editor and document positions differ after one.
 */
#include "ui/DocumentView.h"

#include <QPlainTextEdit>
#include <QtTest>

using namespace trellick;

class TestDocumentView : public QObject
{
    Q_OBJECT
private slots:
    void typingKeepsLineEnds_data();
    void typingKeepsLineEnds();
    void insertUndoesAsOneStep();
    void secondViewFollows();
    void formattingOnlyChangeIsNoEdit();
};

void TestDocumentView::typingKeepsLineEnds_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("expected");
    // Each row types q, Return and z at the end. The Return must come out as CRLF in the CRLF and
    // mixed rows and as LF in the LF-only row.
    QTest::newRow("CRLF") << QStringLiteral("bind \"a\" \"x\"\r\nbind \"b\" \"y\"\r\n")
                          << QStringLiteral("bind \"a\" \"x\"\r\nbind \"b\" \"y\"\r\nq\r\nz");
    QTest::newRow("LF only") << QStringLiteral("one\ntwo\n") << QStringLiteral("one\ntwo\nq\nz");
    QTest::newRow("mixed") << QStringLiteral("a\rb\nc\r\n") << QStringLiteral("a\rb\nc\r\nq\r\nz");
}

void TestDocumentView::typingKeepsLineEnds()
{
    QFETCH(QString, document);
    QFETCH(QString, expected);
    ScriptDocument doc;
    doc.setText(document);
    QPlainTextEdit editor;
    DocumentView view(&doc, &editor);
    // The cursor must be at the end so the typed text follows the last line end, and three
    // backspaces remove exactly what was typed.
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, QStringLiteral("q"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Z);
    QCOMPARE(doc.text(), expected);
    // Deleting what was typed gives back the original bytes.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&editor, Qt::Key_Backspace);
    QCOMPARE(doc.text(), document);
}

void TestDocumentView::insertUndoesAsOneStep()
{
    ScriptDocument doc;
    doc.setText(QStringLiteral("old line\n"));
    QPlainTextEdit editor;
    DocumentView view(&doc, &editor);
    // Ends in two CRLFs while the document uses LF, so the undo and redo checks below can tell
    // which line-end style was written.
    const QString piece = QStringLiteral("alias \"x\" \"y\" \r\n\r\n");
    // prepend and append are separate undo steps: the first Ctrl+Z removes only the appended text,
    // the second the prepended piece.
    view.prepend(piece);
    view.append(QStringLiteral("\r\nbind \"k\" \"x\""));
    QCOMPARE(doc.text(), piece + QStringLiteral("old line\n\r\nbind \"k\" \"x\""));
    QCOMPARE(editor.toPlainText(), toEditorText(doc.text()));

    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc.text(), piece + QStringLiteral("old line\n"));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc.text(), QStringLiteral("old line\n"));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor.toPlainText(), toEditorText(piece + QStringLiteral("old line\n")));
    // piece is 18 characters. Written with LF, its two CRLFs lose one character each, giving 16,
    // plus the 9 of old line and its newline, so 25.
    QCOMPARE(doc.text().size(), piece.size() - 2 + 9); // redone in the document's own LF style
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc.text(), QStringLiteral("old line\n"));
    // Ctrl+Y redoes the same way as Ctrl+Shift+Z.
    QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor.toPlainText(), toEditorText(piece + QStringLiteral("old line\n")));
}

void TestDocumentView::secondViewFollows()
{
    ScriptDocument doc;
    doc.setText(QStringLiteral("a\r\nb"));
    QPlainTextEdit first, second;
    DocumentView one(&doc, &first);
    DocumentView two(&doc, &second);
    first.moveCursor(QTextCursor::End);
    QTest::keyClicks(&first, QStringLiteral("cd"));
    // The second editor shows the document's CRLF as a single newline, with the text typed in the
    // first.
    QCOMPARE(second.toPlainText(), QStringLiteral("a\nbcd"));
    second.moveCursor(QTextCursor::Start);
    // Delete at the start removes the a, and the change goes through the document to the first
    // editor.
    QTest::keyClick(&second, Qt::Key_Delete);
    QCOMPARE(doc.text(), QStringLiteral("\r\nbcd"));
    QCOMPARE(first.toPlainText(), QStringLiteral("\nbcd"));
    // Text added through one view's append shows in the other editor with its CRLF as a newline.
    one.append(QStringLiteral("\r\nx"));
    QCOMPARE(second.toPlainText(), QStringLiteral("\nbcd\nx"));
}

void TestDocumentView::formattingOnlyChangeIsNoEdit()
{
    ScriptDocument doc;
    doc.setText(QStringLiteral("a\rb\r\nc"));
    QPlainTextEdit editor;
    DocumentView view(&doc, &editor);
    // Spies only from here on, after setText and the view's construction, so just the format
    // change below is counted.
    QSignalSpy changed(&doc, &ScriptDocument::textChanged);
    QTextCursor cursor(editor.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Changes formatting over the whole editor document without touching its characters.
    cursor.mergeCharFormat(bold);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(doc.text(), QStringLiteral("a\rb\r\nc"));
}

QTEST_MAIN(TestDocumentView)
#include "tst_documentview.moc"
