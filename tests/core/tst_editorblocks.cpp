/*
 * Tests EditorBlocks, which lays a document out as editor text split into blocks at \n. In these
 * rows a block may hold two lines joined by U+2028, and a long line is cut into pieces whose block
 * ends are soft and stand for no document text. A layout is built with build, or stretch by
 * stretch with cut. The tests check that dropping the soft ends gives the document's editor text,
 * and that line starts and positions map both ways. Edits go through mapEdit for the document
 * edit, then replaceBlocks must accept the editor's new blocks for the changed range;
 * cutIntoPieces is tested on pasted text.
 */
#include "core/EditorBlocks.h"

#include <QtTest>

using namespace trellick;

namespace {
// Joins two lines inside one block.
const QChar Sep = QChar::LineSeparator;

// The editor text with soft block ends left out: what the document shows.
QString withoutSoftEnds(const EditorBlocks &map, const QString &editor)
{
    // Splitting on \n gives one string per block, matching blockCount.
    const QStringList blocks = editor.split(u'\n');
    QString out;
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        out += blocks[b];
        // Blocks are joined with \n unless the block end is Soft, so a cut line comes back whole.
        // The U+2028 joins then also become \n, giving text comparable with toEditorText.
        if (b + 1 < blocks.size() && map.blockEnd(b) != EditorBlocks::End::Soft)
            out += u'\n';
    }
    return out.replace(Sep, u'\n');
}
} // namespace

class TestEditorBlocks : public QObject
{
    Q_OBJECT
private slots:
    void cutting_data();
    void cutting();
    void cuttingInStretches_keepsEveryLine();
    void editAcrossBlocks_data();
    void editAcrossBlocks();
    void positionsDoNotDriftOverManyEdits();
    void cuttingPastedText_data();
    void cuttingPastedText();
};

void TestEditorBlocks::cutting_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("lines");
    // With BlockLimits{2, 100, 4}, as used in cutting, these four lines pair up into two blocks
    // joined by U+2028.
    QTest::newRow("two lines a block") << "a\r\nb\nc\rd" << QString("a" + QString(Sep) + "b\nc" + QString(Sep) + "d")
                                       << 4;
    // The trailing CRLF leaves an empty third line, which gets a block of its own after the \n.
    QTest::newRow("ends with a line end") << "a\r\nb\r\n" << QString("a" + QString(Sep) + "b\n") << 3;
    // The ten-character line is cut into pieces of 4, 4 and 2 with soft ends between them, yet
    // counts as one line: 3 lines in 5 blocks.
    QTest::newRow("long line in pieces") << "ab\r\n0123456789\r\nz" << "ab\n0123\n4567\n89\nz" << 3;
    // An empty document still has one line and one empty block.
    QTest::newRow("empty") << "" << "" << 1;
}

void TestEditorBlocks::cutting()
{
    QFETCH(QString, document);
    QFETCH(QString, editor);
    QFETCH(int, lines);
    EditorBlocks map;
    // build returns the editor text and fills the map at the same time.
    QCOMPARE(map.build(document, BlockLimits{2, 100, 4}), editor);
    QCOMPARE(map.blockCount(), editor.count(u'\n') + 1);
    QCOMPARE(map.lineCount(), lines);
    QCOMPARE(withoutSoftEnds(map, editor), toEditorText(document));
    // Every line starts where the document says, whatever the blocks.
    const QString shown = toEditorText(document);
    for (int line = 0; line < lines; ++line) {
        const qsizetype start = map.lineStart(document, line);
        QCOMPARE(map.lineAt(document, start), line);
        const qsizetype docStart = map.toDocument(document, start);
        QVERIFY(docStart == 0 || document[docStart - 1] == u'\n' || document[docStart - 1] == u'\r');
        QCOMPARE(map.toEditor(document, docStart), start);
    }
}

void TestEditorBlocks::cuttingInStretches_keepsEveryLine()
{
    // Kinds of line end that first turn up far into the text, beyond where
    // a stretch looks ahead for them.
    const QString document = QString("abc\n").repeated(30000) + "tail\r" + QString("de\r\n").repeated(30000) + "end";
    // Built in one go and used only as the reference line count.
    EditorBlocks whole;
    whole.build(document);
    EditorBlocks map;
    qsizetype from = 0;
    // Each call returns the next stretch's editor text and moves from on. Stretches are joined
    // with \n as separate blocks, and a negative from ends the loop.
    QString editor = map.cut(document, from, 1000);
    while (from >= 0)
        editor += u'\n' + map.cut(document, from, 1000);
    QCOMPARE(map.blockCount(), editor.count(u'\n') + 1);
    QCOMPARE(withoutSoftEnds(map, editor), toEditorText(document));
    QCOMPARE(map.lineCount(), whole.lineCount());
    // The first CR is the one after tail, since the abc lines end in LF only.
    const qsizetype cr = document.indexOf(u'\r');
    const qsizetype line = map.lineAt(document, map.toEditor(document, cr + 1));
    QCOMPARE(line, 30001);
    QCOMPARE(map.toDocument(document, map.lineStart(document, int(line))), cr + 1);
}

void TestEditorBlocks::editAcrossBlocks_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("typed"); // a step the editor took, not text marked anew
    QTest::addColumn<QString>("expected");
    // Editor: "a|b\nc|d\n0123\n4567\n89" with | for U+2028.
    const QString doc = QStringLiteral("a\r\nb\nc\rd\r\n0123456789");
    const QString ps(QChar::ParagraphSeparator), ls(QChar::LineSeparator);
    QTest::newRow("type in the second block") << doc << 6 << 0 << "x" << true << "a\r\nb\nc\rxd\r\n0123456789";
    QTest::newRow("delete a joined line break") << doc << 1 << 1 << "" << true << "ab\nc\rd\r\n0123456789";
    // Position 3 is the \n between blocks, standing for the LF after b.
    QTest::newRow("delete a block break") << doc << 3 << 1 << "" << true << "a\r\nbc\rd\r\n0123456789";
    // Position 12 is a soft break, so removing it removes no document text.
    QTest::newRow("delete a soft break joins nothing") << doc << 12 << 1 << "" << true << doc;
    // Editor 11 to 13 is the 3, the soft break and the 4, so only the two digits leave the
    // document.
    QTest::newRow("delete across a soft break") << doc << 11 << 3 << "" << true << "a\r\nb\nc\rd\r\n01256789";
    // Editor 14 is before the 5 in the second piece, and the new break follows the document's CrLf
    // style.
    QTest::newRow("Enter in a piece") << doc << 14 << 0 << "\n" << true << "a\r\nb\nc\rd\r\n01234\r\n56789";
    // With PieceEnds::MayStay, the same text put back over 10 to 15 keeps its \n as the soft
    // break, so the document is unchanged. The typed row with this text writes a CRLF instead.
    QTest::newRow("text marked anew over a soft break") << doc << 10 << 6 << "23\n456" << false << doc;
    // A break typed or pasted where a piece ends is a line end of its own.
    QTest::newRow("Enter at a piece's end") << doc << 12 << 0 << ps << true << "a\r\nb\nc\rd\r\n0123\r\n456789";
    QTest::newRow("Enter at the next piece's start")
        << doc << 13 << 0 << ps << true << "a\r\nb\nc\rd\r\n0123\r\n456789";
    // Replacing the soft break itself with a typed U+2029 gives the same one CRLF as typing at
    // either side of it.
    QTest::newRow("Enter over a soft break") << doc << 12 << 1 << ps << true << "a\r\nb\nc\rd\r\n0123\r\n456789";
    QTest::newRow("the same text typed over a soft break")
        << doc << 10 << 6 << "23\n456" << true << "a\r\nb\nc\rd\r\n0123\r\n456789";
    // The soft break at 12 gives way to two breaks around an x, and both are CRLFs, so x gets a
    // line of its own.
    QTest::newRow("lines pasted over a soft break")
        << doc << 12 << 1 << "\nx\n" << true << "a\r\nb\nc\rd\r\n0123\r\nx\r\n456789";
    // Removing 12 to 14 takes the soft break and the digits 4 and 5, and the one break typed is a
    // real CRLF.
    QTest::newRow("a break pasted over a soft break and more")
        << doc << 12 << 3 << "\n" << true << "a\r\nb\nc\rd\r\n0123\r\n6789";
    // Even with MayStay, a U+2028 becomes a real line end.
    QTest::newRow("a line separator never stands for a soft break")
        << doc << 12 << 1 << ls << false << "a\r\nb\nc\rd\r\n0123\r\n456789";
    // The lone CR that ends the block before is spelt out as CRLF.
    QTest::newRow("a lone CR ending the block before meets an LF")
        << "p\nq\rXY\nb" << 4 << 2 << "" << true << "p\nq\r\n\nb";
}

void TestEditorBlocks::editAcrossBlocks()
{
    QFETCH(QString, document);
    QFETCH(int, position);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(bool, typed);
    QFETCH(QString, expected);
    EditorBlocks map;
    QString editor = map.build(document, BlockLimits{2, 100, 4});
    // The style passed is the document's own, CrLf here. Typed rows use PieceEnds::Removed and the
    // others use MayStay.
    const DocumentEdit edit = map.mapEdit(document, position, removed, inserted, lineEndStyle(document), {},
                                          typed ? PieceEnds::Removed : PieceEnds::MayStay);
    QString result = document;
    result.replace(edit.position, edit.removed, edit.inserted);
    QCOMPARE(result, expected);

    // The map follows the editor's new blocks.
    qsizetype first = map.blockAtEditor(position);
    // The old blocks that changed run from the block at the edit's start to the block at the end
    // of the removed range.
    const qsizetype oldLast = map.blockAtEditor(position + removed);
    // When the document edit starts before the first of those blocks, as when a CR ending the
    // block before is rewritten, the previous block joins the range.
    if (first > 0 && edit.position < map.documentStart(first))
        --first;
    editor.replace(position, removed, QString(inserted).replace(QChar::ParagraphSeparator, u'\n'));
    const QStringList blocks = editor.split(u'\n');
    qsizetype start = 0, b = 0;
    // Walks the new editor blocks to the first block whose text reaches the edit position, then on
    // to the first that reaches the end of the inserted text.
    while (b + 1 < blocks.size() && start + blocks[b].size() < position) {
        start += blocks[b].size() + 1;
        ++b;
    }
    qsizetype last = b, end = start;
    while (last + 1 < blocks.size() && end + blocks[last].size() < position + inserted.size()) {
        end += blocks[last].size() + 1;
        ++last;
    }
    // replaceBlocks must accept the new blocks for the old range. Afterwards its block count and
    // its text without soft ends must agree with the new editor text and the document.
    QVERIFY(map.replaceBlocks(result, first, oldLast - first + 1, blocks.mid(first, last - first + 1)));
    QCOMPARE(map.blockCount(), blocks.size());
    QCOMPARE(withoutSoftEnds(map, editor), toEditorText(result));
}

void TestEditorBlocks::positionsDoNotDriftOverManyEdits()
{
    // Typing at the end, one key at a time, as the editor reports it.
    QString document;
    // 200 CRLF lines, so the editor text ends in an empty last block, where the typing happens.
    for (int i = 0; i < 200; ++i)
        document += QStringLiteral("bind \"k%1\" \"say %1\"\r\n").arg(i);
    EditorBlocks map;
    QString editor = map.build(document);
    for (int i = 0; i < 50; ++i) {
        const qsizetype at = editor.size();
        // Every tenth key, when i is 9, 19, 29, 39 or 49, is Enter, which gives 5 new line ends.
        const QString key = i % 10 == 9 ? QStringLiteral("\n") : QStringLiteral("x");
        // The document's style is CRLF, so each Enter is written as \r\n.
        const DocumentEdit edit = map.mapEdit(document, at, 0, key, LineEnd::CrLf);
        document.replace(edit.position, edit.removed, edit.inserted);
        editor += key;
        const qsizetype first = map.blockAtEditor(at);
        const QStringList blocks = editor.split(u'\n');
        // Only the last block changed, so it is replaced by every block from there on: one after a
        // letter, two after an Enter.
        QVERIFY(map.replaceBlocks(document, first, 1, blocks.mid(first)));
    }
    QCOMPARE(withoutSoftEnds(map, editor), toEditorText(document));
    // After 50 edits the editor's end must still map to the document's end, with no drift.
    QCOMPARE(map.toDocument(document, editor.size()), document.size());
    // The document has only CRLF line ends, so counting LFs counts line ends: 200 plus 5, giving
    // 206 lines.
    QCOMPARE(map.lineCount(), document.count(u'\n') + 1);
}

void TestEditorBlocks::cuttingPastedText_data()
{
    // Pieces of 4; '|' marks where a piece end is wanted.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cut");
    // One character outside the Basic Multilingual Plane, stored as two UTF-16 code units.
    const QString pair = QStringLiteral("\U0001F600");
    // Runs of at most 4 between \n, U+2028 or U+2029 are left as they are.
    QTest::newRow("short runs stay whole") << "abcd\nefgh\u2028ijkl" << "abcd\nefgh\u2028ijkl";
    QTest::newRow("one past a piece") << "abcde" << "abcd|e";
    // The eight-letter run fills two pieces exactly, and no cut is made at its end, before the \n.
    QTest::newRow("never at a run's end") << "abcdefgh\nx" << "abcd|efgh\nx";
    // Each run is measured from its own start: cdefghij is cut after cdef and klmno after klmn.
    // The soft indices, counted in the result, are 7 and 17.
    QTest::newRow("each run counts from its start")
        << "ab\u2029cdefghij\u2028klmno" << "ab\u2029cdef|ghij\u2028klmn|o";
    // A cut after four code units would split the pair at 3 and 4, so it goes after the pair, at
    // 5.
    QTest::newRow("not within a surrogate pair") << "abc" + pair + "defg" << "abc" + pair + "|defg";
    // The cut after the pair would fall at the run's end, so none is made.
    QTest::newRow("a pair that ends the run") << "abc" + pair << "abc" + pair;
}

void TestEditorBlocks::cuttingPastedText()
{
    QFETCH(QString, text);
    QFETCH(QString, cut);
    QList<qsizetype> soft;
    // Returns the text with \n at each piece end and fills soft with those breaks' indices in the
    // result.
    const QString result = cutIntoPieces(text, 4, soft);
    // Both sides turn \n into |, which also turns real line breaks into |. Only the soft index
    // list tells piece ends from line ends.
    QCOMPARE(QString(result).replace(u'\n', u'|'), QString(cut).replace(u'\n', u'|'));
    QList<qsizetype> wanted;
    // The | markers in cut stand only for piece ends, so their indices are the expected soft list.
    for (qsizetype i = cut.indexOf(u'|'); i >= 0; i = cut.indexOf(u'|', i + 1))
        wanted.append(i);
    QCOMPARE(soft, wanted);
}

QTEST_APPLESS_MAIN(TestEditorBlocks)
#include "tst_editorblocks.moc"
