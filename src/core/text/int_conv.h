#pragma once
// The one integer conversion used for every text the program turns into a
// number: optional leading blanks, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing may follow the
// digits. A value outside the target type does not convert. Callers apply
// their own fallback to "no value".

#include <cstdint>
#include <optional>
#include <string_view>

namespace sw::text {

std::optional<std::int32_t> toInt32(std::string_view text);
std::optional<std::int64_t> toInt64(std::string_view text);

// Shorthands for the common "fallback when not a number" pattern.
inline std::int32_t toInt32Or(std::string_view text, std::int32_t fallback) {
    return toInt32(text).value_or(fallback);
}
inline std::int64_t toInt64Or(std::string_view text, std::int64_t fallback) {
    return toInt64(text).value_or(fallback);
}

}  // namespace sw::text
