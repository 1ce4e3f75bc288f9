#include "calc/user_locale.h"

namespace {

QString firstSet(std::initializer_list<const QString *> values)
{
    for (const QString *value : values) {
        if (!value->isEmpty())
            return *value;
    }
    return {};
}

} // namespace

PosixLocaleVariables PosixLocaleVariables::fromEnvironment()
{
    return {qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_NUMERIC"),
            qEnvironmentVariable("LC_MONETARY"), qEnvironmentVariable("LANG")};
}

LocaleConventions userLocaleConventions(const PosixLocaleVariables &variables)
{
    return LocaleConventions::fromPosixNames(firstSet({&variables.lcAll, &variables.lcNumeric, &variables.lang}),
                                             firstSet({&variables.lcAll, &variables.lcMonetary, &variables.lang}));
}
