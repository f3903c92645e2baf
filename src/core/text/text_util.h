#pragma once
// Small text rules shared by every reader.

#include <string>
#include <string_view>
#include <vector>

namespace sw::text {

// Removes characters with codes 0 to 32 at both ends.
std::string_view trimView(std::string_view text);
std::string trim(std::string_view text);

// Upper-cases ASCII letters only; other bytes stay as they are.
std::string upperAscii(std::string_view text);

// Equality ignoring the case of ASCII letters.
bool equalsIgnoreCaseAscii(std::string_view a, std::string_view b);

// Splits on a separator; an empty text gives one empty item.
std::vector<std::string> split(std::string_view text, char separator);

// Joins with a separator.
std::string join(const std::vector<std::string>& items, std::string_view separator);

// The entity that stands for a markup character (&, <, > or ") in XML and
// HTML text and attribute values; empty for every other character.
std::string_view markupEntity(char c);

}  // namespace sw::text
