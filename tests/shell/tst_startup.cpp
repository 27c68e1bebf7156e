#include "WindowFixture.h"
#include "categories/StatsWindow.h"
#include "categories/StatsWindowHost.h"
#include "shell/FullScreenWindow.h"
#include "shell/KeyMapWindow.h"
#include "shell/KeyShape.h"
#include "shell/Shell.h"
#include "shell/SplashScreen.h"
#include "ui/KeyChecks.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace trellick;

class TestStartup : public QObject, public test::WindowFixture
{
    Q_OBJECT

private slots:
    void cleanup() { closeWindow(); }

    void startsWithTheSplash_data()
    {
        QTest::addColumn<bool>("fullscreenSetting");
        QTest::newRow("normal") << false;
        QTest::newRow("start in full-screen mode") << true;
    }
    void startsWithTheSplash()
    {
        QFETCH(bool, fullscreenSetting);
        int loads = 0;
        QPointer<SplashScreen> splash = new SplashScreen([&] {
            if (!window) {
                ++loads;
                createWindow();
                // What the main window's own load would have read and loaded.
                window->action(QStringLiteral("mnufullon"))->setChecked(fullscreenSetting);
                window->configDocument()->setText(QStringLiteral("bind \"w\" \"+forward\"\r\n"));
                window->autoexecDocument()->setText(QStringLiteral("alias \"x\" \"y\"\r\n\r\n"));
            }
            return program->startUp();
        });
        splash->show();

        // Loaded hidden, lists filled, nothing selected.
        QCOMPARE(loads, 1);
        QVERIFY(window && !window->isVisible());
        QComboBox *keys = window->keySelect();
        QCOMPARE(keys->count(), 87);
        QCOMPARE(keys->currentText(), QStringLiteral("None Selected"));
        const QList<QComboBox *> lists = window->findChildren<QComboBox *>();
        for (QComboBox *list : lists)
            QVERIFY2(list->currentText() == QStringLiteral("None Selected"), qPrintable(list->objectName()));
        QCOMPARE(splash->size(), QSize(400, 284));

        // The sequence runs on three one-shot timers started at the load: the
        // first refresh and the main window at two seconds, the splash's end
        // at three. Coarse timers may fire up to 5 % early; the start-up must
        // not. They are fired here by hand, in the order they are due.
        QTimer *refresh = shell()->timer2();
        auto *showMain = splash->findChild<QTimer *>(QStringLiteral("Timer1"));
        auto *endSplash = splash->findChild<QTimer *>(QStringLiteral("splash_time"));
        QVERIFY(showMain && endSplash);
        const std::pair<QTimer *, int> timers[] = {{refresh, 2000}, {showMain, 2000}, {endSplash, 3000}};
        for (const auto &[timer, interval] : timers) {
            QVERIFY2(timer->isActive(), qPrintable(timer->objectName()));
            QVERIFY(timer->isSingleShot());
            QCOMPARE(timer->interval(), interval);
            QCOMPARE(timer->timerType(), Qt::PreciseTimer);
            timer->stop();
        }
        const auto fire = [](QTimer *timer) { QVERIFY(QMetaObject::invokeMethod(timer, "timeout")); };

        fire(refresh);
        fire(showMain);
        QVERIFY(window->isVisible());
        // The splash stays a second longer, in front.
        QVERIFY(splash && splash->isVisible());
        QVERIFY(shell()->keyMap()->isVisible());
        QVERIFY(window->statsWindows()->existing() && window->statsWindows()->existing()->isVisible());
        QVERIFY(window->action(QStringLiteral("mnubound"))->isChecked());
        QVERIFY(window->action(QStringLiteral("mnustats"))->isChecked());

        // The first refresh paints the map and leaves only free keys.
        QCOMPARE(keys->count(), 82);
        QCOMPARE(shell()->keyMap()->shape(QStringLiteral("keyw"))->property("fillColor").value<QColor>(),
                 QColor(255, 0, 255));
        QCOMPARE(window->action(QStringLiteral("mnufull"))->isChecked(), fullscreenSetting);
        if (fullscreenSetting) {
            FullScreenWindow *full = shell()->fullScreen();
            QVERIFY(full && full->isVisible());
            QCOMPARE(full->configEdit()->toPlainText(), QStringLiteral("bind \"w\" \"+forward\"\n"));
            QCOMPARE(full->autoexecEdit()->toPlainText(), QStringLiteral("alias \"x\" \"y\"\n\n"));
        } else {
            QVERIFY(!shell()->fullScreen());
        }

        fire(endSplash);
        QVERIFY(!splash || !splash->isVisible());
        QTRY_VERIFY(!splash);
        // The splash's timers went with it; the main window stays.
        QVERIFY(window->isVisible());
        QVERIFY(!shell()->timer2()->isActive());
        QCOMPARE(loads, 1);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
