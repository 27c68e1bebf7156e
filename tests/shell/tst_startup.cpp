#include "WindowFixture.h"
#include "shell/FullScreenWindow.h"
#include "shell/KeyMapWindow.h"
#include "shell/KeyShape.h"
#include "shell/Shell.h"
#include "shell/SplashScreen.h"
#include "ui/KeyChecks.h"
#include "categories/StatsWindow.h"
#include "categories/StatsWindowHost.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace trellick;

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheSplash_data()
    {
        QTest::addColumn<bool>("fullscreenSetting");
        QTest::newRow("normal") << false;
        QTest::newRow("start in full-screen mode") << true;
    }
    void startsWithTheSplash()
    {
        QFETCH(bool, fullscreenSetting);
        test::ScriptedPrompts prompts;
        test::Program form1;
        int loads = 0;
        QPointer<SplashScreen> splash = new SplashScreen([&] {
            if (!form1) {
                ++loads;
                form1.start(prompts);
                // What the main window's own load would have read and loaded.
                form1->action(QStringLiteral("mnufullon"))->setChecked(fullscreenSetting);
                form1->configDocument()->setText(QStringLiteral("bind \"w\" \"+forward\"\r\n"));
                form1->autoexecDocument()->setText(QStringLiteral("alias \"x\" \"y\"\r\n\r\n"));
            }
            return form1.program()->startUp();
        });
        splash->show();

        // Loaded hidden, lists filled, nothing selected.
        QCOMPARE(loads, 1);
        QVERIFY(form1 && !form1->isVisible());
        QComboBox *keys = form1->keySelect();
        QCOMPARE(keys->count(), 87);
        QCOMPARE(keys->currentText(), QStringLiteral("None Selected"));
        const QList<QComboBox *> lists = form1->findChildren<QComboBox *>();
        for (QComboBox *list : lists)
            QVERIFY2(list->currentText() == QStringLiteral("None Selected"), qPrintable(list->objectName()));
        QCOMPARE(splash->size(), QSize(400, 284));

        // The sequence runs on three one-shot timers started at the load: the
        // first refresh and the main window at two seconds, the splash's end
        // at three. Coarse timers may fire up to 5 % early; the start-up must
        // not. They are fired here by hand, in the order they are due.
        QTimer *refresh = form1.program()->shell()->timer2();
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
        QVERIFY(form1->isVisible());
        // The splash stays a second longer, in front.
        QVERIFY(splash && splash->isVisible());
        QVERIFY(form1.program()->shell()->keyMap()->isVisible());
        QVERIFY(form1->statsWindows()->existing() && form1->statsWindows()->existing()->isVisible());
        QVERIFY(form1->action(QStringLiteral("mnubound"))->isChecked());
        QVERIFY(form1->action(QStringLiteral("mnustats"))->isChecked());

        // The first refresh paints the map and leaves only free keys.
        QCOMPARE(keys->count(), 82);
        QCOMPARE(form1.program()->shell()->keyMap()->shape(QStringLiteral("keyw"))->property("fillColor").value<QColor>(),
                 QColor(255, 0, 255));
        QCOMPARE(form1->action(QStringLiteral("mnufull"))->isChecked(), fullscreenSetting);
        if (fullscreenSetting) {
            FullScreenWindow *full = form1.program()->shell()->fullScreen();
            QVERIFY(full && full->isVisible());
            QCOMPARE(full->configEdit()->toPlainText(), QStringLiteral("bind \"w\" \"+forward\"\n"));
            QCOMPARE(full->autoexecEdit()->toPlainText(), QStringLiteral("alias \"x\" \"y\"\n\n"));
        } else {
            QVERIFY(!form1.program()->shell()->fullScreen());
        }

        fire(endSplash);
        QVERIFY(!splash || !splash->isVisible());
        QTRY_VERIFY(!splash);
        // The splash's timers went with it; the main window stays.
        QVERIFY(form1->isVisible());
        QVERIFY(!form1.program()->shell()->timer2()->isActive());
        QCOMPARE(loads, 1);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
