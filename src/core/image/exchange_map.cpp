#include "core/image/exchange_map.h"

#include <optional>

#include "core/enip/rules_document.h"
#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::image {

namespace rules = enip::rules;

bool isEnabledConnectionRow(pugi::xml_node row) {
    const std::string enable = project::attributeText(row, rules::Enable).value_or("");
    return text::upperAscii(text::trimView(enable)) == "Y";
}

std::int32_t rowAttributeNumber(pugi::xml_node row, std::string_view name, std::int32_t fallback) {
    const std::optional<std::string> value = project::attributeText(row, name);
    return value ? text::toInt32Or(*value, fallback) : fallback;
}

const MappedConnection& appendConnection(ExchangeMap& map, int position, pugi::xml_node row) {
    MappedConnection& c = map.connections.emplace_back();
    c.row = position;
    c.ip = project::attributeText(row, rules::IP_Address).value_or("");
    c.name = project::attributeText(row, rules::Mnemonic).value_or("");
    // The record's fields are 16 bits wide: values keep their low 16 bits.
    const auto place = [row](ExchangeArea& area, std::uint32_t& total, std::string_view start,
                             std::string_view count) {
        area.start = static_cast<std::uint16_t>(rowAttributeNumber(row, start, 0));
        area.bytes = static_cast<std::uint16_t>(rowAttributeNumber(row, count, 0));
        area.offset = static_cast<std::uint16_t>(total);
        total += area.bytes;
    };
    place(c.input, map.totalInput, rules::Start_Input, rules::Num_Input);
    place(c.output, map.totalOutput, rules::Start_Output, rules::Num_Output);
    return c;
}

ExchangeMap exchangeMap(const project::DocumentReader& rulesDocument) {
    ExchangeMap map;
    if (rulesDocument.missing()) return map;
    forEachConnectionRow(rulesDocument.root(), map.notes, [&map](int position, pugi::xml_node row) {
        appendConnection(map, position, row);
    });
    return map;
}

ExchangeMap exchangeMap(const enip::SlaveTable& table) {
    // Through the document the table saves, so that the rows a save drops
    // are left out here too.
    auto document = project::DocumentReader::parse(enip::slaveTableDocument(table).toString(),
                                                   rules::kRootElement);
    return document ? exchangeMap(*document) : ExchangeMap{};
}

}  // namespace sw::image
