#pragma once

#include "calc/locale_conventions.h"

// The number and money conventions of the user running the program, as the
// system keeps them: on Windows the format of their regional settings with
// the separators and currency symbol they set in it, in the browser its
// languages (navigator.languages, as languageLocaleConventions() chooses
// among them), elsewhere the POSIX locale variables of the environment,
// chosen as userLocaleConventions() does (user_locale.h). Each system has a
// file of its own, which the build picks.
LocaleConventions systemLocaleConventions();
