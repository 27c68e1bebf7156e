#include "BenchInputs.h"
#include "core/DocumentCodec.h"
#include "core/InsertComposer.h"
#include "core/InsertPreviewText.h"
#include "core/KeyVocabulary.h"
#include "core/LineFormats.h"
#include "core/TextSearch.h"
#include "ui/DocumentView.h"

#include <QPlainTextEdit>
#include <QtTest>

using namespace trellick;

class BenchDocuments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_config = bench::bigConfig(); }
    void plainScan();
    void keyUseRefresh();
    void keyUseRefreshOneSearchPerKey();
    void insertInto5MbDocuments();
    void keystrokeIn5MbEditor();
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
    check2.moveCursor(QTextCursor::End);
    QBENCHMARK {
        QTest::keyClick(&check2, Qt::Key_X);
    }
    QVERIFY(config.text().endsWith(u'x'));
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
    config.setText(lf ? QString(m_config).remove(u'\r') : m_config);
    QPlainTextEdit editor;
    DocumentView view(&config, &editor);
    editor.moveCursor(QTextCursor::End);
    QBENCHMARK {
        QTest::keyClick(&editor, Qt::Key_Return);
    }
    QVERIFY(config.text().endsWith(lf ? u"\n" : u"\r\n"));
    QVERIFY(!lf || !config.text().contains(u'\r'));
}

namespace {
// 5 MB of config with Cyrillic chat binds in every line, and the encodings
// such a file comes in.
QString cyrillicConfig()
{
    QString text = bench::bigConfig();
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
