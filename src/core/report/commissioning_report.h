#pragma once
// The commissioning report: one self-contained HTML page (inline CSS, the
// exchange memory map as inline SVG, no scripts, no external files) that
// records what a project sends to the device.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/image/exchange_map.h"
#include "core/io/result.h"
#include "core/lang/string_table.h"

namespace sw::report {

struct ReportOptions {
    std::string date;  // the date and time printed in the header, as the caller formats it
    // Leave the SVG out (a renderer without SVG, the PDF export, draws the
    // map itself and puts it where the placeholder kMapPlaceholder stands).
    bool svgMap = true;
};

// An HTML comment the page holds instead of the SVG when svgMap is false.
inline constexpr std::string_view kMapPlaceholder = "<!--exchange-map-->";

// The page for the project in `projectFolder`: program name and version, the
// project name and the date, both sides' network settings, the slave table,
// every target configuration with its data segment, the map, the findings
// of the whole-project check, and the size and SHA-256 of bin/bank.bin when
// it exists (and whether it is older than the documents). Fails only when a
// document is not well-formed XML or cannot be read.
Expected<std::string> commissioningReportHtml(const std::filesystem::path& projectFolder,
                                              const lang::StringTable& texts,
                                              const ReportOptions& options);

// The map as an SVG element: one 1438-byte bar for the inputs and one for the
// outputs, a coloured block per connection labelled with its row and
// description, free space in grey; each block's title gives its byte range.
std::string exchangeMapSvg(const image::ExchangeMap& map);

// Text with &, <, >, " and ' escaped for HTML.
std::string htmlEscape(std::string_view text);

}  // namespace sw::report
