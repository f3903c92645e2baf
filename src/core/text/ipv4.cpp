/*
 * Checks and converts dotted IPv4 texts. Check_IP_Address trims the text, cuts it at its first
 * three dots and reads each trimmed part with toInt32Or. IP_Text_To_Bytes reads untrimmed parts
 * into bytes and reports failure by returning true.
 */
#include "core/text/ipv4.h"

#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::text {

namespace {

// A fallback outside 0 to 255, so a part that does not convert fails isByte.
constexpr std::int32_t kNotAPart = 1000;

bool isByte(std::int32_t value) { return value >= 0 && value <= 255; }

}  // namespace

bool Check_IP_Address(std::string_view text, IpParts& parts) {
    parts = {};
    std::string_view rest = trimView(text);
    // Parts 1 to 3 end at the next "."; part 4 is whatever remains.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t dot = rest.find('.');
        if (dot == std::string_view::npos) return false;
        parts[i] = trim(rest.substr(0, dot));
        rest = trimView(rest.substr(dot + 1));
    }
    // A fourth part that still holds dots does not convert and so fails the check.
    parts[3] = std::string(rest);
    bool valid = true;
    for (const auto& part : parts) valid = isByte(toInt32Or(part, kNotAPart)) && valid;
    return valid;
}

bool Check_IP_Address(std::string_view text) {
    IpParts parts;
    return Check_IP_Address(text, parts);
}

bool IP_Text_To_Bytes(std::string_view text, IpBytes& bytes) {
    // Empty text counts as an error, and the bytes are left untouched.
    if (text.empty()) return true;
    bool error = false;
    std::string_view rest = text;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t dot = rest.find('.');
        std::string_view part;
        if (i == 3) {
            part = rest;
        } else if (dot != std::string_view::npos) {
            // Without a further dot, parts 1 to 3 stay empty, read as -1 and become byte 0 with an
            // error.
            part = rest.substr(0, dot);
        }
        const std::int32_t value = toInt32Or(part, -1);
        if (isByte(value)) {
            bytes[i] = static_cast<std::uint8_t>(value);
        } else {
            bytes[i] = 0;
            error = true;
        }
        // When there is no dot, rest stays as it is, so the fourth part still reads it. "1.2"
        // gives {1, 0, 0, 2} and returns true.
        if (dot != std::string_view::npos) rest = rest.substr(dot + 1);
    }
    return error;
}

}  // namespace sw::text
