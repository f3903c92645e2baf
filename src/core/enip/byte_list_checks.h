#pragma once
// Checks of the byte-list texts of the Electronic Key and Data Segment cells:
// items separated by ",", each item trimmed and converted by the standard
// integer conversion, each a byte 0 to 255. A comma at the very end adds no
// item; an empty item elsewhere is not a byte.

#include <string_view>

namespace sw::enip {

// Results of the two checks (the values are the ones the table editor maps to
// its messages).
enum ByteListResult : int {
    kByteListBadByte = 1,   // an item is not a byte 0..255
    kByteListBadCount = 2,  // wrong number of bytes
    kByteListValid = 255,
};

inline constexpr int kElectronicKeyBytes = 8;
inline constexpr int kMaxDataSegmentBytes = 510;

// Exactly 8 bytes. The caller passes the trimmed cell text and has already
// refused an empty one. Every item is checked before the count.
ByteListResult CheckBytesElectronicKey(std::string_view text);

// At most 510 bytes, same rules otherwise.
ByteListResult CheckBytesDataSegment(std::string_view text);

}  // namespace sw::enip
