/*
 * Places the main window and its map and statistics side windows on screen, and remembers window
 * places between runs. Twip distances become pixels through the widget's logical DPI. Frame
 * margins come from the gap between a window's frame and client geometry, and a side window that
 * is not yet framed borrows the main window's margins. placeStartWindows fits the main frame,
 * builds the wanted side frames beside or below it, hands them to the placement routines with the
 * main window's control rectangles and the frames to keep clear, then moves each window to its
 * returned frame. placeStartWindowsWhenFramed repeats this on a timer until the window manager has
 * framed the windows, and windowMemory stores geometry in QSettings on each non-spontaneous hide.
 */
#include "widgets/SideWindows.h"

#include "core/WindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <functional>
#include <memory>

namespace trellick {

int twipsToPixelsX(const QWidget *widget, int twips)
{
    // A twip is 1/1440 inch, so at 96 dpi MainLeftWithSideWindow gives lround(1500 * 96 / 1440) =
    // 100 pixels.
    return static_cast<int>(std::lround(twips * static_cast<double>(widget->logicalDpiX()) / 1440.0));
}

int twipsToPixelsY(const QWidget *widget, int twips)
{
    // Same as across, with the vertical DPI: MainTop at 96 dpi is lround(1365 * 96 / 1440) = 91
    // pixels.
    return static_cast<int>(std::lround(twips * static_cast<double>(widget->logicalDpiY()) / 1440.0));
}

namespace {

QScreen *screenOf(const QWidget *window)
{
    QScreen *screen = window->screen();
    // A window not yet on a screen falls back to the primary screen; that can still be null with
    // no screen connected, and the callers check for it.
    return screen ? screen : QGuiApplication::primaryScreen();
}

QPoint screenOrigin(const QWidget *window)
{
    const QScreen *screen = screenOf(window);
    // With no screen at all the origin is (0, 0).
    return screen ? screen->geometry().topLeft() : QPoint();
}

QSize frameSize(const QWidget *window, const QMargins &margins)
{
    // Client size plus the margins; with null margins (unframed) this is just the client size.
    return window->size().grownBy(margins);
}

// The side window's frame; before the window manager has framed it, taken to
// be framed like the main window.
QMargins sideMargins(const QWidget *side, const QMargins &mainMargins)
{
    const QMargins own = frameMargins(side);
    // Null margins mean the window manager has not framed the side window yet.
    return own.isNull() ? mainMargins : own;
}

bool isControl(const QWidget *w)
{
    // An empty label shows nothing to keep clear, so it is not a control.
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    // Any other widget counts only when it is one of these kinds; plain containers are not, so the
    // search descends into them instead.
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QTabBar *>(w)
        || qobject_cast<const QMenuBar *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
}

// What a player reads or works in the main window, placed as if its client
// area's top left were at `origin`: the controls, the scroll bars of its
// editors and lists, and the title bar with its buttons.
QList<QRect> controlRects(QWidget *form1, const QRect &frame, const QMargins &margins)
{
    // `frame` is the main window's frame; adding its left and top margins gives the client area's
    // top left, from which positions mapped into form1 are offset.
    const QPoint origin = frame.topLeft() + QPoint(margins.left(), margins.top());
    QList<QRect> out;
    const auto add = [&](const QWidget *w) { out.append(QRect(w->mapTo(form1, QPoint(0, 0)) + origin, w->size())); };
    std::function<void(QWidget *)> visit = [&](QWidget *parent) {
        for (QObject *child : parent->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            // Child windows are skipped, as are hidden widgets; isVisibleTo(form1) judges
            // visibility up to form1, so this works before form1 itself is shown.
            if (!w || w->isWindow() || !w->isVisibleTo(form1))
                continue;
            if (isControl(w)) {
                add(w);
                // The search never descends into a control, so a scroll area's visible scroll bars
                // are added as rectangles of their own.
                if (qobject_cast<QAbstractScrollArea *>(w)) {
                    for (QScrollBar *bar : w->findChildren<QScrollBar *>()) {
                        if (bar->isVisibleTo(form1))
                            add(bar);
                    }
                }
                continue;
            }
            visit(w);
        }
    };
    visit(form1);
    // Only a framed window with a title bar adds these: the whole title bar, then a band at its
    // right end.
    if (margins.top() > 0) {
        out.append(QRect(frame.left(), frame.top(), frame.width(), margins.top()));
        // Example: a 30-pixel title bar on an 800-wide frame gives a band min(800, 120) = 120
        // wide, starting at frame.right() + 1 - 120.
        const int buttons = std::min(frame.width(), margins.top() * 4);
        out.append(QRect(frame.right() + 1 - buttons, frame.top(), buttons, margins.top()));
    }
    return out;
}

// Moves a window's frame to `topLeft`. A shown window is told again even
// when it seems to be there already: a move asked for while the window manager
// was still taking the window on can be lost without word.
void moveFrame(QWidget *window, const QPoint &topLeft)
{
    // setFramePosition places the frame itself; a hidden window, or one without a native window,
    // goes through QWidget::move, which for a window also places its frame.
    if (window->isVisible() && window->windowHandle())
        window->windowHandle()->setFramePosition(topLeft);
    else
        window->move(topLeft);
}

QList<QRect> screenRects()
{
    QList<QRect> out;
    // Full screen geometries, not the available areas, are what a saved frame is checked against.
    for (const QScreen *screen : QGuiApplication::screens())
        out.append(screen->geometry());
    return out;
}

} // namespace

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = screenOf(window);
    // With no screen at all, a fixed 1024×768 area at the origin is used.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QMargins frameMargins(const QWidget *window)
{
    // Example: frame (100,70)-(909,679) and client (104,100)-(905,675) give margins 4, 30, 4, 4;
    // before framing both rectangles are equal and all margins are 0.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

void placeMainWindow(QWidget *form1, bool mapChecked, bool statsChecked)
{
    const int twips = (mapChecked || statsChecked) ? MainLeftWithSideWindow : MainLeftAlone;
    const QRect area = availableArea(form1);
    int x = screenOrigin(form1).x() + twipsToPixelsX(form1, twips);
    // The frame stays inside the area: with area 0..1919, an 800-wide frame and x 1700, x becomes
    // min(1700, 1920 - 800) = 1120; a frame wider than the area starts at area.left().
    x = std::max(area.left(), std::min(x, area.right() + 1 - form1->frameGeometry().width()));
    // Only the left edge moves; the top stays where it is.
    form1->move(x, form1->y());
}

void placeStartWindows(const StartWindows &windows)
{
    QWidget *form1 = windows.form1;
    const QRect area = availableArea(form1);
    const QMargins margins = frameMargins(form1);
    QRect mainFrame = form1->frameGeometry();
    const QList<QWidget *> sides{windows.map, windows.stats};
    // Matched by index to `sides`: entry 0 is the map, entry 1 the statistics window.
    const bool placeSide[] = {windows.placeMap, windows.placeStats};

    // A maximized or full-screen main window keeps its frame, and the side windows are placed
    // against that frame.
    if (windows.placeMain && !(form1->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        int room = 0;
        // room is the widest side frame still to be placed plus WindowGap, passed to fitMainFrame
        // together with the preferred corner.
        for (int i = 0; i < sides.size(); ++i) {
            if (sides[i] && placeSide[i])
                room = std::max(room, frameSize(sides[i], sideMargins(sides[i], margins)).width() + WindowGap);
        }
        // The smallest frame the main window may take: the larger of its minimum size hint and
        // minimum size, grown by its margins.
        const QSize minimum = form1->minimumSizeHint().expandedTo(form1->minimumSize()).grownBy(margins);
        const QPoint preferred = screenOrigin(form1)
            + QPoint(twipsToPixelsX(form1, MainLeftWithSideWindow), twipsToPixelsY(form1, MainTop));
        mainFrame = placement::fitMainFrame(frameSize(form1, margins), minimum, preferred, area, room);
        // resize takes the client size, hence the shrink by the margins; the frame's corner is
        // then set directly.
        form1->resize(mainFrame.size().shrunkBy(margins));
        moveFrame(form1, mainFrame.topLeft());
    }

    // `wanted` and `moving` grow together, so each moved window takes the returned frame at its
    // own index below.
    QList<placement::SideWindow> wanted;
    QList<QWidget *> moving;
    QList<QRect> keepClear;
    const QPoint besideMain(mainFrame.right() + 1 + WindowGap, mainFrame.top());
    // Starts as the map's place beside the main window; when the map keeps its own place it
    // becomes the map's real frame, so the statistics window stacks under wherever the map is.
    QRect mapFrame(besideMain, windows.map ? frameSize(windows.map, sideMargins(windows.map, margins)) : QSize());
    if (windows.map) {
        if (windows.placeMap) {
            wanted.append({mapFrame.size(), besideMain});
            moving.append(windows.map);
        } else {
            mapFrame = windows.map->frameGeometry();
            keepClear.append(mapFrame);
        }
    }
    if (windows.stats) {
        const QSize size = frameSize(windows.stats, sideMargins(windows.stats, margins));
        if (windows.placeStats) {
            // Below the map by StatsBelowMapTop, or under the map's bottom plus the gap when the
            // map is taller: at 96 dpi the offset is 316 pixels, so a map at top 91 and 400 tall
            // (bottom 490) gives max(407, 499) = 499.
            const int top = windows.map ? std::max(mapFrame.top() + twipsToPixelsY(form1, StatsBelowMapTop),
                                                   mapFrame.bottom() + 1 + WindowGap)
                                        : besideMain.y();
            wanted.append({size, QPoint(windows.map ? mapFrame.left() : besideMain.x(), top)});
            moving.append(windows.stats);
        } else {
            keepClear.append(windows.stats->frameGeometry());
        }
    }
    const QList<QRect> frames =
        placement::placeSideWindows(wanted, mainFrame, controlRects(form1, mainFrame, margins), area, keepClear);
    for (int i = 0; i < moving.size(); ++i)
        moveFrame(moving[i], frames[i].topLeft());
}

void placeStartWindowsWhenFramed(const StartWindows &windows)
{
    // Placed at once from the current frames, which may not be framed yet.
    placeStartWindows(windows);
    // The window manager frames the windows some time after they are shown,
    // and may still be carrying out the first moves then; the places are
    // taken again from the real frames until the windows have settled.
    constexpr int SettleMs = 1500;
    // Guarded pointers let the timer see a window deleted before a tick as null.
    QPointer<QWidget> form1 = windows.form1, map = windows.map, stats = windows.stats;
    // Parented to form1, so the timer goes away with it.
    auto *timer = new QTimer(windows.form1);
    timer->setInterval(25);
    // The lambda copies its captures and cannot change them; shared pointers carry the elapsed
    // time and the placed flag across ticks.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto placedFramed = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        bool exposed = true;
        bool framed = true;
        // Deleted windows are skipped; every remaining one must be exposed, and framed for
        // `framed` to hold.
        for (const QPointer<QWidget> &w : {form1, map, stats}) {
            if (!w)
                continue;
            exposed = exposed && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
            // A window counts as framed once its frame geometry differs from its client geometry,
            // that is, once it has margins.
            framed = framed && w->frameGeometry() != w->geometry();
        }
        // After 1500 ms this is the last tick, and the timer is stopped and deleted.
        const bool last = clock->elapsed() > SettleMs;
        if (last) {
            timer->stop();
            timer->deleteLater();
        }
        // Placing needs a visible, exposed main window and either all windows framed or, on the
        // last tick, no framed placement yet, so windows never framed are still placed once more;
        // while framed, every tick places again to follow late moves.
        if (!form1 || !form1->isVisible() || !exposed || (!framed && !(last && !*placedFramed)))
            return;
        *placedFramed = *placedFramed || framed;
        // A copy with the guarded pointers, so a deleted side window is passed as null and left
        // out.
        StartWindows again = windows;
        again.map = map;
        again.stats = stats;
        placeStartWindows(again);
    });
    timer->start();
}

void keepAboveMainWindow(QWidget *side, QWidget *form1)
{
    // Window managers keep a tool window above the window it belongs to.
    side->setWindowFlag(Qt::Tool, true);
    // Windows without native handles (not yet created) get the tool flag but no transient parent.
    if (side->windowHandle() && form1->windowHandle())
        side->windowHandle()->setTransientParent(form1->windowHandle());
}

void placeBesideMainWindow(QWidget *form1, QWidget *side)
{
    const QRect area = availableArea(form1);
    const QMargins margins = frameMargins(form1);
    const QRect mainFrame = form1->frameGeometry();
    QList<QRect> keepClear;
    // Every other visible top-level window except popups and tool tips is kept clear.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != form1 && w != side && w->isVisible() && !(w->windowFlags() & Qt::Popup)
            && w->windowType() != Qt::ToolTip)
            keepClear.append(w->frameGeometry());
    }
    const placement::SideWindow wanted{frameSize(side, sideMargins(side, margins)),
                                       QPoint(mainFrame.right() + 1 + WindowGap, mainFrame.top())};
    const QList<QRect> frames =
        placement::placeSideWindows({wanted}, mainFrame, controlRects(form1, mainFrame, margins), area, keepClear);
    side->move(frames.first().topLeft());
}

namespace windowMemory {

namespace {

const QString Section = QStringLiteral("Windows");

QString frameKey(const QWidget *window)
{
    // A window named "stats" is stored under "stats" and "statsFrame".
    return window->objectName() + QStringLiteral("Frame");
}

class Keeper : public QObject
{
public:
    // Parented to the window, so the keeper and its filter go away with it.
    explicit Keeper(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A minimized window keeps its place; only the user's own hide or
        // close is remembered.
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous())
            save(m_window);
        // The event is never swallowed; the window still handles its hide.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
};

} // namespace

void keep(QWidget *window)
{
    new Keeper(window);
}

void save(const QWidget *window)
{
    // Opened with the same organization and application names each time, so save and restore read
    // one store.
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    settings.beginGroup(Section);
    settings.setValue(window->objectName(), window->saveGeometry());
    // The frame is stored beside the geometry blob because restore checks it against the connected
    // screens.
    settings.setValue(frameKey(window), window->frameGeometry());
    settings.endGroup();
    // Written out at once instead of when the settings object is next flushed.
    settings.sync();
}

bool restore(QWidget *window)
{
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    settings.beginGroup(Section);
    const QByteArray geometry = settings.value(window->objectName()).toByteArray();
    const QRect frame = settings.value(frameKey(window)).toRect();
    // Nothing saved yet, or a frame no longer on any connected screen: the window is left
    // untouched and false returned.
    if (geometry.isEmpty() || !placement::onScreens(frame, screenRects()))
        return false;
    // The result is restoreGeometry's own.
    return window->restoreGeometry(geometry);
}

} // namespace windowMemory

} // namespace trellick
