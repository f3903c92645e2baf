#pragma once
// KNX address texts, for the KNX group table.

#include <string_view>

namespace sw::text {

// True when the text holds no ".".
bool Has_No_Dot(std::string_view text);

// 0 when the text is a valid KNX address, 1 when not.
// Individual address (group false): a number 1 to 65535, or area.line.device
// with area and line 0 to 15 and device 0 to 255; 0.0.0 only when zeroAllowed.
// Group address (group true): a number 1 to 65535, main/sub (0 to 31, 0 to
// 2047) or main/middle/sub (0 to 31, 0 to 7, 0 to 255), never all zero.
// Parts are trimmed and read with the standard integer conversion; the other
// kind's separator or a further separator makes the text invalid.
int Check_KNX_Address(std::string_view text, bool group, bool zeroAllowed);

}  // namespace sw::text
