/*
 * Counts the comma-separated byte items of a cell text and judges the count against the Electronic
 * Key's exact size or the Data Segment's maximum. A bad item is reported before any count problem.
 */
#include "core/enip/byte_list_checks.h"

#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::enip {

namespace {

// Returns the number of bytes, or -1 when an item is not a byte.
int countBytes(std::string_view text) {
    int count = 0;
    std::string_view rest = text;
    do {
        std::string_view item;
        const std::size_t comma = rest.find(',');
        if (comma != std::string_view::npos) {
            item = text::trimView(rest.substr(0, comma));
            // Trimming the rest makes a trailing comma end the loop: "1,2," yields items 1 and 2,
            // while "1,,2" yields an empty item that fails as -1.
            rest = text::trimView(rest.substr(comma + 1));
        } else {
            item = text::trimView(rest);
            rest = {};
        }
        const std::int32_t value = text::toInt32Or(item, -1);
        // One bad item ends the count at once with -1, so the items after it are not looked at.
        if (value < 0 || value > 255) return -1;
        ++count;
    } while (!rest.empty());
    return count;
}

}  // namespace

ByteListResult CheckBytesElectronicKey(std::string_view text) {
    const int count = countBytes(text);
    if (count < 0) return kByteListBadByte;
    return count == kElectronicKeyBytes ? kByteListValid : kByteListBadCount;
}

ByteListResult CheckBytesDataSegment(std::string_view text) {
    const int count = countBytes(text);
    if (count < 0) return kByteListBadByte;
    return count > kMaxDataSegmentBytes ? kByteListBadCount : kByteListValid;
}

}  // namespace sw::enip
