/*
 * Builds one HTML commissioning page for a project folder by reading its ParGen and EtherNet/IP
 * rules documents and appending sections to a single string in a fixed order: a header table,
 * network settings, the slave table, target configurations, the exchange map, the project-check
 * findings and the image file. Every section helper appends to the same `out` string. Table cells
 * go through tableRow and so through htmlEscape. Only a failed read or parse of the two documents
 * ends the build early with that error. A later problem, such as an unreadable image, becomes a
 * paragraph in the page instead.
 */
#include "core/report/commissioning_report.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "core/app/app_state.h"
#include "core/check/project_check.h"
#include "core/enip/slave_table.h"
#include "core/io/file_io.h"
#include "core/pargen/par_gen.h"
#include "core/project/projects.h"
#include "core/report/sha256.h"
#include "core/text/text_util.h"

namespace sw::report {

namespace {

namespace fs = std::filesystem;

// Block colours of the map, one per record in turn.
constexpr std::array<std::string_view, 10> kBlockColours = {
    "#4e79a7", "#f28e2b", "#59a14f", "#e15759", "#76b7b2",
    "#edc948", "#b07aa1", "#ff9da7", "#9c755f", "#86bcb6"};

// exchangeMapSvg divides this width by the largest of the limits and totals. With both limits at
// 1438 and both totals within them, that gives 0.5 px per byte.
constexpr int kBarWidth = 719;  // pixels for the limit of 1438 bytes
constexpr int kBarHeight = 34;
constexpr int kLabelWidth = 70;

constexpr std::string_view kStyle =
    R"(body{font-family:Verdana,sans-serif;font-size:10pt;color:#222;margin:24px}
h1{font-size:16pt;margin-bottom:4px}h2{font-size:12pt;margin-top:22px;border-bottom:1px solid #999}
table{border-collapse:collapse;margin:6px 0}th,td{border:1px solid #bbb;padding:2px 6px;text-align:left;vertical-align:top}
th{background:#e8e8e8}.error{color:#b00000;font-weight:bold}.warning{color:#8a5a00;font-weight:bold}
.mono{font-family:monospace}.note{color:#555})";

// Document text is escaped so that it shows as text in the page, not as markup.
std::string cellText(std::string_view text) { return htmlEscape(text); }

// The header flag switches every cell between th and td. Rows that need a class on a cell
// (findings, SHA-256) are written by hand instead.
void tableRow(std::string& out, const std::vector<std::string>& cells, bool header = false) {
    out += "<tr>";
    for (const std::string& cell : cells) {
        out += header ? "<th>" : "<td>";
        out += cellText(cell);
        out += header ? "</th>" : "</td>";
    }
    out += "</tr>\n";
}

std::string address(const pargen::ParGen& p, pargen::Field first) {
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) text += '.';
        text += p[static_cast<pargen::Field>(first + i)];
    }
    return text;
}

void networkSection(std::string& out, const pargen::ParGen& p) {
    using namespace pargen;  // the setting names
    out += "<h2>Network settings</h2>\n<table>\n";
    tableRow(out, {"", "Modbus TCP Slave", "EtherNet/IP Master"}, true);
    tableRow(out,
             {"IP address", address(p, Modbus_TCP_Slave_IP1), address(p, EtherNetIP_Master_IP1)});
    tableRow(out,
             {"Subnet mask", address(p, Modbus_TCP_Slave_SM1), address(p, EtherNetIP_Master_SM1)});
    // A gateway whose enable flag is unchecked still shows its stored address, wrapped as
    // "disabled (…)".
    const auto gateway = [&p](Field enable, Field first) {
        return p.checked(enable) ? address(p, first) : "disabled (" + address(p, first) + ")";
    };
    tableRow(out, {"Gateway", gateway(Modbus_TCP_Slave_EN_GAT, Modbus_TCP_Slave_GAT1),
                   gateway(EtherNetIP_Master_EN_GAT, EtherNetIP_Master_GAT1)});
    tableRow(out, {"Port", p[Modbus_TCP_Slave_Port], p[EtherNetIP_Master_Port]});
    // Only the Modbus side has this setting, so the EtherNet/IP cell stays empty.
    tableRow(out, {"Read with input register / status function",
                   p.checked(Modbus_TCP_Slave_READ_INPUT_REG) ? "yes" : "no", ""});
    out += "</table>\n";
}

// The rows the table saves: down to the first row without an address.
int savedRows(const enip::SlaveTable& table) {
    int rows = 0;
    // Counts rows from 1 upward and stops at the first IP address cell that is empty or holds only
    // spaces and tabs. With addresses in rows 1, 2 and 4, this gives 2, so row 4 is not reported.
    while (rows < enip::kSlaveRows &&
           table.cell(rows + 1, enip::kColIpAddress).find_first_not_of(" \t") !=
               std::string::npos) {
        ++rows;
    }
    return rows;
}

void slaveSection(std::string& out, const enip::SlaveTable& table, const lang::StringTable& texts) {
    const app::TableSchema& schema = table.cells().schema();
    out += "<h2>EtherNet/IP adapter connections</h2>\n";
    const int rows = savedRows(table);
    if (rows == 0) {
        out += "<p class=\"note\">The table holds no connection.</p>\n";
        return;
    }
    out += "<table>\n";
    // The first header is the row-number column. Each schema column then adds the text its
    // headerIndex names, which lines up with the per-column texts that rowTexts returns for each
    // row.
    std::vector<std::string> header{texts.text(enip::kSlaveNumberHeaderIndex)};
    for (int c = 1; c <= schema.columnCount(); ++c)
        header.push_back(texts.text(schema.column(c).headerIndex));
    tableRow(out, header, true);
    for (int r = 1; r <= rows; ++r) {
        std::vector<std::string> cells{std::to_string(r)};
        for (const std::string& text : table.cells().rowTexts(r)) cells.push_back(text);
        tableRow(out, cells);
    }
    out += "</table>\n";
}

void targetConfigSection(std::string& out, const enip::SlaveTable& table) {
    out += "<h2>Target configurations</h2>\n";
    bool any = false;
    // Only the same saved rows as the slave section are considered. Rows with no target
    // configuration are skipped, and the note appears only when none has one.
    for (int r = 1; r <= savedRows(table); ++r) {
        const auto& config = table.targetConfig(r);
        if (!config) continue;
        any = true;
        out += "<h3>Row " + std::to_string(r) + "</h3>\n<table>\n";
        tableRow(out, {"EDS file", config->FileName});
        tableRow(out, {"Configuration assembly", config->Format + " " + config->AO_Name});
        tableRow(out, {"Configuration size", config->Size});
        tableRow(out, {"Data segment", table.cell(r, enip::kColDataSegment)});
        out += "</table>\n<table>\n";
        tableRow(out, {"#", "Parameter", "Name", "Bytes", "Type", "Min", "Max", "Default", "Value"},
                 true);
        // Parameters are numbered from 1 within each row's configuration.
        int k = 0;
        for (const auto& p : config->ListParamObject) {
            tableRow(out, {std::to_string(++k), p.ParamName, p.Name, std::to_string(p.DataSizeByte),
                           std::to_string(p.DataType), std::to_string(p.Min), std::to_string(p.Max),
                           std::to_string(p.Default), std::to_string(p.Value)});
        }
        out += "</table>\n";
    }
    if (!any) out += "<p class=\"note\">No row carries a target configuration.</p>\n";
}

void mapSection(std::string& out, const image::ExchangeMap& map, const ReportOptions& options) {
    out += "<h2>Exchange memory map</h2>\n";
    // When svgMap is false, the placeholder comment marks where a renderer without SVG inserts its
    // own drawing.
    out += options.svgMap ? exchangeMapSvg(map) : std::string(kMapPlaceholder);
    out += "\n<table>\n";
    tableRow(out,
             {"Row", "IP address", "Description", "Input start", "Input bytes", "Input offset",
              "Output start", "Output bytes", "Output offset"},
             true);
    // Every connection is listed, including those with zero bytes, which the SVG leaves out.
    for (const image::MappedConnection& c : map.connections) {
        tableRow(out, {std::to_string(c.row), c.ip, c.name, std::to_string(c.input.start),
                       std::to_string(c.input.bytes), std::to_string(c.input.offset),
                       std::to_string(c.output.start), std::to_string(c.output.bytes),
                       std::to_string(c.output.offset)});
    }
    out += "</table>\n<p>Input " + std::to_string(map.totalInput) + " of " +
           std::to_string(map.inputLimit) + " bytes, output " + std::to_string(map.totalOutput) +
           " of " + std::to_string(map.outputLimit) +
           " bytes. Offsets are byte offsets in the exchange area.</p>\n";
    for (const std::string& note : map.notes)
        out += "<p class=\"note\">" + cellText(note) + "</p>\n";
}

void findingsSection(std::string& out, const std::vector<Finding>& findings) {
    out += "<h2>Findings of the project check</h2>\n";
    if (findings.empty()) {
        out += "<p>No errors and no warnings.</p>\n";
        return;
    }
    out += "<table>\n";
    tableRow(out, {"Severity", "Document", "Row", "Column", "Message"}, true);
    for (const Finding& f : findings) {
        // The severity name serves as both the CSS class and the cell text, so this row is built
        // by hand rather than through tableRow.
        const std::string severity(severityName(f.severity));
        out += "<tr><td class=\"";
        out += severity;
        out += "\">";
        out += severity;
        out += "</td>";
        // A page name is added in brackets, for example "Rules [Read]". A finding without a row
        // gets an empty Row cell.
        const std::string document =
            f.pageName.empty() ? f.document : f.document + " [" + f.pageName + "]";
        for (const std::string& cell :
             {document, f.row ? std::to_string(*f.row) : std::string(), f.column, f.message}) {
            out += "<td>" + cellText(cell) + "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
}

void imageSection(std::string& out, const project::ProjectFiles& files) {
    out += "<h2>Configuration image</h2>\n";
    std::error_code ec;
    // An error while testing for the file is treated like a missing file and gives the "not built"
    // note.
    if (!fs::exists(files.image, ec)) {
        out += "<p class=\"note\">bin/bank.bin has not been built.</p>\n";
        return;
    }
    const auto bytes = io::readFile(files.image);
    if (!bytes) {
        out += "<p class=\"error\">" + cellText(bytes.error().message) + "</p>\n";
        return;
    }
    // If the image's own time cannot be read, ec is set and `older` stays false. A document whose
    // time cannot be read is ignored. Otherwise one document written after the image is enough to
    // mark it older.
    const auto built = fs::last_write_time(files.image, ec);
    bool older = false;
    for (const fs::path& document : {files.parGen, files.etherNetIpRules}) {
        std::error_code documentEc;
        const auto changed = fs::last_write_time(document, documentEc);
        if (!documentEc && !ec && changed > built) older = true;
    }
    out += "<table>\n";
    tableRow(out, {"File", "bin/" + std::string(project::kImageFile)});
    tableRow(out, {"Size", std::to_string(bytes->size()) + " bytes"});
    // Written by hand to put the mono class on the digest. The hexadecimal text needs no escaping.
    out += "<tr><td>SHA-256</td><td class=\"mono\">" + sha256Hex(*bytes) + "</td></tr>\n";
    tableRow(out, {"Older than the documents",
                   older ? "yes: a document changed after the image was built" : "no"});
    out += "</table>\n";
}

}  // namespace

// Characters that markupEntity maps get its entity, and the apostrophe is handled here. The
// reserve is only a lower bound, since each entity is longer than its character.
std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (const std::string_view entity = sw::text::markupEntity(c); !entity.empty()) {
            out += entity;
        } else if (c == '\'') {
            out += "&#39;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string exchangeMapSvg(const image::ExchangeMap& map) {
    const std::uint32_t scaleBytes =
        std::max({map.inputLimit, map.outputLimit, map.totalInput, map.totalOutput, 1u});
    const double perByte = static_cast<double>(kBarWidth) / scaleBytes;
    const int width = kLabelWidth + static_cast<int>(perByte * scaleBytes) + 10;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                      "\" height=\"" + std::to_string(2 * kBarHeight + 40) +
                      "\" font-family=\"Verdana,sans-serif\" font-size=\"10\">\n";
    const auto px = [perByte](std::uint32_t bytes) { return std::to_string(perByte * bytes); };
    struct Bar {
        std::string_view label;
        std::uint32_t limit;
        // A pointer to member picks the input or output area, so one loop draws both bars.
        const image::ExchangeArea image::MappedConnection::*area;
    };
    const std::array<Bar, 2> bars{{{"Input", map.inputLimit, &image::MappedConnection::input},
                                   {"Output", map.outputLimit, &image::MappedConnection::output}}};
    int y = 10;
    for (const Bar& bar : bars) {
        svg += "<text x=\"0\" y=\"" + std::to_string(y + kBarHeight / 2 + 4) + "\">" +
               std::string(bar.label) + "</text>\n";
        svg += "<rect x=\"" + std::to_string(kLabelWidth) + "\" y=\"" + std::to_string(y) +
               "\" width=\"" + px(bar.limit) + "\" height=\"" + std::to_string(kBarHeight) +
               "\" fill=\"#e6e6e6\" stroke=\"#888\"><title>free</title></rect>\n";
        std::size_t index = 0;
        for (const image::MappedConnection& c : map.connections) {
            const image::ExchangeArea& area = c.*bar.area;
            // The colour index advances before zero-byte blocks are skipped. A connection
            // therefore keeps the same colour in both bars, set by its position in the list.
            const std::string_view colour = kBlockColours[index++ % kBlockColours.size()];
            if (area.bytes == 0) continue;
            // A block that reaches past the limit gets a red outline.
            const bool over = area.offset + area.bytes > bar.limit;
            const std::string label =
                "Row " + std::to_string(c.row) + (c.name.empty() ? "" : " " + c.name);
            // For example, at 0.5 px per byte, offset 100 and 20 bytes draw at x = 70 + 50 = 120
            // with a width of 10. The title then reads "bytes 100 to 119". Since zero-byte blocks
            // are skipped, the end offset never underflows.
            svg += "<rect x=\"" + std::to_string(kLabelWidth + perByte * area.offset) + "\" y=\"" +
                   std::to_string(y) + "\" width=\"" + px(area.bytes) + "\" height=\"" +
                   std::to_string(kBarHeight) + "\" fill=\"" + std::string(colour) +
                   "\" stroke=\"" + (over ? "#b00000" : "#333") + "\"><title>" + htmlEscape(label) +
                   ": bytes " + std::to_string(area.offset) + " to " +
                   std::to_string(area.offset + area.bytes - 1) + " (" +
                   std::to_string(area.bytes) + " bytes)</title></rect>\n";
            // Only blocks at least 40 px wide get visible text. The label is cut to about one
            // character per 7 px before escaping, so no entity is split. At 0.5 px per byte, a
            // 100-byte block is 50 px wide and shows 7 characters.
            if (perByte * area.bytes >= 40) {
                svg += "<text x=\"" + std::to_string(kLabelWidth + perByte * area.offset + 3) +
                       "\" y=\"" + std::to_string(y + kBarHeight / 2 + 4) + "\" fill=\"#fff\">" +
                       htmlEscape(
                           label.substr(0, static_cast<std::size_t>(perByte * area.bytes / 7))) +
                       "</text>\n";
            }
        }
        // The output bar starts 12 px below the input bar. This matches the svg height: 2 × 34 +
        // 40 = 108.
        y += kBarHeight + 12;
    }
    svg += "</svg>";
    return svg;
}

Expected<std::string> commissioningReportHtml(const fs::path& projectFolder,
                                              const lang::StringTable& texts,
                                              const ReportOptions& options) {
    const project::ProjectFiles files = project::projectFiles(projectFolder);
    const auto parGen = pargen::readParGen(files.parGen);
    if (!parGen) return parGen.error();
    // The rules document is read twice: as a slave table for the tables, and as a raw document for
    // exchangeMap. A ParGen error is returned before either of these reads.
    const auto table = enip::readSlaveTable(files.etherNetIpRules);
    if (!table) return table.error();
    const auto rules = project::DocumentReader::open(files.etherNetIpRules);
    if (!rules) return rules.error();
    const std::string name = project::projectNameOf(projectFolder);

    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>" +
                      cellText(name) + " - commissioning report</title>\n<style>\n" +
                      std::string(kStyle) + "\n</style></head><body>\n";
    out += "<h1>Commissioning report: " + cellText(name) + "</h1>\n<table>\n";
    tableRow(out, {"Program", std::string(app::kSoftwareCode) + " version " +
                                  std::string(project::kSoftwareVersion)});
    tableRow(out, {"Device", std::string(app::kSoftwareDescription)});
    tableRow(out, {"Project", name});
    tableRow(out, {"Date", options.date});
    out += "</table>\n";
    networkSection(out, *parGen);
    slaveSection(out, *table, texts);
    targetConfigSection(out, *table);
    mapSection(out, image::exchangeMap(*rules), options);
    // The whole-project check is run here on its own, and its findings are shown as they are
    // returned.
    findingsSection(out, check::checkProject(projectFolder, texts));
    imageSection(out, files);
    out += "</body></html>\n";
    return out;
}

}  // namespace sw::report
