#pragma once

#include "ui/widgets/contrast_ratio.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPalette>
#include <QWidget>

// What the legibility tests share: the palettes of styles the program meets
// on desktops, a palette for the whole program that a test sets and takes
// back, and how well a text stands out as drawn.

// A palette from its main colours, the way styles build theirs: the
// remaining roles derived by QPalette from the button colour.
inline QPalette paletteOf(const QColor &windowText, const QColor &window, const QColor &light,
                          const QColor &text, const QColor &base, const QColor &link)
{
    QPalette palette(windowText, window, light, window.darker(150), window.darker(130), text,
                     QColor(Qt::white), base, window);
    palette.setColor(QPalette::ButtonText, windowText);
    palette.setColor(QPalette::Link, link);
    return palette;
}

// GNOME's Adwaita in its dark style, as Qt's GTK theme gives it: light grey
// text on dark grey, a 3-D highlight a shade lighter, links in a mid blue
// that reads poorly on it (2.4:1).
inline QPalette adwaitaDarkPalette()
{
    return paletteOf(QColor(0xf0, 0xf0, 0xf0), QColor(0x32, 0x32, 0x32), QColor(0x4b, 0x4b, 0x4b),
                     QColor(0xf0, 0xf0, 0xf0), QColor(0x24, 0x24, 0x24), QColor(0x30, 0x8c, 0xc6));
}

// A dark style whose link colour, a pale blue, reads on its 3-D highlight.
inline QPalette darkPaletteWithPaleLinks()
{
    return paletteOf(QColor(0xf0, 0xf0, 0xf0), QColor(0x32, 0x32, 0x32), QColor(0x4b, 0x4b, 0x4b),
                     QColor(0xf0, 0xf0, 0xf0), QColor(0x24, 0x24, 0x24), QColor(0x99, 0xc1, 0xf1));
}

// High contrast, white on black, with yellow links; its 3-D highlight is
// white, so white text vanishes on it.
inline QPalette highContrastWhiteOnBlack()
{
    return paletteOf(QColor(Qt::white), QColor(Qt::black), QColor(Qt::white), QColor(Qt::white),
                     QColor(Qt::black), QColor(Qt::yellow));
}

// High contrast, white on black throughout, the 3-D highlight black too:
// pure blue vanishes on it.
inline QPalette highContrastAllBlack()
{
    return paletteOf(QColor(Qt::white), QColor(Qt::black), QColor(Qt::black), QColor(Qt::white),
                     QColor(Qt::black), QColor(Qt::yellow));
}

// High contrast, black on white.
inline QPalette highContrastBlackOnWhite()
{
    return paletteOf(QColor(Qt::black), QColor(Qt::white), QColor(Qt::white), QColor(Qt::black),
                     QColor(Qt::white), QColor(0, 0, 0xee));
}

// Gives the whole program `palette`, as a change of style while it runs
// does, and the palette it had back when it goes. Qt hands a new palette
// on to the widgets through posted events, which are handled at once.
class ApplicationPaletteForTest
{
public:
    explicit ApplicationPaletteForTest(const QPalette &palette) : m_before(QApplication::palette())
    {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();
    }
    ~ApplicationPaletteForTest()
    {
        QApplication::setPalette(m_before);
        QCoreApplication::processEvents();
    }
    ApplicationPaletteForTest(const ApplicationPaletteForTest &) = delete;
    ApplicationPaletteForTest &operator=(const ApplicationPaletteForTest &) = delete;

private:
    const QPalette m_before;
};

// The part of `window`'s image (its grab(), as on screen) that `part`
// covers, in device pixels.
inline QImage imageOfPart(const QImage &windowImage, const QWidget &window, const QWidget &part)
{
    const qreal ratio = windowImage.devicePixelRatio();
    const QRect place(part.mapTo(&window, QPoint(0, 0)), part.size());
    const QRect pixels(qRound(place.x() * ratio), qRound(place.y() * ratio), qRound(place.width() * ratio),
                       qRound(place.height() * ratio));
    return windowImage.copy(pixels).convertToFormat(QImage::Format_RGB32);
}

// The colour most pixels of `image` have: a text's background.
inline QColor backgroundOf(const QImage &image)
{
    QHash<QRgb, int> counts;
    QRgb most = 0;
    int mostCount = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int count = ++counts[row[x] | 0xff000000U];
            if (count > mostCount) {
                mostCount = count;
                most = row[x] | 0xff000000U;
            }
        }
    }
    return QColor::fromRgb(most);
}

// How far the text in `image` stands out from its background: the contrast
// ratio of the background and the pixel that differs most from it, which
// lies inside a stroke of the text, where the text colour is drawn whole.
inline double textContrastOf(const QImage &image)
{
    const QColor background = backgroundOf(image);
    double most = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, contrastRatio(background, QColor::fromRgb(row[x])));
    }
    return most;
}

// How many pixels of `image` have exactly `colour`.
inline int pixelsOfColour(const QImage &image, const QColor &colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            count += (row[x] | 0xff000000U) == wanted ? 1 : 0;
    }
    return count;
}

// The labels of `window` that show a text (not the logo), with their names.
inline QList<QLabel *> textLabelsOf(const QWidget &window)
{
    QList<QLabel *> labels;
    const auto all = window.findChildren<QLabel *>();
    for (QLabel *label : all) {
        if (!label->text().isEmpty())
            labels.append(label);
    }
    return labels;
}
