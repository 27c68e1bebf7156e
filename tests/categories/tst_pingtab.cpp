/*
 * Tests the Ping Optimizer page on its own through PageFixture<PingTab>: its captions and tips,
 * its starting values, and how each control fills the others. Choosing a connection fills rate and
 * the frame cap, and choosing a ping fills pushlatency. A typed rate moves the frame cap across a
 * threshold, and each slider position applies a preset of decals and eight boxes while leaving
 * every other field alone. Clear Fields brings back the starting values, and settings() reads
 * whatever the controls hold at that moment. A new page of 760 by 420 is opened for each test and
 * closed after it.
 */
#include "PageFixture.h"
#include "categories/PingTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using namespace trellick;
using namespace trellick::test;

namespace {
// Same order as the columns of the boxes strings in sliderAppliesPreset_data: character i tells
// whether PresetBoxes[i] must be ticked.
const char *const PresetBoxes[] = {"transfer", "dynamic", "weapvis", "shadows", "texsort", "a3d", "eax", "reverb"};
}

class TestPingTab : public QObject, public PageFixture<PingTab>
{
    Q_OBJECT

    QLineEdit *field(const char *name) { return find<QLineEdit>(name); }
    bool ticked(const char *name) { return find<QCheckBox>(name)->isChecked(); }

    // Goes to the minimum with Home and then presses Right once per step, so the slider passes
    // through each position in between, as it would under keyboard use. The final QCOMPARE
    // requires each Right to move the value by exactly one.
    void slideTo(int position)
    {
        QSlider *slider = find<QSlider>("Slider1");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Home);
        for (int i = 0; i < position; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(slider->value(), position);
    }

private slots:
    void init()
    {
        openPage({760, 420});
    }
    void cleanup()
    {
        closePage();
    }

    // Caption is the widget's shown text: empty for the slider and the value fields, "3000" for
    // console, which is its starting text.
    void captionsAndTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Label28") << "Label28" << "Connection to Internet:" << "";
        QTest::newRow("connection") << "connection" << "None Selected" << "Select your connection to the internet";
        QTest::newRow("Label31") << "Label31" << "Average Ping:" << "";
        QTest::newRow("ping") << "ping" << "None Selected" << "Select your average ping";
        QTest::newRow("Slider1") << "Slider1" << ""
                                 << "Slide this to the general balance you want of performance and detail";
        QTest::newRow("Label32") << "Label32" << "     Low Detail High Performance" << "";
        QTest::newRow("Label33") << "Label33" << "High Detail     Low Performance" << "";
        QTest::newRow("pingclear") << "pingclear" << "Clear Fields" << "Clear all fields on the Ping Optimizer tab";
        QTest::newRow("Frame3") << "Frame3" << "Lag Decreasing Options/Settings" << "";
        QTest::newRow("Label34") << "Label34" << "Rate:" << "";
        QTest::newRow("rate") << "rate" << ""
                              << "The rate at which your modem transfers data in the game. Use the settings "
                                 "provided, and fiddle with them";
        QTest::newRow("Label35") << "Label35" << "Pushlatency:" << "";
        QTest::newRow("pushlatency") << "pushlatency" << ""
                                     << "This is prediction and helps to decrease lag. Try default settings and "
                                        "fiddle with them, as with the rate";
        QTest::newRow("Label36") << "Label36" << "Decals:" << "";
        QTest::newRow("decals") << "decals" << ""
                                << "Decals are explosion marks, bullet holes - the lower the number, the less lag";
        QTest::newRow("Label37") << "Label37" << "Frame Rate:" << "";
        QTest::newRow("frames") << "frames" << ""
                                << "Sets the maximum frame rate - the lower the number, the faster it is. For "
                                   "internet playing, use NO LESS than 30";
        QTest::newRow("transfer") << "transfer" << "Decal Transfer"
                                  << "Check to enable uploading and downloading of other people's logos and bullet "
                                     "holes - dechecking reduces lag";
        QTest::newRow("dynamic") << "dynamic" << "Dynamic Lighting"
                                 << "This is where objects light the surroundings, eg the light from a rocket. "
                                    "Disable to reduce lag - however, if you deselect this, flashlight will not "
                                    "work";
        QTest::newRow("weapvis") << "weapvis" << "Weapon Visible"
                                 << "This selects if your weapon is visible or not. To reduce lag, make weapon "
                                    "invisible (leave unchecked)";
        QTest::newRow("shadows") << "shadows" << "Shadows"
                                 << "Selects whether shadows are displayed - increases lag considerably if checked";
        QTest::newRow("texsort") << "texsort" << "gl_texsort" << "Dechecking decreases lag but makes images dimmer";
        QTest::newRow("reverb") << "reverb" << "Reverb" << "Selects whether echos are heard. Dechecking reduces lag";
        QTest::newRow("eax") << "eax" << "EAX"
                             << "EAX sound for certain sound cards only - dechecking decreases lag. Note - "
                                "disabling this WILL NOT disable all sound, only 3D sound";
        QTest::newRow("a3d") << "a3d" << "A3D"
                             << "A3D sound for certain sound cards only - dechecking decreases lag. Note - "
                                "disabling this WILL NOT disable all sound, only 3D sound";
        QTest::newRow("Frame4") << "Frame4" << "Other Options" << "";
        QTest::newRow("Label38") << "Label38" << "Console Speed:" << "";
        QTest::newRow("console") << "console" << "3000"
                                 << "How fast the console drops down. Leave at 3000 for fastest setting";
        QTest::newRow("filter") << "filter" << "Mouse Filtering"
                                << "Can smooth mouse movements if checked by averaging two coordinates";
        QTest::newRow("joystick") << "joystick" << "Joystick"
                                  << "Joystick enabled/disabled - disabling increases performance";
        QTest::newRow("mmx") << "mmx" << "MMX" << "MMX support - checked decreases lag (need MMX processor)";
    }
    void captionsAndTips()
    {
        verifyCaptionAndTip(tab);
    }

    // The slider starts at 0 on a range of 0 to 10, and mmx is the only box ticked at the start.
    void startsWithInitialValues()
    {
        QCOMPARE(find<QSlider>("Slider1")->value(), 0);
        QCOMPARE(find<QSlider>("Slider1")->minimum(), 0);
        QCOMPARE(find<QSlider>("Slider1")->maximum(), 10);
        for (const char *name : {"transfer", "dynamic", "weapvis", "shadows", "texsort", "reverb", "eax", "a3d",
                                 "filter", "joystick"})
            QVERIFY2(!ticked(name), name);
        QVERIFY(ticked("mmx"));
        QCOMPARE(entries(find<QComboBox>("connection")),
                 QStringList({"None Selected", "14.4 kb/sec Modem", "28.8 kb/sec Modem", "33.6 kb/sec Modem",
                              "56 kb/sec Modem", "64 kb/sec Single ISDN", "128 kb/sec Dual ISDN", "256 kb/sec",
                              "Cable+"}));
        QCOMPARE(entries(find<QComboBox>("ping")),
                 QStringList({"None Selected", "Below 50", "50 to 99", "100 to 149", "150 to 199", "200 to 299",
                              "300 to 400", "Above 400"}));
    }

    // Rate follows the connection. Frames are 33 up to single ISDN and 45 from dual ISDN up, and
    // "None Selected" empties rate but still sets 33.
    void connectionSetsRateAndFrameCap_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("frames");
        QTest::newRow("14.4") << "14.4 kb/sec Modem" << "1500" << "33";
        QTest::newRow("28.8") << "28.8 kb/sec Modem" << "2500" << "33";
        QTest::newRow("33.6") << "33.6 kb/sec Modem" << "3000" << "33";
        QTest::newRow("56") << "56 kb/sec Modem" << "3500" << "33";
        QTest::newRow("isdn") << "64 kb/sec Single ISDN" << "4500" << "33";
        QTest::newRow("dual isdn") << "128 kb/sec Dual ISDN" << "6500" << "45";
        QTest::newRow("256") << "256 kb/sec" << "8500" << "45";
        QTest::newRow("cable") << "Cable+" << "10000" << "45";
        QTest::newRow("none") << "None Selected" << "" << "33";
    }
    void connectionSetsRateAndFrameCap()
    {
        QFETCH(QString, entry);
        QFETCH(QString, rate);
        QFETCH(QString, frames);
        // A different entry is picked first so that the second pick is a real change of selection;
        // for the Cable+ row that entry has to be something else.
        pick(find<QComboBox>("connection"), entry == "Cable+" ? "14.4 kb/sec Modem" : "Cable+");
        pick(find<QComboBox>("connection"), entry);
        QCOMPARE(field("rate")->text(), rate);
        QCOMPARE(field("frames")->text(), frames);
    }

    void pingSetsPushlatency_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("value");
        QTest::newRow("below 50") << "Below 50" << "-25";
        QTest::newRow("50") << "50 to 99" << "-50";
        QTest::newRow("100") << "100 to 149" << "-70";
        QTest::newRow("150") << "150 to 199" << "-85";
        QTest::newRow("200") << "200 to 299" << "-125";
        QTest::newRow("300") << "300 to 400" << "-175";
        QTest::newRow("above 400") << "Above 400" << "-200";
        QTest::newRow("none") << "None Selected" << "";
    }
    void pingSetsPushlatency()
    {
        QFETCH(QString, entry);
        QFETCH(QString, value);
        // For the "Below 50" row the second pick changes nothing, so its expected -25 comes from
        // this first pick.
        pick(find<QComboBox>("ping"), "Below 50");
        pick(find<QComboBox>("ping"), entry);
        QCOMPARE(field("pushlatency")->text(), value);
    }

    // The rows fix the threshold: 5498 gives 33, 5500 and 5499.5 give 45, and exactly 5499 leaves
    // frames as they were. Text with no number counts as low, and "9000bps" counts as its leading
    // number.
    void typedRateSetsFrameCap_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("frames");
        QTest::newRow("5498") << "5498" << "33";
        QTest::newRow("5499 leaves it") << "5499" << "keep";
        QTest::newRow("5500") << "5500" << "45";
        QTest::newRow("5499.5") << "5499.5" << "45";
        QTest::newRow("text") << "fast" << "33";
        QTest::newRow("number then text") << "9000bps" << "45";
    }
    void typedRateSetsFrameCap()
    {
        QFETCH(QString, rate);
        QFETCH(QString, frames);
        // Frames are preloaded with a marker so that the 5499 row can show they were left
        // untouched.
        typeInto(field("frames"), "keep");
        // Typing a character at a time passes through every prefix; only the
        // last one decides, so set the whole text in one change.
        field("rate")->setText(rate);
        QCOMPARE(field("frames")->text(), frames);
    }

    // Decals and boxes for each position. For example, position 7 gives "11101000": transfer,
    // dynamic, weapvis and texsort ticked, and shadows, a3d, eax and reverb clear.
    void sliderAppliesPreset_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("decals");
        QTest::addColumn<QString>("boxes"); // transfer dynamic weapvis shadows texsort a3d eax reverb
        QTest::newRow("0") << 0 << "0" << "00000000";
        QTest::newRow("1") << 1 << "0" << "00100000";
        QTest::newRow("2") << 2 << "0" << "01100000";
        QTest::newRow("3") << 3 << "200" << "01100000";
        QTest::newRow("4") << 4 << "400" << "01100000";
        QTest::newRow("5") << 5 << "800" << "01100000";
        QTest::newRow("6") << 6 << "1000" << "01100000";
        QTest::newRow("7") << 7 << "1500" << "11101000";
        QTest::newRow("8") << 8 << "2000" << "11101110";
        QTest::newRow("9") << 9 << "2500" << "11101111";
        QTest::newRow("10") << 10 << "3000" << "11111111";
    }
    void sliderAppliesPreset()
    {
        QFETCH(int, position);
        QFETCH(QString, decals);
        QFETCH(QString, boxes);
        // What the slider must never touch.
        pick(find<QComboBox>("connection"), "Cable+");
        pick(find<QComboBox>("ping"), "Above 400");
        typeInto(field("frames"), "60");
        typeInto(field("console"), "600");
        // mmx starts ticked, so this click clears it, while filter and joystick become ticked.
        clickBox(find<QCheckBox>("mmx"));
        clickBox(find<QCheckBox>("filter"));
        clickBox(find<QCheckBox>("joystick"));
        // Come from the other end so that every box has to change.
        slideTo(position < 5 ? 10 : 0);

        slideTo(position);
        QCOMPARE(field("decals")->text(), decals);
        // Compares each preset box with its character in the boxes string.
        for (int i = 0; i < 8; ++i)
            QVERIFY2(ticked(PresetBoxes[i]) == (boxes[i] == u'1'), PresetBoxes[i]);
        // Rate 10000 and pushlatency -200 are what Cable+ and Above 400 set earlier, so the slider
        // must not have overwritten them.
        QCOMPARE(field("rate")->text(), QString("10000"));
        QCOMPARE(field("pushlatency")->text(), QString("-200"));
        QCOMPARE(field("frames")->text(), QString("60"));
        QCOMPARE(field("console")->text(), QString("600"));
        QVERIFY(!ticked("mmx"));
        QVERIFY(ticked("filter"));
        QVERIFY(ticked("joystick"));
    }

    // Every control is first moved off its starting value, so each check below proves that the
    // clear really reset it.
    void clearFieldsRestoresInitialValues()
    {
        pick(find<QComboBox>("connection"), "Cable+");
        pick(find<QComboBox>("ping"), "Below 50");
        slideTo(10);
        typeInto(field("frames"), "72");
        typeInto(field("console"), "1");
        clickBox(find<QCheckBox>("mmx"));
        clickBox(find<QCheckBox>("filter"));
        clickBox(find<QCheckBox>("joystick"));

        QTest::mouseClick(find<QPushButton>("pingclear"), Qt::LeftButton);
        QCOMPARE(find<QComboBox>("connection")->currentText(), QString("None Selected"));
        QCOMPARE(find<QComboBox>("ping")->currentText(), QString("None Selected"));
        QCOMPARE(find<QSlider>("Slider1")->value(), 0);
        for (const char *name : {"rate", "pushlatency", "decals", "frames"})
            QVERIFY2(field(name)->text().isEmpty(), name);
        for (const char *name : PresetBoxes)
            QVERIFY2(!ticked(name), name);
        QCOMPARE(field("console")->text(), QString("3000"));
        QVERIFY(ticked("mmx"));
        QVERIFY(!ticked("filter"));
        QVERIFY(!ticked("joystick"));

        // settings() must report the cleared state as well: empty value fields, console "3000",
        // mmx ticked and the rest clear.
        const PingSettings s = tab->settings();
        QVERIFY(s.rate.isEmpty() && s.frames.isEmpty() && s.decals.isEmpty() && s.pushlatency.isEmpty());
        QCOMPARE(s.console, QString("3000"));
        QVERIFY(s.mmx && !s.filter && !s.joystick && !s.transfer && !s.shadows);
    }

    // settings() returns field text as typed, with no checking ("abc", "44.5", an empty console).
    // Decals read "2000" rather than the typed "5" because the slide to 8 comes after the typing
    // and applies that preset. The boxes match row 8, "11101110".
    void settingsReadTheControls()
    {
        typeInto(field("rate"), "abc");
        typeInto(field("pushlatency"), "-1");
        typeInto(field("decals"), "5");
        typeInto(field("frames"), "44.5");
        typeInto(field("console"), "");
        slideTo(8);
        clickBox(find<QCheckBox>("joystick"));
        const PingSettings s = tab->settings();
        QCOMPARE(s.rate, QString("abc"));
        QCOMPARE(s.pushlatency, QString("-1"));
        QCOMPARE(s.decals, QString("2000"));
        QCOMPARE(s.frames, QString("44.5"));
        QCOMPARE(s.console, QString());
        QVERIFY(s.transfer && s.dynamic && s.weapvis && !s.shadows && s.texsort && s.a3d && s.eax && !s.reverb);
        QVERIFY(s.mmx && !s.filter && s.joystick);
    }
};

QTEST_MAIN(TestPingTab)
#include "tst_pingtab.moc"
