/*
 * Decodes a configuration assembly of an EDS text into a flat list of members, each a parameter, a
 * constant or reserved zero bits. findAssemblyEntry finds the root entry, and MemberFlattener
 * replaces nested assembly references through an AssemblyIndex of "[Assembly]". decodeAssembly
 * then fills each parameter member from its "[Params]" entry and enumeration through ParamsLookup,
 * which finds every needed key in one KeyLineFinder pass and collects entry texts on demand. Size
 * mismatches only produce warnings, while cycles, excess depth, item or byte limits and missing or
 * short parameter entries return an Error. lookupParamDefaults and find_Param_Enum_Object reuse
 * the same lookup.
 */
#include "core/enip/target_config_decode.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/enip/target_config_data.h"
#include "core/io/file_io.h"
#include "core/text/int_conv.h"
#include "core/text/multi_search.h"
#include "core/text/text_util.h"

namespace sw::enip {

namespace {

// A parameter entry is read up to field 11 (the default), so fewer than 12 fields cannot be
// decoded.
constexpr std::size_t kMinParamFields = 12;
// Six header fields open an assembly entry; the fields after them are pairs of bit size and member
// reference.
constexpr std::size_t kAssemblyHeaderFields = 6;

enum class EntryKind { Parameter, Enumeration };

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// The text after the first "=", trimmed.
std::string_view afterEquals(std::string_view line) {
    // Callers pass lines that hold "="; on a line without one, npos + 1 wraps to 0 and the whole
    // line comes back trimmed.
    return text::trimView(line.substr(line.find('=') + 1));
}

// The key lines of a set of keys in a line range: lines that hold an "=" and
// have a blank or "=" right after the first occurrence of the key. One pass
// over the range serves every key.
class KeyLineFinder {
public:
    // The key may match anywhere in the line, before or after the "=", and only its first
    // occurrence per line is tested. Line indices per key are pushed in ascending order, which
    // collectEntry relies on.
    KeyLineFinder(const EdsText& eds, LineRange range, const std::vector<std::string>& keys)
        : lines_(keys.size()) {
        text::MultiKeySearch search(keys);
        for (std::size_t i = range.begin; i < range.end; ++i) {
            const std::string_view line = eds.line(i);
            if (!contains(line, '=')) continue;
            search.forEachFirstOccurrence(line, [&](std::size_t key, std::size_t end) {
                // `end` is just past the match. With key "Param1", "Param1 = x" is a key line but
                // "Param12 = x" is not, since "2" follows. A match ending the line is not a key
                // line.
                if (end < line.size() && (line[end] == ' ' || line[end] == '=')) {
                    lines_[key].push_back(i);
                }
            });
        }
    }

    // `key` is the position of the key in the vector given to the constructor.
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
    // If the range ends before the entry completes, every later key line has been consumed on the
    // way, so nextKey reaches the end and the loop stops.
    while (nextKey < keyLines.size()) {
        for (std::size_t i = keyLines[nextKey]; i < range.end; ++i) {
            const std::string_view line = eds.line(i);
            std::string_view part = line;
            // The bound check matters once the last key line is consumed and nextKey equals the
            // size.
            if (nextKey < keyLines.size() && keyLines[nextKey] == i) {
                part = afterEquals(line);
                ++nextKey;
            }
            if (part.size() > budget) {
                return Error{"its member entries are too large."};
            }
            budget -= part.size();
            text += part;
            // A parameter closes only on a line whose first ";" is its last character, so "a;b;"
            // keeps it open and "x;" closes it. An enumeration closes on any ";" in the part,
            // which for a key line is only the text after "=".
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
    // Only one trailing ";" is removed, and the text is trimmed again around it, so "a, b ;" gives
    // "a, b".
    if (!text.empty() && text.back() == ';') text = text::trimView(text.substr(0, text.size() - 1));
    return text;
}

// An empty field keeps `current`. Any other text goes to toInt32Or with 0 as fallback, so
// unparsable text does not keep `current`.
std::int32_t fieldInt32(const std::vector<std::string>& fields, std::size_t index,
                        std::int32_t current) {
    const std::string_view field = text::trimView(fields[index]);
    return field.empty() ? current : text::toInt32Or(field, 0);
}

// The same rule as fieldInt32, for 64-bit limits and defaults.
std::int64_t fieldInt64(const std::vector<std::string>& fields, std::size_t index,
                        std::int64_t current) {
    const std::string_view field = text::trimView(fields[index]);
    return field.empty() ? current : text::toInt64Or(field, 0);
}

// Entries of every key a decoding needs, found in one pass and collected on
// demand (each key and kind once).
class ParamsLookup {
public:
    // keys_ is declared before finder_, so it already holds the moved keys when finder_ scans
    // "[Params]" with it. Swapping those declarations would hand finder_ a vector not yet
    // constructed.
    ParamsLookup(const EdsText& eds, std::vector<std::string> keys)
        : eds_(eds), keys_(std::move(keys)), finder_(eds, eds.paramsSection(), keys_) {
        for (std::size_t k = 0; k < keys_.size(); ++k) index_.emplace(keys_[k], k);
    }

    bool found(std::string_view key) const { return !finder_.keyLines(indexOf(key)).empty(); }

    // The file line of the first key line of `key` (0 when not found).
    int line(std::string_view key) const {
        const auto& lines = finder_.keyLines(indexOf(key));
        return lines.empty() ? 0 : eds_.lineNumber(lines.front());
    }

    // Parameter and enumeration texts of one key are cached apart because their completion rules
    // differ. A hit costs no budget, and a failed collection is not cached.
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
    // Only keys given to the constructor may be asked for; at() throws std::out_of_range for any
    // other.
    std::size_t indexOf(std::string_view key) const { return index_.at(std::string(key)); }

    // A reference: the EdsText must outlive the lookup.
    const EdsText& eds_;
    std::vector<std::string> keys_;
    KeyLineFinder finder_;
    std::unordered_map<std::string, std::size_t> index_;
    std::map<std::size_t, std::string> paramCache_;
    std::map<std::size_t, std::string> enumCache_;
    // One budget for all entries of this lookup, so many large entries fail once their total
    // passes kMaxCollectedEntryBytes.
    std::size_t budget_ = kMaxCollectedEntryBytes;
};

std::string decodeError(std::string_view format, std::string_view detail) {
    return "The configuration assembly \"" + std::string(format) +
           "\" cannot be decoded: " + std::string(detail);
}

// Fills a parameter from its entries; false when the parameter entry has too
// few fields.
bool decodeParam(TTC_ParamObj& param, std::string_view paramText, std::string_view enumText) {
    // Fields used: 4 data type, 5 size in bytes, 6 name, 9 and 10 limits, 11 default.
    const auto fields = splitEdsFields(withoutTerminator(paramText));
    if (fields.size() < kMinParamFields) return false;
    param.Name = fields[6];
    // Size and type come before the limits because dataTypeRange needs them for an empty Min or
    // Max. An empty type or size field keeps the member's earlier value.
    param.DataSizeByte = fieldInt32(fields, 5, param.DataSizeByte);
    param.DataType = fieldInt32(fields, 4, param.DataType);
    // An empty limit means the whole range of the data type.
    const ValueRange range = dataTypeRange(param.DataType, param.DataSizeByte);
    param.Min = fieldInt64(fields, 9, range.min);
    param.Max = fieldInt64(fields, 10, range.max);
    // An empty default keeps the earlier Default, and Value always starts from Default.
    param.Default = fieldInt64(fields, 11, param.Default);
    param.Value = param.Default;
    // String members keep their default as text in Text, and their numeric Default and Value are
    // 0.
    if (param.DataType == kTypeString || param.DataType == kTypeShortString) {
        param.Text = text::trim(fields[11]);
        param.Default = param.Value = 0;
    }

    const std::string_view enumeration = withoutTerminator(enumText);
    param.Enum = !enumeration.empty();
    param.ListEnum.clear();
    param.EnumString.clear();
    if (param.Enum) {
        const auto items = splitEdsFields(enumeration);
        // Items pair up as value and description, and an odd last item is dropped: "0, Off, 1, On,
        // 2" gives two entries. EnumString mirrors ListEnum's descriptions in the same order.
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

// Drops the first five characters whatever they are; a name of five characters or fewer gives
// "Enum" alone.
std::string enumKeyFor(std::string_view paramName) {
    return "Enum" + std::string(paramName.size() > 5 ? paramName.substr(5) : std::string_view());
}

namespace {

// The entry of `format` as Find_Assembly_Object finds it, with its line.
AssemblyIndex::Entry findAssemblyEntry(const EdsText& eds, std::string_view format) {
    AssemblyIndex::Entry entry;
    if (format.empty()) return entry;
    const LineRange range = eds.assemblySection();
    text::MultiKeySearch search({std::string(format)});
    bool found = false;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const std::string_view line = eds.line(i);
        std::string_view part = line;
        // Once the start line is found, later lines are appended without searching.
        if (!found) {
            if (!contains(line, '=')) continue;
            search.forEachFirstOccurrence(line,
                                          [&found](std::size_t, std::size_t) { found = true; });
            if (!found) continue;
            part = afterEquals(line);
            entry.line = eds.lineNumber(i);
        }
        entry.text += part;
        if (contains(part, ';')) break;
    }
    return entry;
}

std::string inQuotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

void warn(std::vector<EdsWarning>* warnings, int line, std::string text) {
    // With a null pointer the remark is dropped.
    if (warnings != nullptr) warnings->push_back({line, std::move(text)});
}

std::optional<std::int64_t> positiveBits(std::string_view bitSize) {
    // Zero, negative and non-numeric sizes give nullopt, so such members count as having no bits.
    const auto bits = text::toInt64(text::trimView(bitSize));
    if (bits && *bits > 0) return bits;
    return std::nullopt;
}

std::int32_t wholeBytes(std::int64_t bits) {
    // Rounds up to whole bytes and caps at INT32_MAX: 12 bits give 2 and 8 give 1.
    return static_cast<std::int32_t>(std::min<std::int64_t>((bits + 7) / 8, INT32_MAX));
}

// Replaces nested assemblies by their members, depth first, and turns
// constants and reserved bits into members of their own.
class MemberFlattener {
public:
    // Members are appended to `out` in file order. path_ holds the assemblies being expanded, from
    // the root down; it serves cycle detection and warning texts.
    MemberFlattener(const EdsText& eds, std::string_view format, std::vector<TTC_ParamObj>& out,
                    std::vector<EdsWarning>* warnings)
        : index_(eds), format_(format), out_(out), warnings_(warnings) {}

    // An entry without member pairs adds nothing and succeeds, and an odd trailing field is
    // ignored. The item cap is checked before any member of this entry is added.
    Status expand(std::string_view name, const AssemblyIndex::Entry& entry, int depth) {
        const auto fields = splitEdsFields(withoutTerminator(entry.text));
        if (fields.size() <= kAssemblyHeaderFields) return {};
        const std::size_t members = (fields.size() - kAssemblyHeaderFields) / 2;
        if (out_.size() + members > kMaxDecodedItems) {
            return Error{decodeError(format_, "it has too many members.")};
        }
        // The push and pop bracket the loop, so path_.back() names the assembly whose member is
        // being added.
        path_.emplace_back(name);
        for (std::size_t k = 0; k < members; ++k) {
            const std::string& bitSize = fields[kAssemblyHeaderFields + 2 * k];
            const std::string reference = text::trim(fields[kAssemblyHeaderFields + 2 * k + 1]);
            if (Status added = addMember(bitSize, reference, entry.line, depth); !added) {
                return added;
            }
        }
        path_.pop_back();
        return {};
    }

private:
    Status addMember(const std::string& bitSize, const std::string& reference, int line,
                     int depth) {
        const std::optional<std::int64_t> bits = positiveBits(bitSize);
        // An empty reference is reserved bits; without a positive bit size it is left out.
        if (reference.empty()) {
            if (bits) out_.push_back(reserved(bitSize, *bits, "Reserved"));
            return {};
        }
        // A reference that parses as an integer is a constant. Its ParamName keeps the number
        // text, by which isParameterMember tells it from a parameter.
        if (const auto constant = text::toInt64(reference)) {
            TTC_ParamObj member;
            member.BitSize = bitSize;
            member.ParamName = reference;
            member.Name = "Constant";
            member.DataSizeByte = bits ? wholeBytes(*bits) : 0;
            member.Min = member.Max = member.Default = member.Value = *constant;
            if (!bits) {
                warn(warnings_, line,
                     "The constant " + reference + " in assembly " + inQuotes(path_.back()) +
                         " has no size in bits; it adds no bytes.");
            }
            out_.push_back(std::move(member));
            return {};
        }
        // Only assembly keys name assemblies; a parameter key stays a
        // parameter even where "[Assembly]" has an entry of that name.
        if (reference.compare(0, 5, "Assem") == 0) {
            // A name starting with "Assem" that the index lacks falls through and becomes a
            // parameter member. Unless "[Params]" has it, decodeAssembly later warns about it as
            // unknown.
            if (const AssemblyIndex::Entry* nested = index_.find(reference)) {
                return addNested(bits, reference, *nested, line, depth);
            }
        }
        // Only BitSize and ParamName are set here; decodeAssembly fills the rest.
        TTC_ParamObj member;
        member.BitSize = bitSize;
        member.ParamName = reference;
        out_.push_back(std::move(member));
        return {};
    }

    Status addNested(std::optional<std::int64_t> bits, const std::string& reference,
                     const AssemblyIndex::Entry& nested, int line, int depth) {
        // The root format is first on path_, so a reference back to it or to any open ancestor is
        // a cycle. An assembly used twice side by side is not.
        if (std::find(path_.begin(), path_.end(), reference) != path_.end()) {
            return Error{decodeError(format_, "the assembly " + inQuotes(reference) +
                                                  " contains itself (a cycle of assemblies).")};
        }
        // The root is depth 0, so 16 nested levels are accepted and a 17th fails.
        if (depth + 1 > kMaxAssemblyDepth) {
            return Error{decodeError(
                format_, "the assembly " + inQuotes(reference) + " is nested more than " +
                             std::to_string(kMaxAssemblyDepth) + " levels deep.")};
        }
        const std::size_t first = out_.size();
        if (Status expanded = expand(reference, nested, depth + 1); !expanded) return expanded;
        // Parameters are decoded later; their widths come from BitSize here,
        // which every member of a real assembly states.
        std::int64_t nestedBits = 0;
        // The sum covers everything the nested expansion appended, including its own padding
        // members, since those carry a numeric BitSize. Example: declared 16 bits with members of
        // 8 and 4 warns and appends a 4-bit reserved member. Declared 8 with 12 bits of members
        // only warns and keeps all 12.
        for (std::size_t k = first; k < out_.size(); ++k) {
            nestedBits += positiveBits(out_[k].BitSize).value_or(0);
        }
        if (bits && *bits != nestedBits) {
            warn(warnings_, line,
                 "The member " + inQuotes(reference) + " of assembly " + inQuotes(path_.back()) +
                     " takes " + std::to_string(*bits) + " bits, but its members take " +
                     std::to_string(nestedBits) + " bits" +
                     (*bits > nestedBits ? "; the rest is filled with zero bits." : "."));
            if (*bits > nestedBits) {
                out_.push_back(
                    reserved(std::to_string(*bits - nestedBits), *bits - nestedBits, "Reserved"));
            }
        }
        return {};
    }

    // ParamName stays empty, so isParameterMember excludes the member. DataSizeByte is the bits
    // rounded up to bytes.
    static TTC_ParamObj reserved(const std::string& bitSize, std::int64_t bits, std::string name) {
        TTC_ParamObj member;
        member.BitSize = bitSize;
        member.Name = std::move(name);
        member.DataSizeByte = wholeBytes(bits);
        return member;
    }

    // Built from the whole "[Assembly]" section once per flattener.
    AssemblyIndex index_;
    std::string format_;
    std::vector<TTC_ParamObj>& out_;
    std::vector<EdsWarning>* warnings_;
    std::vector<std::string> path_;
};

// Constants are excluded because their ParamName is a number, reserved members because it is
// empty.
bool isParameterMember(const TTC_ParamObj& member) {
    return !member.ParamName.empty() && !text::toInt64(member.ParamName);
}

Status decodeAssembly(TTargetConfig& config, const AssemblyIndex::Entry& entry, const EdsText& eds,
                      std::vector<EdsWarning>* warnings) {
    // An entry with only header fields returns success without touching the configuration.
    const auto fields = splitEdsFields(withoutTerminator(entry.text));
    if (fields.size() <= kAssemblyHeaderFields) return {};
    // Field 2 is kept as text and compared below with the member bits rounded up to bytes.
    config.AO_Name = fields[0];
    config.AO_SizeBit = fields[2];

    auto& params = config.ListParamObject;
    MemberFlattener flattener(eds, config.Format, params, warnings);
    if (Status flat = flattener.expand(config.Format, entry, 0); !flat) return flat;

    const std::size_t members = params.size();
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::size_t> firstWithName;
    // source[k] is the first member with the same ParamName, or k itself, so a repeated parameter
    // is decoded once and copied. Example: Param1, Param2, Param1 give source 0, 1, 0 and keys
    // Param1, Enum1, Param2, Enum2.
    std::vector<std::size_t> source(members);
    for (std::size_t k = 0; k < members; ++k) {
        source[k] = k;
        if (!isParameterMember(params[k])) continue;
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

    // Starts at the member count and grows by every enumeration entry, copies included, against
    // kMaxDecodedItems.
    std::size_t items = members;
    for (std::size_t k = 0; k < members; ++k) {
        TTC_ParamObj& param = params[k];
        if (!isParameterMember(param)) continue;
        // The first occurrence has a smaller index and was handled earlier in this loop, so it is
        // already decoded. The repeat keeps only its own BitSize.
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
        // A name starting with "Param" that "[Params]" lacks skips this warning and fails below.
        if (!lookup.found(param.ParamName) && param.ParamName.compare(0, 5, "Param") != 0) {
            // Neither a parameter, an assembly nor a number: its bits stay zero.
            warn(warnings, entry.line,
                 "The member " + inQuotes(param.ParamName) +
                     " is neither a parameter, an assembly nor a constant; its " +
                     std::to_string(memberBits(param)) + " bits are sent as zero.");
            param.Name = param.ParamName;
            param.ParamName.clear();
            // Clearing ParamName makes later code treat the member like reserved bits, named after
            // the reference, with bytes from memberBits.
            param.DataSizeByte = wholeBytes(memberBits(param));
            continue;
        }
        // Both texts are collected before the found check, so a budget error is reported ahead of
        // a missing entry.
        auto paramText = lookup.entry(param.ParamName, EntryKind::Parameter);
        if (!paramText) return Error{decodeError(config.Format, paramText.error().message)};
        auto enumText = lookup.entry(enumKeyFor(param.ParamName), EntryKind::Enumeration);
        if (!enumText) return Error{decodeError(config.Format, enumText.error().message)};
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

    const std::int64_t bits = packedBits(config);
    const auto declared = text::toInt64(text::trimView(config.AO_SizeBit));
    // Example: members of 12 bits make 2 bytes, so a declared 1 warns and a declared 2 does not. A
    // non-numeric field is not checked.
    if (declared && *declared != (bits + 7) / 8) {
        warn(warnings, entry.line,
             "The assembly " + inQuotes(config.Format) + " declares " + std::to_string(*declared) +
                 " bytes, but its members take " + std::to_string(bits) + " bits (" +
                 std::to_string((bits + 7) / 8) + " bytes).");
    }
    return {};
}

}  // namespace

// Only the text is returned; the line is dropped.
std::string Find_Assembly_Object(const EdsText& eds, std::string_view format) {
    return findAssemblyEntry(eds, format).text;
}

// The key is the exact trimmed text before "=", and only the first entry of a key is kept. A
// repeated key is read into `repeated` so that its continuation lines are consumed rather than
// taken as new keys.
AssemblyIndex::AssemblyIndex(const EdsText& eds) {
    const LineRange range = eds.assemblySection();
    Entry* open = nullptr;
    Entry repeated;  // a repeated key: its entry is read past, the first counts
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const std::string_view line = eds.line(i);
        std::string_view part = line;
        if (open == nullptr) {
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) continue;
            const std::string key = text::trim(line.substr(0, equals));
            const auto [it, inserted] = entries_.try_emplace(key);
            repeated = {};
            open = inserted ? &it->second : &repeated;
            open->line = eds.lineNumber(i);
            part = afterEquals(line);
        }
        // A part that would push the entry past kMaxCollectedEntryBytes is not appended, but a ";"
        // in it still closes the entry.
        if (open->text.size() + part.size() <= kMaxCollectedEntryBytes) open->text += part;
        if (contains(part, ';')) open = nullptr;
    }
}

// unordered_map keeps element addresses across rehashing, so the pointer stays valid while the
// index lives.
const AssemblyIndex::Entry* AssemblyIndex::find(std::string_view key) const {
    const auto it = entries_.find(std::string(key));
    return it == entries_.end() ? nullptr : &it->second;
}

// nullopt when the entry has fewer than three fields or field 2 is not a number.
std::optional<std::int64_t> AssemblyIndex::declaredBytes(const Entry& entry) {
    const auto fields = splitEdsFields(withoutTerminator(entry.text));
    if (fields.size() < 3) return std::nullopt;
    return text::toInt64(text::trimView(fields[2]));
}

std::unordered_map<std::string, ParamDefault> lookupParamDefaults(const EdsText& eds,
                                                                  std::vector<std::string> keys) {
    // Keys without a key line, whose entry runs out of the shared budget, or with fewer than 12
    // fields are left out silently. Empty size or type fields give 0, and a non-numeric field 11
    // leaves Default empty.
    std::unordered_map<std::string, ParamDefault> result;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    ParamsLookup lookup(eds, keys);
    for (const std::string& key : keys) {
        if (!lookup.found(key)) continue;
        const auto entry = lookup.entry(key, EntryKind::Parameter);
        if (!entry) continue;
        const auto fields = splitEdsFields(withoutTerminator(*entry));
        if (fields.size() < kMinParamFields) continue;
        ParamDefault value;
        value.DataSizeByte = fieldInt32(fields, 5, 0);
        value.DataType = fieldInt32(fields, 4, 0);
        value.Default = text::toInt64(text::trimView(fields[11]));
        value.line = lookup.line(key);
        result.emplace(key, value);
    }
    return result;
}

// Example: an unlisted type of 3 bytes gives 0 to 16777215. A size of 0, a negative size or 8
// bytes and above gives the full 64-bit range.
ValueRange dataTypeRange(std::int32_t dataType, std::int32_t sizeBytes) {
    constexpr std::int64_t kMin64 = INT64_MIN;
    constexpr std::int64_t kMax64 = INT64_MAX;
    switch (dataType) {
        case 0xC1:  // BOOL
            return {0, 1};
        case 0xC2:  // SINT
            return {INT8_MIN, INT8_MAX};
        case 0xC3:  // INT
            return {INT16_MIN, INT16_MAX};
        case 0xC4:  // DINT
            return {INT32_MIN, INT32_MAX};
        case 0xC5:  // LINT
            return {kMin64, kMax64};
        case 0xC6:  // USINT
        case 0xD1:  // BYTE
            return {0, UINT8_MAX};
        case 0xC7:  // UINT
        case 0xD2:  // WORD
            return {0, UINT16_MAX};
        case 0xC8:  // UDINT
        case 0xD3:  // DWORD
            return {0, UINT32_MAX};
        case 0xC9:  // ULINT: the values a 64-bit signed value can hold
        case 0xD4:  // LWORD
            return {0, kMax64};
        default:
            break;
    }
    // Other types: every bit pattern of their size, read as unsigned.
    if (sizeBytes > 0 && sizeBytes < 8) return {0, (std::int64_t{1} << (8 * sizeBytes)) - 1};
    return {kMin64, kMax64};
}

// When the name equals its own enumeration key, the lookup gets that key once. A failed collection
// leaves its text empty, and paramFound says only whether a key line exists.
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

Status DecodeAssemblyObj(TTargetConfig& config, std::string_view assemblyEntry, const EdsText& eds,
                         std::vector<EdsWarning>* warnings) {
    return decodeAssembly(config, AssemblyIndex::Entry{std::string(assemblyEntry), 0}, eds,
                          warnings);
}

Status DecodeTargetConf(TTargetConfig& config, const EdsText& eds,
                        std::vector<EdsWarning>* warnings) {
    // Clearing first means a Format without an entry gives empty text and an empty configuration,
    // still with success.
    config.AO_Name.clear();
    config.AO_SizeBit.clear();
    config.ListParamObject.clear();
    return decodeAssembly(config, findAssemblyEntry(eds, config.Format), eds, warnings);
}

Status DecodeTargetConf(TTargetConfig& config, std::vector<EdsWarning>* warnings) {
    config.AO_Name.clear();
    config.AO_SizeBit.clear();
    config.ListParamObject.clear();
    const auto path = io::pathFromUtf8(config.FileName);
    std::error_code ec;
    // An empty FileName, a missing file or an error from exists (caught in ec) all return success
    // with an empty configuration; only a failed read is an error.
    if (config.FileName.empty() || !std::filesystem::exists(path, ec)) return {};
    auto eds = EdsText::readFile(path);
    if (!eds) return eds.error();
    return DecodeTargetConf(config, *eds, warnings);
}

}  // namespace sw::enip
