/*
 * Checks that each picture the program shows has twice as many pixels as its logical size, with a
 * device pixel ratio of 2. The data function gathers the stats window's pictures, the splash and
 * about pictures, and four action icons, and each row is checked against its logical size.
 */
#include "WindowFixture.h"
#include "categories/StatsWindow.h"
#include "categories/StatsWindowHost.h"
#include "shell/Artwork.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QLabel>
#include <QTest>

using namespace trellick;

// Runs at QT_SCALE_FACTOR=2: every picture has a pixel of its own for each
// device pixel, instead of being enlarged (and blurred) from one for each
// logical pixel.
class TestHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void picturesAreSharp_data()
    {
        QTest::addColumn<QPixmap>("picture");
        QTest::addColumn<QSize>("logicalSize");
        // Fails at once when the test is not run at a scale factor of 2.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        // Static, so the program and its windows outlive the data function whose pixmaps the rows
        // hold.
        static test::ScriptedPrompts prompts;
        static Application program(prompts);
        MainWindow &form1 = *program.window();
        StatsWindow *stats = form1.statsWindows()->window();
        for (const char *name : {"nothing", "m3", "awp", "scout", "nothing1", "usp", "sigpistol"})
            QTest::newRow(name) << stats->findChild<QLabel *>(QLatin1String(name))->pixmap() << QSize(200, 150);
        QTest::newRow("splash") << splashPicture() << QSize(400, 284);
        QTest::newRow("about") << aboutPicture() << QSize(96, 96);
        for (const char *name : {"newauto", "openconfig", "saveproject", "fullbutton"})
            QTest::newRow(name) << form1.action(QLatin1String(name))->icon().pixmap(QSize(24, 24), 2.0) << QSize(24, 24);
    }
    void picturesAreSharp()
    {
        QFETCH(QPixmap, picture);
        QFETCH(QSize, logicalSize);
        QCOMPARE(picture.deviceIndependentSize().toSize(), logicalSize);
        QCOMPARE(picture.size(), logicalSize * 2);
        QCOMPARE(picture.devicePixelRatio(), 2.0);
    }
};

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
