/*
 * Builds the "Weapon Statistics" window: a tab widget with two pages of the same shape, one for
 * the primary weapon table and one for the secondary. Each page has a bold heading, a stack of
 * pictures and a ten-row sheet of captions and values. The constructor builds each page from a
 * PageNames table and records in a Page the heading, every label that greys, the value labels in
 * row order and the weapon pictures. Afterwards `showPrimary` and `showSecondary` look up the
 * entry and pass the result to `fill`. `fill` either shows one picture and writes the values, or
 * blanks and greys the page when the lookup fails.
 */
#include "categories/StatsWindow.h"

#include "core/WeaponFacts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace trellick {

// The control names of one page. Both pages look alike; only the names differ.
struct StatsWindow::PageNames {
    // Object names of the heading, the placeholder picture and the "$" label that sits before the
    // cost.
    const char *heading;
    const char *placeholder;
    const char *dollar;
    // caption label, caption, value label; the second row is the cost
    struct Row {
        // The row count of ten must match the ten texts `fill` writes, and row 1 must stay the
        // cost.
        const char *caption;
        const char *text;
        const char *value;
    } rows[10];
};

namespace {

// Rows in display order; the value fields are also blanked in this order.
constexpr StatsWindow::PageNames PrimaryNames{
    "weaponname", "nothing", "Label24",
    {{"Label1", "Manufacturer:", "manufacturer"},
     {"Label3", "Cost:", "cost"},
     {"Label4", "Stored Ammo:", "stored"},
     {"Label2", "Reserved Ammo:", "reserved"},
     {"Label5", "Power:", "power"},
     {"Label8", "Range:", "range"},
     {"Label7", "Accuracy:", "accuracy"},
     {"Label10", "Ammo:", "ammo"},
     {"Label9", "Reload Speed:", "reload"},
     {"Label6", "Cyclic Rate:", "cyclic"}}};

// Same shape as the primary table, with the second row again the cost, so `fill` and `buildPage`
// serve both pages unchanged.
constexpr StatsWindow::PageNames SecondaryNames{
    "pistname", "nothing1", "Label15",
    {{"Label11", "Manufacturer:", "pistmanufacturer"},
     {"Label14", "Cost:", "pistcost"},
     {"Label17", "Stored Ammo:", "piststored"},
     {"Label16", "Reserved Ammo:", "pistreserved"},
     {"Label18", "Power:", "pistpower"},
     {"Label20", "Range:", "pistrange"},
     {"Label19", "Accuracy:", "pistaccuracy"},
     {"Label22", "Ammo:", "pistammo"},
     {"Label21", "Reload Speed:", "pistreload"},
     {"Label23", "Cyclic Rate:", "pistcyclic"}}};

// Every picture and the widget that stacks them share this size, so the pictures cover one another
// exactly.
constexpr QSize PictureSize(200, 150);

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    // Object names are Latin-1 literals from the tables.
    label->setObjectName(QString::fromLatin1(name));
    // Table texts are shown as plain text, never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The picture drawn for the screen's pixel density, so that it stays sharp on
// a screen that shows two pixels for each.
QPixmap weaponPicture(const QString &image)
{
    // Any ratio above 1 takes the double-size image, marked as ratio 2 so it keeps its logical
    // size. On a 1.5 screen, for example, the @2x image is drawn at 200×150 logical pixels and
    // scaled down rather than up.
    if (qApp->devicePixelRatio() > 1) {
        QPixmap sharp(QStringLiteral(":/weapons/%1@2x.png").arg(image));
        sharp.setDevicePixelRatio(2);
        return sharp;
    }
    // At ratio 1 or below, the plain image is used.
    return QPixmap(QStringLiteral(":/weapons/%1.png").arg(image));
}

QLabel *makePicture(QWidget *parent, const QString &name, const QString &image)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setFixedSize(PictureSize);
    // Each picture label is fixed at PictureSize, whatever the pixmap's own size.
    picture->setPixmap(weaponPicture(image));
    return picture;
}

QFont boldFont(const QWidget *w)
{
    QFont font = w->font();
    font.setBold(true);
    return font;
}

} // namespace

StatsWindow::StatsWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Weapon Statistics"));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont sans = font();
    // A hint only; an explicitly named family in the font still wins.
    sans.setStyleHint(QFont::SansSerif);
    setFont(sans);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // `buildPage` fills the Page it is given, so the tab order and `m_pages` both follow
    // PageIndex.
    m_tabs->addTab(buildPage(PrimaryNames, facts::primary(), m_pages[Primary]), QStringLiteral("Primary Weapon"));
    m_tabs->addTab(buildPage(SecondaryNames, facts::secondary(), m_pages[Secondary]),
                   QStringLiteral("Secondary Weapon"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
}

QWidget *StatsWindow::buildPage(const PageNames &names, const QList<facts::WeaponFacts> &table, Page &page)
{
    auto *widget = new QWidget(m_tabs);
    auto *layout = new QGridLayout(widget);

    page.heading = makeLabel(widget, names.heading);
    page.heading->setFont(boldFont(widget));
    page.heading->setWordWrap(true);
    // Two lines of height are reserved, so a heading that wraps to a second line does not push the
    // page down.
    page.heading->setMinimumHeight(page.heading->fontMetrics().lineSpacing() * 2);
    page.heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(page.heading, 0, 0, 1, 2);

    // The placeholder lies behind the weapon pictures in the same place, so
    // it shows whenever no weapon picture of the page is shown.
    auto *pictures = new QWidget(widget);
    pictures->setFixedSize(PictureSize);
    // The placeholder is created first, so the weapon pictures, as later siblings, are drawn on
    // top of it.
    makePicture(pictures, QString::fromLatin1(names.placeholder), QStringLiteral("nothing"));
    for (const facts::WeaponFacts &f : table) {
        // A weapon with no picture name gets no label, so showing it leaves every picture hidden
        // and the placeholder visible.
        if (f.picture.isEmpty())
            continue;
        // The object name is the picture key that `fill` compares with the shown weapon's
        // `picture`.
        QLabel *picture = makePicture(pictures, f.picture, f.picture);
        picture->hide();
        page.pictures.append(picture);
    }
    layout->addWidget(pictures, 1, 0, Qt::AlignLeft | Qt::AlignTop);

    auto *sheet = new QGridLayout;
    sheet->setHorizontalSpacing(6);
    sheet->setVerticalSpacing(2);
    const QFont bold = boldFont(widget);
    int row = 0;
    for (const PageNames::Row &r : names.rows) {
        QLabel *caption = makeLabel(widget, r.caption, QString::fromLatin1(r.text));
        caption->setFont(bold);
        QLabel *value = makeLabel(widget, r.value);
        // `statLabels` gets the caption and value, `values` only the value. Row order is kept,
        // which `fill` relies on to index `texts[]`.
        page.statLabels << caption << value;
        page.values << value;
        sheet->addWidget(caption, row, 0);
        // Row 1 is the cost.
        if (row == 1) {
            // The price reads "$ 4750": the "$" sits just left of the value.
            QLabel *dollar = makeLabel(widget, names.dollar, QStringLiteral("$"));
            page.statLabels << dollar;
            auto *cost = new QHBoxLayout;
            cost->setSpacing(2);
            cost->addWidget(dollar);
            // Stretch 1 lets the value take the cell's width while the "$" keeps its own.
            cost->addWidget(value, 1);
            sheet->addLayout(cost, row, 1);
        } else {
            sheet->addWidget(value, row, 1);
        }
        ++row;
    }
    sheet->setColumnStretch(1, 1);
    // Room for the longest value, so that choosing a weapon never reflows the page.
    int widest = 0;
    for (const facts::WeaponFacts &f : table) {
        // The cost is not measured here, because its text comes from the caller at show time.
        for (const QString &text : {f.manufacturer, f.stored, f.reserved, f.power, f.range, f.accuracy, f.ammo,
                                    f.reload, f.cyclic})
            widest = std::max(widest, widget->fontMetrics().horizontalAdvance(text));
    }
    // Widest value plus four pixels. For example, if the longest text measures 120 the column is
    // at least 124.
    sheet->setColumnMinimumWidth(1, widest + 4);
    layout->addLayout(sheet, 1, 1, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);

    // A new page starts greyed, as though no weapon were shown.
    for (QLabel *label : std::as_const(page.statLabels))
        label->setEnabled(false);
    return widget;
}

void StatsWindow::fill(Page &page, const facts::WeaponFacts *f, const QString &cost)
{
    // Each picture is visible only if its name equals the weapon's picture key; with no weapon
    // every one hides and the placeholder shows through.
    for (QLabel *picture : std::as_const(page.pictures))
        picture->setVisible(f && picture->objectName() == f->picture);
    // An unknown entry empties the heading and values and greys every caption, "$" and value.
    if (!f) {
        page.heading->clear();
        for (QLabel *label : std::as_const(page.statLabels))
            label->setEnabled(false);
        for (QLabel *value : std::as_const(page.values))
            value->clear();
        return;
    }
    page.heading->setText(f->heading);
    // Same order as the rows, with the caller's cost second.
    const QString texts[] = {f->manufacturer, cost,          f->stored, f->reserved, f->power,
                             f->range,        f->accuracy,   f->ammo,   f->reload,   f->cyclic};
    // `values` holds ten labels, one per row, matching the ten texts.
    for (int i = 0; i < page.values.size(); ++i)
        page.values[i]->setText(texts[i]);
    for (QLabel *label : std::as_const(page.statLabels))
        label->setEnabled(true);
}

void StatsWindow::showPrimary(const QString &entry, const QString &cost)
{
    fill(m_pages[Primary], facts::find(facts::primary(), entry), cost);
}

void StatsWindow::showSecondary(const QString &entry, const QString &cost)
{
    fill(m_pages[Secondary], facts::find(facts::secondary(), entry), cost);
}

void StatsWindow::blankValues()
{
    // Both pages are blanked, secondary first; pictures and enabled state are not touched.
    for (PageIndex index : {Secondary, Primary}) {
        Page &page = m_pages[index];
        for (QLabel *value : std::as_const(page.values))
            value->clear();
        page.heading->clear();
    }
}

void StatsWindow::setManufacturerEnabled(bool enabled)
{
    // The first value label is the primary page's manufacturer row.
    m_pages[Primary].values.first()->setEnabled(enabled);
}

void StatsWindow::closeEvent(QCloseEvent *event)
{
    // Never refused: the window goes, and with it what it showed.
    event->accept();
    // Emitted after the close is accepted; the window is then deleted, since it was set to delete
    // on close.
    emit closing();
}

} // namespace trellick
