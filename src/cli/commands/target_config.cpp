// sw93172-cli target-config FILE --size S --format F [--json]: the target
// configuration the EDS import builds for a connection, with its data segment.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_registry.h"
#include "core/enip/target_config_data.h"
#include "core/enip/target_config_decode.h"
#include "core/io/file_io.h"
#include "text_table.h"

namespace {

struct Options {
    std::string file;
    std::string size;
    std::string format;
    bool json = false;
};

nlohmann::ordered_json toJson(const sw::enip::TTargetConfig& config) {
    nlohmann::ordered_json out;
    out["AO_Name"] = config.AO_Name;
    out["AO_SizeBit"] = config.AO_SizeBit;
    out["params"] = nlohmann::ordered_json::array();
    for (const auto& p : config.ListParamObject) {
        nlohmann::ordered_json enums = nlohmann::ordered_json::array();
        for (const auto& e : p.ListEnum)
            enums.push_back({{"Value", e.Value}, {"Description", e.Description}});
        out["params"].push_back({{"BitSize", p.BitSize},
                                 {"ParamName", p.ParamName},
                                 {"Name", p.Name},
                                 {"DataSizeByte", p.DataSizeByte},
                                 {"DataType", p.DataType},
                                 {"Min", p.Min},
                                 {"Max", p.Max},
                                 {"Default", p.Default},
                                 {"Value", p.Value},
                                 {"Enum", p.Enum},
                                 {"enums", std::move(enums)}});
    }
    out["data_segment"] = sw::enip::GetConfigStrData(config);
    return out;
}

void printText(const sw::enip::TTargetConfig& config) {
    std::cout << "Assembly " << config.Format << ": " << config.AO_Name << ", " << config.AO_SizeBit
              << " bits, " << config.ListParamObject.size() << " parameters\n\n";
    std::vector<std::vector<std::string>> rows{{"BitSize", "ParamName", "Name", "Bytes", "Type",
                                                "Min", "Max", "Default", "Value", "Enum"}};
    for (const auto& p : config.ListParamObject) {
        std::string choices;
        for (const auto& e : p.ListEnum) {
            if (!choices.empty()) choices += "; ";
            choices += std::to_string(e.Value) + "=" + e.Description;
        }
        rows.push_back({p.BitSize, p.ParamName, p.Name, std::to_string(p.DataSizeByte),
                        std::to_string(p.DataType), std::to_string(p.Min), std::to_string(p.Max),
                        std::to_string(p.Default), std::to_string(p.Value), choices});
    }
    sw::cli::printTextTable(std::cout, rows);
    std::cout << "\nData segment: " << sw::enip::GetConfigStrData(config) << '\n';
}

void run(const Options& options) {
    const auto eds = sw::enip::EdsText::readFile(sw::io::pathFromUtf8(options.file));
    if (!eds) {
        std::cerr << eds.error().message << '\n';
        sw::cli::exitWith(sw::cli::kExitInvalidInput);
        return;
    }
    sw::enip::TTargetConfig config;
    config.FileName = options.file;
    config.Size = options.size;
    config.Format = options.format;
    if (const auto status = sw::enip::DecodeTargetConf(config, *eds); !status) {
        std::cerr << status.error().message << '\n';
        sw::cli::exitWith(sw::cli::kExitInvalidInput);
        return;
    }
    if (options.json) {
        std::cout << toJson(config).dump(2, ' ', false,
                                         nlohmann::ordered_json::error_handler_t::replace)
                  << '\n';
    } else {
        printText(config);
    }
    sw::cli::exitWith(sw::cli::kExitOk);
}

void setup(CLI::App& app) {
    auto options = std::make_shared<Options>();
    auto* cmd = app.add_subcommand(
        "target-config", "Decode the configuration assembly of an EDS file into its parameters");
    cmd->add_option("FILE", options->file, "EDS file")->required();
    cmd->add_option("--size", options->size, "Configuration size (field 10 of the connection)");
    cmd->add_option("--format", options->format, "Assembly key (field 11 of the connection)")
        ->required();
    cmd->add_flag("--json", options->json, "Print JSON");
    cmd->callback([options] { run(*options); });
}

const bool registered = sw::cli::registerCommand(&setup);

}  // namespace
