#pragma once
// Dotted IPv4 address texts: the check used by every validation and the
// conversion to the four bytes stored for the device (text order).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sw::text {

using IpParts = std::array<std::string, 4>;
using IpBytes = std::array<std::uint8_t, 4>;

// True when the text is four dot-separated integers 0 to 255. Blanks around
// the text and around each part are allowed; each part is read with the
// standard integer conversion. The four trimmed part texts are handed back
// whatever the outcome (parts not reached stay empty); a fourth part that
// still holds dots makes the address invalid.
bool Check_IP_Address(std::string_view text, IpParts& parts);
bool Check_IP_Address(std::string_view text);

// Converts the text to four bytes. Returns true on ERROR: for an empty text
// (bytes left unchanged) or when a part is not an integer 0 to 255 (that byte
// becomes 0, the others are still converted). Parts are not trimmed; a part
// missing for want of a "." reads as empty, and the fourth part is all the
// text left after the third ".".
bool IP_Text_To_Bytes(std::string_view text, IpBytes& bytes);

}  // namespace sw::text
