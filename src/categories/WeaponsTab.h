#pragma once

#include "categories/CategoryTab.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trellick {

struct FormState;
class StatsWindowHost;

namespace buy {
struct ClipKind;
struct Equipment;
struct Weapon;
} // namespace buy

// The "Weapons" page: the buy list that becomes the weapon code fields, the
// cost of each row and their total, and the alias name box.
class WeaponsTab : public QWidget, public CategoryTab
{
    Q_OBJECT
public:
    WeaponsTab(FormState &state, QWidget *parent = nullptr);

    // The key drop-down, which Clear Fields resets too.
    void setKeySelect(QComboBox *keySelect) { m_keySelect = keySelect; }
    // The statistics window the weapon choices are shown in.
    void setStatistics(StatsWindowHost *stats) { m_stats = stats; }

    QLineEdit *aliasEdit() const { return m_alias; }
    QPushButton *clearButton() const override { return m_clear; }
    void clearFields() override { Command1_Click(); }
    // The buy codes are in the form state's code fields.
    void contribute(InsertInput &) const override {}
    void boxToggled(bool ticked) override;

    // "Clear Fields".
    void Command1_Click();
    // What ticking Custom Script or Ping Optimizer resets: every list back to
    // "None Selected" and every figure to "0", without running any handler.
    void resetSelections();
    // Blank the statistics window's values (Weapons unticked).
    void blankStatistics();

    void weapon_select_Click();
    void pistol_select_Click();
    void clip_select_Click();
    void clip2_select_Click();
    void item_select_Click();
    void conc_select_Click();
    void he_select_Click();
    void nv_select_Click();
    void nightvision_select_Click();

private:
    // One line of the grid: the list, the cost figure and its "$".
    struct Row {
        QComboBox *list = nullptr;
        QLabel *cost = nullptr;
        QLabel *dollar = nullptr;
    };
    enum RowIndex { Weapon, Pistol, Clip, Clip2, Kevlar, Conc, He, NightVision, Kit, Total, RowCount };

    void buildRows();
    void recomputeTotal();
    void applyTotalRule();
    void setRowEnabled(RowIndex row, bool enabled);
    void setTotalEnabled(bool enabled);
    void setCost(RowIndex row, int cost);
    void setListText(RowIndex row, const QString &text);
    void refill(RowIndex row, const QStringList &entries, const QString &text);
    QString text(RowIndex row) const;
    void chooseWeapon(RowIndex row, RowIndex clipRow, const QList<buy::Weapon> &weapons,
                      const buy::ClipKind &clips, QString &code);
    void resetClipsAfterNoWeapon(RowIndex clipRow, const QStringList &entries, QString &clipCode);
    void priceClips(RowIndex clipRow, RowIndex weaponRow, const QList<buy::Weapon> &weapons,
                    const buy::ClipKind &clips, QString &code);
    void chooseEquipment(RowIndex row, const QList<buy::Equipment> &list, QString &code);

    FormState &m_state;
    Row m_rows[RowCount];
    QLineEdit *m_alias;
    QPushButton *m_clear;
    QComboBox *m_keySelect = nullptr;
    StatsWindowHost *m_stats = nullptr;
};

} // namespace trellick
