/*
 * Tests the bound keys map window, form2, as it works with a main window that each test builds
 * fresh with its own ScriptedPrompts. refreshWith puts a config into the document and runs the key
 * check, which paints every bound key's shapes magenta and leaves the rest white. Other tests
 * switch the map off and on with the mnubound action or its close box and check where the main
 * window moves. Further tests click shapes to pick free keys for keySelect and read a bound key's
 * config line from its tooltip.
 */
#include "ScriptedPrompts.h"
#include "shell/KeyMapWindow.h"
#include "shell/KeyShape.h"
#include "shell/Shell.h"
#include "ui/KeyChecks.h"
#include "ui/MainWindow.h"
#include "ui/SideWindows.h"

#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>

using namespace trellick;

class TestKeyMap : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<MainWindow> form1;

    // Null if the main window has no child named form2; everyKeyHasItsShape checks this first.
    KeyMapWindow *form2() const { return form1->findChild<KeyMapWindow *>(QStringLiteral("form2")); }
    QColor colourOf(const QString &shape) const
    {
        KeyShape *s = form2()->shape(shape);
        // An invalid colour when no shape has that name, so a comparison with a real colour fails.
        return s ? s->property("fillColor").value<QColor>() : QColor();
    }
    void refreshWith(const QString &config)
    {
        form1->configDocument()->setText(config);
        form1->keyChecks()->bindcheck_Click();
    }
    // Converts a horizontal position in twips into pixels for this window.
    int left(int twips) const { return twipsToPixelsX(form1.get(), twips); }

private slots:
    void init()
    {
        prompts = std::make_unique<test::ScriptedPrompts>();
        form1 = std::make_unique<MainWindow>(*prompts);
    }
    void cleanup()
    {
        // The window is destroyed before the prompts it was built with.
        form1.reset();
        prompts.reset();
    }

    void everyKeyHasItsShape()
    {
        QVERIFY(form2());
        QCOMPARE(form2()->windowTitle(), QStringLiteral("Bound Keys/Mouse Buttons"));
        // Every shape of every key in the vocabulary must exist and start white.
        for (const KeyInfo &key : keyVocabulary()) {
            for (const QString &shape : key.shapes) {
                QVERIFY2(form2()->shape(shape), qPrintable(shape));
                QCOMPARE(colourOf(shape), QColor(Qt::white));
            }
        }
        QStringList rows;
        for (int r = 1; r <= 6; ++r)
            rows << form2()->findChild<QLabel *>(QStringLiteral("rowlabel%1").arg(r))->text();
        QCOMPARE(rows.at(0), QStringLiteral("esc F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 Ps"));
        QCOMPARE(rows.at(5), QStringLiteral("Ctrl Alt Space Bar Alt Ctrl L D R"));
    }

    void paintsBoundKeys_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QStringList>("magenta");
        QTest::addColumn<QStringList>("white");
        QTest::newRow("quoted a") << "bind \"a\" \"+moveleft\"\r\n" << QStringList{"keya"} << QStringList{"keyb"};
        // Key names match without regard to case.
        QTest::newRow("capital A") << "BIND \"A\" \"+moveleft\"\r\n" << QStringList{"keya"} << QStringList{};
        // An unquoted key name is not counted as bound.
        QTest::newRow("unquoted") << "bind a \"+moveleft\"\r\n" << QStringList{} << QStringList{"keya"};
        // F10 must not also paint F1.
        QTest::newRow("F10 is not F1") << "bind \"F10\" \"quit\"" << QStringList{"f10"} << QStringList{"f1"};
        // Keys shown twice on the map paint both their shapes.
        QTest::newRow("shift") << "bind \"SHIFT\" \"+speed\"" << QStringList{"shift", "shift2"} << QStringList{};
        QTest::newRow("ctrl") << "bind \"ctrl\" \"+duck\"" << QStringList{"ctrl", "ctrl2"} << QStringList{"alt"};
        QTest::newRow("alt") << "bind \"ALT\" \"+strafe\"" << QStringList{"alt", "alt2"} << QStringList{"ctrl"};
        QTest::newRow("enter") << "bind \"ENTER\" \"say hi\"" << QStringList{"enter1", "enter2"} << QStringList{};
        // The backslash key is drawn by the shape named "hash".
        QTest::newRow("backslash and mouse")
            << "bind \"\\\" \"buy\"\nbind \"MWHEELDOWN\" \"invnext\"" << QStringList{"hash", "wheeldown"}
            << QStringList{"wheelup"};
    }
    void paintsBoundKeys()
    {
        QFETCH(QString, config);
        QFETCH(QStringList, magenta);
        QFETCH(QStringList, white);
        refreshWith(config);
        for (const QString &shape : magenta)
            QCOMPARE(colourOf(shape), QColor(255, 0, 255));
        for (const QString &shape : white)
            QCOMPARE(colourOf(shape), QColor(255, 255, 255));
        // keySelect holds 83 entries less one for each key the last check found bound.
        QCOMPARE(form1->keySelect()->count(), 83 - form1->keyChecks()->lastBound().count());
    }

    void mapTurnedBackOnShowsLastColours()
    {
        refreshWith(QStringLiteral("bind \"q\" \"x\""));
        QAction *mnubound = form1->action(QStringLiteral("mnubound"));
        // The map starts on, so this trigger turns it off.
        mnubound->trigger();
        QVERIFY(!mnubound->isChecked());
        QVERIFY(form2()->isHidden());
        refreshWith(QStringLiteral("bind \"w\" \"x\"")); // ignored while the map is off
        mnubound->trigger();
        QVERIFY(mnubound->isChecked());
        QVERIFY(form2()->isVisible());
        // Turned back on, the map shows the colours of the last check it took part in.
        QCOMPARE(colourOf("keyq"), QColor(255, 0, 255));
        QCOMPARE(colourOf("keyw"), QColor(Qt::white));
        form1->keyChecks()->bindcheck_Click();
        QCOMPARE(colourOf("keyq"), QColor(Qt::white));
        QCOMPARE(colourOf("keyw"), QColor(255, 0, 255));
    }

    void leftEdgeFollowsSideWindows_data()
    {
        QTest::addColumn<bool>("statsOn");
        QTest::addColumn<int>("leftAfterMapOff");
        // With the stats window on, the main window keeps its left edge at 1500 twips when the map
        // goes; with it off, the window moves to 4000.
        QTest::newRow("stats on") << true << 1500;
        QTest::newRow("stats off") << false << 4000;
    }
    void leftEdgeFollowsSideWindows()
    {
        QFETCH(bool, statsOn);
        QFETCH(int, leftAfterMapOff);
        form1->action(QStringLiteral("mnustats"))->setChecked(statsOn);
        form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
        // Starts at 1500 twips from the left and 40 pixels from the top.
        form1->move(left(1500), 40);
        form1->action(QStringLiteral("mnubound"))->trigger();
        QCOMPARE(form1->x(), left(leftAfterMapOff));
        form1->action(QStringLiteral("mnubound"))->trigger();
        // Turning the map back on restores the start position.
        QCOMPARE(form1->x(), left(1500));
        QCOMPARE(form1->y(), 40);
    }

    // Closing the map must move the main window just as turning it off does.
    void closingTheMap_data() { leftEdgeFollowsSideWindows_data(); }
    void closingTheMap()
    {
        QFETCH(bool, statsOn);
        QFETCH(int, leftAfterMapOff);
        form1->action(QStringLiteral("mnustats"))->setChecked(statsOn);
        form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
        form1->move(left(1500), 40);
        form2()->show();
        // The close box is accepted and unchecks the menu item.
        QVERIFY(form2()->close());
        QVERIFY(!form1->action(QStringLiteral("mnubound"))->isChecked());
        QCOMPARE(form1->x(), left(leftAfterMapOff));
        form1->action(QStringLiteral("mnubound"))->trigger();
        QVERIFY(form2()->isVisible());
    }

    void clickingAFreeKeyPicksIt()
    {
        refreshWith(QStringLiteral("bind \"g\" \"x\""));
        // g is bound, so clicking it picks nothing.
        QTest::mouseClick(form2()->shape(QStringLiteral("keyg")), Qt::LeftButton);
        QCOMPARE(form1->keySelect()->currentText(), QStringLiteral("None Selected"));
        // A free key's second shape picks the key by its name and stores it as bind2_code.
        QTest::mouseClick(form2()->shape(QStringLiteral("shift2")), Qt::LeftButton);
        QCOMPARE(form1->keySelect()->currentText(), QStringLiteral("SHIFT"));
        QCOMPARE(form1->state().bind2_code, QStringLiteral("SHIFT"));
        // Clicking the "inuse" shape leaves the pick unchanged.
        QTest::mouseClick(form2()->findChild<KeyShape *>(QStringLiteral("inuse")), Qt::LeftButton);
        QCOMPARE(form1->keySelect()->currentText(), QStringLiteral("SHIFT"));
    }

    void hoveringABoundKeyShowsItsLine()
    {
        refreshWith(QStringLiteral("// keys\r\nbind \"e\" \"+use\"\r\nBind \"MOUSE1\" \"+attack\"\r\n"));
        KeyShape *mouse1 = form2()->shape(QStringLiteral("mouse1"));
        // Sends the tooltip event directly, so the tooltip is filled without hovering.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), mouse1->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(mouse1, &help);
        // The tooltip is the key's line from the config as written, capitals included.
        QCOMPARE(mouse1->toolTip(), QStringLiteral("Bind \"MOUSE1\" \"+attack\""));
        QCOMPARE(bindingLine(u"bind \"e\" \"+use\"", u"e"), QStringLiteral("bind \"e\" \"+use\""));
        // The key is found in any line and in any case.
        QCOMPARE(bindingLine(u"x\nbind \"e\" \"+use\"\ny", u"E"), QStringLiteral("bind \"e\" \"+use\""));
        // F1 does not match a line that binds F10, so the result is empty.
        QCOMPARE(bindingLine(u"bind \"F10\" \"quit\"", u"F1"), QString());
    }
};

QTEST_MAIN(TestKeyMap)
#include "tst_keymap.moc"
