#include "core/text/ipv4.h"

#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::text {

namespace {

bool isIpByte(std::string_view part) {
    const std::int32_t value = toInt32Or(part, 1000);
    return value >= 0 && value <= 255;
}

}  // namespace

bool Check_IP_Address(std::string_view text, std::array<std::string, 4>* parts) {
    std::array<std::string, 4> found;
    std::string_view rest = trimView(text);
    bool complete = true;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t dot = rest.find('.');
        if (dot == std::string_view::npos) {
            complete = false;
            break;
        }
        found[i] = trim(rest.substr(0, dot));
        rest = trimView(rest.substr(dot + 1));
        if (i == 2) found[3] = std::string(rest);
    }
    if (parts != nullptr) *parts = found;
    if (!complete) return false;
    for (const std::string& part : found) {
        if (!isIpByte(part)) return false;
    }
    return true;
}

bool IP_Text_To_Bytes(std::string_view text, std::array<std::uint8_t, 4>& bytes) {
    if (text.empty()) return true;
    bool error = false;
    std::string_view rest = text;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t dot = rest.find('.');
        const std::string_view part = (i == 3) ? rest : rest.substr(0, dot);
        const std::int32_t value = toInt32Or(part, -1);
        if (value >= 0 && value <= 255) {
            bytes[i] = static_cast<std::uint8_t>(value);
        } else {
            bytes[i] = 0;
            error = true;
        }
        if (dot != std::string_view::npos) rest = rest.substr(dot + 1);
    }
    return error;
}

}  // namespace sw::text
