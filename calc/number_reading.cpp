#include "number_reading.h"

#include <cmath>

namespace {

bool isSpaceLike(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// In locales that group digits with a (no-break) space, people type
// whichever space their keyboard gives; take all of them for the locale's own.
QString withLocaleGroupSpaces(QString text, const QLocale &locale)
{
    const QString group = locale.groupSeparator();
    if (group.size() != 1 || !isSpaceLike(group.front()))
        return text;
    for (QChar &c : text) {
        if (isSpaceLike(c))
            c = group.front();
    }
    return text;
}

// Right-to-left locales put invisible direction marks before the minus
// sign; Qt writes them but does not read them back.
QString withoutDirectionMarks(QString text)
{
    text.remove(QChar(0x200E)); // left-to-right mark
    text.remove(QChar(0x200F)); // right-to-left mark
    text.remove(QChar(0x061C)); // Arabic letter mark
    return text;
}

} // namespace

std::optional<double> readNumber(const QString &text, const QLocale &locale)
{
    const QString trimmed = withoutDirectionMarks(text).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;

    bool ok = false;
    const double value = locale.toDouble(withLocaleGroupSpaces(trimmed, locale), &ok);
    // QLocale reads "nan" and "inf" as numbers; an entry never means them.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
