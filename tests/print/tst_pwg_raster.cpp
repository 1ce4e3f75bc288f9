// Reading PWG raster (PWG 5102.4), as the driverless print test does with
// what the printer receives: tiny documents made by hand here, byte by
// byte, after the standard's layout.

#include "tests/support/pwg_raster.h"

#include <QTest>
#include <QtEndian>

namespace {

// A page header of the standard's 1796 bytes with the fields a printer
// needs set (each an unsigned 32-bit big-endian integer at its offset, as
// the standard lists them) and the rest zero.
struct HeaderFields {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8;
    int colourSpace = 18; // sgray; 3 is black
    QSize dotsPerInch{300, 300};
    QSize paperPoints{612, 792};
};

QByteArray header(const HeaderFields &fields)
{
    QByteArray bytes(1796, '\0');
    auto put = [&bytes](int offset, int value) {
        qToBigEndian<quint32>(quint32(value), bytes.data() + offset);
    };
    put(276, fields.dotsPerInch.width()); // HWResolution
    put(280, fields.dotsPerInch.height());
    put(352, fields.paperPoints.width()); // PageSize
    put(356, fields.paperPoints.height());
    put(372, fields.width);
    put(376, fields.height);
    put(384, fields.bitsPerPixel); // BitsPerColor: one colour
    put(388, fields.bitsPerPixel);
    put(392, (fields.width * fields.bitsPerPixel + 7) / 8); // BytesPerLine
    put(400, fields.colourSpace);
    put(420, 1); // NumColors
    return bytes;
}

QByteArray document(const QList<QByteArray> &pages)
{
    return QByteArrayLiteral("RaS2") + pages.join();
}

// A page as the reader should give it: its header's figures and its dots,
// one string per line, each dot as two hex digits of grey (00 black, ff
// white paper).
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

// Eight bit grey, 4 x 3: the first line a run of two black dots and two
// dots as they are (grey 80, white); then one line of four white dots that
// stands for two lines.
const QByteArray greyPage = header({.width = 4, .height = 3}) + QByteArray::fromHex("00 01 00 ff 80 ff" "01 03 ff");

} // namespace

Q_DECLARE_METATYPE(ExpectedPage)

class TestPwgRaster : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryPage_data();
    void readsEveryPage();
    void brokenDataIsReportedWithThePagesBeforeIt_data();
    void brokenDataIsReportedWithThePagesBeforeIt();
};

void TestPwgRaster::readsEveryPage_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<ExpectedPage>>("expected");

    const ExpectedPage grey{{300, 300}, {612, 792}, {"00 00 80 ff", "ff ff ff ff", "ff ff ff ff"}};
    QTest::newRow("grey: runs, dots as they are, a repeated line") << document({greyPage}) << QList{grey};

    // One bit, 10 x 2 at 600 dpi on A4: set bits are ink. The first line
    // as it is (10100000 01000000), the second one run of two zero bytes.
    const QByteArray blackPage =
        header({.width = 10, .height = 2, .bitsPerPixel = 1, .colourSpace = 3, .dotsPerInch = {600, 600},
                .paperPoints = {595, 842}})
        + QByteArray::fromHex("00 ff a0 40" "00 01 00");
    const ExpectedPage black{{600, 600}, {595, 842},
                             {"00 ff 00 ff ff ff ff ff ff 00", "ff ff ff ff ff ff ff ff ff ff"}};
    QTest::newRow("black: one bit a dot") << document({blackPage}) << QList{black};

    QTest::newRow("two pages, each with its own header")
        << document({blackPage, greyPage}) << QList{black, grey};
    QTest::newRow("no page") << document({}) << QList<ExpectedPage>();
}

void TestPwgRaster::readsEveryPage()
{
    QFETCH(QByteArray, data);
    QFETCH(QList<ExpectedPage>, expected);

    const RasterDocument read = readPwgRaster(data);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.pages.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(read.pages[i].dotsPerInch, expected[i].dotsPerInch);
        QCOMPARE(read.pages[i].paperPoints, expected[i].paperPoints);
        QCOMPARE(linesOf(read.pages[i].pixels), expected[i].lines);
    }
}

void TestPwgRaster::brokenDataIsReportedWithThePagesBeforeIt_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("pagesBefore");

    QTest::newRow("a PDF") << QByteArrayLiteral("%PDF-1.4\n") << 0;
    QTest::newRow("CUPS raster of version 3") << QByteArrayLiteral("RaS3") + greyPage << 0;
    QTest::newRow("the data ends within a line") << document({greyPage.chopped(3)}) << 0;
    QTest::newRow("the last line missing")
        << document({header({.width = 4, .height = 3}) + QByteArray::fromHex("00 03 ff" "00 03 ff")}) << 0;
    QTest::newRow("a run longer than its line")
        << document({header({.width = 2, .height = 1}) + QByteArray::fromHex("00 02 ff")}) << 0;
    QTest::newRow("a line repeated beyond the page")
        << document({header({.width = 2, .height = 1}) + QByteArray::fromHex("01 01 ff")}) << 0;
    QTest::newRow("colour") << document({header({.width = 1, .height = 1, .bitsPerPixel = 24, .colourSpace = 19})
                                         + QByteArray::fromHex("00 00 ff ff ff")})
                            << 0;
    QTest::newRow("the second page's header cut short") << document({greyPage, header({}).left(100)}) << 1;
}

void TestPwgRaster::brokenDataIsReportedWithThePagesBeforeIt()
{
    QFETCH(QByteArray, data);
    QFETCH(int, pagesBefore);

    const RasterDocument read = readPwgRaster(data);
    QVERIFY(!read.error.isEmpty());
    QCOMPARE(read.pages.size(), pagesBefore);
}

QTEST_GUILESS_MAIN(TestPwgRaster)
#include "tst_pwg_raster.moc"
