#include "shell/SplashScreen.h"

#include "shell/Artwork.h"
#include "shell/Shell.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace trellick {

SplashScreen::SplashScreen(std::function<Loaded()> loadForm1)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splash_screen"));
    setWindowTitle(QStringLiteral("Trellick"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_picture = splashPicture();
    setFixedSize(m_picture.deviceIndependentSize().toSize());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // The start-up is a fixed sequence the player sees: coarse timers may
    // fire up to 5 % early and swap the main window's show with its first
    // refresh, so these run on precise timers.
    m_timer1->setTimerType(Qt::PreciseTimer);
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(2000);
    connect(m_timer1, &QTimer::timeout, this, &SplashScreen::Timer1_Timer);
    m_splashTime = new QTimer(this);
    m_splashTime->setObjectName(QStringLiteral("splash_time"));
    m_splashTime->setTimerType(Qt::PreciseTimer);
    m_splashTime->setSingleShot(true);
    m_splashTime->setInterval(3000);
    connect(m_splashTime, &QTimer::timeout, this, &SplashScreen::splash_time_Timer);

    Form_Load(loadForm1);
}

void SplashScreen::Form_Load(const std::function<Loaded()> &loadForm1)
{
    // Each tab fills its own lists as it is built, so loading the main
    // window fills every list; the main window's refresh timer counts from
    // its load.
    const Loaded loaded = loadForm1();
    m_form1 = loaded.form1;
    m_shell = loaded.shell;
    m_shell->timer2()->start();
    m_timer1->start();
    m_splashTime->start();
}

void SplashScreen::Timer1_Timer()
{
    m_shell->showAtStartup();
    // The splash stays in front for its last second.
    raise();
}

void SplashScreen::splash_time_Timer()
{
    QWidget *form1 = m_form1;
    Shell *shell = m_shell;
    close();
    if (form1->isVisible()) {
        form1->activateWindow();
        shell->raiseSideWindows();
    }
}

void SplashScreen::Form_LostFocus()
{
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

bool SplashScreen::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        Form_LostFocus();
    return QWidget::event(event);
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

} // namespace trellick
