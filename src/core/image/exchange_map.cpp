/*
 * Works out where each enabled connection row's input and output bytes lie in the gateway's
 * exchange area. forEachConnectionRow walks the row elements, reads each through the slave table
 * schema, and passes on enabled rows up to kSlaveCount. appendConnection places each accepted row
 * after those already in the map, so offsets depend on the order of calls. The table overload
 * saves the table to text and parses it again, then takes the document path, so both overloads
 * give the same map.
 */
#include "core/image/exchange_map.h"

#include <optional>

#include "core/app/text_table.h"
#include "core/enip/rules_document.h"
#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::image {

namespace rules = enip::rules;

// Columns count from 1, so column 1 is cells[0]; the column must lie in 1..cells.size().
const std::string& DeviceRow::text(int column) const {
    return cells[static_cast<std::size_t>(column - 1)];
}

std::int32_t DeviceRow::number(int column) const {
    // The schema's column description supplies the device default used when the text does not
    // convert.
    return app::cellNumber(enip::slaveTableSchema()->column(column), text(column));
}

void forEachConnectionRow(pugi::xml_node root, std::vector<std::string>& notes,
                          const std::function<void(int position, const DeviceRow& row)>& use) {
    const app::TableSchema& schema = *enip::slaveTableSchema();
    // Counts every element row, including disabled and unreadable ones, so notes and
    // MappedConnection::row give the row's place in the document.
    int position = 0;
    std::size_t taken = 0;
    for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
        // Comments and text nodes are skipped without advancing the position.
        if (row.type() != pugi::node_element) continue;
        ++position;
        auto cells = app::readRowCells(row, schema, position, nullptr, app::CellDefaults::Device);
        // An unreadable row is noted and skipped, but it still keeps its position number.
        if (!cells) {
            notes.push_back(cells.error().message);
            continue;
        }
        const DeviceRow deviceRow{std::move(*cells)};
        if (text::upperAscii(text::trimView(deviceRow.text(enip::kColEnable))) != "Y") continue;
        // Once kSlaveCount rows are taken, each later enabled row is noted rather than used.
        if (taken == kSlaveCount) {
            notes.push_back("row " + std::to_string(position) +
                            " ignored: the image holds ten slaves");
            continue;
        }
        ++taken;
        use(position, deviceRow);
    }
}

const MappedConnection& appendConnection(ExchangeMap& map, int position, const DeviceRow& row) {
    MappedConnection& c = map.connections.emplace_back();
    c.row = position;
    c.ip = row.text(enip::kColIpAddress);
    c.name = row.text(enip::kColMnemonic);
    // The record's fields are 16 bits wide: values keep their low 16 bits.
    const auto place = [&row](ExchangeArea& area, std::uint32_t& total, int start, int count) {
        area.start = static_cast<std::uint16_t>(row.number(start));
        area.bytes = static_cast<std::uint16_t>(row.number(count));
        area.offset = static_cast<std::uint16_t>(total);
        total += area.bytes;
    };
    place(c.input, map.totalInput, enip::kColStartInput, enip::kColNumInput);
    place(c.output, map.totalOutput, enip::kColStartOutput, enip::kColNumOutput);
    return c;
}

ExchangeMap exchangeMap(const project::DocumentReader& rulesDocument) {
    ExchangeMap map;
    // A missing document gives an empty map that keeps the default limits.
    if (rulesDocument.missing()) return map;
    forEachConnectionRow(
        rulesDocument.root(), map.notes,
        [&map](int position, const DeviceRow& row) { appendConnection(map, position, row); });
    return map;
}

ExchangeMap exchangeMap(const enip::SlaveTable& table) {
    // Through the document the table saves, so that the rows a save drops
    // are left out here too.
    auto document = project::DocumentReader::parse(enip::slaveTableDocument(table).toString(),
                                                   rules::kRootElement);
    // If the saved text does not parse again, the result is an empty map.
    return document ? exchangeMap(*document) : ExchangeMap{};
}

}  // namespace sw::image
