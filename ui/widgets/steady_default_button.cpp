#include "ui/widgets/steady_default_button.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

// The class of windowsvista's pulse. A style's animation is a child of the
// widget it animates, one at a time.
constexpr char pulseClass[] = "QWindowsVistaPulse";

bool pulses(const QObject &widget)
{
    const QList<QAbstractAnimation *> animations =
        widget.findChildren<QAbstractAnimation *>(Qt::FindDirectChildrenOnly);
    return std::any_of(animations.cbegin(), animations.cend(), [](const QAbstractAnimation *animation) {
        return animation->state() == QAbstractAnimation::Running && animation->inherits(pulseClass);
    });
}

} // namespace

void SteadyDefaultButtons::watch(QWidget *button)
{
    button->installEventFilter(this);
}

void SteadyDefaultButtons::unwatch(QWidget *button)
{
    button->removeEventFilter(this);
}

bool SteadyDefaultButtons::eventFilter(QObject *watched, QEvent *event)
{
    // Left unaccepted, the update ends the animation.
    return event->type() == QEvent::StyleAnimationUpdate && pulses(*watched);
}
