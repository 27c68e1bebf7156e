/*
 * Checks where the main window, key map and stats window appear at start-up, and that a place the
 * user chose survives to the next start. start() builds the window, runs the shell's start-up
 * showing and waits until the main window and the map are on screen. init removes the saved
 * "Windows" settings group, so each test begins from the default places. rememberedPlaces saves
 * places by moving windows and closing, then starts again within the same test.
 */
#include "WindowFixture.h"
#include "categories/StatsWindow.h"
#include "categories/StatsWindowHost.h"
#include "shell/KeyMapWindow.h"
#include "shell/Shell.h"
#include "ui/MainWindow.h"

#include <QScreen>
#include <QSettings>
#include <QTest>

using namespace trellick;

// Runs on a 1920x1080 screen whose windows have frames.
class TestWindowPlaces : public QObject, public test::WindowFixture
{
    Q_OBJECT

private:

    // The map is found by object name among the main window's children.
    QWidget *map() const { return window->findChild<QWidget *>(QStringLiteral("form2")); }
    // The stats window the start-up showed.
    QWidget *stats() const { return window->statsWindows()->existing(); }
    void start()
    {
        createWindow();
        shell()->showAtStartup();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitForWindowExposed(map()));
    }

private slots:
    void init()
    {
        QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
        settings.remove(QStringLiteral("Windows"));
    }
    void cleanup()
    {
        closeWindow();
    }

    void startPlacesTheWindowsSideBySide()
    {
        start();
        const QRect area = window->screen()->availableGeometry();
        // The main window's frame at 1500 and 1365 twips.
        QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(100, 91));
        const QList<QWidget *> windows{window, map(), stats()};
        for (QWidget *w : windows)
            QVERIFY2(area.contains(w->frameGeometry()), qPrintable(w->objectName()));
        for (QWidget *a : windows) {
            for (QWidget *b : windows) {
                if (a != b)
                    QVERIFY2(!a->frameGeometry().intersects(b->frameGeometry()),
                             qPrintable(a->objectName() + QLatin1Char('/') + b->objectName()));
            }
        }
        // The map's frame starts 8 pixels right of the main window's frame; right() is its last
        // pixel, hence the +1.
        QCOMPARE(map()->frameGeometry().left(), window->frameGeometry().right() + 1 + 8);
        // The stats window sits wholly below the map.
        QVERIFY(stats()->frameGeometry().top() > map()->frameGeometry().bottom());
    }

    // A place the user left a window in comes back at the next start while it
    // is on a screen; a place off every screen (a screen since unplugged) is
    // not used.
    void rememberedPlaces_data()
    {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<QPoint>("mapAt");
        QTest::addColumn<bool>("restored");
        QTest::newRow("on the screen") << QPoint(420, 160) << QPoint(1400, 700) << true;
        // Both points lie to the right of the 1920-pixel-wide screen, so neither place is used.
        QTest::newRow("off the screen") << QPoint(2400, 160) << QPoint(2600, 700) << false;
    }
    void rememberedPlaces()
    {
        QFETCH(QPoint, mainAt);
        QFETCH(QPoint, mapAt);
        QFETCH(bool, restored);
        start();
        // Wait for the start-up's own placing to end before the user moves.
        QTest::qWait(1600);
        window->resize(1040, 720);
        window->move(mainAt);
        map()->move(mapAt);
        QTRY_COMPARE(window->frameGeometry().topLeft(), mainAt);
        // The size is read after the move has taken effect, since both must come back.
        const QSize size = window->size();
        map()->hide();
        window->hide();
        closeWindow();

        start();
        if (restored) {
            QTRY_COMPARE(window->frameGeometry().topLeft(), mainAt);
            QCOMPARE(window->size(), size);
            QTRY_COMPARE(map()->frameGeometry().topLeft(), mapAt);
        } else {
            // An unusable remembered place falls back to the same default placing as a first
            // start.
            QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(100, 91));
            QTRY_COMPARE(map()->frameGeometry().left(), window->frameGeometry().right() + 1 + 8);
        }
    }
};

QTEST_MAIN(TestWindowPlaces)
#include "tst_windowplaces.moc"
