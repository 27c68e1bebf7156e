/*
 * Builds the ping optimizer page and fills its fields from lookup tables and presets as the user
 * picks. Choosing a connection writes its rate, and the rate field's textChanged then sets the
 * frame-rate cap, so one pick updates two fields. Choosing a ping writes pushlatency. Moving the
 * detail slider applies a preset to the decals field and eight check boxes. All values live as
 * text or check state in the widgets themselves, and settings() copies them out for the insert;
 * the m_settingSlider flag separates slider moves made by code from the user's.
 */
#include "categories/PingTab.h"

#include "categories/ClearButton.h"
#include "categories/DropDown.h"
#include "core/CatalogueLookup.h"
#include "core/NumberText.h"
#include "core/PingCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace trellick {

namespace {

QComboBox *makeTableDropDown(QWidget *parent, const char *name, const QString &tip,
                             const QList<PingTableRow> &rows)
{
    // Each table drop-down starts with NoneSelected as its text and no entry chosen, and is kept
    // wide enough for 20 characters.
    QComboBox *box = makeDropDown(parent, name, tip, entryTexts(rows, &PingTableRow::entry), NoneSelected);
    box->setMinimumContentsLength(20);
    return box;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLineEdit *makeField(QWidget *parent, const char *name, const QString &tip, QLabel *label)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setToolTip(tip);
    // The label becomes the field's buddy, so its caption names the field it sits beside.
    label->setBuddy(field);
    return field;
}

QCheckBox *makeBox(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tip);
    return box;
}

// This is both the start-up value and the one "Clear Fields" restores, kept in one constant so the
// two agree.
const QString DefaultConsoleSpeed = QStringLiteral("3000");

} // namespace

PingTab::PingTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pingPage"));
    buildControls();

    // activated fires only for a choice from the list, so typing into either box changes no field.
    connect(m_connection, &QComboBox::activated, this, &PingTab::connection_Click);
    connect(m_ping, &QComboBox::activated, this, &PingTab::ping_Click);
    // textChanged fires on setText from code too; this is how connection_Click also reaches
    // rate_Change.
    connect(m_rate, &QLineEdit::textChanged, this, &PingTab::rate_Change);
    // valueChanged also fires when code calls setValue; the flag keeps such a move from applying a
    // preset.
    connect(m_slider, &QSlider::valueChanged, this, [this] {
        if (!m_settingSlider)
            Slider1_Scroll();
    });
    connect(m_clear, &QPushButton::clicked, this, &PingTab::pingclear_Click);
}

void PingTab::buildControls()
{
    auto *label28 = makeLabel(this, "Label28", QStringLiteral("Connection to Internet:"));
    m_connection = makeTableDropDown(this, "connection", QStringLiteral("Select your connection to the internet"),
                                connectionTable());
    label28->setBuddy(m_connection);
    auto *label31 = makeLabel(this, "Label31", QStringLiteral("Average Ping:"));
    m_ping = makeTableDropDown(this, "ping", QStringLiteral("Select your average ping"), pingTable());
    label31->setBuddy(m_ping);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    // Positions run from 0 to DetailPositions - 1, the values detailPreset is called with; a page
    // step of one makes each Page Up or Page Down move one preset.
    m_slider->setRange(0, DetailPositions - 1);
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setToolTip(
        QStringLiteral("Slide this to the general balance you want of performance and detail"));
    auto *label32 = makeLabel(this, "Label32", QStringLiteral("     Low Detail High Performance"));
    auto *label33 = makeLabel(this, "Label33", QStringLiteral("High Detail     Low Performance"));
    m_slider->setAccessibleName(QStringLiteral("Detail and Performance"));
    m_slider->setAccessibleDescription(
        QStringLiteral("From Low Detail High Performance at 0 to High Detail Low Performance at 10"));

    m_clear = makeClearButton(this, "pingclear", QStringLiteral("Ping Optimizer"));

    auto *frame3 = new QGroupBox(QStringLiteral("Lag Decreasing Options/Settings"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto *label34 = makeLabel(frame3, "Label34", QStringLiteral("Rate:"));
    m_rate = makeField(frame3, "rate",
                       QStringLiteral("The rate at which your modem transfers data in the game. Use the settings "
                                      "provided, and fiddle with them"),
                       label34);
    auto *label35 = makeLabel(frame3, "Label35", QStringLiteral("Pushlatency:"));
    m_pushlatency = makeField(frame3, "pushlatency",
                              QStringLiteral("This is prediction and helps to decrease lag. Try default settings "
                                             "and fiddle with them, as with the rate"),
                              label35);
    auto *label36 = makeLabel(frame3, "Label36", QStringLiteral("Decals:"));
    m_decals = makeField(
        frame3, "decals",
        QStringLiteral("Decals are explosion marks, bullet holes - the lower the number, the less lag"), label36);
    auto *label37 = makeLabel(frame3, "Label37", QStringLiteral("Frame Rate:"));
    m_frames = makeField(frame3, "frames",
                         QStringLiteral("Sets the maximum frame rate - the lower the number, the faster it is. For "
                                        "internet playing, use NO LESS than 30"),
                         label37);
    m_transfer = makeBox(frame3, "transfer", QStringLiteral("Decal Transfer"),
                         QStringLiteral("Check to enable uploading and downloading of other people's logos and "
                                        "bullet holes - dechecking reduces lag"));
    m_dynamic = makeBox(frame3, "dynamic", QStringLiteral("Dynamic Lighting"),
                        QStringLiteral("This is where objects light the surroundings, eg the light from a rocket. "
                                       "Disable to reduce lag - however, if you deselect this, flashlight will not "
                                       "work"));
    m_weapvis = makeBox(frame3, "weapvis", QStringLiteral("Weapon Visible"),
                        QStringLiteral("This selects if your weapon is visible or not. To reduce lag, make weapon "
                                       "invisible (leave unchecked)"));
    m_shadows = makeBox(frame3, "shadows", QStringLiteral("Shadows"),
                        QStringLiteral("Selects whether shadows are displayed - increases lag considerably if "
                                       "checked"));
    m_texsort = makeBox(frame3, "texsort", QStringLiteral("gl_texsort"),
                        QStringLiteral("Dechecking decreases lag but makes images dimmer"));
    m_reverb = makeBox(frame3, "reverb", QStringLiteral("Reverb"),
                       QStringLiteral("Selects whether echos are heard. Dechecking reduces lag"));
    m_eax = makeBox(frame3, "eax", QStringLiteral("EAX"),
                    QStringLiteral("EAX sound for certain sound cards only - dechecking decreases lag. Note - "
                                   "disabling this WILL NOT disable all sound, only 3D sound"));
    m_a3d = makeBox(frame3, "a3d", QStringLiteral("A3D"),
                    QStringLiteral("A3D sound for certain sound cards only - dechecking decreases lag. Note - "
                                   "disabling this WILL NOT disable all sound, only 3D sound"));
    auto *lag = new QGridLayout(frame3);
    lag->addWidget(label34, 0, 0);
    lag->addWidget(m_rate, 0, 1);
    lag->addWidget(label35, 1, 0);
    lag->addWidget(m_pushlatency, 1, 1);
    lag->addWidget(label36, 2, 0);
    lag->addWidget(m_decals, 2, 1);
    lag->addWidget(label37, 3, 0);
    lag->addWidget(m_frames, 3, 1);
    const QList<QCheckBox *> switches = {m_transfer, m_dynamic, m_weapvis, m_shadows,
                                          m_texsort,  m_reverb,  m_eax,     m_a3d};
    // The switches fill two columns of four beside the fields: box i goes to row i % 4 and column
    // 2 + i / 4, so m_texsort, the fifth (i = 4), lands at row 0, column 3.
    for (int i = 0; i < switches.size(); ++i)
        lag->addWidget(switches[i], i % 4, 2 + i / 4);
    // Only the field column grows when the frame widens.
    lag->setColumnStretch(1, 1);

    auto *frame4 = new QGroupBox(QStringLiteral("Other Options"), this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    auto *label38 = makeLabel(frame4, "Label38", QStringLiteral("Console Speed:"));
    m_console = makeField(frame4, "console",
                          QStringLiteral("How fast the console drops down. Leave at 3000 for fastest setting"),
                          label38);
    m_console->setText(DefaultConsoleSpeed);
    m_filter = makeBox(frame4, "filter", QStringLiteral("Mouse Filtering"),
                       QStringLiteral("Can smooth mouse movements if checked by averaging two coordinates"));
    m_joystick = makeBox(frame4, "joystick", QStringLiteral("Joystick"),
                         QStringLiteral("Joystick enabled/disabled - disabling increases performance"));
    m_mmx = makeBox(frame4, "mmx", QStringLiteral("MMX"),
                    QStringLiteral("MMX support - checked decreases lag (need MMX processor)"));
    // These defaults (console speed and MMX ticked) are the same ones pingclear_Click restores.
    m_mmx->setChecked(true);
    auto *other = new QGridLayout(frame4);
    other->addWidget(label38, 0, 0);
    other->addWidget(m_console, 0, 1);
    other->addWidget(m_filter, 1, 0, 1, 2);
    other->addWidget(m_joystick, 2, 0, 1, 2);
    other->addWidget(m_mmx, 3, 0, 1, 2);
    other->setRowStretch(4, 1);

    auto *network = new QGridLayout;
    network->addWidget(label28, 0, 0);
    network->addWidget(m_connection, 0, 1);
    network->addWidget(label31, 1, 0);
    network->addWidget(m_ping, 1, 1);
    // Column 2 takes the spare width, which pushes the clear button to the right end of the top
    // row.
    network->setColumnStretch(2, 1);
    network->addWidget(m_clear, 0, 3, Qt::AlignRight);

    auto *detail = new QGridLayout;
    detail->addWidget(m_slider, 0, 0, 1, 2);
    detail->addWidget(label32, 1, 0, Qt::AlignLeft);
    detail->addWidget(label33, 1, 1, Qt::AlignRight);

    auto *frames = new QHBoxLayout;
    // The lag frame gets three parts of the width for every one part the other frame gets.
    frames->addWidget(frame3, 3);
    frames->addWidget(frame4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(network);
    layout->addLayout(detail);
    layout->addLayout(frames);
    layout->addStretch(1);

    // The clear button sits in the top row, beside the two drop-downs.
    setTabOrder(m_ping, m_clear);
    setTabOrder(m_clear, m_slider);
}

void PingTab::connection_Click()
{
    // The row is found by the drop-down's text; with no match, the rate keeps what it held.
    if (const PingTableRow *row = findRow(connectionTable(), m_connection->currentText()))
        m_rate->setText(row->value);
}

void PingTab::ping_Click()
{
    // With no matching row, pushlatency keeps what it held.
    if (const PingTableRow *row = findRow(pingTable(), m_ping->currentText()))
        m_pushlatency->setText(row->value);
}

void PingTab::rate_Change()
{
    // The rate text is turned into a number by leadingNumber and compared with FastRate: above it
    // gives FastFrames, below it gives SlowFrames, and exactly equal leaves the cap as it was.
    const double rate = leadingNumber(m_rate->text());
    if (rate > FastRate)
        m_frames->setText(FastFrames);
    else if (rate < FastRate)
        m_frames->setText(SlowFrames);
}

void PingTab::Slider1_Scroll()
{
    // The slider's value picks one preset; only decals and the eight lag-frame boxes change, and
    // the Other Options frame is left alone.
    const DetailPreset &preset = detailPreset(m_slider->value());
    m_decals->setText(preset.decals);
    m_transfer->setChecked(preset.transfer);
    m_dynamic->setChecked(preset.dynamic);
    m_weapvis->setChecked(preset.weapvis);
    m_shadows->setChecked(preset.shadows);
    m_texsort->setChecked(preset.texsort);
    m_a3d->setChecked(preset.a3d);
    m_eax->setChecked(preset.eax);
    m_reverb->setChecked(preset.reverb);
}

void PingTab::pingclear_Click()
{
    // Setting the edit text emits no activated, so this does not refill rate or pushlatency.
    m_connection->setEditText(NoneSelected);
    m_ping->setEditText(NoneSelected);
    // The slider is set to 0 under the flag so that preset 0 is not applied; the fields it would
    // set are cleared below instead.
    m_settingSlider = true;
    m_slider->setValue(0);
    m_settingSlider = false;
    // Emptying the rate sets the frame-rate cap; the cap is emptied after it.
    m_rate->clear();
    m_pushlatency->clear();
    m_decals->clear();
    m_frames->clear();
    // Every lag switch is unticked, whatever the preset for position 0 would tick.
    for (QCheckBox *box : {m_transfer, m_dynamic, m_weapvis, m_shadows, m_texsort, m_a3d, m_eax, m_reverb})
        box->setChecked(false);
    // The Other Options frame goes back to its start-up values rather than to empty.
    m_console->setText(DefaultConsoleSpeed);
    m_mmx->setChecked(true);
    m_filter->setChecked(false);
    m_joystick->setChecked(false);
}

PingSettings PingTab::settings() const
{
    // Values are copied as the user left them, with no check that the text fields hold numbers.
    PingSettings s;
    s.rate = m_rate->text();
    s.pushlatency = m_pushlatency->text();
    s.decals = m_decals->text();
    s.frames = m_frames->text();
    s.console = m_console->text();
    s.transfer = m_transfer->isChecked();
    s.dynamic = m_dynamic->isChecked();
    s.weapvis = m_weapvis->isChecked();
    s.shadows = m_shadows->isChecked();
    s.texsort = m_texsort->isChecked();
    s.a3d = m_a3d->isChecked();
    s.eax = m_eax->isChecked();
    s.reverb = m_reverb->isChecked();
    s.mmx = m_mmx->isChecked();
    s.filter = m_filter->isChecked();
    s.joystick = m_joystick->isChecked();
    return s;
}

} // namespace trellick
