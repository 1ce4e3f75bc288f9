#include "calc/decimal_double.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

std::optional<double> doubleOfDecimalText(std::string_view text)
{
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    // from_chars reads as the C locale does, whatever the process's locale.
    double value = 0.0;
    const char *end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end)
        return std::nullopt;
    return value;
#else
    // A C++ library without from_chars for doubles (LLVM's before 20, which
    // WebAssembly's emscripten brings): strtod, whose C library there has
    // no locale but C's, reads the same and rounds as correctly.
    const std::string copy(text);
    if (copy.empty() || copy.front() == ' ' || copy.front() == '\t' || copy.front() == '\n')
        return std::nullopt;
    char *last = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &last);
    if (errno == ERANGE || last != copy.c_str() + copy.size())
        return std::nullopt;
    return value;
#endif
}
