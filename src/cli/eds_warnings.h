#pragma once
// The remarks of the EDS decoders as the commands print them: a "warnings"
// list of {"line", "text"} in JSON, and one line per remark after a text
// table.

#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/enip/eds_text.h"

namespace sw::cli {

inline nlohmann::ordered_json warningsJson(const std::vector<enip::EdsWarning>& warnings) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const enip::EdsWarning& w : warnings) list.push_back({{"line", w.line}, {"text", w.text}});
    return list;
}

inline void printWarnings(std::ostream& out, const std::vector<enip::EdsWarning>& warnings) {
    if (warnings.empty()) return;
    out << "\nWarnings:\n";
    for (const enip::EdsWarning& w : warnings) {
        out << "  line " << w.line << ": " << w.text << '\n';
    }
}

}  // namespace sw::cli
