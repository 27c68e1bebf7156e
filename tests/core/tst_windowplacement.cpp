#include "core/WindowPlacement.h"

#include <QTest>

using namespace trellick::placement;

namespace {
// The frames of the start-up on the test desktop: the main window at its
// smallest and the two side windows.
const QSize Main(975, 693);
const QSize Map(415, 236);
const QSize Stats(490, 296);
constexpr int Gap = 8;
} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    // Whatever the screen, every window stands wholly inside the usable area.
    void startFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("sideBySide"); // room for all three without overlap
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << true;
        QTest::newRow("1366x768, panel below") << QRect(0, 0, 1366, 728) << false;
        QTest::newRow("1366x768, panel left") << QRect(48, 0, 1318, 768) << false;
        QTest::newRow("2560x1440 at scale 2") << QRect(0, 0, 1280, 720) << false;
        QTest::newRow("second screen") << QRect(1920, 0, 1920, 1080) << true;
    }
    void startFitsTheScreen()
    {
        QFETCH(QRect, area);
        QFETCH(bool, sideBySide);
        const QRect main = fitMainFrame(Main, Main, area.topLeft() + QPoint(100, 91), area,
                                        std::max(Map.width(), Stats.width()) + Gap);
        QVERIFY(area.contains(main));
        const QPoint beside(main.right() + 1 + Gap, main.top());
        const QList<QRect> sides = placeSideWindows(
            {{Map, beside}, {Stats, beside + QPoint(0, 316)}}, main, {QRect(main.topLeft(), QSize(975, 60))}, area);
        QCOMPARE(sides.size(), 2);
        for (const QRect &side : sides)
            QVERIFY2(area.contains(side), qPrintable(QStringLiteral("%1,%2").arg(side.x()).arg(side.y())));
        QVERIFY(!sides[0].intersects(sides[1]));
        if (sideBySide) {
            QCOMPARE(main.topLeft(), area.topLeft() + QPoint(100, 91));
            QCOMPARE(sides[0].topLeft(), beside);
            QVERIFY(!sides[0].intersects(main) && !sides[1].intersects(main));
        }
    }

    void mainWindowShrinksToTheScreenButNotBelowItsMinimum()
    {
        const QRect area(0, 0, 1280, 720);
        QCOMPARE(fitMainFrame(QSize(1400, 900), QSize(900, 600), QPoint(100, 91), area), QRect(0, 0, 1280, 720));
        // Larger than the screen at its smallest: at the top left corner.
        QCOMPARE(fitMainFrame(QSize(1400, 900), QSize(1300, 700), QPoint(100, 91), area).topLeft(), QPoint(0, 0));
        // Moved only as far as needed to leave room on its right.
        QCOMPARE(fitMainFrame(QSize(800, 600), QSize(800, 600), QPoint(100, 91), area, 420).x(), 60);
    }

    // Without room beside the main window a side window goes over the part of
    // it that holds the fewest controls.
    void sideWindowCoversTheFewestControls()
    {
        const QRect area(0, 0, 1280, 720);
        const QRect main(0, 0, 1000, 720);
        // Buttons along the top, an editor down the left; the bottom right is
        // empty.
        QList<QRect> controls;
        for (int x = 0; x < 1000; x += 100)
            controls << QRect(x, 30, 90, 30);
        controls << QRect(0, 100, 600, 600);
        const QList<QRect> sides = placeSideWindows({{QSize(400, 300), QPoint(1008, 0)}}, main, controls, area);
        QVERIFY(area.contains(sides[0]));
        for (const QRect &c : controls)
            QVERIFY(!sides[0].intersects(c));
    }

    void screenCheck_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("on the first") << QRect(100, 100, 800, 600) << true;
        QTest::newRow("on the second") << QRect(2000, 100, 800, 600) << true;
        QTest::newRow("across both") << QRect(1500, 100, 800, 600) << true;
        QTest::newRow("across, below the smaller") << QRect(1500, 300, 800, 600) << false;
        QTest::newRow("right of both") << QRect(3400, 100, 800, 600) << false;
        QTest::newRow("above") << QRect(100, -400, 800, 600) << false;
        QTest::newRow("nothing saved") << QRect() << false;
    }
    void screenCheck()
    {
        QFETCH(QRect, frame);
        QFETCH(bool, onScreen);
        QCOMPARE(onScreens(frame, {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1366, 768)}), onScreen);
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
