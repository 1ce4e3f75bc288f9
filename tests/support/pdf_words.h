#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// A word that pdftotext found on a page, with its box in points (origin
// top left; the box starts at the first letter's origin, not its ink).
struct WordBox {
    QString text;
    QRectF box;
};

// The size and the words of a PDF's first page.
struct PdfLayout {
    QSizeF page;
    QList<WordBox> words;
};

// The size and word boxes of the first page of a PDF file (pdftotext
// -bbox); empty when it cannot be read.
PdfLayout pdfLayout(const QString &pdfPath);

// The box of the first word on the page that is `text`, or nothing.
std::optional<QRectF> wordBox(const PdfLayout &layout, const QString &text);
