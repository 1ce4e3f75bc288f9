#pragma once

#include <optional>
#include <string_view>

// The double nearest to `text`, a plain decimal number written with "." and
// digits, an optional sign and exponent ("-1234.5", "1.5E+6"), as the C
// locale writes it whatever the program's locale; also "NaN" and
// "Infinity". Nothing when `text` is not wholly such a number, or when its
// value is beyond a double's range.
std::optional<double> doubleOfDecimalText(std::string_view text);
