#include "WindowFixture.h"
#include "shell/FullScreenWindow.h"
#include "shell/Shell.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"
#include "widgets/EditorLines.h"

#include <QAction>
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace trellick;

namespace {

// The ways text leaves an editor; each becomes one test row per editor and range.
enum class Path { CtrlC, CtrlX, MenuCopy, MenuCut, Drag, MouseSelection };

// CRLF lines enough for several blocks of lines, then a line long enough to
// be shown in pieces, then lines with a lone CR and a lone LF.
QString document()
{
    QString text;
    for (int i = 0; i < 70; ++i)
        text += QStringLiteral("bind \"k%1\" \"say %1\"\r\n").arg(i);
    // Each piece is nine characters with the number padded to three digits, so i = 7 gives "say
    // 007; ". The line holds 3600 characters, which reaches column 2500 used by the tests.
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("say %1; ").arg(i, 3, 10, QLatin1Char('0'));
    return text + QStringLiteral("\r\nalias a b\rlast\nend");
}

// Catches the drag an editor starts, to read what it carries.
class DragCatcher : public QObject
{
public:
    // QPointer entries turn null if the child is deleted, so drag() skips them instead of reading
    // a dead object.
    QList<QPointer<QObject>> children;
    QDrag *drag() const
    {
        for (const QPointer<QObject> &child : children) {
            if (auto *d = qobject_cast<QDrag *>(child.data()))
                return d;
        }
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            // Told while the child is still being made: what it is shows later.
            children.append(static_cast<QChildEvent *>(event)->child());
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Lets Path travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Path)

// What leaves an editor showing a document, by every way text leaves it,
// and what comes in by a drop.
class TestCopyDrag : public QObject, public test::WindowFixture
{
    Q_OBJECT

    QPlainTextEdit *shown(const QString &name)
    {
        // The names check and autoexec_edit show the autoexec document; every other name shows the
        // config document.
        const bool autoexec = name == QLatin1String("check") || name == QLatin1String("autoexec_edit");
        ScriptDocument *doc = autoexec ? window->autoexecDocument() : window->configDocument();
        doc->setText(document());
        // The _edit editors are looked up only after full screen is turned on through the mnufull
        // action, unless it is on already.
        if (name.endsWith(QLatin1String("_edit")) && !shell()->fullScreen())
            trigger("mnufull");
        auto *edit = find<QPlainTextEdit>(name);
        edit->window()->show();
        // A null return makes the caller's QVERIFY fail instead of testing an editor that is not
        // exposed.
        if (!QTest::qWaitForWindowExposed(edit->window()))
            return nullptr;
        edit->setFocus();
        return edit;
    }

private slots:
    void init() { openWindow(); }
    void cleanup()
    {
        closeWindow();
        QGuiApplication::clipboard()->clear();
    }

    void selectionLeavesAsTheDocumentsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Path>("path");
        QTest::addColumn<int>("fromLine");
        QTest::addColumn<int>("fromColumn");
        QTest::addColumn<int>("toLine");
        QTest::addColumn<int>("toColumn");
        const std::pair<const char *, Path> paths[] = {
            {"Ctrl+C", Path::CtrlC},        {"Ctrl+X", Path::CtrlX}, {"menu Copy", Path::MenuCopy},
            {"menu Cut", Path::MenuCut},   {"drag", Path::Drag},    {"mouse selection", Path::MouseSelection}};
        for (const char *name : {"check", "check2", "autoexec_edit", "config_edit"}) {
            for (const auto &[pathName, path] : paths) {
                // The X selection is only where there is an X server.
                if (path == Path::MouseSelection && !QGuiApplication::clipboard()->supportsSelection())
                    continue;
                // A real drag waits for the real pointer: only where drags end at once.
                if (path == Path::Drag && QGuiApplication::platformName() != QLatin1String("offscreen"))
                    continue;
                QTest::addRow("%s, %s, across blocks and pieces", name, pathName) << name << path << 20 << 3 << 70 << 2500;
                QTest::addRow("%s, %s, lone line ends", name, pathName) << name << path << 71 << 0 << 73 << 2;
            }
        }
    }
    void selectionLeavesAsTheDocumentsText()
    {
        QFETCH(QString, name);
        QFETCH(Path, path);
        QFETCH(int, fromLine);
        QFETCH(int, fromColumn);
        QFETCH(int, toLine);
        QFETCH(int, toColumn);
        QPlainTextEdit *edit = shown(name);
        QVERIFY(edit);
        const DocumentView *view = DocumentView::of(edit);
        const QString text = view->document()->text();
        const int from = editorlines::position(edit, fromLine + 1, fromColumn);
        const int to = editorlines::position(edit, toLine + 1, toColumn);
        const QString expected = text.mid(view->toDocument(from), view->toDocument(to) - view->toDocument(from));
        // Ensures each range crosses at least one line end, the part whose form is being checked.
        QVERIFY(expected.contains(u'\n'));

        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        QString taken;
        // The menu is made for every path, but only the menu paths use it; it is deleted when the
        // test function returns.
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        switch (path) {
        case Path::CtrlC:
            QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
            break;
        case Path::CtrlX:
            QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
            break;
        case Path::MenuCopy:
            menu->findChild<QAction *>(QStringLiteral("edit-copy"))->trigger();
            break;
        case Path::MenuCut:
            menu->findChild<QAction *>(QStringLiteral("edit-cut"))->trigger();
            break;
        case Path::Drag: {
            // From a point inside the selection, past the drag distance.
            cursor.setPosition(from + 2);
            edit->setTextCursor(cursor);
            edit->ensureCursorVisible();
            const QPoint start = edit->cursorRect().center();
            // The selection is restored after the cursor move that was used only to find the start
            // point.
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
            DragCatcher catcher;
            edit->installEventFilter(&catcher);
            edit->viewport()->installEventFilter(&catcher);
            QTest::mousePress(edit->viewport(), Qt::LeftButton, {}, start);
            QTest::mouseMove(edit->viewport(), start + QPoint(0, 3 * QApplication::startDragDistance()));
            // Read before the release; the filters on both the editor and its viewport record
            // whichever object the drag is made under.
            QDrag *drag = catcher.drag();
            QVERIFY(drag);
            taken = drag->mimeData()->text();
            QTest::mouseRelease(edit->viewport(), Qt::LeftButton, {}, start);
            break;
        }
        case Path::MouseSelection: {
            // A shift-click at the end the selection has, as a mouse
            // selection ends, offers it to the X selection.
            const QPoint end = edit->cursorRect().center();
            QTest::mousePress(edit->viewport(), Qt::LeftButton, Qt::ShiftModifier, end);
            QTest::mouseRelease(edit->viewport(), Qt::LeftButton, Qt::ShiftModifier, end);
            QCOMPARE(edit->textCursor().selectionStart(), from);
            taken = QGuiApplication::clipboard()->text(QClipboard::Selection);
            break;
        }
        }
        // Keyboard and menu paths put the text on the clipboard.
        if (path != Path::Drag && path != Path::MouseSelection)
            taken = QGuiApplication::clipboard()->text();
        QCOMPARE(taken, expected);
        const bool cut = path == Path::CtrlX || path == Path::MenuCut;
        // A cut removes exactly the expected span at its document offset; every other path leaves
        // the document unchanged.
        QCOMPARE(view->document()->text(), cut ? QString(text).remove(view->toDocument(from), expected.size()) : text);
    }

    void tripleClickDragTakesWholeLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("anchorLine");
        QTest::addColumn<int>("toLine");
        // Lines 0 to 31 share the first block.
        QTest::newRow("down over a block end") << "check2" << 29 << 34;
        QTest::newRow("up over a block end") << "config_edit" << 34 << 30;
        QTest::newRow("within the line") << "check" << 33 << 33;
        QTest::newRow("up within a block") << "autoexec_edit" << 8 << 5;
    }
    void tripleClickDragTakesWholeLines()
    {
        QFETCH(QString, name);
        QFETCH(int, anchorLine);
        QFETCH(int, toLine);
        QPlainTextEdit *edit = shown(name);
        QVERIFY(edit);
        const DocumentView *view = DocumentView::of(edit);
        // Moving to the middle line first (plus one, as table lines count from zero) places the
        // view between both lines before their points are measured.
        editorlines::goTo(edit, (anchorLine + toLine) / 2 + 1);
        auto pointOf = [&](int line) {
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(editorlines::position(edit, line + 1, 4));
            edit->setTextCursor(cursor);
            return edit->cursorRect().center();
        };
        // pointOf leaves the cursor on the line it measured, so measuring the anchor second leaves
        // the cursor there before the clicks.
        const QPoint to = pointOf(toLine);
        const QPoint at = pointOf(anchorLine);
        // A click, a double click and a press at the same point make a triple click, and the drag
        // that follows extends the selection by whole lines.
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(edit->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseMove(edit->viewport(), to);
        QTest::mouseRelease(edit->viewport(), Qt::LeftButton, {}, to);

        // Whole lines with their line ends, the far end where the mouse is.
        const int first = qMin(anchorLine, toLine);
        const int last = qMax(anchorLine, toLine);
        const QTextCursor cursor = edit->textCursor();
        QCOMPARE(cursor.selectionStart(), view->lineStart(first));
        // The end is the start of the line after the last, so the last line's end is included. For
        // anchor 29 and toLine 34, the selection runs from lineStart(29) to lineStart(35) with the
        // cursor at the end, and the text holds six CRLFs.
        QCOMPARE(cursor.selectionEnd(), view->lineStart(last + 1));
        QCOMPARE(cursor.position(), toLine < anchorLine ? cursor.selectionStart() : cursor.selectionEnd());
        const qsizetype from = view->toDocument(view->lineStart(first));
        const QString lines = view->document()->text().mid(from, view->toDocument(view->lineStart(last + 1)) - from);
        QCOMPARE(lines.count(QStringLiteral("\r\n")), last - first + 1);
        // The X selection is checked to hold the same lines only where one exists.
        if (QGuiApplication::clipboard()->supportsSelection())
            QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), lines);
    }

    void dropInsertsLikeAPaste_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withText");
        for (const char *name : {"check", "config_edit"}) {
            QTest::addRow("%s, text", name) << name << true;
            QTest::addRow("%s, a picture", name) << name << false;
        }
    }
    void dropInsertsLikeAPaste()
    {
        QFETCH(QString, name);
        QFETCH(bool, withText);
        QPlainTextEdit *edit = shown(name);
        QVERIFY(edit);
        const DocumentView *view = DocumentView::of(edit);
        const QString before = view->document()->text();
        editorlines::goTo(edit, 41);
        // The cursor's position and on-screen point after goTo are where the drop lands.
        const int at = edit->textCursor().position();
        const QPoint point = edit->cursorRect().center();

        QMimeData data;
        if (withText)
            data.setText(QStringLiteral("bind \"d\" x\nalias y z\n"));
        else
            data.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        // Enter, move and drop are sent in the order a real drag delivers them, all at the same
        // point with a copy action.
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit->viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit->viewport(), &move);
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit->viewport(), &drop);
        // In the document's own line ends, as a paste of the same text.
        const QString dropped = withText ? QStringLiteral("bind \"d\" x\r\nalias y z\r\n") : QString();
        // A picture payload inserts nothing, so the document must then equal its text from before
        // the drop.
        QCOMPARE(view->document()->text(), QString(before).insert(view->toDocument(at), dropped));
    }
};

// QTEST_MAIN supplies main(), which creates the application and runs each private slot with its
// data rows.
QTEST_MAIN(TestCopyDrag)
#include "tst_copydrag.moc"
