#pragma once

#include "categories/CategoryTab.h"
#include "core/InsertComposer.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace trellick {

// The "Ping Optimizer" page: network and rendering settings. Its controls
// hold the values as text; the insert reads them through settings().
class PingTab : public QWidget, public CategoryTab
{
    Q_OBJECT
public:
    explicit PingTab(QWidget *parent = nullptr);

    QPushButton *clearButton() const override { return m_clear; }
    void clearFields() override { pingclear_Click(); }
    void contribute(InsertInput &in) const override { in.ping = settings(); }
    // "Clear Fields".
    void pingclear_Click();
    PingSettings settings() const;

    void connection_Click();
    void ping_Click();
    void rate_Change();
    void Slider1_Scroll();

private:
    void buildControls();

    QComboBox *m_connection;
    QComboBox *m_ping;
    QSlider *m_slider;
    QLineEdit *m_rate, *m_pushlatency, *m_decals, *m_frames, *m_console;
    QCheckBox *m_transfer, *m_dynamic, *m_weapvis, *m_shadows, *m_texsort, *m_reverb, *m_eax, *m_a3d;
    QCheckBox *m_filter, *m_joystick, *m_mmx;
    QPushButton *m_clear;
    // Set while code moves the slider, which is no scroll by the user.
    bool m_settingSlider = false;
};

} // namespace trellick
