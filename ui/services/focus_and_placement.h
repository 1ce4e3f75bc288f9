#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QLineEdit;
class QMainWindow;
class QWidget;
class QWindow;

// Where the calculator window's keyboard focus goes and where the window
// lies on its screen, and when the program asks the window system to make
// one of its windows the active one. The calculator installs one and asks
// it; the functions below this class are the only other places that move
// the focus or ask for activation (printing takes the focus out of a window
// for the moment it draws its page and puts it back where it was,
// printing/focus_and_selections_set_aside.h), and nothing else moves the
// window.
//
// Focus: the start box (txtSize) has it whenever the user comes to the
// window from outside the program or from another window of it, and after a
// Reset. A message box hands it back to where it was (returnFocusAfterBox());
// a failure box hands it to the box to correct instead. Coming back from a
// menu, a tooltip or one of the program's message boxes leaves it where it
// was. The menu bar holds it only while the user moves on the bar with the
// keyboard: once the bar has let go (Esc), it is back in the widget the bar
// took it from, also when the window was not the active one at that moment
// (Qt's menu bar then keeps it).
//
// Placement: the client area's top-left corner goes to a fixed place on the
// screen, and the frame is kept inside the screen's available area, when the
// window is built, shown and first activated (by then a window manager has
// framed it). Where windows cannot place themselves (Wayland) the compositor
// alone places them.
class FocusAndPlacement : public QObject
{
    Q_OBJECT

public:
    // Watches `window`, whose focus starts in `startBox`.
    FocusAndPlacement(QMainWindow &window, QWidget &startBox);

    // Puts the window with its client area (below the menu bar) `offset`
    // from the top-left corner of its screen, inside the screen.
    void placeClientArea(QPoint offset);

    // Puts the focus into the start box.
    void focusStartBox();

    // Puts the focus into `box`, its text selected, so that typing replaces
    // what the user is asked to correct.
    static void focusBoxToCorrect(QLineEdit &box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepFrameOnScreen();
    void onFocusWindowChanged(QWindow *focusWindow);
    void onFocusChanged(QWidget *old, QWidget *now);
    void takeFocusBackFromIdleMenuBar();

    QMainWindow &m_window;
    QWidget &m_startBox;
    // Whether the next activation puts the focus into the start box: true at
    // first showing and after another window of the program (not one of its
    // message boxes) was active.
    bool m_focusStartOnActivation = true;
    // Whether the frame has been checked to lie on the screen since the
    // window manager (if any) framed the window: at its first activation.
    bool m_frameCheckedOnScreen = false;
    // Whether the window has been shown yet.
    bool m_shownOnce = false;
    // The widget the menu bar last took the focus from.
    QPointer<QWidget> m_focusBeforeMenuBar;
};

// After a modal box of `ownerWindow` has gone: makes `ownerWindow` the active
// window again (on Wayland the compositor does) and puts the focus back into
// `focused`, the widget that had it before the box (when it still can take
// it). Nothing happens when the owner is gone or hidden.
void returnFocusAfterBox(QWidget *ownerWindow, QWidget *focused);

// Asks for the program's first window to become the active one, also where
// no window manager hands out activation; activating the calculator puts
// the focus in its start box.
void activateAtStart(QWidget &window);

// Asks for `window` to become the active one as soon as the event being
// handled has been handled to its end, if it is still shown then. A command
// chosen on the menu bar by keyboard runs before the bar lets go of the
// keyboard and hands the focus back to the box it came from; with Qt 6.4 on
// Wayland that focus change asks the compositor to activate the window that
// still has the focus (the calculator). Asked afterwards, `window`'s request
// is the last, and the compositor ends with it active.
void activateAfterCurrentEvent(QWidget &window);
