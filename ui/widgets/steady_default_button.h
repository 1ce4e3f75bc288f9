#pragma once

#include <QObject>

class QEvent;
class QWidget;

// Keeps the default push button of an active window still. Windows' own
// style (windowsvista, Qt 6.4 to 6.8) pulses such a button between its
// default look and a lighter one, for as long as nothing happens to it:
// its pulse animation redraws the button every 32 ms while the window is
// open, where every other style draws it once.
//
// Qt ends a style's animation when the widget does not take the
// animation's update (QEvent::StyleAnimationUpdate), as a hidden widget
// does not. This declines the updates of the pulse alone, at its first
// frame, which is the button's default look; the style's fades into and
// out of the pointer-over and pressed looks run as before. Nothing is drawn
// again until the window needs it, and each new drawing ends its new pulse
// the same way.
class SteadyDefaultButtons : public QObject
{
    Q_OBJECT

public:
    // Starts and stops watching a push button's style animations.
    void watch(QWidget *button);
    void unwatch(QWidget *button);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
