/*
 * Validates KNX address texts. Check_KNX_Address rejects the other kind's separator, splits at its
 * own separator and chooses per-part limits by the number of parts. partsInRange then trims and
 * converts each part and applies the limits and the all-zero rule.
 */
#include "core/text/knx_address.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::text {

namespace {

// Return codes of Check_KNX_Address.
constexpr int kValid = 0;
constexpr int kInvalid = 1;

// True when every part converts and lies within 0..its limit; all-zero is
// accepted only when zeroAllowed.
bool partsInRange(const std::vector<std::string>& parts, const std::vector<std::int32_t>& limits,
                  bool zeroAllowed) {
    // Precondition: limits has an entry for each part.
    bool allZero = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto value = toInt32(trimView(parts[i]));
        // Each part is trimmed first, so " 3 " is accepted, while an empty part, such as one from
        // an empty text, does not convert.
        if (!value || *value < 0 || *value > limits[i]) return false;
        allZero = allZero && *value == 0;
    }
    // A single "0" is rejected because zeroAllowed is false for that form.
    return zeroAllowed || !allZero;
}

}  // namespace

bool Has_No_Dot(std::string_view text) { return text.find('.') == std::string_view::npos; }

int Check_KNX_Address(std::string_view text, bool group, bool zeroAllowed) {
    const char separator = group ? '/' : '.';
    const char foreign = group ? '.' : '/';
    if (text.find(foreign) != std::string_view::npos) return kInvalid;
    const std::vector<std::string> parts = split(text, separator);
    switch (parts.size()) {
        case 1:
            // One part with limit 65535 and zero refused accepts 1 to 65535, for both kinds.
            return partsInRange(parts, {65535}, false) ? kValid : kInvalid;
        case 2:
            if (!group) return kInvalid;
            return partsInRange(parts, {31, 2047}, false) ? kValid : kInvalid;
        case 3:
            if (group) return partsInRange(parts, {31, 7, 255}, false) ? kValid : kInvalid;
            // Only the three-part individual form honours zeroAllowed, which admits 0.0.0.
            return partsInRange(parts, {15, 15, 255}, zeroAllowed) ? kValid : kInvalid;
        default:
            return kInvalid;
    }
}

}  // namespace sw::text
