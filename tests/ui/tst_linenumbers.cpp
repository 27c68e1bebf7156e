/*
 * Checks the line-number column of document editors: where numbers stand beside wrapped and very
 * long lines, how the cursor's line is marked, how the column's width follows digit count and
 * font, how wheel turns over it reach the text, whether its colours read in light and dark
 * palettes, and whether the View menu switch reaches every editor and is stored. Most tests make a
 * lone editor through EditorFactory inside a host widget with showEditor. The rest build the main
 * window through the fixture and open full-screen mode. init deletes the settings file so each
 * test starts from defaults, and cleanup closes the window, drops the host and document, and
 * restores the standard palette.
 */
#include "WindowFixture.h"
#include "core/ScriptDocument.h"
#include "files/SettingsStore.h"
#include "shell/FullScreenWindow.h"
#include "shell/ScriptHighlighter.h"
#include "shell/Shell.h"
#include "shell/ThemeColours.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentEditor.h"
#include "widgets/DocumentView.h"
#include "widgets/EditorFactory.h"
#include "widgets/EditorLines.h"

#include "DarkPalette.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

using namespace trellick;

// Registered so a QPalette can be a QTest data column in coloursRead.
Q_DECLARE_METATYPE(QPalette)

namespace {

constexpr int LongLine = 50;   // 1-based; cut into pieces by the view
// Minimum length of the long line, in characters.
constexpr int LongChars = 5000;

// 120 short lines with a blank one, mixed line ends, a line far longer than
// a piece at LongLine, and a line end at the very end (so an empty last line).
QString fixtureText()
{
    QString text;
    for (int line = 1; line <= 120; ++line) {
        if (line == LongLine) {
            text += QStringLiteral("alias long \"say");
            // text.size() minus the index of the last newline is the current line's length plus
            // one, so words are added until the line reaches LongChars - 1 characters or more.
            while (text.size() - text.lastIndexOf(u'\n') < LongChars)
                text += QStringLiteral(" word%1;").arg(text.size() % 97);
        } else if (line != 10) {
            text += QStringLiteral("bind \"k%1\" \"say %1\"").arg(line);
        }
        text += line % 7 == 0 ? QStringLiteral("\n") : QStringLiteral("\r\n");
    }
    return text;
}

// Where the editor shows the start of each line in view, by the editor's
// own caret geometry: the numbers a reader expects beside the text.
QList<std::pair<int, int>> lineStartsInView(QPlainTextEdit *editor)
{
    QList<std::pair<int, int>> starts;
    const int height = editor->viewport()->height();
    // The first and last document lines in view, found from the text positions under the
    // viewport's top and bottom pixel rows.
    const int first = editorlines::at(editor, editor->cursorForPosition(QPoint(0, 0)).position());
    const int last = editorlines::at(editor, editor->cursorForPosition(QPoint(0, height - 1)).position());
    for (int line = first; line <= last; ++line) {
        QTextCursor cursor(editor->document());
        cursor.setPosition(editorlines::span(editor, line).start);
        const QRect caret = editor->cursorRect(cursor);
        // Keeps a line only when its start's caret rect overlaps the viewport. A line whose start
        // lies above the view, like the long line seen from its middle, gives no entry.
        if (caret.bottom() >= 0 && caret.top() < height)
            starts.append({line, caret.top()});
    }
    return starts;
}

QColor pixel(QWidget *widget, int x, int y)
{
    // Renders the widget and reads one pixel, so the colour is what painting actually produced.
    return widget->grab().toImage().pixelColor(x, y);
}

bool near(const QColor &a, const QColor &b)
{
    // Colours count as equal when red, green and blue each differ by at most one; alpha is
    // ignored.
    return qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1 && qAbs(a.blue() - b.blue()) <= 1;
}

} // namespace

class TestLineNumbers : public QObject, public test::WindowFixture
{
    Q_OBJECT

private:
    // Parent of the factory and editor made in showEditor, so resetting it deletes them. cleanup
    // resets it before m_document, so the editor goes before the document it shows.
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<ScriptDocument> m_document;
    EditorFactory *m_factory = nullptr;
    DocumentEditor *m_editor = nullptr;

    void showEditor(const QString &text)
    {
        m_document = std::make_unique<ScriptDocument>();
        m_document->setText(text);
        m_host = std::make_unique<QWidget>();
        m_factory = new EditorFactory(m_host.get());
        m_editor = m_factory->make(EditorFactory::Place::MainWindow, "check", m_document.get(), m_host.get(),
                                   m_host.get());
        auto *layout = new QVBoxLayout(m_host.get());
        layout->addWidget(m_editor);
        m_host->resize(520, 320);
        m_host->show();
        // A failure here returns from showEditor only; the test body carries on.
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    }
    static void forgetSettings()
    {
        // Removes the file QSettings uses for the Trellick organisation and application, so stored
        // view choices such as line numbers start unset.
        QFile::remove(QSettings(QStringLiteral("Trellick"), QStringLiteral("Trellick")).fileName());
    }

private slots:
    // Sets one style for the whole run, so the standard palette and the pixels compared below come
    // from Fusion.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void init() { forgetSettings(); }
    void cleanup()
    {
        closeWindow();
        m_host.reset();
        m_document.reset();
        // Undoes the dark palette that fullScreenColoursFollowTheTheme sets on the application.
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // A number stands at the row where each document line starts, and
    // nowhere else: not on wrapped rows, not on the pieces of a long line.
    void numbersStandWhereLinesStart_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("top") << "top";
        QTest::newRow("the long line's start") << "long";
        QTest::newRow("inside the long line") << "inside";
        QTest::newRow("end") << "end";
    }
    void numbersStandWhereLinesStart()
    {
        QFETCH(QString, place);
        showEditor(fixtureText());
        // 120 written lines plus the empty line after the final line break.
        QCOMPARE(editorlines::count(m_editor), 121);
        QVERIFY2(m_editor->document()->blockCount() > 8, "the fixture spans several blocks and pieces");
        QScrollBar *bar = m_editor->verticalScrollBar();
        if (place == QLatin1String("long")) {
            // Starts two lines above the long line, then moves the scroll bar two steps further
            // down, so the long line's start sits near the top of the view.
            editorlines::goTo(m_editor, LongLine - 2);
            bar->setValue(bar->value() + 2);
        } else if (place == QLatin1String("inside")) {
            QTextCursor cursor = m_editor->textCursor();
            // 2500 characters into the long line, centred, so the whole viewport shows rows from
            // the middle of that line.
            cursor.setPosition(editorlines::span(m_editor, LongLine).start + LongChars / 2);
            m_editor->setTextCursor(cursor);
            m_editor->centerCursor();
        } else if (place == QLatin1String("end")) {
            bar->setValue(bar->maximum());
        }
        // Lets layout and painting settle before numbers and caret positions are read.
        QApplication::processEvents();

        const QList<std::pair<int, int>> expected = lineStartsInView(m_editor);
        const QList<DocumentEditor::ShownNumber> shown = m_editor->shownNumbers();
        QList<int> expectedLines, shownLines;
        for (const auto &[line, top] : expected)
            expectedLines.append(line);
        for (const DocumentEditor::ShownNumber &number : shown)
            shownLines.append(number.line);
        // Same lines in the same order first; then each number's top must be within one pixel of
        // the caret top of its line's start.
        QCOMPARE(shownLines, expectedLines);
        for (qsizetype i = 0; i < shown.size(); ++i)
            QVERIFY2(qAbs(shown[i].top - expected[i].second) <= 1, qPrintable(QString::number(shown[i].line)));

        if (place == QLatin1String("top")) {
            QCOMPARE(shownLines.first(), 1);
            QVERIFY(shownLines.contains(10)); // the blank line has its number
        } else if (place == QLatin1String("long")) {
            QVERIFY(shownLines.contains(LongLine));
            QCOMPARE(shownLines.count(LongLine), 1);
        } else if (place == QLatin1String("inside")) {
            // The whole view is the long line's middle: no number at all.
            QVERIFY(shownLines.isEmpty());
        } else {
            // At the end the last number is 121, the empty final line.
            QCOMPARE(shownLines.last(), editorlines::count(m_editor));
        }
    }

    // The number of the cursor's line stands out, and its rows carry a band
    // behind the text, pieces of a long line included.
    void currentLineFollowsTheCursor()
    {
        showEditor(fixtureText());
        m_editor->setFocus();
        editorlines::goTo(m_editor, 3);
        auto currentNumbers = [this] {
            QList<int> lines;
            for (const DocumentEditor::ShownNumber &number : m_editor->shownNumbers()) {
                if (number.current)
                    lines.append(number.line);
            }
            return lines;
        };
        QCOMPARE(currentNumbers(), QList<int>{3});
        QTest::keyClick(m_editor, Qt::Key_Down);
        QCOMPARE(currentNumbers(), QList<int>{4});
        QTest::keyClick(m_editor, Qt::Key_Return);
        QCOMPARE(currentNumbers(), QList<int>{5});
        QCOMPARE(editorlines::count(m_editor), 122);

        const LineColours colours = LineColours::of(m_editor->palette());
        QWidget *viewport = m_editor->viewport();
        // Three pixels in from the viewport's right edge, clear of the text, so the pixel shows
        // either the band or the base colour.
        const int right = viewport->width() - 3;
        const QRect caret = m_editor->cursorRect();
        // Polled, because the band may appear only after a deferred repaint.
        QTRY_VERIFY(near(pixel(viewport, right, caret.center().y()), colours.textBand));
        const QRect before = m_editor->cursorRect(QTextCursor(m_editor->document()->begin()));
        QVERIFY(near(pixel(viewport, right, before.center().y()), m_editor->palette().color(QPalette::Base)));

        // Deep inside the long line, far from where its number stands.
        QTextCursor cursor = m_editor->textCursor();
        // After the inserted line the long line is 51. Ten characters short of LongChars still
        // lies inside it, since it holds at least LongChars - 1 characters.
        cursor.setPosition(editorlines::span(m_editor, LongLine + 1).start + LongChars - 10);
        m_editor->setTextCursor(cursor);
        QCOMPARE(editorlines::current(m_editor), LongLine + 1);
        QTRY_VERIFY(near(pixel(viewport, right, m_editor->cursorRect().center().y()), colours.textBand));
        // The long line's start may be scrolled out of view, so either no marked number shows or
        // only 51 does.
        QVERIFY(currentNumbers().isEmpty() || currentNumbers() == QList<int>{LongLine + 1});
    }

    // A new text with more digits widens the column; the view stays at the
    // text's first line.
    void newTextIsShownFromItsFirstLine_data()
    {
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("shown") << true;
        QTest::newRow("opened before the window shows") << false;
    }
    void newTextIsShownFromItsFirstLine()
    {
        QFETCH(bool, shownFirst);
        // "shown" sets the text after the editor is up; the other row sets it before the host is
        // shown.
        if (shownFirst) {
            showEditor(QString());
            m_document->setText(fixtureText());
        } else {
            m_document = std::make_unique<ScriptDocument>();
            m_host = std::make_unique<QWidget>();
            m_factory = new EditorFactory(m_host.get());
            m_editor = m_factory->make(EditorFactory::Place::MainWindow, "check", m_document.get(), m_host.get(),
                                       m_host.get());
            auto *layout = new QVBoxLayout(m_host.get());
            layout->addWidget(m_editor);
            m_document->setText(fixtureText());
            m_host->resize(520, 320);
            m_host->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        }
        QApplication::processEvents();
        // The view must sit at the top and its first number must be 1, whether the text came
        // before or after showing.
        QCOMPARE(m_editor->verticalScrollBar()->value(), 0);
        QCOMPARE(m_editor->shownNumbers().value(0).line, 1);
    }

    // The column is as wide as the largest number needs in the editor's
    // font, and the text starts right after it.
    void columnFitsTheNumbers()
    {
        // Opened with a long file, the column fits its five-digit numbers
        // from the start.
        showEditor(QString(QStringLiteral("x\n")).repeated(12000));
        QWidget *column = m_editor->lineNumberArea();
        QCOMPARE(column->objectName(), QStringLiteral("lineNumbers"));
        QVERIFY(column->isVisible());
        const int five = column->width();
        // The viewport must start one pixel past the column's right edge, with no gap or overlap.
        QCOMPARE(m_editor->viewport()->geometry().left(), column->geometry().right() + 1);

        // Two lines need a single digit, so the column must narrow.
        m_document->setText(QStringLiteral("a\r\nb"));
        QTRY_VERIFY(column->width() < five);
        const int small = column->width();
        QVERIFY(small > 0);
        // 98 repeats give 99 lines. The width stays equal to the two-line width, so one and two
        // digits get the same column.
        m_document->setText(QString(QStringLiteral("x\r\n")).repeated(98));
        QCOMPARE(editorlines::count(m_editor), 99);
        QApplication::processEvents();
        QCOMPARE(column->width(), small);
        // The 100th line brings a third digit, which widens the column, still short of the
        // five-digit width.
        m_document->append(QStringLiteral("x\r\n"));
        QTRY_VERIFY(column->width() > small);
        const int three = column->width();
        QVERIFY(three < five);
        QCOMPARE(m_editor->viewport()->geometry().left(), column->geometry().right() + 1);

        const int before = column->width();
        QFont font = m_editor->font();
        // Doubling the point size must widen the column, and the text must still start right after
        // it.
        font.setPointSizeF(font.pointSizeF() * 2);
        m_editor->setFont(font);
        QVERIFY(column->width() > before);
        QCOMPARE(m_editor->viewport()->geometry().left(), column->geometry().right() + 1);

        // Switching numbers off through the factory hides the column, empties shownNumbers and
        // moves the viewport back to the contents' left edge.
        m_factory->setLineNumbersShown(false);
        QVERIFY(column->isHidden());
        QVERIFY(m_editor->shownNumbers().isEmpty());
        QCOMPARE(m_editor->viewport()->geometry().left(), m_editor->contentsRect().left());
    }

    // The wheel over the numbers scrolls the text, as over the text itself.
    void wheelOverTheNumbersScrolls()
    {
        showEditor(fixtureText());
        QWidget *column = m_editor->lineNumberArea();
        // Centre of the column. A delta of -120 is one notch toward the user, which must scroll
        // the text down.
        const QPoint at(column->width() / 2, column->height() / 2);
        QWheelEvent wheel(at, column->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(column, &wheel);
        QVERIFY(m_editor->verticalScrollBar()->value() > 0);
        QVERIFY(m_editor->shownNumbers().first().line > 1);
    }

    // Numbers, the current one and the text on the band read in a light
    // and in a dark theme.
    void coloursRead_data()
    {
        QTest::addColumn<QPalette>("palette");
        // The light row uses the standard palette of the Fusion style set in initTestCase.
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("dark") << test::darkPalette();
    }
    void coloursRead()
    {
        QFETCH(QPalette, palette);
        const LineColours colours = LineColours::of(palette);
        // Each pair of foreground and background must reach at least ReadableContrast.
        QVERIFY(contrastRatio(colours.number, colours.column) >= ReadableContrast);
        QVERIFY(contrastRatio(colours.currentNumber, colours.columnBand) >= ReadableContrast);
        QVERIFY(colours.textBand != palette.color(QPalette::Base));
        const QColor base = palette.color(QPalette::Base);
        QVERIFY(contrastRatio(palette.color(QPalette::Text), colours.textBand) >= ReadableContrast);
        for (ScriptColour kind : {ScriptColour::Comment, ScriptColour::String, ScriptColour::Keyword,
                                  ScriptColour::KeyName}) {
            // Each script colour is computed for the palette's Base colour and must still read
            // against the current-line band.
            const QColor colour = scriptColour(kind, base);
            QVERIFY2(contrastRatio(colour, colours.textBand) >= ReadableContrast, qPrintable(colour.name()));
        }
    }

    // Every document editor comes from the window's factory and gets what
    // it gives, those of full-screen mode too, which go when it closes.
    void everyDocumentEditorIsMadeAlike()
    {
        createWindow();
        window->show();
        // Opening full-screen mode adds its editors to the factory's list, giving the four names
        // checked below.
        trigger(QStringLiteral("mnufull"));
        EditorFactory *factory = window->editorFactory();
        QStringList names;
        for (DocumentEditor *editor : factory->editors()) {
            names.append(editor->objectName());
            QVERIFY(DocumentView::of(editor));
            QVERIFY(editor->findChild<ScriptHighlighter *>());
            QVERIFY(editor->lineNumbersShown());
            QCOMPARE(editor->font().family(), QStringLiteral("Verdana"));
        }
        QCOMPARE(names, (QStringList{"check", "check2", "config_edit", "autoexec_edit"}));
        QCOMPARE(find<QPlainTextEdit>("check")->toolTip(),
                 QStringLiteral("Autoexec file (aliases go in here)"));
        FullScreenWindow *full = shell()->fullScreen();
        // The full-screen config editor keeps the Verdana family at 8.25 points.
        QCOMPARE(full->configEdit()->font().pointSizeF(), 8.25);
        QVERIFY(full->close());
        // Polled, since the count need not drop to the main window's two editors the moment the
        // window closes.
        QTRY_COMPARE(factory->editors().size(), 2);
    }

    // A full-screen editor open while the desktop turns dark gives its
    // script colours for the dark background, as the main window's do.
    void fullScreenColoursFollowTheTheme()
    {
        createWindow();
        // A config with a binding, a comment and an alias, so the highlighter has several kinds of
        // runs to colour.
        window->configDocument()->setText(QStringLiteral("bind \"w\" \"+forward\" // walk\r\nalias a \"b\"\r\n"));
        window->show();
        trigger(QStringLiteral("mnufull"));
        QPlainTextEdit *config = shell()->fullScreen()->configEdit();
        QVERIFY(QTest::qWaitForWindowExposed(config->window()));
        QApplication::setPalette(test::darkPalette());
        // Waits until the new application palette has reached the full-screen editor.
        QTRY_COMPARE(config->palette().color(QPalette::Base), test::darkPalette().color(QPalette::Base));
        // Forces a paint under the dark palette before the format runs are read.
        config->viewport()->repaint();
        const QColor base = config->palette().color(QPalette::Base);
        int runs = 0;
        for (QTextBlock block = config->document()->begin(); block.isValid(); block = block.next()) {
            for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
                ++runs;
                const QColor colour = range.format.foreground().color();
                QVERIFY2(contrastRatio(colour, base) >= ReadableContrast, qPrintable(colour.name()));
            }
        }
        // At least four coloured runs, so the contrast loop really checked something.
        QVERIFY(runs >= 4);
    }

    // View > Line Numbers turns them off and on in every document editor at
    // once, full-screen ones too, and the next start keeps the choice.
    void switchReachesEveryEditorAndIsRemembered()
    {
        auto columnsShown = [](const QList<DocumentEditor *> &editors) {
            QList<bool> shown;
            for (DocumentEditor *editor : editors)
                shown.append(editor->lineNumberArea()->isVisible());
            return shown;
        };
        createWindow();
        window->show();
        QAction *numbers = window->action(QStringLiteral("mnulinenumbers"));
        QVERIFY(numbers->isCheckable() && numbers->isChecked());
        QCOMPARE(numbers->text().remove(u'&'), QStringLiteral("Line Numbers"));
        trigger(QStringLiteral("mnufull"));
        QTRY_VERIFY(shell()->fullScreen()->isVisible());
        // Two main-window editors plus two full-screen ones, all showing numbers.
        QCOMPARE(columnsShown(window->editorFactory()->editors()), QList<bool>(4, true));

        numbers->trigger();
        QVERIFY(!numbers->isChecked());
        QCOMPARE(columnsShown(window->editorFactory()->editors()), QList<bool>(4, false));
        // The choice is stored as "0" under the View section's LineNumbers key.
        QCOMPARE(SettingsStore().value(SettingsStore::View, SettingsStore::LineNumbers), QStringLiteral("0"));

        // Rebuilding the window acts as the next start, reading the stored choice back.
        buildWindow();
        window->show();
        numbers = window->action(QStringLiteral("mnulinenumbers"));
        QVERIFY(!numbers->isChecked());
        trigger(QStringLiteral("mnufull"));
        QTRY_VERIFY(shell()->fullScreen()->isVisible());
        QCOMPARE(columnsShown(window->editorFactory()->editors()), QList<bool>(4, false));

        numbers->trigger();
        QCOMPARE(columnsShown(window->editorFactory()->editors()), QList<bool>(4, true));
        QCOMPARE(SettingsStore().value(SettingsStore::View, SettingsStore::LineNumbers), QStringLiteral("1"));
        // The Options section keeps its own keys only.
        QCOMPARE(SettingsStore().value(SettingsStore::LineNumbers), QString());
    }
};

QTEST_MAIN(TestLineNumbers)
#include "tst_linenumbers.moc"
