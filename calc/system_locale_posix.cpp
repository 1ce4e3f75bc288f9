/*
 * Captures the environment's locale variables at the call, before any ICU lookup.
 */
#include "calc/system_locale.h"

#include "calc/user_locale.h"

LocaleConventions systemLocaleConventions()
{
    return userLocaleConventions(PosixLocaleVariables::fromEnvironment());
}
