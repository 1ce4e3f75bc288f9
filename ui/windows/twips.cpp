/*
 * Converts layout measures to pixels; rectangles, sizes and points all pass through one rounding
 * function.
 */
#include "ui/windows/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtMath>

namespace {
constexpr qreal twipsPerInch = 1440.0;
}

int twipsToPixels(int twips, qreal logicalDpi)
{
    // The qreal factor keeps fractions until qRound: 375 twips at 120 DPI give 31.25, hence 31.
    return qRound(twips * logicalDpi / twipsPerInch);
}

qreal logicalDpiOf(const QWidget &widget)
{
    const QScreen *screen = widget.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Vertical DPI serves both axes, so proportions hold; without any screen, 96 applies.
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QRect twipsRect(int left, int top, int width, int height, qreal logicalDpi)
{
    // Position and size round separately, so edges can shift: at 96 DPI, 6 + 6 twips give 0 + 0,
    // though 12 give 1.
    return QRect(twipsPoint(left, top, logicalDpi), twipsSize(width, height, logicalDpi));
}

QRect twipsRect(const TwipsRect &rect, qreal logicalDpi)
{
    return twipsRect(rect.left, rect.top, rect.width, rect.height, logicalDpi);
}

QSize twipsSize(int width, int height, qreal logicalDpi)
{
    return QSize(twipsToPixels(width, logicalDpi), twipsToPixels(height, logicalDpi));
}

QPoint twipsPoint(int left, int top, qreal logicalDpi)
{
    return QPoint(twipsToPixels(left, logicalDpi), twipsToPixels(top, logicalDpi));
}
