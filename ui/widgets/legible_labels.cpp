#include "ui/widgets/legible_labels.h"

#include "ui/widgets/legible_colours.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <functional>
#include <utility>

namespace {

// Applies a colour rule to a widget now and whenever the palette of the
// widget or of the widget it sits on changes. It belongs to the widget and
// goes with it.
//
// The rules read only colours that no rule sets on the widget itself (its
// 3-D highlight colour, the text and link colours of the widget below it),
// or that another rule derives from those (the background), so every change
// of style reaches them as a palette change of the widget or of the widget
// below, and setting their own roles settles at once: a role already set to
// its colour is not set again.
class PaletteRule : public QObject
{
public:
    PaletteRule(QWidget &widget, std::function<void(QWidget &)> rule)
        : QObject(&widget), m_widget(widget), m_rule(std::move(rule))
    {
        widget.installEventFilter(this);
        if (QWidget *below = widget.parentWidget(); below && !widget.isWindow())
            below->installEventFilter(this);
        m_rule(m_widget);
    }

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            m_rule(m_widget);
        return false;
    }

private:
    QWidget &m_widget;
    std::function<void(QWidget &)> m_rule;
};

// Sets `role` to `colour` in every colour group of `widget`'s own palette,
// unless it already is: setting a palette sends a palette change of its own.
void setRole(QWidget &widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    if (palette == widget.palette() && palette.resolveMask() == widget.palette().resolveMask())
        return;
    widget.setPalette(palette);
}

// The palette that `widget`'s own colours are taken from: the one of the
// widget it sits on, for a window the program's.
QPalette paletteBelow(const QWidget &widget)
{
    const QWidget *below = widget.parentWidget();
    return below && !widget.isWindow() ? below->palette() : QApplication::palette(&widget);
}

} // namespace

void useHighlightBackground(QWidget &widget)
{
    widget.setAutoFillBackground(true);
    new PaletteRule(widget, [](QWidget &target) {
        setRole(target, QPalette::Window, target.palette().color(QPalette::Active, QPalette::Light));
    });
}

void keepTextLegible(QLabel &label, LabelText text)
{
    new PaletteRule(label, [text](QWidget &target) {
        const QPalette below = paletteBelow(target);
        const QColor background = target.palette().color(QPalette::Active, QPalette::Window);
        const QColor colour = text == LabelText::WebAddress
                                  ? webAddressColourOn(background, below.color(QPalette::Active, QPalette::Link))
                                  : legibleOn(background, below.color(QPalette::Active, QPalette::WindowText));
        setRole(target, QPalette::WindowText, colour);
    });
}
