// Build step: the installed program icon (the PNG sizes rendered for the
// icon theme) stored as plain pixels, so that the windows carry the icon
// without loading a PNG decoder when the program starts.
//
//   icon_pixels OUTPUT_DIR ICON.png...
//
// Writes OUTPUT_DIR/icon-SIZE.rgba for each square PNG of SIZE x SIZE
// pixels: four bytes a pixel (red, green, blue, alpha; not premultiplied),
// rows from top to bottom without padding. Exit status 1 when a PNG cannot
// be read, is not square, or a file cannot be written.
#include "resources/raw_pixels.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: icon_pixels OUTPUT_DIR ICON.png...\n");
        return 2;
    }
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        QImageReader reader(arguments.at(i));
        const QImage icon = reader.read();
        if (icon.isNull()) {
            std::fprintf(stderr, "icon_pixels: cannot read %s: %s\n", qPrintable(arguments.at(i)),
                         qPrintable(reader.errorString()));
            return 1;
        }
        if (icon.width() != icon.height()) {
            std::fprintf(stderr, "icon_pixels: %s is not square\n", qPrintable(arguments.at(i)));
            return 1;
        }
        const QString path = QStringLiteral("%1/icon-%2.rgba").arg(arguments.at(1)).arg(icon.width());
        if (!writeRawPixels(icon.convertToFormat(QImage::Format_RGBA8888), path)) {
            std::fprintf(stderr, "icon_pixels: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
