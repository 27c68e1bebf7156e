/*
 * Checks the functions that turn an edit made on the LF-only editor text back into an edit on the
 * document, whose line ends may be CRLF, lone CR or LF. Each mapping row gives a document, an edit
 * in editor positions and the document text expected after it. The test applies the returned
 * DocumentEdit with QString::replace, then checks that the result, read as editor text, equals the
 * editor text after the same edit. Other tests bring back piece ends through mapEditorRegion, and
 * fold a list of RecordedEdits into one edit with chainEdits before undoing it.
 */
#include "core/EditMapping.h"

#include <QtTest>

using namespace trellick;

// Lets RecordedEdit, and the QList of it used as a column in chainedEdits_data, be held in QTest
// data rows.
Q_DECLARE_METATYPE(trellick::RecordedEdit)

// Applies an editor change to a document and checks the two invariants: the
// document still shows as the new editor text, and untouched line ends keep
// their bytes.
class TestEditMapping : public QObject
{
    Q_OBJECT
private slots:
    void editorText();
    void mapping_data();
    void mapping();
    void softBreaksBroughtBack_data();
    void softBreaksBroughtBack();
    void chainedEdits_data();
    void chainedEdits();
};

void TestEditMapping::editorText()
{
    // Each CRLF, lone CR and LF becomes one \n, so the editor length is 7 against the document's
    // 8.
    QCOMPARE(toEditorText(u"a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd"));
    QCOMPARE(editorLength(u"a\r\nb\rc\nd"), qsizetype(7));
    QCOMPARE(lineEndStyle(u"a\nb"), LineEnd::Lf);
    QCOMPARE(lineEndStyle(u"a\r\nb\n"), LineEnd::CrLf);
    // With no line end to go by, the style falls back to CrLf.
    QCOMPARE(lineEndStyle(u"no line end"), LineEnd::CrLf);
    // Editor position 2 is the b, which sits at document position 3 because the CRLF before it
    // takes two characters.
    QCOMPARE(documentPosition(u"a\r\nb", 2), qsizetype(3));
}

void TestEditMapping::mapping_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");

    // The editor text is 17 characters, with the CRLF counting as one, so position 17 is its end
    // and the s lands at document position 18.
    QTest::newRow("type a letter after a CRLF line")
        << QStringLiteral("bind \"a\" \"x\"\r\nbind") << 17 << 0 << QStringLiteral("s") << QStringLiteral("bind \"a\" \"x\"\r\nbinds");
    // A typed \n or U+2029 break takes the document's own line-end style: CRLF here, LF in the
    // next row.
    QTest::newRow("Enter in a CRLF document") << QStringLiteral("ab\r\ncd") << 1 << 0 << QStringLiteral("\n")
                                              << QStringLiteral("a\r\nb\r\ncd");
    QTest::newRow("Enter in an LF document") << QStringLiteral("ab\ncd") << 1 << 0 << QString(QChar::ParagraphSeparator)
                                             << QStringLiteral("a\nb\ncd");
    // The document has no line end, so a U+2028 from Shift+Enter is written as CRLF.
    QTest::newRow("Shift+Enter line separator") << QStringLiteral("ab") << 1 << 0 << QString(QChar::LineSeparator)
                                                << QStringLiteral("a\r\nb");
    QTest::newRow("delete a CRLF as one character") << QStringLiteral("a\r\nb") << 1 << 1 << QString()
                                                    << QStringLiteral("ab");
    // Replacing all 7 editor characters with the same text keeps each line end's bytes, so
    // reformatting changes nothing.
    QTest::newRow("re-formatting keeps mixed line ends")
        << QStringLiteral("a\rb\nc\r\nd") << 0 << 7 << QStringLiteral("a\nb\nc\nd") << QStringLiteral("a\rb\nc\r\nd");
    QTest::newRow("replace inside keeps outer line ends")
        << QStringLiteral("x\ry\r\nz") << 0 << 5 << QStringLiteral("x\nQ\nz") << QStringLiteral("x\rQ\r\nz");
    // Removing the b at editor 2 would leave \r directly before \n, which reads as one CRLF. The
    // expected text spells the CR as CRLF, so the document still shows two line ends, as the
    // editor text a\n\nc does.
    QTest::newRow("lone CR and LF would merge") << QStringLiteral("a\rb\nc") << 2 << 1 << QString()
                                                << QStringLiteral("a\r\n\nc");
    QTest::newRow("paste several lines into CRLF")
        << QStringLiteral("start\r\n") << 6 << 0 << QStringLiteral("one\ntwo") << QStringLiteral("start\r\none\r\ntwo");
    // The 13 removed editor characters span two breaks, and the inserted text has two U+2029
    // breaks. Each takes the old line end in its place, CRLF then LF, and the lone CR outside the
    // edit stays.
    QTest::newRow("words changed on several lines keep each line end")
        << QStringLiteral("jump\r\nmid\nJUMP\rend") << 0 << 13
        << QStringLiteral("duck\u2029mid\u2029DUCK") << QStringLiteral("duck\r\nmid\nDUCK\rend");
    // Replacing a\nX (3 editor characters) with Y and a break keeps the first break's lone CR,
    // which now stands directly before the old LF, so it is written as CRLF.
    QTest::newRow("a kept lone CR never fuses with the LF after it")
        << QStringLiteral("a\rX\nb") << 0 << 3 << QStringLiteral("Y\u2029") << QStringLiteral("Y\r\n\nb");
    // All four characters are replaced, and both new breaks come out as CRLF, so no CR is left in
    // front of an LF.
    QTest::newRow("a kept lone CR never fuses with the next kept LF")
        << QStringLiteral("\r \n'") << 0 << 4 << QStringLiteral("'\u2029\u2028") << QStringLiteral("'\r\n\r\n");
}

void TestEditMapping::mapping()
{
    QFETCH(QString, document);
    QFETCH(int, position);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);

    // mapEditorEdit takes editor coordinates and returns a position, a removed length and inserted
    // text in document coordinates.
    const DocumentEdit edit = mapEditorEdit(document, position, removed, inserted);
    QString result = document;
    result.replace(edit.position, edit.removed, edit.inserted);
    QCOMPARE(result, expected);

    // The editor shows U+2028 and U+2029 as \n. The same edit made on the editor text must
    // therefore equal the mapped result once that result is turned back into editor text.
    QString editorAfter = toEditorText(document);
    QString shown = inserted;
    shown.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    editorAfter.replace(position, removed, shown);
    QCOMPARE(toEditorText(result), editorAfter);
}

void TestEditMapping::softBreaksBroughtBack_data()
{
    // Undo puts back a region's text with piece ends among its breaks: they
    // hold no document text, and the real breaks keep the line ends the
    // region had.
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("inserted"); // over the whole document
    // Indices into inserted of the breaks that are piece ends.
    QTest::addColumn<QList<qsizetype>>("softInserted");
    QTest::addColumn<QString>("expected");
    // The document's breaks are LF, LF. Indices 0 and 3 of inserted are piece ends and are
    // dropped. The real breaks left, at 5 and 6, keep the document's LFs rather than the CrLf
    // style passed in.
    QTest::newRow("piece ends before kept line ends side by side")
        << QStringLiteral("A0\n\nxy") << QStringLiteral("\nkA\ni\n\n") << QList<qsizetype>{0, 3}
        << QStringLiteral("kAi\n\n");
    // The inserted breaks sit at 1, 2 and 3. Dropping the piece end at 2 leaves two, and the
    // expected text writes both as CRLF, so the CR never stands ahead of an LF.
    QTest::newRow("a piece end between a lone CR and an LF")
        << QStringLiteral("a\rb\nc") << QStringLiteral("x\n\n\nz") << QList<qsizetype>{2}
        << QStringLiteral("x\r\n\r\nz");
}

void TestEditMapping::softBreaksBroughtBack()
{
    QFETCH(QString, document);
    QFETCH(QString, inserted);
    QFETCH(QList<qsizetype>, softInserted);
    QFETCH(QString, expected);
    // The region is the whole document, given both by its document length and by its editor
    // length.
    const DocumentEdit edit = mapEditorRegion(document, 0, document.size(), toEditorText(document).size(), {},
                                              inserted, LineEnd::CrLf, softInserted, PieceEnds::Removed);
    QCOMPARE(QString(document).replace(edit.position, edit.removed, edit.inserted), expected);
}


void TestEditMapping::chainedEdits_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QList<RecordedEdit>>("edits");
    QTest::addColumn<QString>("expected"); // null: an edit does not find its text
    using E = RecordedEdit;
    // Each RecordedEdit is a position, the text it expects to find there and the text put in its
    // place. Positions refer to the text as the earlier edits left it.
    QTest::newRow("none") << QStringLiteral("a\rb") << QList<E>{} << QStringLiteral("a\rb");
    QTest::newRow("a CRLF taken out") << QStringLiteral("a\r\nb") << QList<E>{{1, "\r\n", ""}} << QStringLiteral("ab");
    // After the first edit the text is ab\nc, so the second edit's position 2 is the LF's new
    // place.
    QTest::newRow("later edit in shifted positions")
        << QStringLiteral("a\rb\nc") << QList<E>{{1, "\r", ""}, {2, "\n", "\r\n"}} << QStringLiteral("ab\r\nc");
    // An edit may lie before an earlier one: position 4 turns the trailing CR into LF, then the x
    // at 0 becomes two CRs.
    QTest::newRow("later edit before the first") << QStringLiteral("xy\nz\r")
                                                  << QList<E>{{4, "\r", "\n"}, {0, "x", "\r\r"}}
                                                  << QStringLiteral("\r\ry\nz\n");
    // Index 1 holds \r, not \n, so chainEdits gives no value.
    QTest::newRow("a text no longer there") << QStringLiteral("a\r\nb") << QList<E>{{1, "\n", ""}} << QString();
    // The two characters bc would run past the end of ab, which also gives no value.
    QTest::newRow("past the end") << QStringLiteral("ab") << QList<E>{{1, "bc", ""}} << QString();
}

void TestEditMapping::chainedEdits()
{
    QFETCH(QString, document);
    QFETCH(QList<RecordedEdit>, edits);
    QFETCH(QString, expected);
    const std::optional<DocumentEdit> chained = chainEdits(document, edits);
    // A null expected string means the chain must fail, and any other string means it must
    // succeed.
    QCOMPARE(chained.has_value(), !expected.isNull());
    if (!chained)
        return;
    const QString result = QString(document).replace(chained->position, chained->removed, chained->inserted);
    QCOMPARE(result, expected);
    // Taken back in reverse order, the edits give the very text again.
    QList<RecordedEdit> back;
    for (auto it = edits.crbegin(); it != edits.crend(); ++it)
        back.append(it->reversed());
    const std::optional<DocumentEdit> undone = chainEdits(result, back);
    QVERIFY(undone);
    QCOMPARE(QString(result).replace(undone->position, undone->removed, undone->inserted), document);
}

// Runs the tests without an application object. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_APPLESS_MAIN(TestEditMapping)
#include "tst_editmapping.moc"
