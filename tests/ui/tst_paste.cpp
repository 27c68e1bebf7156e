/*
 * Checks that every text box of the program pastes only plain text, whatever the clipboard offers
 * and however the paste is asked for. The data function crosses seven boxes, four paste paths and
 * three offers into 84 rows. editor() reaches each box, opening the full-screen window or the key
 * explainer where needed. Each row sets the offer, pastes by one path and expects the text
 * appended only for an editable box with a text offer, and for middle click only where the
 * platform has a selection clipboard.
 */
#include "Controls.h"
#include "WindowFixture.h"
#include "shell/FullScreenWindow.h"
#include "shell/KeyExplainerWindow.h"
#include "shell/KeyMapWindow.h"
#include "shell/Shell.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace trellick;

namespace {

enum class Offer { Nothing, Picture, Text };
enum class Path { CtrlV, ShiftInsert, ContextMenu, MiddleClick };

// What the clipboard (and the X selection, where there is one) holds. An
// offer without any format is what a desktop gives when nothing was copied.
void offer(Offer what)
{
    for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !QGuiApplication::clipboard()->supportsSelection())
            continue;
        // A new QMimeData object per mode, because the clipboard takes ownership of what it is
        // given.
        auto *data = new QMimeData;
        if (what == Offer::Text)
            data->setText(QStringLiteral("bind \"k\" \"+jump\""));
        else if (what == Offer::Picture)
            data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        QGuiApplication::clipboard()->setMimeData(data, mode);
    }
}

} // namespace

// Registering the enums lets addColumn and QFETCH carry them in test rows.
Q_DECLARE_METATYPE(Offer)
Q_DECLARE_METATYPE(Path)

// Pasting into any of the program's text boxes, by every way there is to
// paste, whatever the clipboard holds.
class TestPaste : public QObject, public test::WindowFixture
{
    Q_OBJECT


    QPlainTextEdit *editor(const QString &name)
    {
        // Both document views live in the full-screen window; mnufull is triggered only when the
        // shell has none open yet.
        if (name == "autoexec_edit" || name == "config_edit") {
            if (!shell()->fullScreen())
                window->action("mnufull")->trigger();
            return test::control<QPlainTextEdit>(shell()->fullScreen(), name);
        }
        if (name == "explanation") {
            // The explainer box is reached through explainKey on w, the key that init binds in the
            // config.
            shell()->keyMap()->explainKey(QStringLiteral("w"));
            return test::control<QPlainTextEdit>(shell()->keyMap()->explainer(), name);
        }
        if (name == "message") {
            // Page 2 is enabled directly, without ticking its category box.
            window->tabs()->setTabEnabled(2, true);
            window->tabs()->setCurrentIndex(2);
        }
        return test::control<QPlainTextEdit>(window, name);
    }

private slots:
    void init()
    {
        openWindow();
        window->configDocument()->setText(QStringLiteral("bind \"w\" \"+forward\"\r\n"));
        window->autoexecDocument()->setText(QStringLiteral("alias a b\r\n"));
    }
    void cleanup()
    {
        closeWindow();
        QGuiApplication::clipboard()->clear();
    }

    void pasteInsertsOnlyText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<Offer>("held");
        QTest::addColumn<Path>("path");
        const std::pair<const char *, bool> editors[] = {
            {"check", true},        {"check2", true},  {"autoexec_edit", true}, {"config_edit", true},
            {"message", true},      {"preview", false}, {"explanation", false}};
        const std::pair<const char *, Path> paths[] = {{"Ctrl+V", Path::CtrlV},
                                                       {"Shift+Insert", Path::ShiftInsert},
                                                       {"context menu", Path::ContextMenu},
                                                       {"middle click", Path::MiddleClick}};
        const std::pair<const char *, Offer> offers[] = {
            {"nothing", Offer::Nothing}, {"a picture", Offer::Picture}, {"text", Offer::Text}};
        for (const auto &[name, editable] : editors) {
            for (const auto &[pathName, path] : paths) {
                for (const auto &[offerName, held] : offers)
                    QTest::addRow("%s, %s, %s", name, pathName, offerName) << name << editable << held << path;
            }
        }
    }
    void pasteInsertsOnlyText()
    {
        QFETCH(QString, name);
        QFETCH(bool, editable);
        QFETCH(Offer, held);
        QFETCH(Path, path);
        QPlainTextEdit *edit = editor(name);
        // Shows the box's own window and waits until it is exposed, so focus and mouse clicks
        // reach it.
        edit->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit->window()));
        edit->setFocus();
        // The cursor goes to the end, so a paste can only append after the text saved in before.
        edit->moveCursor(QTextCursor::End);
        const QString before = edit->toPlainText();

        std::unique_ptr<QMenu> menu;
        if (path == Path::ContextMenu) {
            // The menu is built while text is on offer; the offer goes away
            // (its program ended) before Paste is clicked.
            offer(Offer::Text);
            menu.reset(edit->createStandardContextMenu());
        }
        offer(held);
        switch (path) {
        case Path::CtrlV:
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            break;
        case Path::ShiftInsert:
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Path::ContextMenu:
            if (QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste")))
                paste->trigger();
            break;
        case Path::MiddleClick:
            QTest::mouseClick(edit->viewport(), Qt::MiddleButton, {}, edit->cursorRect().center());
            break;
        }

        // For example, check2 with a text offer and Ctrl+V expects before plus the bind line; the
        // same paste by middle click expects it only with supportsSelection. preview and
        // explanation never change.
        const bool pasted = editable && held == Offer::Text
                            && (path != Path::MiddleClick || QGuiApplication::clipboard()->supportsSelection());
        QCOMPARE(edit->toPlainText(), pasted ? before + "bind \"k\" \"+jump\"" : before);
    }
};

QTEST_MAIN(TestPaste)
#include "tst_paste.moc"
