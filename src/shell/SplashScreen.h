#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class QTimer;

namespace trellick {

class Shell;

// The start-up window `splash_screen`: loading it loads the main window
// (hidden); two seconds later the main window and its side windows come up,
// and after three seconds the splash closes and is destroyed.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    // The main window, loaded, and the shell that brings it up.
    struct Loaded {
        QWidget *form1;
        Shell *shell;
    };
    // `loadForm1` creates the main window on first access, without showing it.
    explicit SplashScreen(std::function<Loaded()> loadForm1);

    QTimer *timer1() const { return m_timer1; }

    void Timer1_Timer();
    void splash_time_Timer();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Form_Load(const std::function<Loaded()> &loadForm1);
    void Form_LostFocus();

    QWidget *m_form1 = nullptr;
    Shell *m_shell = nullptr;
    QPixmap m_picture;
    QTimer *m_timer1;
    QTimer *m_splashTime;
};

} // namespace trellick
