/*
 * Wraps a base style and answers the request for one standard icon with an engine that remembers
 * the request instead of loading a picture. Drawing or measuring that icon goes through icon(),
 * which asks the base style once and keeps the result. Separately, push buttons are put under
 * watch in polish() and released in unpolish().
 */
#include "ui/widgets/deferred_icon_style.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOption>

namespace {

// Stands for the icon that `style` gives for `which`, and asks the style for
// it only when the icon is first drawn or measured.
class DeferredStandardIconEngine : public QIconEngine
{
public:
    DeferredStandardIconEngine(const QStyle *style, QStyle::StandardPixmap which,
                               Qt::LayoutDirection direction, const QWidget *widget)
        : m_style(style), m_which(which), m_direction(direction), m_widget(widget)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // For example, 32 x 32 at scale 2 is asked for as 16 x 16 at ratio 2, which gives 32 x 32
    // pixels again.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // `size` is in device pixels here.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Even this question loads the icon.
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredStandardIconEngine"); }
    // A copy made before loading asks the style for itself later.
    QIconEngine *clone() const override { return new DeferredStandardIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_resolved) {
            // Set before asking, so that a null icon or a vanished style is not tried again.
            m_resolved = true;
            if (m_style) {
                // The caller's option may be gone by now, so a new one carries the saved
                // direction.
                QStyleOption option;
                option.direction = m_direction;
                m_icon = m_style->standardIcon(m_which, &option, m_widget.data());
            }
        }
        return m_icon;
    }

    // Guarded, as an icon can outlive the style; it then stays null if not yet loaded.
    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    QPointer<const QWidget> m_widget;
    bool m_resolved = false;
    QIcon m_icon;
};

} // namespace

DeferredIconStyle::DeferredIconStyle(QStyle *base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The direction counts now, as the base style would read it now.
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    // The engine gets the base style: asking this one would only return another deferred icon. The
    // QIcon owns the engine.
    return QIcon(new DeferredStandardIconEngine(baseStyle(), standardIcon, direction, widget));
}

void DeferredIconStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QPushButton *>(widget))
        m_steadyDefaultButtons.watch(widget);
}

void DeferredIconStyle::unpolish(QWidget *widget)
{
    // Undoes polish() in reverse order.
    if (qobject_cast<QPushButton *>(widget))
        m_steadyDefaultButtons.unwatch(widget);
    QProxyStyle::unpolish(widget);
}
