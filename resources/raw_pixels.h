#pragma once

class QImage;
class QString;

// Writes the pixels of `image` to `path` as they lie in its format, row by
// row from top to bottom without padding (3 bytes a pixel for RGB888, 4 for
// RGBA8888); false when the file cannot be written. Used by the build steps
// that store the logo and the icon as plain pixels.
bool writeRawPixels(const QImage &image, const QString &path);
