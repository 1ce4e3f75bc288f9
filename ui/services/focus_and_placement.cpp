#include "ui/services/focus_and_placement.h"

#include "ui/services/screen_placement.h"
#include "ui/services/window_system.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// Whether the user, by going to `window`, has left the calculator for
// another window of the program: not for one of its message boxes, nor for
// a menu or tooltip that opened over it.
bool isOtherProgramWindow(const QWindow *window)
{
    if (window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return false;
    const auto widgets = QApplication::topLevelWidgets();
    for (const QWidget *widget : widgets) {
        if (widget->windowHandle() == window)
            return qobject_cast<const QDialog *>(widget) == nullptr;
    }
    return false;
}

const QScreen *screenOf(const QWidget &window)
{
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

} // namespace

FocusAndPlacement::FocusAndPlacement(QMainWindow &window, QWidget &startBox)
    : QObject(&window), m_window(window), m_startBox(startBox)
{
    // The box that has the focus whenever the window becomes active first.
    m_startBox.setFocus(Qt::OtherFocusReason);
    m_window.installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FocusAndPlacement::onFocusWindowChanged);
    connect(qApp, &QApplication::focusChanged, this, &FocusAndPlacement::onFocusChanged);
}

void FocusAndPlacement::placeClientArea(QPoint offset)
{
    // Window managers that place windows themselves may move it afterwards.
    if (!windowsPlaceThemselves())
        return;
    const QScreen *screen = screenOf(m_window);
    if (!screen)
        return;
    const QPoint clientCorner = screen->geometry().topLeft() + offset;
    m_window.setGeometry(QRect(clientCorner - QPoint(0, m_window.menuBar()->height()), m_window.size()));
    keepFrameOnScreen();
}

void FocusAndPlacement::focusStartBox()
{
    m_startBox.setFocus(Qt::OtherFocusReason);
}

void FocusAndPlacement::focusBoxToCorrect(QLineEdit &box)
{
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
}

void FocusAndPlacement::keepFrameOnScreen()
{
    if (!windowsPlaceThemselves())
        return;
    // Where the window does not fit at its place, it moves up and left just
    // enough to lie inside the screen's available area (off the panels);
    // where it is larger than that area, it starts at the area's corner.
    const QScreen *screen = screenOf(m_window);
    if (!screen)
        return;
    // The frame drawn around the window is known once the window exists
    // (and, with a window manager, once that has framed it).
    const QWindow *handle = m_window.windowHandle();
    const QMargins frameMargins = handle ? handle->frameMargins() : QMargins();
    const QRect area = wholePixelArea(screen->availableGeometry(), screen->devicePixelRatio());
    const QRect geometry = m_window.geometry();
    const QPoint corner = placeFrameInside(geometry, frameMargins, area, screen->devicePixelRatio());
    if (corner != geometry.topLeft())
        m_window.setGeometry(QRect(corner, geometry.size()));
}

bool FocusAndPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window)
        return false;
    if (event->type() == QEvent::Show && !m_frameCheckedOnScreen) {
        // Now the window exists with its frame, which may not fit where the
        // frameless window did.
        keepFrameOnScreen();
    }
    if (event->type() == QEvent::Show && !m_shownOnce) {
        // The start box has the focus when the window first shows, also
        // where the window became active while it was made, before it was
        // visible (Qt's platform for browsers does that): Qt then passed
        // the focus on from the box, hidden yet, to the next one.
        m_shownOnce = true;
        m_startBox.setFocus(Qt::OtherFocusReason);
    }
    if (event->type() == QEvent::WindowActivate) {
        if (!m_frameCheckedOnScreen) {
            // Once more at the first activation: a window manager has framed
            // the window by then.
            m_frameCheckedOnScreen = true;
            keepFrameOnScreen();
        }
        if (m_focusStartOnActivation)
            m_startBox.setFocus(Qt::ActiveWindowFocusReason);
        m_focusStartOnActivation = false;
        takeFocusBackFromIdleMenuBar();
    }
    return false;
}

void FocusAndPlacement::onFocusChanged(QWidget *old, QWidget *now)
{
    if (now && now == m_window.menuBar() && old && old->window() == &m_window)
        m_focusBeforeMenuBar = old;
}

void FocusAndPlacement::takeFocusBackFromIdleMenuBar()
{
    // Esc on the bar ends its keyboard navigation, and the bar hands the
    // focus back only when it has the application's focus at that moment.
    // On Wayland that key may come before the window is active again: KWin,
    // for one, may leave the keyboard with no window when a menu closes and
    // give it back with the next key, and Qt makes the window active only
    // after a round trip to the compositor. The window then comes back with
    // the focus on a bar that highlights nothing and takes no keys.
    QMenuBar *bar = m_window.menuBar();
    if (m_window.focusWidget() != bar || bar->activeAction())
        return;
    QWidget *back = m_focusBeforeMenuBar;
    if (!back || !back->isVisible() || !back->isEnabled())
        back = &m_startBox;
    back->setFocus(Qt::ActiveWindowFocusReason);
}

void FocusAndPlacement::onFocusWindowChanged(QWindow *focusWindow)
{
    // Only a change to another window of this program counts as leaving
    // the calculator; closing one of its message boxes comes back without
    // moving the focus.
    if (!focusWindow || focusWindow == m_window.windowHandle())
        return;
    m_focusStartOnActivation = isOtherProgramWindow(focusWindow);
}

void returnFocusAfterBox(QWidget *ownerWindow, QWidget *focused)
{
    // A window manager usually activates the owner again once its box is
    // gone; without one (a bare X server, a kiosk session) nothing does, and
    // the keyboard would reach no window until the user clicks one. So on X11
    // the owner asks for activation itself, and the focus goes back where it
    // was.
    if (!ownerWindow || !ownerWindow->isVisible())
        return;
    if (focused && focused->window() == ownerWindow && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    // A Wayland compositor always hands activation back to the owner of a
    // closed box. Asking as well would add nothing, and Qt 6.4's Wayland
    // plugin can crash on a request made while the closed box is still its
    // focus window (it reads the box's surface, which is gone).
    if (!windowsPlaceThemselves())
        return;
    if (QApplication::activeWindow() != ownerWindow)
        ownerWindow->activateWindow();
}

void activateAtStart(QWidget &window)
{
    window.activateWindow();
}

void activateAfterCurrentEvent(QWidget &window)
{
    QTimer::singleShot(0, &window, [&window] {
        if (window.isVisible())
            window.activateWindow();
    });
}
