#include "core/enip/target_config_decode.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/io/file_io.h"
#include "core/text/int_conv.h"
#include "core/text/multi_search.h"
#include "core/text/text_util.h"

namespace sw::enip {

namespace {

constexpr std::size_t kMinParamFields = 12;
constexpr std::size_t kAssemblyHeaderFields = 6;

enum class EntryKind { Parameter, Enumeration };

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// The text after the first "=", trimmed.
std::string_view afterEquals(std::string_view line) {
    return text::trimView(line.substr(line.find('=') + 1));
}

// The key lines of a set of keys in a line range: lines that hold an "=" and
// have a blank or "=" right after the first occurrence of the key. One pass
// over the range serves every key.
class KeyLineFinder {
public:
    KeyLineFinder(const EdsText& eds, LineRange range, const std::vector<std::string>& keys)
        : lines_(keys.size()) {
        text::MultiKeySearch search(keys);
        for (std::size_t i = range.begin; i < range.end; ++i) {
            const std::string_view line = eds.line(i);
            if (!contains(line, '=')) continue;
            search.forEachFirstOccurrence(line, [&](std::size_t key, std::size_t end) {
                if (end < line.size() && (line[end] == ' ' || line[end] == '=')) {
                    lines_[key].push_back(i);
                }
            });
        }
    }

    const std::vector<std::size_t>& keyLines(std::size_t key) const { return lines_[key]; }

private:
    std::vector<std::vector<std::size_t>> lines_;
};

// Collects the text of one entry from its key lines. Every key line adds its
// text after "="; while the entry is open, other lines are appended whole. A
// key line after the entry was complete opens it again into the same text.
Expected<std::string> collectEntry(const EdsText& eds, LineRange range,
                                   const std::vector<std::size_t>& keyLines, EntryKind kind,
                                   std::size_t& budget) {
    std::string text;
    std::size_t nextKey = 0;
    while (nextKey < keyLines.size()) {
        for (std::size_t i = keyLines[nextKey]; i < range.end; ++i) {
            const std::string_view line = eds.line(i);
            std::string_view part = line;
            if (nextKey < keyLines.size() && keyLines[nextKey] == i) {
                part = afterEquals(line);
                ++nextKey;
            }
            if (part.size() > budget) {
                return Error{"its member entries are too large."};
            }
            budget -= part.size();
            text += part;
            const bool complete = kind == EntryKind::Parameter
                                      ? !line.empty() && line.find(';') == line.size() - 1
                                      : contains(part, ';');
            if (complete) break;
        }
        // Key lines met while the entry was open have been consumed, so the
        // next one lies after the line that completed it.
    }
    return text;
}

// The entry text without one trailing ";".
std::string_view withoutTerminator(std::string_view text) {
    text = text::trimView(text);
    if (!text.empty() && text.back() == ';') text = text::trimView(text.substr(0, text.size() - 1));
    return text;
}

std::int32_t fieldInt32(const std::vector<std::string>& fields, std::size_t index,
                        std::int32_t current) {
    const std::string_view field = text::trimView(fields[index]);
    return field.empty() ? current : text::toInt32Or(field, 0);
}

std::int64_t fieldInt64(const std::vector<std::string>& fields, std::size_t index,
                        std::int64_t current) {
    const std::string_view field = text::trimView(fields[index]);
    return field.empty() ? current : text::toInt64Or(field, 0);
}

// Entries of every key a decoding needs, found in one pass and collected on
// demand (each key and kind once).
class ParamsLookup {
public:
    ParamsLookup(const EdsText& eds, std::vector<std::string> keys)
        : eds_(eds), keys_(std::move(keys)), finder_(eds, eds.paramsSection(), keys_) {
        for (std::size_t k = 0; k < keys_.size(); ++k) index_.emplace(keys_[k], k);
    }

    bool found(std::string_view key) const { return !finder_.keyLines(indexOf(key)).empty(); }

    Expected<std::string> entry(std::string_view key, EntryKind kind) {
        const std::size_t k = indexOf(key);
        auto& cache = kind == EntryKind::Parameter ? paramCache_ : enumCache_;
        if (const auto hit = cache.find(k); hit != cache.end()) return hit->second;
        auto text = collectEntry(eds_, eds_.paramsSection(), finder_.keyLines(k), kind, budget_);
        if (!text) return text.error();
        cache.emplace(k, *text);
        return text;
    }

private:
    std::size_t indexOf(std::string_view key) const { return index_.at(std::string(key)); }

    const EdsText& eds_;
    std::vector<std::string> keys_;
    KeyLineFinder finder_;
    std::unordered_map<std::string, std::size_t> index_;
    std::map<std::size_t, std::string> paramCache_;
    std::map<std::size_t, std::string> enumCache_;
    std::size_t budget_ = kMaxCollectedEntryBytes;
};

std::string decodeError(std::string_view format, std::string_view detail) {
    return "The configuration assembly \"" + std::string(format) +
           "\" cannot be decoded: " + std::string(detail);
}

// Fills a parameter from its entries; false when the parameter entry has too
// few fields.
bool decodeParam(TTC_ParamObj& param, std::string_view paramText, std::string_view enumText) {
    const auto fields = splitEdsFields(withoutTerminator(paramText));
    if (fields.size() < kMinParamFields) return false;
    param.Name = fields[6];
    param.DataSizeByte = fieldInt32(fields, 5, param.DataSizeByte);
    param.DataType = fieldInt32(fields, 4, param.DataType);
    param.Min = fieldInt64(fields, 9, param.Min);
    param.Max = fieldInt64(fields, 10, param.Max);
    param.Default = fieldInt64(fields, 11, param.Default);
    param.Value = param.Default;

    const std::string_view enumeration = withoutTerminator(enumText);
    param.Enum = !enumeration.empty();
    param.ListEnum.clear();
    param.EnumString.clear();
    if (param.Enum) {
        const auto items = splitEdsFields(enumeration);
        for (std::size_t a = 0; a + 1 < items.size(); a += 2) {
            TTC_EnumObj entry{text::toInt32Or(text::trimView(items[a]), 0),
                              text::trim(items[a + 1])};
            param.EnumString.push_back(entry.Description);
            param.ListEnum.push_back(std::move(entry));
        }
    }
    return true;
}

}  // namespace

std::string enumKeyFor(std::string_view paramName) {
    return "Enum" + std::string(paramName.size() > 5 ? paramName.substr(5) : std::string_view());
}

std::string Find_Assembly_Object(const EdsText& eds, std::string_view format) {
    std::string text;
    if (format.empty()) return text;
    const LineRange range = eds.assemblySection();
    text::MultiKeySearch search({std::string(format)});
    bool found = false;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const std::string_view line = eds.line(i);
        std::string_view part = line;
        if (!found) {
            if (!contains(line, '=')) continue;
            search.forEachFirstOccurrence(line,
                                          [&found](std::size_t, std::size_t) { found = true; });
            if (!found) continue;
            part = afterEquals(line);
        }
        text += part;
        if (contains(part, ';')) break;
    }
    return text;
}

ParamEnumEntries find_Param_Enum_Object(const EdsText& eds, std::string_view paramName) {
    ParamEnumEntries result;
    const std::string name(paramName);
    const std::string enumKey = enumKeyFor(paramName);
    ParamsLookup lookup(eds, name == enumKey ? std::vector<std::string>{name}
                                             : std::vector<std::string>{name, enumKey});
    result.paramFound = lookup.found(name);
    if (auto param = lookup.entry(name, EntryKind::Parameter)) result.param = std::move(*param);
    if (auto enumeration = lookup.entry(enumKey, EntryKind::Enumeration)) {
        result.enumeration = std::move(*enumeration);
    }
    return result;
}

Status DecodeAssemblyObj(TTargetConfig& config, std::string_view assemblyEntry,
                         const EdsText& eds) {
    const auto fields = splitEdsFields(withoutTerminator(assemblyEntry));
    if (fields.size() <= kAssemblyHeaderFields) return {};
    config.AO_Name = fields[0];
    config.AO_SizeBit = fields[2];

    const std::size_t members = (fields.size() - kAssemblyHeaderFields) / 2;
    if (members > kMaxDecodedItems) {
        return Error{decodeError(config.Format, "it has too many members.")};
    }
    auto& params = config.ListParamObject;
    params.resize(members);
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::size_t> firstWithName;
    std::vector<std::size_t> source(members);
    for (std::size_t k = 0; k < members; ++k) {
        params[k].BitSize = fields[kAssemblyHeaderFields + 2 * k];
        params[k].ParamName = text::trim(fields[kAssemblyHeaderFields + 2 * k + 1]);
        const auto [it, inserted] = firstWithName.emplace(params[k].ParamName, k);
        source[k] = it->second;
        if (inserted) {
            keys.push_back(params[k].ParamName);
            keys.push_back(enumKeyFor(params[k].ParamName));
        }
    }
    // A key may be asked for as a parameter and as an enumeration; it is
    // searched once.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    ParamsLookup lookup(eds, std::move(keys));

    std::size_t items = members;
    for (std::size_t k = 0; k < members; ++k) {
        TTC_ParamObj& param = params[k];
        if (source[k] != k) {
            const TTC_ParamObj& first = params[source[k]];
            items += first.ListEnum.size();
            if (items > kMaxDecodedItems) {
                return Error{decodeError(config.Format,
                                         "its parameters have too many enumeration entries.")};
            }
            std::string bitSize = std::move(param.BitSize);
            param = first;
            param.BitSize = std::move(bitSize);
            continue;
        }
        auto paramText = lookup.entry(param.ParamName, EntryKind::Parameter);
        if (!paramText) return Error{decodeError(config.Format, paramText.error().message)};
        auto enumText = lookup.entry(enumKeyFor(param.ParamName), EntryKind::Enumeration);
        if (!enumText) return Error{decodeError(config.Format, enumText.error().message)};
        if (param.ParamName.empty()) {
            return Error{decodeError(config.Format,
                                     "member " + std::to_string(k + 1) + " names no parameter.")};
        }
        if (!lookup.found(param.ParamName)) {
            return Error{decodeError(config.Format, "the member parameter \"" + param.ParamName +
                                                        "\" has no entry in [Params].")};
        }
        if (!decodeParam(param, *paramText, *enumText)) {
            return Error{decodeError(
                config.Format,
                "the entry of the member parameter \"" + param.ParamName + "\" has " +
                    std::to_string(splitEdsFields(withoutTerminator(*paramText)).size()) +
                    " fields, at least 12 are needed.")};
        }
        items += param.ListEnum.size();
        if (items > kMaxDecodedItems) {
            return Error{
                decodeError(config.Format, "its parameters have too many enumeration entries.")};
        }
    }
    return {};
}

Status DecodeTargetConf(TTargetConfig& config, const EdsText& eds) {
    config.AO_Name.clear();
    config.AO_SizeBit.clear();
    config.ListParamObject.clear();
    return DecodeAssemblyObj(config, Find_Assembly_Object(eds, config.Format), eds);
}

Status DecodeTargetConf(TTargetConfig& config) {
    config.AO_Name.clear();
    config.AO_SizeBit.clear();
    config.ListParamObject.clear();
    const auto path = io::pathFromUtf8(config.FileName);
    std::error_code ec;
    if (config.FileName.empty() || !std::filesystem::exists(path, ec)) return {};
    auto eds = EdsText::readFile(path);
    if (!eds) return eds.error();
    return DecodeTargetConf(config, *eds);
}

}  // namespace sw::enip
