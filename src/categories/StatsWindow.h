#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QTabWidget;

namespace trellick {

namespace facts {
struct WeaponFacts;
}

// `Form3`, "Weapon Statistics": a picture and a fact sheet for the primary and
// the secondary weapon chosen on the Weapons tab. It only displays; the
// Weapons tab tells it what to show.
class StatsWindow : public QWidget
{
    Q_OBJECT
public:
    enum PageIndex { Primary, Secondary };

    explicit StatsWindow(QWidget *parent = nullptr);

    // The control names of one page.
    struct PageNames;

    // Show the weapon an entry of the buy list stands for, with the price the
    // tab shows; anything that is no weapon blanks the page.
    void showPrimary(const QString &entry, const QString &cost);
    void showSecondary(const QString &entry, const QString &cost);
    // Empty the values and headings; pictures and greyed state stay.
    void blankValues();
    void setManufacturerEnabled(bool enabled);

    QTabWidget *tabs() const { return m_tabs; }

signals:
    // The user closes the window; it is then deleted.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Page {
        QLabel *heading = nullptr;
        QList<QLabel *> statLabels; // captions, "$" and values
        QList<QLabel *> values;     // in the order the values are blanked
        QList<QLabel *> pictures;   // weapon pictures, not the placeholder
    };
    QWidget *buildPage(const PageNames &names, const QList<facts::WeaponFacts> &table, Page &page);
    void fill(Page &page, const facts::WeaponFacts *facts, const QString &cost);

    QTabWidget *m_tabs;
    Page m_pages[2];
};

} // namespace trellick
