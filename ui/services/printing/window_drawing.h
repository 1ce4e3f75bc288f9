#pragma once

#include <QPalette>
#include <QSize>
#include <QSizeF>

#include <optional>

class QPainter;
class QWidget;

// Brings the window of `clientArea` into the state it would have on screen
// (polished and laid out, as show() would, also when it was never shown)
// and gives the size of `clientArea` in the window's pixels.
QSize prepareWindowForDrawing(QWidget &clientArea);

// The size of `clientArea` in inches on its screen.
QSizeF windowImageInches(const QWidget &clientArea);

// Draws `clientArea` with its background and children onto `painter`, at
// its size in the window's pixels from the painter's origin. The drawing
// shows what the user typed, whatever the moment: no text cursor, focus
// frame or selection (focus_and_selections_set_aside.h). With `look`, it
// shows the window in that palette instead of its own. The window on screen
// does not change: the focus, the selections and the palette are set aside
// for the drawing only, with no event handled meanwhile.
void drawWindowImage(QPainter &painter, QWidget &clientArea, const std::optional<QPalette> &look);
