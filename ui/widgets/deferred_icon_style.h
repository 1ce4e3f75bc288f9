#pragma once

#include "ui/widgets/steady_default_button.h"

#include <QProxyStyle>

// The program's style, unchanged in look and behaviour, except that
// - the icon of a menu bar's overflow button (shown only when the window is
//   too narrow for all menus) is loaded when it is first drawn, not when the
//   menu bar is created. Loading it at creation probes every image format
//   plugin (SVG, GIF, ICO) just for an icon that is normally never shown;
// - a default push button keeps its default look still instead of pulsing
//   (steady_default_button.h), so that a window nobody uses draws nothing
//   but its text cursor.
class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes ownership of `base`, the style that draws everything.
    explicit DeferredIconStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;

private:
    SteadyDefaultButtons m_steadyDefaultButtons;
};
