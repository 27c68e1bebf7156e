/*
 * Builds the Weapons page: nine buy lists, each with a "$" and a cost figure, a bold total row, an
 * alias name field and a clear button. Each user pick looks up its catalogue entry, writes the
 * price into the row's figure and the buy code into the shared FormState code fields, then re-sums
 * the total from the figures' text. A weapon pick also reprices its clip row and refills it when
 * it still reads NoneSelected, since the clip list depends on the weapon's allowance. When a
 * statistics host is set, the window shows the chosen weapon. `applyTotalRule` greys the total
 * whenever a clip or kevlar figure is greyed.
 */
#include "categories/WeaponsTab.h"

#include "categories/ClearButton.h"
#include "categories/StatsWindow.h"
#include "categories/StatsWindowHost.h"
#include "core/BuyCatalogue.h"
#include "core/FormState.h"
#include "core/NumberText.h"
#include "core/WeaponPricing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace trellick {

namespace {

const QString ClipTip = QStringLiteral("Selects the amount of extra clips for the alias");

// One row of the page: caption, object name of its list, tooltip, and object names of its cost
// figure and "$".
struct RowDef {
    const char *caption;
    const char *list; // nullptr for the total
    QString tip;
    const char *cost;
    const char *dollar;
};

// In display order, matching WeaponsTab::RowIndex.
const RowDef RowDefs[] = {
    {"Primary Weapon:", "weapon_select", QStringLiteral("Selects the weapon of the alias"), "weapon_cost", "Label8"},
    {"Secondary Weapon:", "pistol_select", ClipTip, "pistol_cost", "Label24"},
    {"Primary Clips:", "clip_select", ClipTip, "clip_cost", "Label9"},
    {"Secondary Clips:", "clip2_select", ClipTip, "clip2_cost", "Label30"},
    {"Kevlar:", "item_select", QStringLiteral("Selects kevlar armour for the alias"), "kevlar_cost", "Label10"},
    {"Flashbang Grenades:", "conc_select", QStringLiteral("Selects concussion grenades for the alias"),
     "conc_cost", "Label11"},
    {"High Explosion Grenades:", "he_select", QStringLiteral("Selects high explosion grenades for the alias"),
     "he_cost", "Label12"},
    {"NightVision Goggles:", "nightvision_select", QStringLiteral("Selects nightvision goggles for the alias"),
     "nightvision_cost", "Label42"},
    {"Diffusion Kit:", "nv_select", QStringLiteral("Selects a diffusion kit for the alias"), "nv_cost", "Label13"},
    {"TOTAL COST:", nullptr, QString(), "total_cost", "Label14"},
};

} // namespace

WeaponsTab::WeaponsTab(FormState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("weaponsPage"));
    buildRows();
}

void WeaponsTab::buildRows()
{
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    QFont bold = font();
    bold.setBold(true);

    // `m_rows[i]` and `RowDefs[i]` are paired by index, and grid row i is the row's place on the
    // page.
    for (int i = 0; i < RowCount; ++i) {
        const RowDef &def = RowDefs[i];
        Row &row = m_rows[i];
        auto *caption = new QLabel(QString::fromLatin1(def.caption), this);
        if (i == Total)
            caption->setFont(bold);
        grid->addWidget(caption, i, 0);
        // Only the total row has no list: it is a caption and figures alone.
        if (def.list) {
            row.list = new QComboBox(this);
            row.list->setObjectName(QString::fromLatin1(def.list));
            row.list->setToolTip(def.tip);
            row.list->setMaxVisibleItems(16);
            // The list widens to its longest entry whenever it is refilled.
            row.list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            caption->setBuddy(row.list);
            grid->addWidget(row.list, i, 1);
        }
        row.dollar = new QLabel(QStringLiteral("$"), this);
        row.dollar->setObjectName(QString::fromLatin1(def.dollar));
        row.dollar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.cost = new QLabel(QStringLiteral("0"), this);
        row.cost->setObjectName(QString::fromLatin1(def.cost));
        // Six zero digits of width keep the "$" column still for costs up to six digits.
        row.cost->setMinimumWidth(row.cost->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
        if (i == Total) {
            row.dollar->setFont(bold);
            row.cost->setFont(bold);
        }
        grid->addWidget(row.dollar, i, 2);
        grid->addWidget(row.cost, i, 3);
    }

    // The catalogues, in their order.
    refill(Weapon, buy::startupEntries(buy::primaryWeapons()), NoneSelected);
    refill(Pistol, buy::startupEntries(buy::secondaryWeapons()), NoneSelected);
    // Clip lists start with counts up to the largest any weapon allows, before any weapon narrows
    // them.
    refill(Clip, buy::clipEntries(buy::primaryClips(), buy::primaryClips().largestCount), NoneSelected);
    refill(Clip2, buy::clipEntries(buy::secondaryClips(), buy::secondaryClips().largestCount), NoneSelected);
    refill(Kevlar, buy::startupEntries(buy::kevlar()), NoneSelected);
    refill(Conc, buy::startupEntries(buy::flashbangs()), NoneSelected);
    refill(He, buy::startupEntries(buy::heGrenades()), NoneSelected);
    refill(Kit, buy::startupEntries(buy::defuseKit()), NoneSelected);
    refill(NightVision, buy::startupEntries(buy::nightVision()), NoneSelected);

    using Handler = void (WeaponsTab::*)();
    const std::pair<RowIndex, Handler> handlers[] = {
        {Weapon, &WeaponsTab::weapon_select_Click}, {Pistol, &WeaponsTab::pistol_select_Click},
        {Clip, &WeaponsTab::clip_select_Click},     {Clip2, &WeaponsTab::clip2_select_Click},
        {Kevlar, &WeaponsTab::item_select_Click},   {Conc, &WeaponsTab::conc_select_Click},
        {He, &WeaponsTab::he_select_Click},         {Kit, &WeaponsTab::nv_select_Click},
        {NightVision, &WeaponsTab::nightvision_select_Click}};
    // Wired to `activated`, so the `refill` and `setListText` calls inside the handlers never
    // re-enter them.
    for (const auto &[row, handler] : handlers)
        connect(m_rows[row].list, &QComboBox::activated, this, handler);

    auto *aliasLabel = new QLabel(QStringLiteral("Alias Name:"), this);
    aliasLabel->setObjectName(QStringLiteral("Label15"));
    m_alias = new QLineEdit(this);
    m_alias->setObjectName(QStringLiteral("alias"));
    m_alias->setToolTip(QStringLiteral("Name of the alias - eg - \"buy_mp5\""));
    aliasLabel->setBuddy(m_alias);
    m_clear = makeClearButton(this, "Command1", QStringLiteral("Bind Weapons"));
    connect(m_clear, &QPushButton::clicked, this, &WeaponsTab::Command1_Click);

    // An empty grid row of at least 12 pixels separates the total from the alias field.
    grid->setRowMinimumHeight(RowCount, 12);
    grid->addWidget(aliasLabel, RowCount + 1, 0);
    grid->addWidget(m_alias, RowCount + 1, 1);
    grid->addWidget(m_clear, RowCount + 2, 1, Qt::AlignLeft);
    // The spare width goes to the empty column 4, keeping the lists and figures at their natural
    // widths.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(RowCount + 3, 1);
}

QString WeaponsTab::text(RowIndex row) const
{
    return m_rows[row].list->currentText();
}

void WeaponsTab::setListText(RowIndex row, const QString &text)
{
    QComboBox *list = m_rows[row].list;
    // Exact, case-sensitive match. A text that is not in the list leaves the selection as it was,
    // so after `refill` into an empty list it stays on the first entry.
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        list->setCurrentIndex(index);
}

void WeaponsTab::refill(RowIndex row, const QStringList &entries, const QString &text)
{
    QComboBox *list = m_rows[row].list;
    // `clear` drops the old entries and the selection before the new entries go in.
    list->clear();
    list->addItems(entries);
    setListText(row, text);
}

void WeaponsTab::setCost(RowIndex row, int cost)
{
    m_rows[row].cost->setText(QString::number(cost));
}

void WeaponsTab::setRowEnabled(RowIndex row, bool enabled)
{
    // Only the figure and "$" grey; the list stays usable.
    m_rows[row].cost->setEnabled(enabled);
    m_rows[row].dollar->setEnabled(enabled);
}

void WeaponsTab::setTotalEnabled(bool enabled)
{
    setRowEnabled(Total, enabled);
}

void WeaponsTab::recomputeTotal()
{
    // Sums the leading number of each figure from Weapon up to the row before Total. For example,
    // figures of 4750, 500 and 0 give 5250, which `totalText` formats.
    double sum = 0;
    for (int row = Weapon; row < Total; ++row)
        sum += leadingNumber(m_rows[row].cost->text());
    m_rows[Total].cost->setText(buy::totalText(sum));
}

void WeaponsTab::applyTotalRule()
{
    // The page itself may be disabled (category unticked): ask for the
    // figures' own state.
    bool known = true;
    // `isEnabledTo(this)` looks only up to this page, so an unticked, disabled page still reports
    // each figure's own state.
    for (RowIndex row : {Clip, Clip2, Kevlar})
        known = known && m_rows[row].cost->isEnabledTo(this);
    setTotalEnabled(known);
}

// Known weapon: price, clip row enabled, code set. NoneSelected: code cleared and cost 0. Any
// other text changes nothing. The total is re-summed only in the first two cases.
void WeaponsTab::chooseWeapon(RowIndex row, RowIndex clipRow, const QList<buy::Weapon> &weapons,
                              const buy::ClipKind &clips, QString &code)
{
    const QString chosen = text(row);
    const buy::Weapon *weapon = buy::findWeapon(weapons, chosen);
    const bool none = chosen == NoneSelected;
    if (weapon) {
        setCost(row, weapon->price);
        m_rows[clipRow].list->setEnabled(true);
        m_rows[clipRow].cost->setEnabled(true);
        // A standing clip choice keeps the list it was made from.
        if (text(clipRow) == NoneSelected) {
            // The clip list is narrowed to counts up to this weapon's allowance and starts on
            // NoneSelected, costing 0.
            refill(clipRow, buy::clipEntries(clips, weapon->allowance), NoneSelected);
            setCost(clipRow, 0);
        }
        code = weapon->code;
        recomputeTotal();
    } else if (none) {
        code.clear();
        setCost(row, 0);
        recomputeTotal();
    }
}

void WeaponsTab::resetClipsAfterNoWeapon(RowIndex clipRow, const QStringList &entries, QString &clipCode)
{
    // The total is re-summed before the clip list is refilled; `refill` does not touch the clip
    // figure.
    recomputeTotal();
    refill(clipRow, entries, NoneSelected);
    // The list now reads "None Selected": buying the clips it read before
    // would put something into the alias that nothing on the page shows.
    clipCode.clear();
    // Pricing clips for no weapon may have greyed the figure, so it is shown as valid again.
    setRowEnabled(clipRow, true);
}

// Order: choose the weapon, reprice the clips against it, show the statistics with the cost now
// shown, reset the clips if no weapon is chosen, then apply the total rule last so it sees the
// final figures.
void WeaponsTab::weapon_select_Click()
{
    CodeFields &code = m_state.code;
    chooseWeapon(Weapon, Clip, buy::primaryWeapons(), buy::primaryClips(), code.weapon_code);
    clip_select_Click();
    const QString chosen = text(Weapon);
    if (m_stats)
        m_stats->window()->showPrimary(chosen, m_rows[Weapon].cost->text());
    if (chosen == NoneSelected) {
        code.weapon_code.clear();
        setCost(Weapon, 0);
        const buy::ClipKind &clips = buy::primaryClips();
        // Back to the full clip list of the largest count, since no weapon narrows it now.
        resetClipsAfterNoWeapon(Clip, buy::clipEntries(clips, clips.largestCount), code.clip_code);
    }
    applyTotalRule();
}

void WeaponsTab::pistol_select_Click()
{
    CodeFields &code = m_state.code;
    chooseWeapon(Pistol, Clip2, buy::secondaryWeapons(), buy::secondaryClips(), code.pistol_code);
    clip2_select_Click();
    const QString chosen = text(Pistol);
    if (m_stats)
        m_stats->window()->showSecondary(chosen, m_rows[Pistol].cost->text());
    if (chosen == NoneSelected) {
        code.pistol_code.clear();
        setCost(Pistol, 0);
        // Refilled with the fill entry first, unlike at start-up.
        const buy::ClipKind &clips = buy::secondaryClips();
        // The same full list as at start-up, with its first two entries swapped before refilling.
        QStringList entries = buy::clipEntries(clips, clips.largestCount);
        entries.swapItemsAt(0, 1);
        resetClipsAfterNoWeapon(Clip2, entries, code.clip2_code);
    }
    applyTotalRule();
}

void WeaponsTab::priceClips(RowIndex clipRow, RowIndex weaponRow, const QList<buy::Weapon> &weapons,
                            const buy::ClipKind &clips, QString &code)
{
    const QString chosen = text(clipRow);
    const buy::ClipPrice price = buy::priceClips(clips, chosen, weapons, text(weaponRow));
    // Unchanged leaves the figure and total as they were; any other outcome writes the cost and
    // re-sums.
    if (price.outcome != buy::ClipPrice::Unchanged) {
        setCost(clipRow, price.cost);
        recomputeTotal();
        // Clips for no weapon: the code stands, but the figure greys.
        setRowEnabled(clipRow, price.outcome != buy::ClipPrice::Unknowable);
    }
    // The clip code follows the chosen text whenever it maps to a code, even if the price was left
    // unchanged.
    if (const std::optional<QString> clipCode = buy::clipCode(clips, chosen))
        code = *clipCode;
    applyTotalRule();
}

void WeaponsTab::clip_select_Click()
{
    priceClips(Clip, Weapon, buy::primaryWeapons(), buy::primaryClips(), m_state.code.clip_code);
}

void WeaponsTab::clip2_select_Click()
{
    priceClips(Clip2, Pistol, buy::secondaryWeapons(), buy::secondaryClips(), m_state.code.clip2_code);
}

void WeaponsTab::item_select_Click()
{
    const QString chosen = text(Kevlar);
    const buy::Equipment *item = buy::findEquipment(buy::kevlar(), chosen);
    QString &code = m_state.code.kevlar_code;
    // NoneSelected or a priced item re-enables the row and total and prices it, with NoneSelected
    // costing 0. An unpriced item takes the branch below, and any other text changes nothing.
    if (chosen == NoneSelected || (item && item->priced)) {
        setRowEnabled(Kevlar, true);
        setTotalEnabled(true);
        setCost(Kevlar, item ? item->cost : 0);
        recomputeTotal();
        code = item ? item->code : QString();
    } else if (item) {
        // Two armours at once have no price of their own: the total keeps
        // its last figure, greyed, until another row recomputes it.
        setCost(Kevlar, 0);
        setRowEnabled(Kevlar, false);
        setTotalEnabled(false);
        code = item->code;
    }
    // Applied last, so the total is greyed again if a clip figure is still greyed.
    applyTotalRule();
}

void WeaponsTab::chooseEquipment(RowIndex row, const QList<buy::Equipment> &list, QString &code)
{
    const QString chosen = text(row);
    const buy::Equipment *item = buy::findEquipment(list, chosen);
    // A text that is neither NoneSelected nor in the catalogue leaves the figure and code alone.
    if (chosen != NoneSelected && !item)
        return;
    setCost(row, item ? item->cost : 0);
    recomputeTotal();
    code = item ? item->code : QString();
}

void WeaponsTab::conc_select_Click()
{
    chooseEquipment(Conc, buy::flashbangs(), m_state.code.conc_code);
}

void WeaponsTab::he_select_Click()
{
    chooseEquipment(He, buy::heGrenades(), m_state.code.he_code);
}

void WeaponsTab::nv_select_Click()
{
    chooseEquipment(Kit, buy::defuseKit(), m_state.code.nv_code);
}

void WeaponsTab::nightvision_select_Click()
{
    chooseEquipment(NightVision, buy::nightVision(), m_state.code.nightvision_code);
}

void WeaponsTab::Command1_Click()
{
    // Every figure, the total included, is enabled again; the lists' own enabled state is not
    // touched.
    for (int row = Weapon; row < RowCount; ++row)
        setRowEnabled(static_cast<RowIndex>(row), true);

    CodeFields &code = m_state.code;
    setListText(NightVision, NoneSelected);
    setCost(NightVision, 0);
    code.nightvision_code.clear();

    if (m_stats)
        m_stats->window()->blankValues();

    setCost(Clip2, 0);
    setListText(Clip2, NoneSelected);

    m_alias->clear();
    if (m_keySelect)
        m_keySelect->setEditText(NoneSelected);

    for (RowIndex row : {Weapon, Clip, Kevlar, Conc, He, Kit})
        setListText(row, NoneSelected);
    // The total is set to 0 directly rather than re-summed.
    for (RowIndex row : {Kevlar, Weapon, Clip, Conc, He, Kit, Total})
        setCost(row, 0);
    setListText(Pistol, NoneSelected);
    setCost(Pistol, 0);

    // Every code field this page writes is emptied, so the composed alias buys nothing.
    code.weapon_code.clear();
    code.pistol_code.clear();
    code.clip_code.clear();
    code.clip2_code.clear();
    code.kevlar_code.clear();
    code.conc_code.clear();
    code.he_code.clear();
    code.nv_code.clear();
}

// Lists return to NoneSelected and figures to 0, except the night-vision list and the night-vision
// and Clip2 figures. No code field is changed.
void WeaponsTab::resetSelections()
{
    for (RowIndex row : {Weapon, Clip, Kevlar, Conc, He, Kit, Clip2, Pistol})
        setListText(row, NoneSelected);
    for (RowIndex row : {Kevlar, Weapon, Clip, Conc, He, Kit, Total, Pistol})
        setCost(row, 0);
}

void WeaponsTab::boxToggled(bool ticked)
{
    // Only unticking clears the page; ticking leaves the page as it stands.
    if (!ticked) {
        blankStatistics();
        Command1_Click();
    }
}

void WeaponsTab::blankStatistics()
{
    if (!m_stats)
        return;
    // `window()` creates the statistics window hidden if none exists, so blanking can create it.
    StatsWindow *window = m_stats->window();
    window->blankValues();
    // Greys the primary page's manufacturer value only.
    window->setManufacturerEnabled(false);
}

} // namespace trellick
