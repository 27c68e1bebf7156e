/*
 * Qt Test cases for the full screen editing mode and for the colouring of script text. Before each
 * test, init opens the main window through the fixture and gives both documents known text with
 * mixed line ends. The tests then switch the mode on and off with the mnufull action, the toolbar
 * button, the close box or F11. They check that both documents are shown, tiled and written back,
 * and that every editor's colouring matches ScriptHighlighter::spans for the line on its own.
 * shownEditor prepares a document and its editor, compareLineColours is the shared colouring
 * check, and cleanup closes the window after each test.
 */
#include "WindowFixture.h"
#include "shell/FullScreenWindow.h"
#include "shell/ScriptHighlighter.h"
#include "shell/Shell.h"
#include "shell/ThemeColours.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"
#include "widgets/EditorLines.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>

using namespace trellick;
using Kind = ScriptHighlighter::Kind;
using Span = ScriptHighlighter::Span;

class TestFullScreen : public QObject, public test::WindowFixture
{
    Q_OBJECT

private:
    QAction *mnufull() const { return window->action(QStringLiteral("mnufull")); }
    // Null until the mode is first switched on, which is why edit() checks it before searching.
    FullScreenWindow *fullScreen() const { return shell()->fullScreen(); }
    QPlainTextEdit *edit(const char *name) const
    {
        return fullScreen() ? fullScreen()->findChild<QPlainTextEdit *>(QString::fromLatin1(name)) : nullptr;
    }

    // Puts text into the document the named editor shows and switches the mode on for full screen
    // editors. Returns null if the editor's window is not exposed in time, so the caller's QVERIFY
    // fails instead of dereferencing it.
    QPlainTextEdit *shownEditor(const QString &name, const QString &text)
    {
        // "check" and "autoexec_edit" show the autoexec document; every other name used here shows
        // the config document.
        const bool autoexec = name == QLatin1String("check") || name == QLatin1String("autoexec_edit");
        (autoexec ? window->autoexecDocument() : window->configDocument())->setText(text);
        // Only names ending in "_edit" need the mode, and the toggle is only triggered while no
        // full screen window exists yet.
        if (name.endsWith(QLatin1String("_edit")) && !fullScreen())
            mnufull()->trigger();
        auto *edit = test::control<QPlainTextEdit>(window, name);
        if (!QTest::qWaitForWindowExposed(edit->window()))
            return nullptr;
        return edit;
    }

    // Shows document line `line` (from 0) of an editor a block at a time,
    // last block first, and compares every character's colour with the
    // colouring of that line on its own, whatever blocks it is shown in.
    static void compareLineColours(QPlainTextEdit *edit, int line)
    {
        // editorlines counts lines from 1 and this helper from 0, hence line + 1.
        const QString text = editorlines::text(edit, line + 1);
        const DocumentView *view = DocumentView::of(edit);
        QVERIFY(view);
        // Positions in the document and in the editor can differ, so every position is mapped
        // through the view, here to the line's start in the document.
        const qsizetype start = view->toDocument(editorlines::span(edit, line + 1).start);
        // A value of -1 marks a character no span covers, which should look plain.
        QList<int> expected(text.size(), -1);
        for (const Span &s : ScriptHighlighter::spans(text))
            std::fill(expected.begin() + s.start, expected.begin() + s.start + s.length, int(s.kind));
        // Colours are chosen against the palette's base colour, so the expected colour is worked
        // out the same way.
        const QColor base = QGuiApplication::palette().color(QPalette::Base);
        // Builds the expected look of a kind as a string, for example a comment becomes its colour
        // name followed by "/italic", and keywords and key names get "/bold".
        auto looks = [&](int kind) {
            if (kind < 0)
                return QStringLiteral("plain");
            return scriptColour(ScriptColour(kind), base).name() + (kind == int(Kind::Comment) ? "/italic" : "")
                 + (kind == int(Kind::Keyword) || kind == int(Kind::KeyName) ? "/bold" : "");
        };
        // Reads the same kind of string back from a format; a format with no foreground brush
        // counts as plain.
        auto looksOf = [](const QTextCharFormat &f) {
            if (!f.hasProperty(QTextFormat::ForegroundBrush))
                return QStringLiteral("plain");
            return f.foreground().color().name() + (f.fontItalic() ? "/italic" : "")
                 + (f.fontWeight() == QFont::Bold ? "/bold" : "");
        };
        // The line can be spread over several blocks: first holds its start and block its end, and
        // the loop walks from the end back to the start.
        const QTextBlock first = edit->document()->findBlock(view->toEditor(start));
        QTextBlock block = edit->document()->findBlock(view->toEditor(start + text.size()));
        for (;; block = block.previous()) {
            QTextCursor cursor(block);
            // Moving the cursor to the block and repainting brings it on screen, since only blocks
            // that have been shown get coloured.
            edit->setTextCursor(cursor);
            edit->ensureCursorVisible();
            edit->viewport()->repaint();
            for (qsizetype column = 0; column < text.size(); ++column) {
                // Offset of this column inside the current block; columns in other blocks fall
                // outside it and are skipped.
                const int at = view->toEditor(start + column) - block.position();
                // The last position of a block is its separator, not a character of the line, so
                // it is skipped too.
                if (at < 0 || at >= block.length() - 1)
                    continue;
                QTextCharFormat format;
                // If several ranges cover the offset, the last one in the list wins.
                for (const QTextLayout::FormatRange &r : block.layout()->formats()) {
                    if (at >= r.start && at < r.start + r.length)
                        format = r.format;
                }
                // The message shows up to 16 characters around the failing column to locate it in
                // a long line.
                QVERIFY2(looksOf(format) == looks(expected[column]),
                         qPrintable(QStringLiteral("column %1 (%2) looks %3, not %4")
                                        .arg(column)
                                        .arg(text.mid(qMax<qsizetype>(0, column - 8), 16), looksOf(format),
                                             looks(expected[column]))));
            }
            if (block == first)
                break;
        }
    }

private slots:
    void init()
    {
        openWindow();
        // The autoexec text ends in two CRLF line ends, so the editor shows an empty last line.
        window->autoexecDocument()->setText(QStringLiteral("alias \"a1\" \"say 1\"\r\n\r\n"));
        // The config text mixes a CRLF and an LF line end and has no end after "last", so tests
        // can check that each is kept.
        window->configDocument()->setText(QStringLiteral("bind \"a\" \"a1\"\r\nbind \"b\" \"x\"\nlast"));
        // Marks the text as saved, so isChanged starts false and only the test's own edits set it.
        window->configDocument()->markSaved();
    }
    void cleanup()
    {
        closeWindow();
    }

    void toggleShowsBothDocuments_data()
    {
        QTest::addColumn<QString>("switchName");
        // Both the menu item and the toolbar button must switch the same mode.
        QTest::newRow("menu") << "mnufull";
        QTest::newRow("toolbar") << "fullbutton";
    }
    void toggleShowsBothDocuments()
    {
        QFETCH(QString, switchName);
        QAction *toggle = window->action(switchName);
        toggle->trigger();
        QVERIFY(mnufull()->isChecked());
        QVERIFY(fullScreen());
        QTRY_VERIFY(fullScreen()->isVisible());
        QCOMPARE(fullScreen()->windowTitle(), QStringLiteral("Trellick - Full Screen Editing Mode"));
        QCOMPARE(fullScreen()->configWindow()->windowTitle(), QStringLiteral("Config.cfg"));
        QCOMPARE(fullScreen()->autoexecWindow()->windowTitle(), QStringLiteral("Autoexec.cfg"));
        // The editors show both CRLF and LF line ends as plain LF.
        QCOMPARE(edit("config_edit")->toPlainText(), QStringLiteral("bind \"a\" \"a1\"\nbind \"b\" \"x\"\nlast"));
        QCOMPARE(edit("autoexec_edit")->toPlainText(), QStringLiteral("alias \"a1\" \"say 1\"\n\n"));
        QCOMPARE(edit("config_edit")->font().family(), QStringLiteral("Verdana"));

        // Tiled one above the other, each across the whole width.
        const QRect top = fullScreen()->configWindow()->geometry();
        const QRect bottom = fullScreen()->autoexecWindow()->geometry();
        QCOMPARE(top.width(), fullScreen()->area()->viewport()->width());
        QCOMPARE(bottom.width(), top.width());
        // The autoexec window must start at or below the config window's bottom edge.
        QVERIFY(bottom.top() >= top.bottom());

        // Switching off hides the window but keeps it: fullScreen() is still non-null.
        toggle->trigger();
        QVERIFY(!mnufull()->isChecked());
        QVERIFY(fullScreen() && fullScreen()->isHidden());
    }

    void typingWritesBackKeepingLineEnds()
    {
        mnufull()->trigger();
        QPlainTextEdit *config = edit("config_edit");
        config->setFocus();
        QTextCursor cursor = config->textCursor();
        // The editor counts the first line end as one character, so the cursor lands at the start
        // of the second line.
        cursor.setPosition(QStringLiteral("bind \"a\" \"a1\"\n").size());
        config->setTextCursor(cursor);
        QTest::keyClick(config, Qt::Key_X);
        // The typed x lands after the CRLF, and the second line keeps its LF end.
        QCOMPARE(window->configDocument()->text(), QStringLiteral("bind \"a\" \"a1\"\r\nxbind \"b\" \"x\"\nlast"));
        QVERIFY(window->configDocument()->isChanged());
        // Return in the editor writes a CRLF line end into the document.
        QTest::keyClick(config, Qt::Key_Return);
        QCOMPARE(window->configDocument()->text(),
                 QStringLiteral("bind \"a\" \"a1\"\r\nx\r\nbind \"b\" \"x\"\nlast"));
        // The main window's editor shows the same document.
        QCOMPARE(window->configView()->editor()->toPlainText(), config->toPlainText());
    }

    void reenteringShowsEditsMadeMeanwhile()
    {
        mnufull()->trigger();
        // Leave the mode, edit through the main window's view, then come back.
        mnufull()->trigger();
        window->autoexecView()->prepend(QStringLiteral("alias \"new\" \"x\"\r\n\r\n"));
        mnufull()->trigger();
        QVERIFY(fullScreen()->isVisible());
        QVERIFY(edit("autoexec_edit")->toPlainText().startsWith(QStringLiteral("alias \"new\" \"x\"\n\n")));
    }

    void closeBoxLeavesTheModeAndF11ComesBack()
    {
        mnufull()->trigger();
        QPointer<FullScreenWindow> first = fullScreen();
        // The close box is accepted and also unchecks the menu item.
        QVERIFY(first->close());
        QVERIFY(!mnufull()->isChecked());
        // Unlike the toggle, closing destroys the window, which the QPointer shows by turning
        // null.
        QTRY_VERIFY(!first);
        window->configDocument()->append(QStringLiteral("bind \"c\" \"y\"\r\n"));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // F11 must work from the main window and builds a new full screen window that shows the
        // line appended meanwhile.
        QTest::keyClick(window, Qt::Key_F11);
        QVERIFY(mnufull()->isChecked());
        QVERIFY(fullScreen() && fullScreen()->isVisible());
        QVERIFY(edit("config_edit")->toPlainText().endsWith(QStringLiteral("bind \"c\" \"y\"\n")));
        // Reopening must not add an empty line to the document.
        QVERIFY(!window->configDocument()->text().contains(QStringLiteral("\n\n")));
    }

    void childWindowsStayOpen()
    {
        mnufull()->trigger();
        // The child windows refuse to close, so both documents stay shown while the mode is on.
        QVERIFY(!fullScreen()->configWindow()->close());
        QVERIFY(fullScreen()->configWindow()->isVisible());
    }

    void editorSizeFollowsChildAndStopsAtZero_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QRect>("editor");
        // At 1440 dots per inch a twip is a pixel.
        QTest::newRow("roomy") << QSize(800, 600) << QRect(-30, -30, 730, 250);
        // A child too small for the margins gives the editor zero size rather than a negative one.
        QTest::newRow("minimized") << QSize(40, 200) << QRect(-30, -30, 0, 0);
    }
    void editorSizeFollowsChildAndStopsAtZero()
    {
        QFETCH(QSize, outer);
        QFETCH(QRect, editor);
        QCOMPARE(fullScreenEditorGeometry(outer, 1440, 1440), editor);
        mnufull()->trigger();
        // A real child shrunk to 20 by 20 pixels must leave its editor with zero height and no
        // negative width.
        fullScreen()->configWindow()->resize(20, 20);
        QVERIFY(edit("config_edit")->width() >= 0);
        QCOMPARE(edit("config_edit")->height(), 0);
    }

    void colouringFindsTheParts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<Span>>("spans");
        // Each span is start, length and kind: the quotes count as strings around the key name,
        // and "quit" with its quotes is 6 characters from column 11.
        QTest::newRow("bind") << "bind \"F10\" \"quit\""
                              << QList<Span>{{0, 4, Kind::Keyword}, {5, 1, Kind::String}, {6, 3, Kind::KeyName},
                                             {9, 1, Kind::String}, {11, 6, Kind::String}};
        // A backslash is a key name of its own between the quotes.
        QTest::newRow("backslash key") << "BIND \"\\\" x"
                                       << QList<Span>{{0, 4, Kind::Keyword}, {5, 1, Kind::String},
                                                      {6, 1, Kind::KeyName}, {7, 1, Kind::String}};
        // When the quoted word is no key name, the quotes and word make one 7-character string.
        QTest::newRow("unknown key is a string") << "bind \"nokey\" x"
                                                 << QList<Span>{{0, 4, Kind::Keyword}, {5, 7, Kind::String}};
        // The "//" inside the quotes does not start a comment; the real comment runs from column
        // 31 to the end of the line, 7 characters.
        QTest::newRow("comment after code") << "alias a \"say // not a comment\" // note"
                                            << QList<Span>{{0, 5, Kind::Keyword}, {8, 22, Kind::String},
                                                           {31, 7, Kind::Comment}};
        // Keywords are whole words: "binder" is not coloured, "unbind" at column 7 is.
        QTest::newRow("words containing bind") << "binder unbind" << QList<Span>{{7, 6, Kind::Keyword}};
        // A quote that is never closed makes a string to the end of the line.
        QTest::newRow("open quote") << "say \"hi" << QList<Span>{{4, 3, Kind::String}};
    }
    void colouringFindsTheParts()
    {
        QFETCH(QString, line);
        QFETCH(QList<Span>, spans);
        QCOMPARE(ScriptHighlighter::spans(line), spans);
    }

    void colouringFollowsScrolling_data()
    {
        QTest::addColumn<QString>("editor");
        // The same check runs in a main window editor and in the full screen one.
        QTest::newRow("main window") << "check2";
        QTest::newRow("full screen") << "config_edit";
    }
    void colouringFollowsScrolling()
    {
        QFETCH(QString, editor);
        QString big;
        // 3000 lines make a document too long to colour in one go, and the last line has no line
        // end.
        for (int i = 0; i < 3000; ++i)
            big += QStringLiteral("bind \"k%1\" \"say %1\"\r\n").arg(i);
        big += QStringLiteral("alias \"end\" \"y\"");
        window->configDocument()->setText(big);
        if (editor == QLatin1String("config_edit"))
            mnufull()->trigger();
        auto *edit = test::control<QPlainTextEdit>(window, editor);
        QVERIFY(QTest::qWaitForWindowExposed(edit->window()));
        edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());

        // The last line, now on screen, is coloured: alias is a keyword.
        auto keywordAt = [&](int offset, int length) {
            const QTextBlock last = edit->document()->lastBlock();
            // Finds a range by its distance from the end of the last block.
            const int at = int(last.text().size()) - offset;
            for (const QTextLayout::FormatRange &r : last.layout()->formats()) {
                if (r.start == at && r.length == length && r.format.fontWeight() == QFont::Bold)
                    return true;
            }
            return false;
        };
        // "alias" is the first 5 of the last line's 15 characters; QTRY gives the colouring time
        // to follow the scroll.
        QTRY_VERIFY(keywordAt(15, 5));
        // Blocks never shown are not coloured: that is what keeps opening fast.
        const QTextBlock middle = edit->document()->findBlockByNumber(edit->document()->blockCount() / 2);
        // The middle block was never on screen, so it has no formats at all.
        QVERIFY(middle.layout()->formats().isEmpty());
        // Typing recolours at once.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral(" bind"));
        // Plain QVERIFY: " bind" typed at the end must be bold straight after the keys.
        QVERIFY(keywordAt(4, 4));
    }

    void colouringFollowsTheDocumentsLines_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        // A long line is shown in pieces of 1,024 characters.
        auto at = [](qsizetype column, const QString &rest) { return QString(column, u' ') + rest; };
        QTest::newRow("string over a piece end") << "check2" << at(1020, "\"abcdefgh\" bind \"w\" x") << 0;
        QTest::newRow("comment over a piece end") << "config_edit" << at(1020, "// comment bind \"w\"") << 0;
        QTest::newRow("keyword over a piece end") << "check" << at(1022, "bind \"w\" \"x\"") << 0;
        QTest::newRow("word ending in bind over a piece end") << "check2" << at(1022, "xxbind \"w\"") << 0;
        QTest::newRow("key name over a piece end") << "autoexec_edit" << at(1016, "bind \"mouse1\" x") << 0;
        QTest::newRow("quote right before a piece end") << "check2" << at(1023, "\"mouse1\" bind \"w\"") << 0;
        // At column 1023 the two slashes of "//" fall into different pieces.
        QTest::newRow("comment mark split by a piece end") << "config_edit" << at(1023, "// bind \"w\"") << 0;
        QTest::newRow("string over several pieces")
            << "config_edit" << QStringLiteral("x\r\nsay \"") + QString(3000, u'q') + "\" bind \"w\" // c\r\nbind" << 1;
        QString lines;
        for (int i = 0; i < 40; ++i)
            lines += (i == 31 || i == 5 ? QStringLiteral("say \"open // x") : QStringLiteral("bind \"w\" \"x\" // c%1").arg(i))
                   + QStringLiteral("\r\n");
        QTest::newRow("open string before a block end") << "check2" << lines << 32;
        QTest::newRow("open string before an inner line end") << "config_edit" << lines << 6;
        QString big;
        for (int i = 0; i < 3000; ++i)
            big += QStringLiteral("bind \"k%1\" \"say %1\"\r\n").arg(i);
        // The last line runs past 8000 characters, so it is cut into several pieces at the end of
        // a big document.
        big += "alias x \"" + QString(5000, u'y') + "\" bind \"w\" " + QString(3000, u'z') + " // end";
        QTest::newRow("long last line of a big document") << "check2" << big << 3000;
        QTest::newRow("long last line, full screen") << "config_edit" << big << 3000;
    }
    void colouringFollowsTheDocumentsLines()
    {
        QFETCH(QString, editor);
        QFETCH(QString, text);
        QFETCH(int, line);
        QPlainTextEdit *edit = shownEditor(editor, text);
        QVERIFY(edit);
        compareLineColours(edit, line);
    }

    void colouringFollowsTypingInALongLine_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::newRow("main window") << "check2";
        QTest::newRow("full screen") << "config_edit";
    }
    void colouringFollowsTypingInALongLine()
    {
        QFETCH(QString, editor);
        QString text = QStringLiteral("bind \"a\" \"b\"\r\n");
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("say \"%1\" ").arg(i);
        text += QStringLiteral("\r\nbind \"w\" x");
        QPlainTextEdit *edit = shownEditor(editor, text);
        QVERIFY(edit);
        compareLineColours(edit, 1);
        // A failed QVERIFY inside compareLineColours only leaves that helper, so the test stops
        // here itself.
        if (QTest::currentTestFailed())
            return;
        // Each edit at the start of the line turns the reading of every later piece.
        edit->setFocus();
        auto typeAtLineStart = [&](Qt::Key key) {
            editorlines::goTo(edit, 2);
            QTest::keyClick(edit, key);
            compareLineColours(edit, 1);
        };
        // A quote at the start turns the whole line's reading around, Delete removes it again, and
        // the two slashes make the line a comment.
        for (Qt::Key key : {Qt::Key_QuoteDbl, Qt::Key_Delete, Qt::Key_Slash, Qt::Key_Slash}) {
            typeAtLineStart(key);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(editorlines::text(edit, 2).startsWith(QStringLiteral("//say")));
        // A line break typed into a piece: the rest is a line of its own,
        // no longer in the comment.
        QTextCursor cursor = edit->textCursor();
        // Splits the long line at column 1500, inside one of its later pieces.
        cursor.setPosition(editorlines::position(edit, 2, 1500));
        edit->setTextCursor(cursor);
        QTest::keyClick(edit, Qt::Key_Return);
        for (int line : {1, 2}) {
            compareLineColours(edit, line);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(!editorlines::text(edit, 3).startsWith(QStringLiteral("//")));
        // And joined again, the comment runs to its end once more.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(editorlines::text(edit, 2).startsWith(QStringLiteral("//say")));
        compareLineColours(edit, 1);
    }

    void colouringNeverChangesTheDocument()
    {
        QString big;
        for (int i = 0; i < 3000; ++i)
            big += QStringLiteral("bind \"%1\" \"say \\\"%2\\\"\" // c%2").arg(QChar(u'a' + i % 26)).arg(i)
                 + (i % 3 == 0 ? QStringLiteral("\n") : i % 3 == 1 ? QStringLiteral("\r\n") : QStringLiteral("\r"));
        window->configDocument()->setText(big);
        window->configDocument()->markSaved();
        mnufull()->trigger();
        // Two rounds of events let the highlighters run their delayed first pass before the text
        // is compared.
        QCoreApplication::processEvents(); // the highlighters' delayed first pass
        QCoreApplication::processEvents();
        // The text must be unchanged and not marked as changed.
        QCOMPARE(window->configDocument()->text(), big);
        QVERIFY(!window->configDocument()->isChanged());
        window->configView()->editor()->setFocus();
        QTest::keyClick(window->configView()->editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(window->configView()->editor(), QStringLiteral("bind \"z\""));
        // Typing at the end adds only the typed characters.
        QCOMPARE(window->configDocument()->text(), big + QStringLiteral("bind \"z\""));
    }
};

QTEST_MAIN(TestFullScreen)
#include "tst_fullscreen.moc"
