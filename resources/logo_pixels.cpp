// Build step: the logo scaled to the sizes the calculator and contact
// windows show it at, stored as plain pixels so that the windows draw it
// without loading a JPEG decoder when they start.
//
//   logo_pixels LOGO.jpg OUTPUT_DIR WIDTHxHEIGHT...
//
// Writes OUTPUT_DIR/logo-WIDTHxHEIGHT.rgb for each size: the whole picture
// stretched to that size (its proportions are not kept) with smooth
// scaling, three bytes a pixel (red, green, blue), rows from top to bottom
// without padding. Exit status 1 when the logo cannot be read or a file
// cannot be written.
#include "resources/raw_pixels.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSize>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: logo_pixels LOGO.jpg OUTPUT_DIR WIDTHxHEIGHT...\n");
        return 2;
    }

    QImageReader reader(arguments.at(1));
    const QImage logo = reader.read();
    if (logo.isNull()) {
        std::fprintf(stderr, "logo_pixels: cannot read %s: %s\n", qPrintable(arguments.at(1)),
                     qPrintable(reader.errorString()));
        return 1;
    }

    static const QRegularExpression sizePattern(QStringLiteral("^([1-9][0-9]*)x([1-9][0-9]*)$"));
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        const QRegularExpressionMatch match = sizePattern.match(arguments.at(i));
        if (!match.hasMatch()) {
            std::fprintf(stderr, "logo_pixels: not a size: %s\n", qPrintable(arguments.at(i)));
            return 2;
        }
        const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
        const QImage scaled = logo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB888);
        const QString path = QStringLiteral("%1/logo-%2.rgb").arg(arguments.at(2), arguments.at(i));
        if (!writeRawPixels(scaled, path)) {
            std::fprintf(stderr, "logo_pixels: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
