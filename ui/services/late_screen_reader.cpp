#include "ui/services/late_screen_reader.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// Tells screen readers that the active window is active and where the
// keyboard is, as Qt does when the window becomes active.
void retellActiveWindow()
{
    QWidget *window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        return;
    QAccessible::State active;
    active.active = true;
    QAccessibleStateChangeEvent activated(window, active);
    QAccessible::updateAccessibility(&activated);
    if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == window) {
        QAccessibleEvent focus(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

class LateScreenReaderObserver : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        // After the bridge has finished making itself known.
        if (active)
            QTimer::singleShot(0, qApp, retellActiveWindow);
    }
};

} // namespace

void retellActiveWindowToLateScreenReaders()
{
    static LateScreenReaderObserver observer;
    QAccessible::installActivationObserver(&observer);
}
