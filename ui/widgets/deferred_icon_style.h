#pragma once

#include <QProxyStyle>

// The program's style, unchanged in look and behaviour, except that the
// icon of a menu bar's overflow button (shown only when the window is too
// narrow for all menus) is loaded when it is first drawn, not when the menu
// bar is created. Loading it at creation probes every image format plugin
// (SVG, GIF, ICO) just for an icon that is normally never shown.
class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes ownership of `base`, the style that draws everything.
    explicit DeferredIconStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
