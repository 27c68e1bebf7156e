#pragma once

#include <QIcon>
#include <QWidget>

namespace trellick {

// The `howtouse` window: the three-step guide. OK hides it.
class HowToUseWindow : public QWidget
{
    Q_OBJECT
public:
    // The icons of the toolbar buttons Open Autoexec File, Open Config File
    // and Save All, shown in the gaps of their lines.
    HowToUseWindow(const QIcon &openAutoexec, const QIcon &openConfig, const QIcon &saveAll,
                   QWidget *parent = nullptr);

    void Command1_Click();
};

} // namespace trellick
