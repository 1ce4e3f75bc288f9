#include "calc/system_locale.h"

#include "calc/user_locale.h"

#include <emscripten/val.h>

#include <string>

namespace {

// navigator.languages in the user's order, then navigator.language; what
// the browser leaves out (an older one has no languages) is left out here.
QStringList browserLanguages()
{
    using emscripten::val;
    QStringList tags;
    const val navigator = val::global("navigator");
    if (navigator.isUndefined() || navigator.isNull())
        return tags;
    if (const val languages = navigator["languages"]; val::global("Array").call<bool>("isArray", languages)) {
        for (const std::string &tag : emscripten::vecFromJSArray<std::string>(languages))
            tags << QString::fromStdString(tag);
    }
    if (const val language = navigator["language"]; language.isString())
        tags << QString::fromStdString(language.as<std::string>());
    return tags;
}

} // namespace

LocaleConventions systemLocaleConventions()
{
    return languageLocaleConventions(browserLanguages());
}
