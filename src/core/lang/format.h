#pragma once
// Filling numbers into texts of the string table that carry "%d" markers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sw::lang {

// Replaces the "%d" markers of `pattern` in order with the values in decimal.
// Markers beyond the values stay as they are and surplus values are dropped,
// so a language file with a wrong marker count still gives a readable text.
std::string fillIntegers(std::string_view pattern, std::initializer_list<std::int64_t> values);

}  // namespace sw::lang
