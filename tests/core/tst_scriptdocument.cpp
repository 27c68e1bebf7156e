/*
 * Checks that ScriptDocument reports a change exactly when its text differs from the saved copy.
 * The text is set, markSaved is called, and the edits (position, removed count, inserted text) are
 * applied in order. Each row then compares text(), isChanged() and savedText(). Random rounds mix
 * edits with prepend and append, sometimes replace the saved copy with setSavedText, and check
 * lineCount against a split on CRLF, CR or LF. A last test checks that the saved copy stays the
 * same when setText puts in a whole new text.
 */
#include "core/ScriptDocument.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

using namespace trellick;

using Edits = QList<DocumentEdit>;
// Registering the list type lets Edits be used as a QTest data column.
Q_DECLARE_METATYPE(Edits)

namespace {

// Leaving inserted empty makes a plain deletion.
DocumentEdit edit(qsizetype position, qsizetype removed, const QString &inserted = {})
{
    return DocumentEdit{position, removed, inserted};
}

void apply(ScriptDocument &document, const DocumentEdit &e)
{
    // Each edit passes a default-constructed TextChange.
    document.apply(e, TextChange{});
}

} // namespace

// Whether a document reads as changed must be exactly whether its text is
// other than the saved one, whichever way the edits came back to it; its
// lines are counted as the editor shows them.
class TestScriptDocument : public QObject
{
    Q_OBJECT
private slots:
    void changedAfterEdits_data();
    void changedAfterEdits();
    void changedFollowsRandomEdits();
    void savedCopyOutlivesAWholeNewText();
};

void TestScriptDocument::changedAfterEdits_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("text");

    const QString lines = QStringLiteral("bind a jump\r\nbind b duck\r\nbind c use\r\n");
    // Each edit's position refers to the text as the previous edits left it.
    QTest::newRow("typed then erased") << lines << Edits{edit(5, 0, "x"), edit(5, 1)} << lines;
    // Appends "bind", removes "nd" at size+2, then "bi" at size, which gives back the saved text.
    QTest::newRow("typed at the end then erased")
        << lines << Edits{edit(lines.size(), 0, "bind"), edit(lines.size() + 2, 2), edit(lines.size(), 2)} << lines;
    QTest::newRow("deleted then typed again") << lines << Edits{edit(0, 4), edit(0, 0, "bi"), edit(2, 0, "nd")}
                                              << lines;
    // Deleting the first 'a' of "aab" and inserting one at 1 gives "aab" again, even though the
    // two changes were at different places.
    QTest::newRow("a character deleted and the same typed further on")
        << QStringLiteral("aab") << Edits{edit(0, 1), edit(1, 0, "a")} << QStringLiteral("aab");
    // The first three edits turn "xaxbxcx" into "xbxcxax", and the last three undo that in a
    // different order.
    QTest::newRow("the same swapped over three stretches")
        << QStringLiteral("xaxbxcx") << Edits{edit(1, 1, "b"), edit(3, 1, "c"), edit(5, 1, "a"), edit(1, 1, "a"),
                                              edit(5, 1, "c"), edit(3, 1, "b")}
        << QStringLiteral("xaxbxcx");
    QTest::newRow("replaced by the same") << lines << Edits{edit(5, 6, "a jump")} << lines;
    // "//" is added and taken away again. "end" is placed at size+2 because the "//" has pushed
    // the text along by two, and it stays, so the document is changed.
    QTest::newRow("one of two far edits undone")
        << lines << Edits{edit(0, 0, "//"), edit(lines.size() + 2, 0, "end"), edit(0, 2)} << lines + "end";
    // The two N's replace 'n' at 2 and 'u' at 21. One 22-character replacement from index 1 covers
    // both and restores the original.
    QTest::newRow("an edit joining two changed stretches")
        << lines << Edits{edit(2, 1, "N"), edit(21, 1, "N"), edit(1, 22, "ind a jump\r\nbind b duc")} << lines;
    // One character is replaced, one removed and one inserted, so the length matches the saved
    // text but the text does not ("jum", "dkuck").
    QTest::newRow("lengths even, text not")
        << lines << Edits{edit(0, 1, "B"), edit(10, 1), edit(20, 0, "k")}
        << QStringLiteral("Bind a jum\r\nbind b dkuck\r\nbind c use\r\n");
    QTest::newRow("everything deleted and typed again")
        << QStringLiteral("ab") << Edits{edit(0, 2), edit(0, 0, "b"), edit(0, 0, "a")} << QStringLiteral("ab");
    const QString many = lines.repeated(300); // compared in blocks
    // The 11700-character text is far longer than the gap between the edits at 3000 and 9000. The
    // character at 3000 is restored from the saved text, and "zz" stays.
    QTest::newRow("far apart in a long text, one undone")
        << many << Edits{edit(3000, 1, "Q"), edit(9000, 0, "zz"), edit(3000, 1, many.mid(3000, 1))}
        << QString(many).insert(9000, u"zz");
    QTest::newRow("far apart in a long text, both undone")
        << many << Edits{edit(3000, 1, "Q"), edit(9000, 0, "zz"), edit(9000, 2), edit(3000, 1, many.mid(3000, 1))}
        << many;
    QTest::newRow("typed into an empty document") << QString() << Edits{edit(0, 0, "a")} << QStringLiteral("a");
}

void TestScriptDocument::changedAfterEdits()
{
    QFETCH(QString, saved);
    QFETCH(Edits, edits);
    QFETCH(QString, text);

    ScriptDocument document;
    document.setText(saved);
    document.markSaved();
    for (const DocumentEdit &e : edits)
        apply(document, e);
    QCOMPARE(document.text(), text);
    // Edits that put back the saved text must clear the changed flag, whatever route they took.
    QCOMPARE(document.isChanged(), text != saved);
    QCOMPARE(document.savedText(), saved);
}

void TestScriptDocument::changedFollowsRandomEdits()
{
    // Few letters, so that edits often fall back onto the saved text by chance.
    QRandomGenerator random(20261213);
    // Builds up to most characters from 'a', 'b', '\r' and '\n', so lone CRs, lone LFs and CRLF
    // pairs all come up.
    const auto randomText = [&random](int most) {
        QString text;
        for (int n = random.bounded(most + 1); n > 0; --n)
            text += QStringLiteral("ab\r\n")[random.bounded(4)];
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        ScriptDocument document;
        QString saved = randomText(12);
        document.setText(saved);
        document.markSaved();
        // Every third round, setSavedText swaps in a different saved copy and leaves the text
        // alone.
        if (round % 3 == 0) {
            // Saved as something else, as a document restored from a copy.
            saved = randomText(12);
            document.setSavedText(saved);
        }
        for (int step = 0; step < 40; ++step) {
            const QString before = document.text();
            const int position = random.bounded(int(before.size()) + 1);
            // At most three characters are removed, and never past the end of the text.
            const int removed = random.bounded(qMin(3, int(before.size()) - position) + 1);
            const QString inserted = randomText(2);
            // One time in eight each for prepend and append, and a general edit otherwise.
            switch (random.bounded(8)) {
            case 0:
                document.prepend(inserted);
                break;
            case 1:
                document.append(inserted);
                break;
            default:
                apply(document, edit(position, removed, inserted));
            }
            const QString &text = document.text();
            // QFAIL reports the round, the step and both texts, escaped so that line breaks stay
            // visible.
            if (document.isChanged() != (text != saved))
                QFAIL(qPrintable(QStringLiteral("round %1 step %2: \"%3\" saved as \"%4\"")
                                     .arg(round)
                                     .arg(step)
                                     .arg(text.toHtmlEscaped(), saved.toHtmlEscaped())));
            QCOMPARE(document.savedText(), saved);
            // CRLF counts as a single break, an empty text has one line, and a trailing break adds
            // an empty last line.
            QCOMPARE(document.lineCount(), text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).size());
        }
    }
}

void TestScriptDocument::savedCopyOutlivesAWholeNewText()
{
    ScriptDocument document;
    document.setText(QStringLiteral("one\r\ntwo\r\n"));
    document.markSaved();
    // Replacing the whole text with setText leaves the saved copy as it was.
    document.setText(QStringLiteral("one\r\n2\r\n"));
    QVERIFY(document.isChanged());
    QCOMPARE(document.savedText(), QStringLiteral("one\r\ntwo\r\n"));
    apply(document, edit(5, 1, "two"));
    QVERIFY(!document.isChanged());
    const QString many = QStringLiteral("bind a jump\r\n").repeated(500);
    // The saved version differs from many only in the character at 3001, so the edit that puts 'J'
    // back must clear the changed flag.
    document.setText(QString(many).replace(3001, 1, u'J'));
    document.markSaved();
    document.setText(many);
    QCOMPARE(document.savedText(), QString(many).replace(3001, 1, u'J'));
    apply(document, edit(3001, 1, "J"));
    QVERIFY(!document.isChanged());
    document.setText(QStringLiteral("one\r\ntwo\r\n"));
    // A shorter saved copy. Removing the five characters "two\r\n" from position 5 then matches
    // it.
    document.setSavedText(QStringLiteral("one\r\n"));
    QVERIFY(document.isChanged());
    apply(document, edit(5, 5));
    QVERIFY(!document.isChanged());
}

// Runs with a core application and no GUI.
QTEST_GUILESS_MAIN(TestScriptDocument)
#include "tst_scriptdocument.moc"
