// sw93172-cli eds-connections FILE [--json]: the identity, electronic key and
// connection list the EDS import offers for a file.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_registry.h"
#include "core/enip/eds_connections.h"
#include "core/io/file_io.h"
#include "core/lang/string_table.h"
#include "eds_warnings.h"
#include "text_table.h"

namespace {

// Filled in by CLI11 while it parses the command line, and read by run once the subcommand's
// callback fires.
struct Options {
    std::string file;
    bool json = false;
};

// Index in the string table of the message printed when the decoded list has no connection.
constexpr int kNoValidConnectionText = 2315;

// Turns an absent optional into JSON null rather than leaving the key out, so every connection
// object carries the same set of keys.
template <class Number>
nlohmann::ordered_json orNull(const std::optional<Number>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// ordered_json keeps keys in insertion order, so the output reads identity, electronic_key,
// connections, warnings, and each connection's fields appear in the order listed here.
nlohmann::ordered_json toJson(const sw::enip::EdsConnectionList& list) {
    const auto& id = list.identity;
    nlohmann::ordered_json out;
    out["identity"] = {{"VendCode", id.VendCode},
                       {"ProdType", id.ProdType},
                       {"ProdCode", id.ProdCode},
                       {"MajRev", id.MajRev},
                       {"MinRev", id.MinRev}};
    out["electronic_key"] = sw::enip::electronicKeyText(id);
    // Set to an empty array first so the key holds an array and not null, however many connections
    // follow.
    out["connections"] = nlohmann::ordered_json::array();
    for (const auto& c : list.List_Conn) {
        out["connections"].push_back({{"ConnIndex", c.ConnIndex},
                                      {"ConnName", c.ConnName},
                                      {"HelpStr", c.HelpStr},
                                      {"DimHeaderTO", c.DimHeaderTO},
                                      {"DimHeaderOT", c.DimHeaderOT},
                                      {"InstanceTO", c.InstanceTO},
                                      {"ConnPointTO", c.ConnPointTO},
                                      {"InstanceOT", c.InstanceOT},
                                      {"ConnPointOT", c.ConnPointOT},
                                      {"TargetConfSize", c.TargetConfSize},
                                      {"TargetConfFormat", c.TargetConfFormat},
                                      {"SizeOT", orNull(c.SizeOT)},
                                      {"SizeTO", orNull(c.SizeTO)},
                                      {"RpiOT", orNull(c.RpiOT)},
                                      {"RpiTO", orNull(c.RpiTO)},
                                      {"AppType", c.AppType},
                                      {"Trigger", c.Trigger},
                                      {"Transport", c.Transport},
                                      {"FormatOT", c.FormatOT},
                                      {"FormatTO", c.FormatTO},
                                      {"Line", c.Line}});
    }
    out["warnings"] = sw::cli::warningsJson(list.warnings);
    return out;
}

// The header row comes from the shared grid headers plus two configuration columns, and each data
// row is the grid row plus the same two values. The columns line up only while connectionGridRow
// yields as many cells as connectionGridHeaders names.
void printTable(const sw::enip::EdsConnectionList& list, const sw::lang::StringTable& texts) {
    const auto& id = list.identity;
    std::cout << "VendCode " << id.VendCode << ", ProdType " << id.ProdType << ", ProdCode "
              << id.ProdCode << ", Revision " << unsigned{id.MajRev} << '.' << unsigned{id.MinRev}
              << '\n';
    const std::string key = sw::enip::electronicKeyText(id);
    // An empty electronic key is shown as "(none)" rather than as a blank after the colon.
    std::cout << "Electronic key: " << (key.empty() ? "(none)" : key) << "\n\n";
    const auto headers = sw::enip::connectionGridHeaders(texts);
    std::vector<std::vector<std::string>> rows{{headers.begin(), headers.end()}};
    rows.front().insert(rows.front().end(), {"Config Size", "Config Format"});
    for (const auto& c : list.List_Conn) {
        const auto cells = sw::enip::connectionGridRow(c);
        rows.emplace_back(cells.begin(), cells.end());
        rows.back().insert(rows.back().end(), {c.TargetConfSize, c.TargetConfFormat});
    }
    sw::cli::printTextTable(std::cout, rows);
    sw::cli::printWarnings(std::cout, list.warnings);
}

// Run checks the input in a fixed order and stops at the first failure, with an invalid-input
// exit: first the file cannot be read, then the file is not EtherNet/IP (the decoder's own message
// is printed), then no connection was decoded. Only a list with at least one connection reaches
// the JSON or table output. The return after each exitWith ends run there in any case.
void run(const Options& options) {
    const sw::lang::StringTable texts;
    const auto eds = sw::enip::EdsText::readFile(sw::io::pathFromUtf8(options.file));
    if (!eds) {
        std::cerr << eds.error().message << '\n';
        sw::cli::exitWith(sw::cli::kExitInvalidInput);
        return;
    }
    const auto list = sw::enip::decodeEdsConnections(*eds);
    // A non-empty notEtherNetIp means the file was read but holds no EtherNet/IP description, so
    // the message replaces any listing.
    if (!list.notEtherNetIp.empty()) {
        std::cerr << list.notEtherNetIp << '\n';
        sw::cli::exitWith(sw::cli::kExitInvalidInput);
        return;
    }
    if (list.List_Conn.empty()) {
        std::cerr << texts.text(kNoValidConnectionText) << '\n';
        // The extra reason is printed only when the decoder can name one. The warnings go to
        // stderr here, because stdout stays empty on this failure path.
        if (const std::string reason = sw::enip::noConnectionReason(list); !reason.empty()) {
            std::cerr << reason << '\n';
        }
        sw::cli::printWarnings(std::cerr, list.warnings);
        sw::cli::exitWith(sw::cli::kExitInvalidInput);
        return;
    }
    if (options.json) {
        // The replace handler writes U+FFFD for invalid UTF-8 in texts taken from the EDS file;
        // the default handler would throw while dumping.
        std::cout << toJson(list).dump(2, ' ', false,
                                       nlohmann::ordered_json::error_handler_t::replace)
                  << '\n';
    } else {
        printTable(list, texts);
    }
    sw::cli::exitWith(sw::cli::kExitOk);
}

void setup(CLI::App& app) {
    // The options live in a shared_ptr because CLI11 writes into these fields during parsing,
    // after setup has returned, and the callback reads them later still.
    auto options = std::make_shared<Options>();
    auto* cmd = app.add_subcommand("eds-connections", "List the I/O connections of an EDS file");
    cmd->add_option("FILE", options->file, "EDS file")->required();
    cmd->add_flag("--json", options->json, "Print JSON");
    cmd->callback([options] { run(*options); });
}

// The initializer runs registerCommand during static initialization; the bool exists only to force
// that call.
const bool registered = sw::cli::registerCommand(&setup);

}  // namespace
