// map PROJECT_DIR [--csv | --json]: where each enabled connection's input and
// output bytes lie in the gateway's exchange memory, as the image builder
// places them, with the totals and the limits.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_registry.h"
#include "core/image/exchange_map.h"
#include "core/project/projects.h"
#include "project_folder.h"
#include "text_table.h"

namespace sw::cli {

namespace {

// CLI11 keeps --csv and --json from being given together; with neither, a text table is printed.
struct MapOptions {
    std::string projectDir;
    bool csv = false;
    bool json = false;
};

nlohmann::json areaJson(const image::ExchangeArea& area) {
    return {{"start", area.start}, {"bytes", area.bytes}, {"offset", area.offset}};
}

// nlohmann::json keeps object keys sorted, so the dumped keys come out in alphabetical order
// rather than in the order written here.
nlohmann::json mapJson(const image::ExchangeMap& map) {
    nlohmann::json connections = nlohmann::json::array();
    for (const image::MappedConnection& c : map.connections) {
        connections.push_back({{"row", c.row},
                               {"ip", c.ip},
                               {"name", c.name},
                               {"input", areaJson(c.input)},
                               {"output", areaJson(c.output)}});
    }
    return {{"input_limit", map.inputLimit},
            {"output_limit", map.outputLimit},
            {"total_input", map.totalInput},
            {"total_output", map.totalOutput},
            {"connections", connections}};
}

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The first row is the header, and each connection adds one row with its cells in the header's
// order. The CSV and the text table both use these rows.
std::vector<std::vector<std::string>> mapRows(const image::ExchangeMap& map) {
    std::vector<std::vector<std::string>> rows = {
        {"Row", "IP address", "Description", "Input start", "Input bytes", "Input offset",
         "Output start", "Output bytes", "Output offset"}};
    for (const image::MappedConnection& c : map.connections) {
        rows.push_back({std::to_string(c.row), c.ip, c.name, std::to_string(c.input.start),
                        std::to_string(c.input.bytes), std::to_string(c.input.offset),
                        std::to_string(c.output.start), std::to_string(c.output.bytes),
                        std::to_string(c.output.offset)});
    }
    return rows;
}

int runMap(const MapOptions& options) {
    const auto folder = projectFolderArgument(options.projectDir);
    // A failed folder check returns invalid input without printing anything here.
    if (!folder) return kExitInvalidInput;
    const auto document =
        project::DocumentReader::open(project::projectFiles(*folder).etherNetIpRules);
    if (!document) {
        std::cerr << document.error().message << "\n";
        return kExitInvalidInput;
    }
    const image::ExchangeMap map = image::exchangeMap(*document);
    // Notes go to stderr before any output, so stdout holds only the map and stays parseable as
    // CSV or JSON.
    for (const std::string& note : map.notes) std::cerr << "warning: " << note << "\n";
    if (options.json) {
        std::cout << mapJson(map).dump(2) << "\n";
    } else if (options.csv) {
        for (const auto& row : mapRows(map)) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                // Every field but the first is preceded by a comma, so no row ends with a
                // separator.
                std::cout << (i == 0 ? "" : ",") << csvField(row[i]);
            }
            std::cout << "\n";
        }
    } else {
        printTextTable(std::cout, mapRows(map));
        // The totals and limits are printed in text mode only; the CSV carries just the connection
        // rows.
        std::cout << "\nInput:  " << map.totalInput << " of " << map.inputLimit << " bytes\n"
                  << "Output: " << map.totalOutput << " of " << map.outputLimit << " bytes\n"
                  << "Offsets are byte offsets in the exchange area.\n";
    }
    return kExitOk;
}

void setup(CLI::App& app) {
    auto options = std::make_shared<MapOptions>();
    CLI::App* cmd = app.add_subcommand(
        "map", "Show where each connection's bytes lie in the gateway's exchange memory");
    cmd->add_option("PROJECT_DIR", options->projectDir, "Project folder")->required();
    auto* csv = cmd->add_flag("--csv", options->csv, "Print the connections as CSV");
    cmd->add_flag("--json", options->json, "Print the map as JSON")->excludes(csv);
    cmd->callback([options] { exitWith(runMap(*options)); });
}

const bool registered = registerCommand(&setup);

}  // namespace

}  // namespace sw::cli
