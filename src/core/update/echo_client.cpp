/*
 * Parses the dotted IPv4 text that both system echo clients accept before they send anything.
 */
#include "core/update/echo_client.h"

#include <string>

namespace sw::update {

bool parseEchoAddress(std::string_view text, std::uint8_t (&bytes)[4]) {
    std::size_t pos = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (pos >= text.size() || text[pos] != '.') return false;
            ++pos;
        }
        const std::size_t start = pos;
        unsigned value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[pos] - '0');
            // Checking inside the digit loop stops long digit runs before they overflow. Leading
            // zeros pass: "010" gives 10.
            if (value > 255) return false;
            ++pos;
        }
        if (pos == start) return false;
        bytes[part] = static_cast<std::uint8_t>(value);
    }
    return pos == text.size();
}

}  // namespace sw::update
