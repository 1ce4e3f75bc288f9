#include "calc/system_locale.h"

#include "calc/posix_locale_name.h"

#include <QLocale>

#include <windows.h>

#include <array>

namespace {

// One of the user's regional settings, with their own changes to it.
QString regionalSetting(LCTYPE item)
{
    // Windows keeps none of these longer than 85 characters and the end.
    std::array<wchar_t, 86> text{};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text.data(), int(text.size()));
    return length > 1 ? QString::fromWCharArray(text.data(), length - 1) : QString();
}

} // namespace

LocaleConventions systemLocaleConventions()
{
    // Windows keeps the user's format in their regional settings, not in
    // the environment: a format, which Qt names as POSIX would ("de_DE"),
    // and the separators and currency symbol the user may have changed in
    // it. Where ICU knows no such format, US English with the US dollar,
    // as elsewhere, and none of the user's symbols, which belong to theirs.
    return LocaleConventions([name = QLocale::system().name()] {
        const QString id = icuLocaleIdForPosixName(name);
        if (id.isEmpty())
            return LocaleConventions::LocaleIds{QStringLiteral("en_US"), QStringLiteral("en_US")};
        return LocaleConventions::LocaleIds{
            id, id,
            {regionalSetting(LOCALE_SDECIMAL), regionalSetting(LOCALE_STHOUSAND), regionalSetting(LOCALE_SCURRENCY),
             regionalSetting(LOCALE_SMONDECIMALSEP), regionalSetting(LOCALE_SMONTHOUSANDSEP)}};
    });
}
