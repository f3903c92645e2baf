#pragma once
// CIP status codes in words: the general status of any reply and the
// extended status of the connection manager, with the cause and the remedy a
// commissioning engineer needs and the table cell to change.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sw::net {

struct StatusText {
    std::string_view text;    // what the code means
    std::string_view cause;   // why an adapter answers it to a connection test
    std::string_view remedy;  // what to change; empty when nothing in the row helps
    int column = 0;           // slave table column to change, 0 for none
};

// The general status; nullopt for a code outside the CIP table.
std::optional<StatusText> generalStatus(std::uint8_t code);
// The connection manager's extended status; nullopt for an unknown code.
std::optional<StatusText> connectionManagerStatus(std::uint16_t code);

// "0x01 Connection failure", "0x1F vendor specific error" ...
std::string generalStatusLine(std::uint8_t code);
std::string extendedStatusLine(std::uint16_t code);

}  // namespace sw::net
