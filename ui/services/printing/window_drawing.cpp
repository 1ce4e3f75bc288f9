#include "ui/services/printing/window_drawing.h"

#include "ui/services/printing/focus_and_selections_set_aside.h"

#include <QLayout>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace {

// Lends `widget` another palette while it lives, then gives it its own back
// (the roles it set itself, the rest again inherited). Palette changes are
// painted only when events are next handled, so as long as none are
// handled meanwhile, the screen never shows the lent palette.
class LentPalette
{
public:
    LentPalette(QWidget &widget, const QPalette &palette) : m_widget(widget), m_own(widget.palette())
    {
        m_widget.setPalette(palette);
    }
    ~LentPalette() { m_widget.setPalette(m_own); }
    LentPalette(const LentPalette &) = delete;
    LentPalette &operator=(const LentPalette &) = delete;

private:
    QWidget &m_widget;
    // Its resolve mask tells the roles the widget set itself.
    const QPalette m_own;
};

} // namespace

QSize prepareWindowForDrawing(QWidget &clientArea)
{
    // A window that was created but never shown has not been polished or
    // laid out yet.
    QWidget *window = clientArea.window();
    window->ensurePolished();
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    if (QLayout *layout = window->layout())
        layout->activate();
    // Parents come before their children in this list, so each layout is
    // activated after the geometry of its widget is settled.
    const auto descendants = window->findChildren<QWidget *>();
    for (QWidget *child : descendants) {
        if (QLayout *layout = child->layout())
            layout->activate();
    }
    return clientArea.size();
}

QSizeF windowImageInches(const QWidget &clientArea)
{
    // The window's pixels are laid out at its screen's logical DPI, the
    // one its fonts are sized by: so many of them make an inch.
    return QSizeF(clientArea.width() / qreal(clientArea.logicalDpiX()),
                  clientArea.height() / qreal(clientArea.logicalDpiY()));
}

void drawWindowImage(QPainter &painter, QWidget &clientArea, const std::optional<QPalette> &look)
{
    std::optional<LentPalette> lent;
    if (look)
        lent.emplace(clientArea, *look);
    const FocusAndSelectionsSetAside typedOnly(clientArea);
    clientArea.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}
