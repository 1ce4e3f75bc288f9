#include "calc/system_locale.h"

LocaleConventions systemLocaleConventions()
{
    return LocaleConventions(QStringLiteral("en_US"));
}
