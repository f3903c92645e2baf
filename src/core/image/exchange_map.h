#pragma once
// Where each enabled connection's input and output bytes lie in the gateway's
// exchange memory. The image builder places the connections with this same
// computation, so the map is what the built image holds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/enip/slave_table.h"
#include "core/image/image_format.h"
#include "core/project/document.h"

namespace sw::image {

// One direction of a connection: the row's Start value, its byte count and
// where its bytes lie in the exchange area (the running total before it).
struct ExchangeArea {
    std::uint16_t start = 0;
    std::uint16_t bytes = 0;
    std::uint16_t offset = 0;

    friend bool operator==(const ExchangeArea&, const ExchangeArea&) = default;
};

struct MappedConnection {
    int row = 0;       // position of the row element in the document, from 1
    std::string ip;    // IP_Address as written
    std::string name;  // Mnemonic, the row's description
    ExchangeArea input;
    ExchangeArea output;
};

struct ExchangeMap {
    std::uint32_t inputLimit = enip::kMaxTotalBytes;
    std::uint32_t outputLimit = enip::kMaxTotalBytes;
    std::uint32_t totalInput = 0;
    std::uint32_t totalOutput = 0;
    // In the order of the image's slave records.
    std::vector<MappedConnection> connections;
    // Rows left out (beyond the tenth enabled one), one sentence each.
    std::vector<std::string> notes;
};

// One row of the slave table as the device reads it: the cells in column
// order, read through the slave table's description, absent attributes taking
// the columns' device defaults.
struct DeviceRow {
    std::vector<std::string> cells;

    const std::string& text(int column) const;
    // The cell as a number; a text that does not convert takes the column's
    // device default.
    std::int32_t number(int column) const;
};

// Calls `use(position, row)` for each row element that becomes a slave record:
// enabled rows ("Y" after trimming, any letter case) up to the tenth; the
// rows beyond, and rows that cannot be read, are noted in `notes`.
void forEachConnectionRow(pugi::xml_node root, std::vector<std::string>& notes,
                          const std::function<void(int position, const DeviceRow& row)>& use);

// Places one connection row after those already in the map.
const MappedConnection& appendConnection(ExchangeMap& map, int position, const DeviceRow& row);

// The map of a slave table document (a missing document gives an empty map).
ExchangeMap exchangeMap(const project::DocumentReader& rules);

// The map of a table being edited: what the image would hold once the table
// is saved.
ExchangeMap exchangeMap(const enip::SlaveTable& table);

}  // namespace sw::image
