/*
 * A reference decoder for the target configuration. The file bytes become prepared lines once, and
 * every lookup then walks those lines from the first one. findAssemblyObject collects the entry in
 * [Assembly] named by the configuration's Format. decodeTargetConf splits it into the assembly
 * name, its size and its member pairs, and for each member findParamEnumObject gathers that
 * parameter's Param and Enum entries from [Params] for decodeParam. A member named again copies
 * the fields of its first occurrence instead of scanning again.
 */
#pragma once
// The target configuration decoding written the plain way: every lookup
// rescans all lines of the file from the top, one parameter at a time. Slow,
// but each step can be read against the decoding rules; the tests and the
// fuzz target check that the indexed decoder gives the same results for
// assemblies whose members all name parameters (onlyParameterMembers).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/enip/eds_text.h"
#include "core/enip/target_config.h"
#include "core/enip/target_config_decode.h"
#include "core/text/decode.h"
#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::test::rescan {

inline std::vector<std::string> preparedLines(std::string_view fileBytes) {
    std::vector<std::string> lines;
    for (const std::string& raw : text::splitLines(text::decodeText(fileBytes))) {
        lines.emplace_back(enip::prepareEdsLine(raw));
    }
    return lines;
}

// Substring test anywhere in the line; none of the matches below is anchored to the line start.
inline bool has(std::string_view line, std::string_view part) {
    return line.find(part) != std::string_view::npos;
}

// Only a line that begins with "[" ends a section; brackets inside texts
// ("[ms]", "Mod[0]") do not.
inline bool endsSection(std::string_view line) {
    return !line.empty() && line.front() == '[' && has(line, "]");
}

// Callers pass only lines holding "="; the result is the trimmed text after the first "=".
inline std::string afterEquals(std::string_view line) {
    return text::trim(line.substr(line.find('=') + 1));
}

// Drops one trailing ";" together with the spaces around it: "  1,2 ; " becomes "1,2".
inline std::string withoutTerminator(std::string_view entry) {
    std::string text = text::trim(entry);
    if (!text.empty() && text.back() == ';') text = text::trim(text.substr(0, text.size() - 1));
    return text;
}

// The "[Assembly]" header line itself is skipped. The entry starts at the first later line
// containing both the format and "=", and lines are joined with no separator until a piece holds
// ";". An empty format, or no match before the next section, returns "".
inline std::string findAssemblyObject(const std::vector<std::string>& lines,
                                      std::string_view format) {
    std::string entry;
    bool inSection = false;
    bool found = false;
    for (const std::string& line : lines) {
        if (!inSection) {
            inSection = has(line, "[Assembly]");
            continue;
        }
        if (endsSection(line)) break;
        std::string part = line;
        if (!found) {
            if (format.empty() || !has(line, format) || !has(line, "=")) continue;
            found = true;
            part = afterEquals(line);
        }
        entry += part;
        if (has(part, ";")) break;
    }
    return entry;
}

// The key must be followed by a space or "=", so key "Param1" matches "Param1 =" but not "Param12
// =". A key at the very end of the line does not count, and only its first occurrence in the line
// is tested.
inline bool isKeyLine(std::string_view line, std::string_view key) {
    if (key.empty() || !has(line, "=")) return false;
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos || at + key.size() >= line.size()) return false;
    const char after = line[at + key.size()];
    return after == ' ' || after == '=';
}

// The joined text of a parameter's Param and Enum entries; each stays empty when its key is not
// found.
struct Entries {
    std::string param;
    std::string enumeration;
};

inline Entries findParamEnumObject(const std::vector<std::string>& lines,
                                   const std::string& paramName) {
    // The enumeration key reuses the text after "Param": "Param12" gives "Enum12", and a name of
    // five characters or fewer gives just "Enum".
    const std::string enumKey = "Enum" + (paramName.size() > 5 ? paramName.substr(5) : "");
    Entries entries;
    bool inSection = false;
    bool paramOpen = false;
    bool enumOpen = false;
    // The whole section is scanned, even after both entries are complete.
    for (const std::string& line : lines) {
        if (!inSection) {
            inSection = has(line, "[Params]");
            continue;
        }
        if (endsSection(line)) break;
        if (isKeyLine(line, paramName) || paramOpen) {
            entries.param += isKeyLine(line, paramName) ? afterEquals(line) : line;
            // A Param entry stays open until a line ends in ";", while an Enum entry ends at the
            // first ";" anywhere in its text.
            paramOpen = !(!line.empty() && line.find(';') == line.size() - 1);
        }
        if (isKeyLine(line, enumKey) || enumOpen) {
            const std::string part = isKeyLine(line, enumKey) ? afterEquals(line) : line;
            entries.enumeration += part;
            enumOpen = !has(part, ";");
        }
    }
    return entries;
}

inline bool decodeParam(enip::TTC_ParamObj& p, const Entries& entries) {
    // Twelve fields are needed to reach the default at index 11; with fewer, the parameter cannot
    // be decoded.
    const auto fields = enip::splitEdsFields(withoutTerminator(entries.param));
    if (fields.size() < 12) return false;
    const auto number64 = [&](std::size_t i, std::int64_t current) {
        const std::string field = text::trim(fields[i]);
        return field.empty() ? current : text::toInt64Or(field, 0);
    };
    // The name is taken untrimmed. Empty type and size fields keep the values p already holds, and
    // text that does not parse becomes 0. Both are read before dataTypeRange, which needs them.
    p.Name = fields[6];
    p.DataSizeByte = static_cast<std::int32_t>(
        text::trim(fields[5]).empty() ? p.DataSizeByte : text::toInt32Or(text::trim(fields[5]), 0));
    p.DataType = static_cast<std::int32_t>(
        text::trim(fields[4]).empty() ? p.DataType : text::toInt32Or(text::trim(fields[4]), 0));
    const enip::ValueRange range = enip::dataTypeRange(p.DataType, p.DataSizeByte);
    // An empty min or max falls back to the type's range, an empty default keeps p.Default, and
    // Value starts at the default.
    p.Min = number64(9, range.min);
    p.Max = number64(10, range.max);
    p.Default = number64(11, p.Default);
    p.Value = p.Default;
    // String types keep the default field as text and set both numbers to 0.
    if (p.DataType == enip::kTypeString || p.DataType == enip::kTypeShortString) {
        p.Text = text::trim(fields[11]);
        p.Default = p.Value = 0;
    }
    const std::string enumeration = withoutTerminator(entries.enumeration);
    p.Enum = !enumeration.empty();
    if (p.Enum) {
        const auto items = enip::splitEdsFields(enumeration);
        // Items come in value/description pairs; an odd last item is dropped.
        for (std::size_t a = 0; a < items.size() / 2; ++a) {
            const enip::TTC_EnumObj entry{text::toInt32Or(text::trim(items[2 * a]), 0),
                                          text::trim(items[2 * a + 1])};
            p.ListEnum.push_back(entry);
            p.EnumString.push_back(entry.Description);
        }
    }
    return true;
}

// True when every member reference of the decoded (or partly decoded)
// configuration has the form of a parameter key, so that no nested assembly,
// constant or reserved member is involved.
inline bool onlyParameterMembers(const enip::TTargetConfig& config) {
    for (const enip::TTC_ParamObj& p : config.ListParamObject) {
        // Compares the first five characters with "Param"; an empty list counts as true.
        if (p.ParamName.compare(0, 5, "Param") != 0) return false;
    }
    return true;
}

// Fills AO_Name, AO_SizeBit and the parameters; false when a member parameter
// has fewer than 12 fields.
inline bool decodeTargetConf(enip::TTargetConfig& config, const std::vector<std::string>& lines) {
    // Outputs are cleared first, so a missing assembly or a failed member leaves no data from an
    // earlier call.
    config.AO_Name.clear();
    config.AO_SizeBit.clear();
    config.ListParamObject.clear();
    const auto fields =
        enip::splitEdsFields(withoutTerminator(findAssemblyObject(lines, config.Format)));
    // Six fields or fewer, as when no assembly entry was found, mean no members, and the call
    // still succeeds.
    if (fields.size() <= 6) return true;
    config.AO_Name = fields[0];
    config.AO_SizeBit = fields[2];
    auto& params = config.ListParamObject;
    // Members are bit-size/name pairs from field 6 on. The integer halving drops a lone trailing
    // field, so 6 + 2m + 1 fields give m members.
    for (std::size_t k = 0; k < (fields.size() - 6) / 2; ++k) {
        enip::TTC_ParamObj p;
        p.BitSize = fields[6 + 2 * k];
        p.ParamName = text::trim(fields[7 + 2 * k]);
        params.push_back(p);
    }
    // Members are decoded in order, so an earlier member with the same name is already decoded.
    // Its fields are copied, while BitSize and ParamName stay this member's own.
    for (std::size_t k = 0; k < params.size(); ++k) {
        std::size_t earlier = 0;
        while (earlier < k && params[earlier].ParamName != params[k].ParamName) ++earlier;
        if (earlier < k) {
            const enip::TTC_ParamObj& first = params[earlier];
            enip::TTC_ParamObj& p = params[k];
            p.Name = first.Name;
            p.DataSizeByte = first.DataSizeByte;
            p.DataType = first.DataType;
            p.Min = first.Min;
            p.Max = first.Max;
            p.Default = first.Default;
            p.Value = first.Value;
            p.Enum = first.Enum;
            p.ListEnum = first.ListEnum;
            p.EnumString = first.EnumString;
            p.Text = first.Text;
            continue;
        }
        // Returns false at the first member with too few fields, leaving earlier members decoded
        // and later ones holding only their names.
        if (!decodeParam(params[k], findParamEnumObject(lines, params[k].ParamName))) return false;
    }
    return true;
}

}  // namespace sw::test::rescan
