// Reading Apple raster (URF), which CUPS sends a driverless printer that
// takes it, as the driverless print test does with what the printer
// receives: tiny documents made by hand here, byte by byte.

#include "tests/support/apple_raster.h"

#include <QTest>
#include <QtEndian>

namespace {

// A page header of 32 bytes: bits per pixel, colour space, then the width,
// height and resolution as unsigned 32-bit big-endian integers at bytes 12,
// 16 and 20; the rest (duplex, quality, media) zero.
struct HeaderFields {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8;
    int colourSpace = 0; // sGray; 4 device grey, 1 sRGB
    int dotsPerInch = 300;
};

QByteArray header(const HeaderFields &fields)
{
    QByteArray bytes(32, '\0');
    bytes[0] = char(fields.bitsPerPixel);
    bytes[1] = char(fields.colourSpace);
    qToBigEndian<quint32>(quint32(fields.width), bytes.data() + 12);
    qToBigEndian<quint32>(quint32(fields.height), bytes.data() + 16);
    qToBigEndian<quint32>(quint32(fields.dotsPerInch), bytes.data() + 20);
    return bytes;
}

// "UNIRAST", a zero byte, the page count, the pages.
QByteArray document(const QList<QByteArray> &pages, int announced)
{
    QByteArray count(4, '\0');
    qToBigEndian<quint32>(quint32(announced), count.data());
    return QByteArray("UNIRAST\0", 8) + count + pages.join();
}

QByteArray document(const QList<QByteArray> &pages)
{
    return document(pages, int(pages.size()));
}

// A page as the reader should give it: its resolution, its paper and its
// dots, one string per line, each dot as two hex digits of grey (00 black,
// ff white paper).
struct ExpectedPage {
    QSize dotsPerInch;
    QSize paperPoints;
    QStringList lines;
};

QStringList linesOf(const QImage &pixels)
{
    QStringList lines;
    for (int y = 0; y < pixels.height(); ++y) {
        const QByteArray line(reinterpret_cast<const char *>(pixels.constScanLine(y)), pixels.width());
        lines.append(QString::fromLatin1(line.toHex(' ')));
    }
    return lines;
}

// Eight bit grey, 5 x 3 at 300 dpi: the first line two black dots, then
// two as they are (grey 80, 40) and the rest cleared to paper (128); then
// one line of a run of five grey 10 dots that stands for two lines.
const QByteArray greyPage = header({.width = 5, .height = 3}) + QByteArray::fromHex("00 01 00 ff 80 40 80" "01 04 10");
const QStringList greyLines{"00 00 80 40 ff", "10 10 10 10 10", "10 10 10 10 10"};

} // namespace

Q_DECLARE_METATYPE(ExpectedPage)

class TestAppleRaster : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryPage_data();
    void readsEveryPage();
    void brokenDataIsReportedWithThePagesBeforeIt_data();
    void brokenDataIsReportedWithThePagesBeforeIt();
};

void TestAppleRaster::readsEveryPage_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<ExpectedPage>>("expected");

    // 5 x 3 dots at 300 dpi are 1.2 x 0.72 points.
    const ExpectedPage grey{{300, 300}, {1, 1}, greyLines};
    QTest::newRow("sGray: runs, dots as they are, the rest paper, a repeated line")
        << document({greyPage}) << QList{grey};
    QTest::newRow("device grey")
        << document({header({.width = 5, .height = 3, .colourSpace = 4}) + greyPage.mid(32)}) << QList{grey};

    // 24 bit sRGB, 3 x 1: a run of two red dots (grey 255 x 11 / 32 = 87,
    // 0x57, by qGray's weights 11, 16 and 5 of 32), then a run of one
    // white dot (a single dot as it is cannot be written: 257 - c is at
    // least 2).
    const QByteArray colourPage = header({.width = 3, .height = 1, .bitsPerPixel = 24, .colourSpace = 1})
        + QByteArray::fromHex("00 01 ff 00 00 00 ff ff ff");
    const ExpectedPage colour{{300, 300}, {1, 0}, {"57 57 ff"}};
    QTest::newRow("sRGB: three bytes a dot, turned grey") << document({colourPage}) << QList{colour};

    // The paper is the page's dots at its resolution, to the nearest
    // point: A4 (210 x 297 mm) at 300 dpi is 2480 x 3508 dots, 595.2 x
    // 841.9 points; US Letter at 600 dpi 5100 x 6600 dots, 612 x 792.
    // Each line cleared to paper at once (128), 256 lines to a record
    // (255 further copies), the last record the lines left: 3508 = 13 x 256
    // + 180, 6600 = 25 x 256 + 200.
    const QByteArray a4Page = header({.width = 2480, .height = 3508})
        + QByteArray::fromHex("ff 80").repeated(13) + QByteArray::fromHex("b3 80");
    QTest::newRow("A4 at 300 dpi, every line paper")
        << document({a4Page}) << QList{ExpectedPage{{300, 300}, {595, 842}, {}}};
    const QByteArray letterPage = header({.width = 5100, .height = 6600, .dotsPerInch = 600})
        + QByteArray::fromHex("ff 80").repeated(25) + QByteArray::fromHex("c7 80");
    QTest::newRow("Letter at 600 dpi, every line paper")
        << document({letterPage}) << QList{ExpectedPage{{600, 600}, {612, 792}, {}}};

    QTest::newRow("two pages, each with its own header")
        << document({colourPage, greyPage}) << QList{colour, grey};
    QTest::newRow("no page") << document({}) << QList<ExpectedPage>();
    QTest::newRow("the page count not known") << document({greyPage}, 0) << QList{grey};
}

void TestAppleRaster::readsEveryPage()
{
    QFETCH(QByteArray, data);
    QFETCH(QList<ExpectedPage>, expected);

    const RasterDocument read = readAppleRaster(data);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.pages.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(read.pages[i].dotsPerInch, expected[i].dotsPerInch);
        QCOMPARE(read.pages[i].paperPoints, expected[i].paperPoints);
        if (!expected[i].lines.isEmpty()) {
            QCOMPARE(linesOf(read.pages[i].pixels), expected[i].lines);
        } else {
            // A page of paper alone: every dot white.
            QVERIFY(!read.pages[i].pixels.isNull());
            QImage paper(read.pages[i].pixels.size(), QImage::Format_Grayscale8);
            paper.fill(0xff);
            QVERIFY(read.pages[i].pixels == paper);
        }
    }
}

void TestAppleRaster::brokenDataIsReportedWithThePagesBeforeIt_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("pagesBefore");

    QTest::newRow("PWG raster") << QByteArrayLiteral("RaS2") + greyPage << 0;
    QTest::newRow("the data ends within the page count") << QByteArray("UNIRAST\0\0\0", 10) << 0;
    QTest::newRow("the data ends within a line") << document({greyPage.chopped(2)}) << 0;
    QTest::newRow("the last line missing")
        << document({header({.width = 1, .height = 3}) + QByteArray::fromHex("01 00 ff")}) << 0;
    QTest::newRow("a run longer than its line")
        << document({header({.width = 2, .height = 1}) + QByteArray::fromHex("00 02 ff")}) << 0;
    QTest::newRow("a line repeated beyond the page")
        << document({header({.width = 2, .height = 1}) + QByteArray::fromHex("01 01 ff")}) << 0;
    QTest::newRow("CMYK") << document({header({.width = 1, .height = 1, .bitsPerPixel = 32, .colourSpace = 6})
                                       + QByteArray::fromHex("00 00 00 00 00 00")})
                          << 0;
    QTest::newRow("no resolution")
        << document({header({.width = 1, .height = 1, .dotsPerInch = 0}) + QByteArray::fromHex("00 00 ff")}) << 0;
    QTest::newRow("the second page's header cut short") << document({greyPage, header({}).left(10)}) << 1;
    QTest::newRow("fewer pages than announced") << document({greyPage}, 2) << 1;
}

void TestAppleRaster::brokenDataIsReportedWithThePagesBeforeIt()
{
    QFETCH(QByteArray, data);
    QFETCH(int, pagesBefore);

    const RasterDocument read = readAppleRaster(data);
    QVERIFY(!read.error.isEmpty());
    QCOMPARE(read.pages.size(), pagesBefore);
}

QTEST_GUILESS_MAIN(TestAppleRaster)
#include "tst_apple_raster.moc"
