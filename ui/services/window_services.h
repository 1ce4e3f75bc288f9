#pragma once

#include <QString>

class QWidget;

// The icon of a message box.
enum class MessageIcon { None, Information, Exclamation };

// What the commands ask of the window system that a test must be able to
// watch or stop: modal message boxes and the end of the program. The
// program uses QtWindowServices; tests install a recording double, so no
// box ever waits for a person.
class WindowServices
{
public:
    virtual ~WindowServices() = default;

    // Shows a modal box with `text` (lines separated by CR LF), `icon` and a
    // single OK button, and returns once the user has dismissed it in any
    // way. An empty `caption` shows the application title. `owner` is the
    // window the box belongs to.
    virtual void showMessageBox(QWidget *owner, const QString &text, MessageIcon icon,
                                const QString &caption = QString()) = 0;

    // Closes every window of the program at once and ends it.
    virtual void endProgram() = 0;
};

// Shows `window` as an ordinary non-modal window and brings it to the front;
// it asks to become the active window once the event that asked for it has
// been handled (activateAfterCurrentEvent(), focus_and_placement.h).
void showWindow(QWidget &window);
