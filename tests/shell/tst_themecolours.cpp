/*
 * Checks that script highlighting and coloured captions stay readable on light, dark and
 * in-between backgrounds, with ReadableContrast as the bar. The helpers contrastRatio,
 * scriptColour and readableOn are tested directly over a sweep of backgrounds and against known
 * values. The window tests apply a whole application palette, build a main window and paint a
 * config document. They then measure every highlighted run and every caption against its own
 * background. The Fusion style is set once, so the light palette always comes from that one style.
 */
#include "DarkPalette.h"
#include "WindowFixture.h"
#include "shell/AboutWindow.h"
#include "shell/KeyMapWindow.h"
#include "shell/Shell.h"
#include "shell/ThemeColours.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QFontDialog>
#include <QTimer>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace trellick;

// Needed so QPalette can be a QTest data column.
Q_DECLARE_METATYPE(QPalette)

class TestThemeColours : public QObject, public test::WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void cleanup() { closeWindow(); }

    // Every kind of script text reads on any editor background, light, dark
    // or in between.
    void scriptColoursReadOnEveryBackground()
    {
        // Fifty-two grey levels (0 to 255 in steps of 5), each as pure grey (hue -1) and as two
        // tinted colours at saturation 60, give 156 backgrounds per kind.
        for (int grey = 0; grey <= 255; grey += 5) {
            for (int hue : {-1, 220, 30}) {
                const QColor background = hue < 0 ? QColor(grey, grey, grey) : QColor::fromHsv(hue, 60, grey);
                for (ScriptColour kind :
                     {ScriptColour::Comment, ScriptColour::String, ScriptColour::Keyword, ScriptColour::KeyName}) {
                    // scriptColour picks the kind's colour for that background; its ratio against
                    // the background must reach ReadableContrast.
                    const double ratio = contrastRatio(scriptColour(kind, background), background);
                    QVERIFY2(ratio >= ReadableContrast,
                             qPrintable(QStringLiteral("%1 on %2: %3").arg(int(kind)).arg(background.name()).arg(ratio)));
                }
            }
        }
    }

    void knownContrasts()
    {
        // Black on white is the top of the scale, 21:1, checked to one decimal as 210.
        QCOMPARE(qRound(contrastRatio(Qt::black, Qt::white) * 10), 210);
        // Mid green on white must give 5.14:1, checked to two decimals as 514.
        QCOMPARE(qRound(contrastRatio(QColor(0, 128, 0), Qt::white) * 100), 514);
        // A colour that reads already is left alone.
        QCOMPARE(readableOn(QColor(0, 0, 205), Qt::white), QColor(0, 0, 205));
    }

    // The main window's editors, the map's legend and the About window's
    // links in the light and in a dark theme: every coloured run of a script
    // line and every caption reads on its own background.
    void windowsReadInBothThemes_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("dark") << test::darkPalette();
    }
    void windowsReadInBothThemes()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        createWindow();
        window->configDocument()->setText(
            QStringLiteral("bind \"w\" \"+forward\" // walk\r\nalias buy_mp5 \"buy; menuselect 3\"\r\n"));
        QPlainTextEdit *check2 = find<QPlainTextEdit>(QStringLiteral("check2"));
        // Lines are coloured as they are painted.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // repaint() paints now, so each block's layout holds its format ranges before they are
        // read.
        check2->viewport()->repaint();
        const QColor base = check2->palette().color(QPalette::Base);
        int runs = 0;
        // Every format range of every block is measured against the editor's Base colour, whatever
        // kind of text it marks.
        for (QTextBlock block = check2->document()->begin(); block.isValid(); block = block.next()) {
            for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
                ++runs;
                const QColor colour = range.format.foreground().color();
                QVERIFY2(contrastRatio(colour, base) >= ReadableContrast,
                         qPrintable(colour.name() + QStringLiteral(" on ") + base.name()));
            }
        }
        // At least six runs, so the loop cannot pass just by finding no coloured text.
        QVERIFY(runs >= 6);

        QWidget *legend = shell()->keyMap()->findChild<QWidget *>(QStringLiteral("Frame1"));
        QList<QLabel *> labels = legend->findChildren<QLabel *>();
        trigger(QStringLiteral("mnuabout"));
        for (const char *link : {"Label13", "Label14"})
            labels << shell()->aboutWindow()->findChild<QLabel *>(QLatin1String(link));
        // A missing link label would add null; a total of at least four means the legend gave at
        // least two labels.
        QVERIFY(labels.size() >= 4 && !labels.contains(nullptr));
        for (QLabel *label : std::as_const(labels)) {
            // Each label is measured against its own palette, so a label that sets its own colours
            // is judged by them.
            const QPalette &p = label->palette();
            QVERIFY2(contrastRatio(p.color(QPalette::WindowText), p.color(QPalette::Window)) >= ReadableContrast,
                     qPrintable(label->text()));
        }
    }

    // Taking a font from the font dialog without touching its colour keeps the
    // editors' text readable, in a dark theme too.
    void fontDialogStartsWithTheThemesTextColour_data() { windowsReadInBothThemes_data(); }
    void fontDialogStartsWithTheThemesTextColour()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        QtPrompts real;
        // The font dialog is modal; a zero-time timer queued before it opens runs inside its event
        // loop and accepts the dialog untouched.
        QTimer::singleShot(0, [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QFontDialog *>(w))
                    dialog->accept();
            }
        });
        const std::optional<FontChoice> choice = real.chooseFont();
        QVERIFY(choice);
        // The colour handed back, which the user never changed, must read on the theme's Base.
        QVERIFY(contrastRatio(choice->colour, palette.color(QPalette::Base)) >= ReadableContrast);
    }

    // A theme switched while the program runs recolours the script text.
    void switchingThemeRecolours()
    {
        QApplication::setPalette(QApplication::style()->standardPalette());
        createWindow();
        window->configDocument()->setText(QStringLiteral("// note\r\n"));
        QPlainTextEdit *check2 = find<QPlainTextEdit>(QStringLiteral("check2"));
        const auto commentColour = [&] {
            // The first range of the first block is the comment's run.
            return check2->document()->begin().layout()->formats().value(0).format.foreground().color();
        };
        const QColor onLight = commentColour();
        QApplication::setPalette(test::darkPalette());
        // The recolouring after a palette change is not immediate, so it is polled.
        QTRY_VERIFY(commentColour() != onLight);
        QVERIFY(contrastRatio(commentColour(), check2->palette().color(QPalette::Base)) >= ReadableContrast);
    }
};

QTEST_MAIN(TestThemeColours)
#include "tst_themecolours.moc"
