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
#include "core/text/int_conv.h"
#include "core/text/text_util.h"
#include "eds_warnings.h"
#include "text_table.h"

namespace {

// Values CLI11 fills in during parsing; size is kept as text because it may name a parameter
// instead of giving a number.
struct Options {
    std::string file;
    std::string size;
    std::string format;
    bool json = false;
};

// Builds an ordered JSON object, so keys come out in the order they are set: one object per entry
// of ListParamObject, with its enum choices as an array of Value/Description pairs, then the data
// segment as text and the byte count of its packed form.
nlohmann::ordered_json toJson(const sw::enip::TTargetConfig& config,
                              const std::vector<sw::enip::EdsWarning>& warnings) {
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
                                 {"enums", std::move(enums)},
                                 {"Bits", sw::enip::memberBits(p)},
                                 {"Text", p.Text}});
    }
    out["data_segment"] = sw::enip::GetConfigStrData(config);
    // The count of packed bytes, taken from packConfigData rather than from the text of the data
    // segment.
    out["data_segment_bytes"] = sw::enip::packConfigData(config).size();
    out["warnings"] = sw::cli::warningsJson(warnings);
    return out;
}

void printText(const sw::enip::TTargetConfig& config,
               const std::vector<sw::enip::EdsWarning>& warnings) {
    std::cout << "Assembly " << config.Format << ": " << config.AO_Name << ", " << config.AO_SizeBit
              << " bytes declared, " << config.ListParamObject.size() << " members\n\n";
    std::vector<std::vector<std::string>> rows{{"BitSize", "ParamName", "Name", "Bytes", "Type",
                                                "Min", "Max", "Default", "Value", "Enum"}};
    // A String member shows its Text in double quotes; every other kind shows its numeric Value.
    const auto shownValue = [](const sw::enip::TTC_ParamObj& p) {
        return sw::enip::memberKind(p) == sw::enip::MemberKind::String ? "\"" + p.Text + "\""
                                                                       : std::to_string(p.Value);
    };
    for (const auto& p : config.ListParamObject) {
        std::string choices;
        // Enum choices are joined into one cell, e.g. values 0 and 1 described as Off and On give
        // "0=Off; 1=On".
        for (const auto& e : p.ListEnum) {
            if (!choices.empty()) choices += "; ";
            choices += std::to_string(e.Value) + "=" + e.Description;
        }
        rows.push_back({p.BitSize, p.ParamName, p.Name, std::to_string(p.DataSizeByte),
                        std::to_string(p.DataType), std::to_string(p.Min), std::to_string(p.Max),
                        std::to_string(p.Default), shownValue(p), choices});
    }
    sw::cli::printTextTable(std::cout, rows);
    std::cout << "\nData segment: " << sw::enip::GetConfigStrData(config) << '\n';
    sw::cli::printWarnings(std::cout, warnings);
}

void run(const Options& options) {
    // exitWith only records the status for main to return, so each failure path must return on its
    // own or the command would go on with an empty result.
    const auto eds = sw::enip::EdsText::readFile(sw::io::pathFromUtf8(options.file));
    if (!eds) {
        std::cerr << eds.error().message << '\n';
        sw::cli::exitWith(sw::cli::kExitInvalidInput);
        return;
    }
    sw::enip::TTargetConfig config;
    config.FileName = options.file;
    config.Size = options.size;
    // A size that names a parameter stands for the parameter's default.
    if (const std::string key = sw::text::trim(config.Size);
        !key.empty() && !sw::text::toInt64(key)) {
        const auto params = sw::enip::lookupParamDefaults(*eds, {key});
        if (const auto it = params.find(key); it != params.end() && it->second.Default) {
            config.Size = std::to_string(*it->second.Default);
        }
    }
    config.Format = options.format;
    std::vector<sw::enip::EdsWarning> warnings;
    // DecodeTargetConf fills config and collects warnings; on failure the warnings gathered so far
    // go to stderr with the error.
    if (const auto status = sw::enip::DecodeTargetConf(config, *eds, &warnings); !status) {
        std::cerr << status.error().message << '\n';
        sw::cli::printWarnings(std::cerr, warnings);
        sw::cli::exitWith(sw::cli::kExitInvalidInput);
        return;
    }
    if (options.json) {
        // Indent of 2, non-ASCII kept as UTF-8, and invalid UTF-8 in EDS texts replaced instead of
        // making dump throw.
        std::cout << toJson(config, warnings)
                         .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                  << '\n';
    } else {
        printText(config, warnings);
    }
    sw::cli::exitWith(sw::cli::kExitOk);
}

// The options live in a shared_ptr captured by the callback, because CLI11 writes into them during
// parsing, after setup has returned, and run reads them once parsing ends.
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

// Initialising this namespace-scope value adds setup to the registry during static initialisation;
// the value itself is never read.
const bool registered = sw::cli::registerCommand(&setup);

}  // namespace
