/*
 * Times single operations of the core text code and the editor widgets on generated config, most
 * of them on 5 MB: finding bound keys, inserting at the ends, typing with and without completion,
 * pasting and colouring a 1 MB line, painting the number column, taking the line end on Enter,
 * decoding and encoding, and the insert preview. Each case builds its own ScriptDocument from a
 * copy or a cut of m_config and, where typing is timed, joins it to an editor through a
 * DocumentView. Keys typed into the editor then show in the document's text, which the checks
 * after the loop read. Cases with a _data function run once for each of its rows.
 */
#include "BenchInputs.h"
#include "core/Completion.h"
#include "core/DocumentCodec.h"
#include "core/InsertComposer.h"
#include "core/InsertPreviewText.h"
#include "core/KeyVocabulary.h"
#include "core/LineFormats.h"
#include "core/TextSearch.h"
#include "shell/ScriptHighlighter.h"
#include "widgets/DocumentEditor.h"
#include "widgets/DocumentView.h"
#include "widgets/EditorFactory.h"
#include "widgets/EditorLines.h"
#include "widgets/ScriptCompleter.h"
#include "widgets/ScriptEditor.h"

#include <QClipboard>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest>

using namespace trellick;

class BenchDocuments : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the first case, so every case shares one generated text; cases
    // copy or cut it and never write to m_config itself.
    void initTestCase() { m_config = bench::bigConfig(); }
    void plainScan();
    void keyUseRefresh();
    void keyUseRefreshOneSearchPerKey();
    void insertInto5MbDocuments();
    void keystrokeIn5MbEditor();
    void keystrokeWithCompletion_data();
    void keystrokeWithCompletion();
    void aliasNamesOf5MbAutoexec();
    void pasteA1MbLine();
    void keystrokeAfterPastingA1MbLine();
    void keystrokeInAColouredLongLine_data();
    void keystrokeInAColouredLongLine();
    void keystrokeWithLineNumbers_data();
    void keystrokeWithLineNumbers();
    void numberColumnPaint_data();
    void numberColumnPaint();
    void enterIn5MbEditor_data();
    void enterIn5MbEditor();
    void decode5Mb_data();
    void decode5Mb();
    void encode5Mb_data();
    void encode5Mb();
    void previewOverA5MbAutoexec_data();
    void previewOverA5MbAutoexec();

private:
    QString m_config;
};

void BenchDocuments::plainScan()
{
    // The yardstick: one case-insensitive search through the whole text.
    QBENCHMARK {
        QVERIFY(m_config.indexOf(u"no such text anywhere", 0, Qt::CaseInsensitive) < 0);
    }
}

void BenchDocuments::keyUseRefresh()
{
    // Each iteration rebuilds the bound keys from the whole 5 MB. The first generated line binds
    // MOUSE1, since i % 3 + 1 is 1 when i is 0.
    QBENCHMARK {
        const BoundKeys bound = computeBoundKeys(m_config);
        QVERIFY(bound.isBound(u"MOUSE1"));
    }
}

void BenchDocuments::keyUseRefreshOneSearchPerKey()
{
    // What the refresh would cost done naively, for comparison.
    QBENCHMARK_ONCE {
        int found = 0;
        for (const KeyInfo &key : keyVocabulary())
            found += findText(m_config, lines::keySearchKey(key.name)) >= 0;
        QCOMPARE(found, 3);
    }
}

void BenchDocuments::insertInto5MbDocuments()
{
    ScriptDocument autoexec, config;
    autoexec.setText(m_config);
    config.setText(m_config);
    QPlainTextEdit check, check2;
    DocumentView autoexecView(&autoexec, &check);
    DocumentView configView(&config, &check2);
    const QString alias = lines::topPiece(lines::aliasLine(QStringLiteral("buy"), QString()));
    const QString bind = lines::lineEndedPiece(lines::aliasBindLine(QStringLiteral("k"), QStringLiteral("buy")));
    // The loop has no undo, so both documents grow by one piece on every pass. What is timed is an
    // edit at the start and at the end of a large document through its view.
    QBENCHMARK {
        autoexecView.prepend(alias);
        configView.append(bind);
    }
}

void BenchDocuments::keystrokeIn5MbEditor()
{
    ScriptDocument config;
    config.setText(m_config);
    QPlainTextEdit check2;
    DocumentView view(&config, &check2);
    // With the caret at the end, every X is appended, which is what the check after the loop
    // relies on.
    check2.moveCursor(QTextCursor::End);
    QBENCHMARK {
        QTest::keyClick(&check2, Qt::Key_X);
    }
    QVERIFY(config.text().endsWith(u'x'));
}

void BenchDocuments::keystrokeWithCompletion_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("middle");
    QTest::addColumn<bool>("completion");
    // The 50 KB row is the small baseline. The rows without completion show what the completer
    // adds.
    QTest::newRow("50 KB, last line") << qsizetype(50 * 1024) << false << true;
    QTest::newRow("5 MB, last line") << 5 * bench::MB << false << true;
    QTest::newRow("5 MB, last line, no completion") << 5 * bench::MB << false << false;
    QTest::newRow("5 MB, middle line") << 5 * bench::MB << true << true;
    QTest::newRow("5 MB, middle line, no completion") << 5 * bench::MB << true << false;
}

void BenchDocuments::keystrokeWithCompletion()
{
    // Two keystrokes in a bind's command with the completion list open after
    // each: one typed, one erased. The autoexec holds a few hundred aliases,
    // all offered after the erasing. Without completion for comparison.
    QFETCH(qsizetype, size);
    QFETCH(bool, middle);
    QFETCH(bool, completion);
    QString aliases;
    // This builds 300 aliases, +a0 to +a299, all of which start with the "+a" the cursor will sit
    // after.
    for (int i = 0; i < 300; ++i)
        aliases += QStringLiteral("alias +a%1 \"+attack; wait\"\r\n").arg(i);
    ScriptDocument autoexec, config;
    autoexec.setText(aliases);
    const QString text = m_config.left(size);
    // The piece starts with a line break, so the bind is always a line of its own, and its quoted
    // command is left open after "+a".
    const QString line = QStringLiteral("\r\nbind \"k\" \"+a");
    // In the middle case the piece goes before the first '\r' at or past the half. The old line
    // end then closes the new bind, and no line is split. Otherwise at is the text's size, for
    // example 51200 for the 50 KB row.
    const qsizetype at = middle ? text.indexOf(u'\r', text.size() / 2) : text.size();
    config.setText(text.left(at) + line + text.mid(at));
    QPlainTextEdit check2;
    DocumentView view(&config, &check2);
    ScriptCompleter *completer = completion ? ScriptCompleter::attach(&check2, &autoexec) : nullptr;
    QTextCursor cursor = check2.textCursor();
    // The offset just after "+a" is a document position. view.toEditor gives the position the
    // editor's cursor takes for it.
    cursor.setPosition(view.toEditor(at + line.size()));
    check2.setTextCursor(cursor);
    // T followed by Backspace leaves the text as it was, so every iteration starts alike and the
    // size check after the loop still holds.
    QBENCHMARK {
        QTest::keyClick(&check2, Qt::Key_T);
        QTest::keyClick(&check2, Qt::Key_Backspace);
    }
    if (completer)
        QCOMPARE(completer->popup()->count(), 301);
    QCOMPARE(config.text().size(), text.size() + line.size());
}

void BenchDocuments::aliasNamesOf5MbAutoexec()
{
    // What reading the completion's aliases again costs after typing in a
    // large autoexec pauses.
    QString autoexec = m_config;
    // Each "bind \"MOUSE" becomes "alias \"+MOUSE", so the only alias names left are the three
    // mouse ones.
    autoexec.replace(QStringLiteral("bind \"MOUSE"), QStringLiteral("alias \"+MOUSE"));
    QStringList names;
    QBENCHMARK {
        names = completion::aliasNames(autoexec);
    }
    QCOMPARE(names, (QStringList{"+MOUSE1", "+MOUSE2", "+MOUSE3"}));
}

namespace {
// A 1 MB line of console commands on the clipboard, and a small coloured
// config shown in an editor, its caret at the end.
struct PasteTarget {
    // Members are built in declaration order, so the view is made after the document and editor it
    // joins, and is destroyed before them.
    ScriptDocument config;
    ScriptEditor editor;
    DocumentView view{&config, &editor};
    PasteTarget()
    {
        QString line;
        // Each piece such as `say "5"; ` is 10 characters, so the loop stops after 104,858 pieces,
        // at 1,048,580 characters.
        for (int i = 0; line.size() < 1024 * 1024; ++i)
            line += QStringLiteral("say \"%1\"; ").arg(i % 10);
        QGuiApplication::clipboard()->setText(line);
        config.setText(QStringLiteral("bind \"a\" b\r\n"));
        new ScriptHighlighter(&editor);
        // The editor is sized and shown so that pasting and repainting go through real layout and
        // colouring.
        editor.resize(600, 400);
        editor.show();
        editor.moveCursor(QTextCursor::End);
    }
};
} // namespace

void BenchDocuments::pasteA1MbLine()
{
    PasteTarget target;
    QVERIFY(QTest::qWaitForWindowExposed(&target.editor));
    // Timed once: a second run would paste into a line already 1 MB long.
    QBENCHMARK_ONCE {
        QTest::keyClick(&target.editor, Qt::Key_V, Qt::ControlModifier);
        target.editor.viewport()->repaint();
    }
    QVERIFY(target.config.text().size() > 1024 * 1024);
}

void BenchDocuments::keystrokeAfterPastingA1MbLine()
{
    PasteTarget target;
    QVERIFY(QTest::qWaitForWindowExposed(&target.editor));
    QTest::keyClick(&target.editor, Qt::Key_V, Qt::ControlModifier);
    target.editor.viewport()->repaint();
    // Each iteration types one more x into the pasted line and paints the result.
    QBENCHMARK {
        QTest::keyClick(&target.editor, Qt::Key_X);
        target.editor.viewport()->repaint();
    }
}

void BenchDocuments::keystrokeInAColouredLongLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("plain character") << "x";
    QTest::newRow("quote that turns every later piece") << "\"";
}

void BenchDocuments::keystrokeInAColouredLongLine()
{
    // A 1 MB line, shown in a thousand pieces, all of them coloured once:
    // the user scrolled through it to its end.
    QFETCH(QString, typed);
    QString line;
    // 100,000 pieces of 10 characters make a 1,000,000-character line.
    for (int i = 0; i < 100000; ++i)
        line += QStringLiteral("say \"%1\"; ").arg(i % 10);
    ScriptDocument config;
    config.setText(QStringLiteral("bind \"a\" b\r\n") + line);
    QPlainTextEdit check2;
    DocumentView view(&config, &check2);
    new ScriptHighlighter(&check2);
    check2.resize(600, 400);
    check2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&check2));
    // Painting at the end first gets the whole line coloured before the caret moves back to its
    // middle.
    check2.moveCursor(QTextCursor::End);
    check2.viewport()->repaint();
    QTextCursor cursor = check2.textCursor();
    // The text is 11 characters of bind plus the line, so half of it, 500,005, falls well inside
    // the long line.
    cursor.setPosition(view.toEditor(config.text().size() / 2));
    check2.setTextCursor(cursor);
    check2.viewport()->repaint();
    QBENCHMARK {
        QTest::keyClicks(&check2, typed);
    }
}

void BenchDocuments::keystrokeWithLineNumbers_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("numbers");
    QTest::newRow("50 KB, numbers on") << qsizetype(50 * 1024) << true;
    QTest::newRow("50 KB, numbers off") << qsizetype(50 * 1024) << false;
    QTest::newRow("5 MB, numbers on") << 5 * bench::MB << true;
    QTest::newRow("5 MB, numbers off") << 5 * bench::MB << false;
}

void BenchDocuments::keystrokeWithLineNumbers()
{
    // A key typed mid-document in a shown editor, with the text and the
    // number column painted as the screen would get them.
    QFETCH(qsizetype, size);
    QFETCH(bool, numbers);
    ScriptDocument config;
    config.setText(m_config.left(size));
    QWidget window;
    EditorFactory factory;
    factory.setLineNumbersShown(numbers);
    // The number column is shown or hidden by the factory setting, and the check after the loop
    // confirms the editor took it.
    DocumentEditor *editor = factory.make(EditorFactory::Place::MainWindow, "check2", &config, &window, &window);
    editor->resize(800, 600);
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The caret goes to the middle line, and pending events run so that scrolling and layout are
    // done before timing.
    editorlines::goTo(editor, editorlines::count(editor) / 2);
    QCoreApplication::processEvents();
    QBENCHMARK {
        QTest::keyClick(editor, Qt::Key_X);
        editor->viewport()->repaint();
        editor->lineNumberArea()->repaint();
    }
    QCOMPARE(editor->lineNumberArea()->isVisible(), numbers);
}

void BenchDocuments::numberColumnPaint_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("50 KB") << qsizetype(50 * 1024);
    QTest::newRow("5 MB") << 5 * bench::MB;
}

void BenchDocuments::numberColumnPaint()
{
    // The numbers of a screenful in the middle of the document, alone.
    QFETCH(qsizetype, size);
    ScriptDocument config;
    config.setText(m_config.left(size));
    QWidget window;
    EditorFactory factory;
    DocumentEditor *editor = factory.make(EditorFactory::Place::MainWindow, "check2", &config, &window, &window);
    editor->resize(800, 600);
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    editorlines::goTo(editor, editorlines::count(editor) / 2);
    QCoreApplication::processEvents();
    // Only the number column is repainted here, so its cost is measured apart from typing and the
    // text.
    QBENCHMARK {
        editor->lineNumberArea()->repaint();
    }
    // More than 20 numbers shows that a full screen of lines was painted, not an empty column.
    QVERIFY(editor->shownNumbers().size() > 20);
}

void BenchDocuments::enterIn5MbEditor_data()
{
    QTest::addColumn<bool>("lf");
    QTest::newRow("CRLF") << false;
    QTest::newRow("LF only") << true;
}

void BenchDocuments::enterIn5MbEditor()
{
    // A new line break takes the document's line end style; finding it must
    // not cost a look through the whole text.
    QFETCH(bool, lf);
    ScriptDocument config;
    // The LF row removes every '\r', so no CRLF is left for the new break to copy.
    config.setText(lf ? QString(m_config).remove(u'\r') : m_config);
    QPlainTextEdit editor;
    DocumentView view(&config, &editor);
    editor.moveCursor(QTextCursor::End);
    QBENCHMARK {
        QTest::keyClick(&editor, Qt::Key_Return);
    }
    QVERIFY(config.text().endsWith(lf ? u"\n" : u"\r\n"));
    // In the LF row, none of the many Enters may have brought back a '\r'.
    QVERIFY(!lf || !config.text().contains(u'\r'));
}

namespace {
// 5 MB of config with Cyrillic chat binds in every line, and the encodings
// such a file comes in.
QString cyrillicConfig()
{
    QString text = bench::bigConfig();
    // Every "line" of "say_team line N" turns Cyrillic, so every bind carries text outside ASCII
    // that all three encodings must handle.
    text.replace(QStringLiteral("line"), QStringLiteral("Привет"));
    return text;
}

void addEncodings()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::newRow("utf-8") << TextEncoding::Utf8;
    QTest::newRow("windows-1251") << TextEncoding::Windows1251;
    QTest::newRow("utf-16le") << TextEncoding::Utf16LE;
}
} // namespace

void BenchDocuments::decode5Mb_data()
{
    addEncodings();
}

void BenchDocuments::decode5Mb()
{
    QFETCH(TextEncoding, encoding);
    const QByteArray bytes = encodeDocument(cyrillicConfig(), encoding, encoding == TextEncoding::Utf16LE).bytes;
    DecodedText decoded;
    QBENCHMARK {
        decoded = decodeDocument(bytes, TextEncoding::Windows1251);
    }
    QCOMPARE(decoded.encoding, encoding);
}

void BenchDocuments::encode5Mb_data()
{
    addEncodings();
}

void BenchDocuments::encode5Mb()
{
    QFETCH(TextEncoding, encoding);
    const QString text = cyrillicConfig();
    EncodedText encoded;
    QBENCHMARK {
        encoded = encodeDocument(text, encoding);
    }
    QVERIFY(encoded.ok());
}

void BenchDocuments::previewOverA5MbAutoexec_data()
{
    QTest::addColumn<bool>("documentChanged");
    QTest::newRow("after typing into the autoexec") << true;
    QTest::newRow("after a change of the choices") << false;
}

void BenchDocuments::previewOverA5MbAutoexec()
{
    // One preview refresh after a pause in typing: compose, check the typed
    // text, and follow the key through the aliases of the autoexec document,
    // read again only when the document changed.
    QFETCH(bool, documentChanged);
    InsertInput in;
    in.weapons = in.chat = true;
    in.alias = QStringLiteral("buy_mp5");
    in.key = in.bind2Code = QStringLiteral("k");
    in.customOption = true;
    in.directedChat = QStringLiteral("Everyone");
    in.code.directed_code = QStringLiteral("say ");
    in.code.message2 = QStringLiteral("gg all");
    in.code.weapon_code = QStringLiteral("buy; menuselect 3; menuselect 1; ");
    in.autoexec = m_config;
    // The aliases are read once outside the loop, for the row where only the choices changed.
    const AliasTable aliases = aliasDefinitions(in.autoexec);
    QBENCHMARK {
        const InsertPlan plan = composeInsert(in);
        QVERIFY(!insertPreviewText(plan).isEmpty());
        const QString runs = documentChanged ? insertKeyRunsText(plan, aliasDefinitions(in.autoexec))
                                             : insertKeyRunsText(plan, aliases);
        QVERIFY(runs.contains(u"say gg all"));
    }
}

QTEST_MAIN(BenchDocuments)
#include "bench_documents.moc"
