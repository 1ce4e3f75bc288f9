// Prints, for every locale ICU lists and a few it does not, the texts the
// program makes and reads there: the locale ids it settles on, the grouping
// separator, amounts of money and two-decimal numbers, and what a set of
// entry texts reads as. Two runs of it over two copies of ICU's data print
// the same when the one copy holds all that the other's numbers and money
// need (scripts/windows_icu_data.sh compares the full data with the data
// the Windows package ships).
#include "calc/number_reading.h"
#include "calc/posix_locale_name.h"
#include "calc/result_texts.h"

#include <QList>
#include <QString>

#include <unicode/uloc.h>

#include <cstdio>
#include <limits>

namespace {

void print(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
}

QString shown(const std::optional<double> &number)
{
    return number ? QString::number(*number, 'g', 17) : QStringLiteral("(refused)");
}

void sweep(const QString &id)
{
    const LocaleConventions locale(id);
    print(id + QStringLiteral(": ids ") + locale.numericLocaleId() + u' ' + locale.monetaryLocaleId()
          + QStringLiteral(" posix ") + icuLocaleIdForPosixName(id) + QStringLiteral(" grouping [")
          + locale.groupingSeparator() + u']');

    const qint64 counts[] = {0, -1, 5'000, 12'342'500, -12'342'500, 12'345'677'500, 99'995,
                             std::numeric_limits<qint64>::max(), -std::numeric_limits<qint64>::max()};
    for (const qint64 count : counts)
        print(id + QStringLiteral(": money ") + QString::number(count) + QStringLiteral(" -> ")
              + currencyText(CurrencyAmount(count), locale));

    const double values[] = {0.0, 2.3611111, -1.5, 0.005, 1234567.891, 12345.0, 1e15, -987654321.125};
    for (const double value : values) {
        const QString text = twoDecimalText(value, locale);
        print(id + QStringLiteral(": number ") + QString::number(value, 'g', 17) + QStringLiteral(" -> ") + text
              + QStringLiteral(" reads ") + shown(readNumber(text, locale)));
    }

    const QString entries[] = {QStringLiteral("1234.5"),    QStringLiteral("1,234.5"),  QStringLiteral("1.234,5"),
                               QStringLiteral("1 234,5"),   QStringLiteral("1'234.5"),  QStringLiteral("-12"),
                               QStringLiteral("1.5e6"),     QStringLiteral("١٢٣٫٤"),   QStringLiteral("१२,३४५.६"),
                               QStringLiteral("12,34,567"), QStringLiteral("1 234 567"), QStringLiteral("nan")};
    for (const QString &entry : entries)
        print(id + QStringLiteral(": reads ") + entry + QStringLiteral(" -> ") + shown(readNumber(entry, locale)));

    // Money in the locale with Swiss numbers, and with symbols of the
    // user's own (as Windows' regional settings set them).
    const LocaleConventions mixed(QStringLiteral("de_CH"), id);
    print(id + QStringLiteral(": mixed ") + currencyText(CurrencyAmount(12'345'677'500), mixed) + QStringLiteral(" / ")
          + twoDecimalText(1234567.891, mixed));
    const LocaleConventions own(
        [id] { return LocaleConventions::LocaleIds{id, id, {QStringLiteral("_"), QStringLiteral("~"), QStringLiteral("XX"), QStringLiteral("*"), QStringLiteral("^")}}; });
    print(id + QStringLiteral(": own ") + currencyText(CurrencyAmount(-12'345'677'500), own) + QStringLiteral(" / ")
          + twoDecimalText(-1234567.891, own) + QStringLiteral(" reads ") + shown(readNumber(QStringLiteral("1~234_5"), own)));
}

} // namespace

int main()
{
    QList<QString> ids;
    for (int32_t i = 0; i < uloc_countAvailable(); ++i)
        ids.append(QString::fromLatin1(uloc_getAvailable(i)));
    // Ids ICU does not list: the root, one it falls back from to a parent
    // or to its default, the Valencian variant, a script of no data.
    ids << QString() << QStringLiteral("de_XX") << QStringLiteral("xx_YY") << QStringLiteral("ca_ES_VALENCIA")
        << QStringLiteral("be_Latn_BY") << QStringLiteral("sr_Latn") << QStringLiteral("en_001");
    print(QStringLiteral("locales: ") + QString::number(uloc_countAvailable()));
    for (const QString &id : std::as_const(ids))
        sweep(id);
    return 0;
}
