/*
 * Runs pdftotext on a PDF and picks the page size and word boxes out of its markup with two
 * patterns; later lookups search that list without running the tool again.
 */
#include "tests/support/pdf_words.h"

#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

PdfLayout pdfLayout(const QString &pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // When the tool cannot start, its output is empty: neither pattern matches, and the layout
    // keeps no words and an invalid size.
    process.waitForFinished(60 * 1000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());

    PdfLayout layout;
    static const QRegularExpression pageTag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QRegularExpressionMatch page = pageTag.match(html);
    if (page.hasMatch())
        layout.page = QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble());
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Corners 72, 90 and 100, 102 give a box 28 wide and 12 high.
    for (auto it = wordTag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch word = it.next();
        layout.words.append(WordBox{word.captured(5),
                                    QRectF(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                                           QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()))});
    }
    return layout;
}

std::optional<QRectF> wordBox(const PdfLayout &layout, const QString &text)
{
    // Compares whole words, case included; of duplicates, the first listed wins.
    for (const WordBox &word : layout.words) {
        if (word.text == text)
            return word.box;
    }
    return std::nullopt;
}
