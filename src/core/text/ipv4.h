#pragma once
// Dotted IPv4 address texts: the test used by the table editors and the
// conversion used by the image builder. Neither shows a message.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sw::text {

// True when the trimmed text has four dot-separated parts, each (trimmed) an
// integer 0 to 255 by the standard conversion; the fourth part is everything
// after the third dot, so a fifth part makes it invalid. The part texts found
// are handed back in order whatever the outcome (parts not reached stay empty).
bool Check_IP_Address(std::string_view text, std::array<std::string, 4>* parts = nullptr);

// Converts the four untrimmed parts into bytes. Returns true on an error: an
// empty text (bytes unchanged), or a part that is not an integer 0 to 255
// (that byte becomes 0, the others are still converted).
bool IP_Text_To_Bytes(std::string_view text, std::array<std::uint8_t, 4>& bytes);

}  // namespace sw::text
