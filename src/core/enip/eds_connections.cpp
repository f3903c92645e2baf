/*
 * Turns the text of an EDS file into a list of EtherNet/IP connections and the device identity.
 * decodeEdsConnections first walks the lines once. It reads identity values from [Device] and
 * gathers each Connection entry of [Connection Manager], joining its continuation lines. It then
 * collects every parameter key those entries name and looks them up in a single call, and builds
 * an assembly index, so that DecodeConnStr can resolve RPIs, sizes and path tokens while it splits
 * and checks each entry. The remaining functions render the decoded data as grid texts, the
 * electronic key and the reason a file yields no connection. Warnings carry the entry's line
 * number and are dropped when no vector is given.
 */
#include "core/enip/eds_connections.h"

#include <algorithm>
#include <initializer_list>

#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::enip {

namespace {

// Field 14 holds the path, so an entry needs at least fields 0 to 14.
constexpr std::size_t kMinConnectionFields = 15;
constexpr std::size_t kMinPathBytes = 6;

// The low two bits of a segment code give its value width (see segmentWidth): 0x24 and 0x2C carry
// 1 byte, 0x25 and 0x2D carry 2, and 0x26 and 0x2E carry 4.
constexpr std::uint8_t kInstance8 = 0x24;
constexpr std::uint8_t kInstance16 = 0x25;
constexpr std::uint8_t kInstance32 = 0x26;
constexpr std::uint8_t kConnPoint8 = 0x2C;
constexpr std::uint8_t kConnPoint16 = 0x2D;
constexpr std::uint8_t kConnPoint32 = 0x2E;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isConnPointCode(std::uint8_t code) {
    return code == kConnPoint8 || code == kConnPoint16 || code == kConnPoint32;
}

bool isInstanceCode(std::uint8_t code) {
    return code == kInstance8 || code == kInstance16 || code == kInstance32;
}

// Reads a segment of 1, 2 or 4 value bytes at `position`. The 16-bit form
// pads to an even position and the 32-bit form to a multiple of four.
PathSegment readSegment(const ConnectionPath& path, std::size_t position, int width) {
    // p starts on the byte after the code. With width 2 at position 2, p moves from 3 up to 4, the
    // value is path[5] << 8 | path[4], and next is 6. With width 1 at position 4, the value is
    // path[5] and next is 6.
    std::size_t p = position + 1;
    if (width == 1) return {path.at(p), p + 1};
    const std::size_t align = width == 2 ? 2 : 4;
    while (p % align != 0) ++p;
    std::uint32_t value = 0;
    // Little-endian: the highest byte is read first and shifted up.
    for (int k = width - 1; k >= 0; --k) {
        value = (value << 8) | path.at(p + static_cast<std::size_t>(k));
    }
    return {value, p + static_cast<std::size_t>(width)};
}

int segmentWidth(std::uint8_t code) {
    switch (code & 0x03) {
        case 0:
            return 1;
        case 1:
            return 2;
        default:
            return 4;
    }
}

// The first position from `from` whose byte passes `wanted`, provided a
// second byte follows it inside the path.
template <class Predicate>
std::optional<std::size_t> findSegment(const ConnectionPath& path, std::size_t from,
                                       Predicate wanted) {
    // Stops at the first matching byte. If that byte is the last one of the path, the search fails
    // rather than looking further.
    for (std::size_t q = from; q < path.size(); ++q) {
        if (wanted(path.at(q))) {
            if (q + 1 >= path.size()) return std::nullopt;
            return q;
        }
    }
    return std::nullopt;
}

// Uppercase, with at least two digits: 5 gives "0x05" and 0x1A3 gives "0x1A3".
std::string hexItem(unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return "0x" + digits;
}

}  // namespace

// Tries each place the name occurs until blanks and then '=' follow it. The text up to the next
// ';' is trimmed and converted, and text that is not a number gives 0. When the name occurs but is
// never followed by '=', the result is nullopt. For example, "VENDCODE = 1;" gives 1.
std::optional<std::int32_t> GetDeviceValue(std::string_view upperLine, std::string_view name) {
    for (std::size_t at = upperLine.find(name); at != std::string_view::npos;
         at = upperLine.find(name, at + 1)) {
        std::size_t equals = at + name.size();
        while (equals < upperLine.size() &&
               (upperLine[equals] == ' ' || upperLine[equals] == '\t')) {
            ++equals;
        }
        if (equals >= upperLine.size() || upperLine[equals] != '=') continue;
        const std::size_t start = equals + 1;
        const std::size_t semicolon = upperLine.find(';', start);
        // An '=' without a closing ';' still counts as a set value, namely 0.
        if (semicolon == std::string_view::npos) return 0;
        return text::toInt32Or(text::trimView(upperLine.substr(start, semicolon - start)), 0);
    }
    return std::nullopt;
}

namespace {

std::string withoutQuotes(std::string_view field) {
    std::string unquoted;
    unquoted.reserve(field.size());
    for (const char c : field) {
        if (c != '"') unquoted += c;
    }
    return unquoted;
}

// Calls token(view) for each blank-separated token of the path text.
template <class Token>
void forEachPathToken(std::string_view pathField, Token&& token) {
    // Tokens are split at single spaces. The empty items that runs of spaces produce are skipped,
    // and the walk ends as soon as the callback returns false.
    const std::string unquoted = withoutQuotes(pathField);
    const std::string_view rest = text::trimView(unquoted);
    std::size_t i = 0;
    while (i < rest.size()) {
        const std::size_t blank = std::min(rest.find(' ', i), rest.size());
        const std::string_view item = text::trimView(rest.substr(i, blank - i));
        // When no blank is left, blank equals rest.size() and the loop ends.
        i = blank + 1;
        if (!item.empty() && !token(item)) return;  // false: stop
    }
}

// The token is read as hexadecimal: "1F" gives 31. Only values from 0 to 255 count as a byte.
std::optional<std::uint8_t> hexByte(std::string_view token) {
    std::string hexText("0x");
    hexText.append(token);
    const auto value = text::toInt32(hexText);
    if (value && *value >= 0 && *value <= 255) return static_cast<std::uint8_t>(*value);
    return std::nullopt;
}

// "[Key]" gives Key.
std::optional<std::string_view> paramToken(std::string_view token) {
    // At least three characters, so the key inside the brackets is never empty.
    if (token.size() < 3 || token.front() != '[' || token.back() != ']') return std::nullopt;
    return token.substr(1, token.size() - 2);
}

bool isNumberText(std::string_view text) { return text::toInt64(text).has_value(); }

// With a null vector the message is dropped.
void warn(std::vector<EdsWarning>* warnings, int line, std::string message) {
    if (warnings != nullptr) warnings->push_back({line, std::move(message)});
}

}  // namespace

// With an empty context, no "[Key]" token resolves, and its warning is dropped.
ConnectionPath ConnectionPath::fromText(std::string_view pathField) {
    return fromText(pathField, ConnectionContext{}, 0, nullptr);
}

ConnectionPath ConnectionPath::fromText(std::string_view pathField,
                                        const ConnectionContext& context, int line,
                                        std::vector<EdsWarning>* warnings) {
    // A byte token adds one byte. A "[Key]" token adds the key's Default in DataSizeByte bytes,
    // low byte first: a default of 0x0164 with two bytes adds 0x64 and then 0x01. Any other token
    // is skipped with a warning. Filling stops once kMaxBytes are held.
    ConnectionPath path;
    forEachPathToken(pathField, [&](std::string_view token) {
        if (const auto byte = hexByte(token)) {
            path.bytes_.push_back(*byte);
            // Returning false ends the token walk when the path is full.
            return path.bytes_.size() < kMaxBytes;
        }
        if (const auto key = paramToken(token)) {
            const auto it = context.params.find(std::string(*key));
            if (it != context.params.end() && it->second.Default && it->second.DataSizeByte >= 1 &&
                it->second.DataSizeByte <= 8) {
                const auto value = static_cast<std::uint64_t>(*it->second.Default);
                for (int k = 0; k < it->second.DataSizeByte && path.bytes_.size() < kMaxBytes;
                     ++k) {
                    path.bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
                }
                return path.bytes_.size() < kMaxBytes;
            }
            warn(warnings, line,
                 "The path token " + std::string(token) +
                     (it == context.params.end()
                          ? " names no parameter"
                          : " names a parameter whose default is not a number of 1 to 8 bytes") +
                     "; it is skipped.");
            return true;
        }
        warn(warnings, line,
             "The path token \"" + std::string(token) + "\" is not a byte; it is skipped.");
        return true;
    });
    return path;
}

// True only when there is at least one token and none is a hex byte or a "[Key]". The walk stops
// at the first such token, which leaves bytes true. "Assembly_In" is a tag name; "20 04 Foo" is
// not.
bool ConnectionPath::isTagName(std::string_view pathField) {
    bool tokens = false;
    bool bytes = false;
    forEachPathToken(pathField, [&](std::string_view token) {
        tokens = true;
        bytes = hexByte(token).has_value() || paramToken(token).has_value();
        return !bytes;
    });
    return tokens && !bytes;
}

// Gives nullopt when the byte at position is not an instance code, so callers can probe for an
// optional segment.
std::optional<PathSegment> Get_Instance(const ConnectionPath& path, std::size_t position) {
    const std::uint8_t code = path.at(position);
    if (!isInstanceCode(code)) return std::nullopt;
    return readSegment(path, position, segmentWidth(code));
}

std::optional<PathSegment> Get_ConnectionPoint(const ConnectionPath& path, std::size_t position) {
    const std::uint8_t code = path.at(position);
    if (!isConnPointCode(code)) return std::nullopt;
    return readSegment(path, position, segmentWidth(code));
}

namespace {

// A size or RPI field: a number, the default of a parameter it names, or
// nullopt (empty, or a name that cannot be resolved: with a warning).
std::optional<std::int64_t> numberField(std::string_view field, std::string_view what,
                                        const ConnectionContext& context, int line,
                                        std::vector<EdsWarning>* warnings) {
    // The field is looked up as a parameter key as it stands, without brackets. A key whose
    // Default is missing gives a warning and nullopt, just like an unknown key.
    field = text::trimView(field);
    if (field.empty()) return std::nullopt;
    if (const auto number = text::toInt64(field)) return number;
    const auto it = context.params.find(std::string(field));
    if (it != context.params.end() && it->second.Default) return it->second.Default;
    warn(warnings, line,
         "The " + std::string(what) + " \"" + std::string(field) + "\" " +
             (it == context.params.end() ? "names no parameter"
                                         : "names a parameter whose default is not a number") +
             "; it is left open.");
    return std::nullopt;
}

// A connection size: the field, else the declared size of the assembly the
// connection names for that direction.
std::optional<std::int64_t> sizeField(std::string_view field, std::string_view assembly,
                                      std::string_view what, const ConnectionContext& context,
                                      int line, std::vector<EdsWarning>* warnings) {
    // Only an empty size field falls back to the assembly named in the following field. That
    // fallback can still yield nullopt when there is no index, the assembly is unknown, or no size
    // is declared.
    if (!text::trimView(field).empty()) return numberField(field, what, context, line, warnings);
    if (context.assemblies == nullptr) return std::nullopt;
    const AssemblyIndex::Entry* entry = context.assemblies->find(text::trimView(assembly));
    return entry != nullptr ? AssemblyIndex::declaredBytes(*entry) : std::nullopt;
}

// Names of the set bits, in list order, joined by ", ". With bits 24 and 27 set, appTypeText gives
// "listen only, redundant owner".
std::string joinNames(std::uint32_t bits,
                      std::initializer_list<std::pair<int, const char*>> names) {
    std::string out;
    for (const auto& [bit, name] : names) {
        if ((bits >> bit & 1u) == 0) continue;
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

void skipped(std::vector<EdsWarning>* warnings, int line, std::string_view why) {
    warn(warnings, line, "The connection is left out: " + std::string(why));
}

}  // namespace

std::string appTypeText(std::uint32_t t) {
    return joinNames(t, {{26, "exclusive owner"},
                         {25, "input only"},
                         {24, "listen only"},
                         {27, "redundant owner"}});
}

std::string triggerText(std::uint32_t t) {
    return joinNames(t, {{16, "cyclic"}, {17, "change of state"}, {18, "application"}});
}

std::string transportText(std::uint32_t t) {
    return joinNames(t, {{0, "class 0"},
                         {1, "class 1"},
                         {2, "class 2"},
                         {3, "class 3"},
                         {4, "class 4"},
                         {5, "class 5"},
                         {6, "class 6"}});
}

// Called with a 4-bit value, so 2 and 6 to 15 are reported as reserved.
std::string realTimeFormatText(unsigned format) {
    switch (format) {
        case 0:
            return "modeless";
        case 1:
            return "zero length";
        case 3:
            return "heartbeat";
        case 4:
            return "32-bit run/idle header";
        case 5:
            return "safety";
        default:
            return "reserved (" + std::to_string(format) + ")";
    }
}

std::optional<TConnData> DecodeConnStr(std::string_view entry) {
    return DecodeConnStr(entry, ConnectionContext{}, 0, nullptr);
}

// Fields used: 0 trigger and transport, 1 connection parameters, 2 and 5 RPIs, 3 and 6 sizes, 4
// and 7 the assemblies behind them, 10 and 11 the configuration size and format, 12 the name, 13
// the help text, 14 the path. Fields 8 and 9 are not read.
std::optional<TConnData> DecodeConnStr(std::string_view entry, const ConnectionContext& context,
                                       int line, std::vector<EdsWarning>* warnings, bool* tagName) {
    const auto fields = splitConnectionFields(entry);
    if (fields.size() < kMinConnectionFields) {
        skipped(warnings, line,
                "it has " + std::to_string(fields.size()) + " fields, at least 15 are needed.");
        return std::nullopt;
    }

    TConnData conn;
    conn.Line = line;
    // 64-bit so that parameters with bit 31 set keep their header bits; a
    // field that is not a number counts as -1, which gives 7 for both.
    const std::int64_t params = text::toInt64Or(text::trimView(fields[1]), -1);
    // The header uses 3 bits of each nibble and the format uses all 4. With 0x0401, O>T has header
    // 4 and format "32-bit run/idle header", and T>O has header 0 and format "modeless".
    conn.DimHeaderOT = static_cast<std::uint8_t>((params >> 8) & 0x07);
    conn.DimHeaderTO = static_cast<std::uint8_t>((params >> 12) & 0x07);
    // A negative value, including the -1 of a field that is not a number, leaves both format texts
    // empty.
    if (params >= 0) {
        conn.FormatOT = realTimeFormatText(static_cast<unsigned>((params >> 8) & 0x0F));
        conn.FormatTO = realTimeFormatText(static_cast<unsigned>((params >> 12) & 0x0F));
    }
    // A trigger field that is not a number leaves the three texts empty. Larger numbers keep only
    // their low 32 bits.
    if (const auto trigger = text::toInt64(text::trimView(fields[0]))) {
        const auto bits = static_cast<std::uint32_t>(*trigger);
        conn.AppType = appTypeText(bits);
        conn.Trigger = triggerText(bits);
        conn.Transport = transportText(bits);
    }
    conn.RpiOT = numberField(fields[2], "O>T RPI", context, line, warnings);
    conn.SizeOT = sizeField(fields[3], fields[4], "O>T size", context, line, warnings);
    conn.RpiTO = numberField(fields[5], "T>O RPI", context, line, warnings);
    conn.SizeTO = sizeField(fields[6], fields[7], "T>O size", context, line, warnings);
    // Kept as text. A name is replaced by its parameter's default ("CfgSize" with default 12 gives
    // "12"). A name that cannot be resolved stays as written, with a warning.
    conn.TargetConfSize = text::trim(fields[10]);
    if (!conn.TargetConfSize.empty() && !isNumberText(conn.TargetConfSize)) {
        if (const auto size =
                numberField(conn.TargetConfSize, "configuration size", context, line, warnings)) {
            conn.TargetConfSize = std::to_string(*size);
        }
    }
    conn.TargetConfFormat = text::trim(fields[11]);
    conn.ConnName = text::trim(fields[12]);
    conn.HelpStr = text::trim(fields[13]);

    // Checked before parsing bytes, so a tag-name path gives one warning instead of one per token.
    // *tagName lets the caller count such entries.
    if (ConnectionPath::isTagName(fields[14])) {
        if (tagName != nullptr) *tagName = true;
        skipped(warnings, line,
                "its path " + text::trim(fields[14]) +
                    " is a tag name, and the gateway opens connections by assembly instance "
                    "only.");
        return std::nullopt;
    }
    const ConnectionPath path = ConnectionPath::fromText(fields[14], context, line, warnings);
    if (path.size() < kMinPathBytes) {
        skipped(warnings, line,
                "its path has " + std::to_string(path.size()) + " bytes, at least 6 are needed.");
        return std::nullopt;
    }

    std::size_t instancePos = 0;
    // The class segment code at byte 0 decides where the instance segment is looked for. An 8-bit
    // class (0x20) takes bytes 0 and 1, so the instance is sought at byte 2.
    switch (path.at(0)) {
        case 0x20:
            instancePos = 2;
            break;
        case 0x21:
            instancePos = 4;
            break;
        case 0x22:
            instancePos = 8;
            break;
        default:
            skipped(warnings, line, "its path does not begin with a class segment.");
            return std::nullopt;
    }
    // Without an instance segment there, both instances become 1 and the search for connection
    // points starts at byte 2.
    std::size_t next = 2;
    if (const auto instance = Get_Instance(path, instancePos)) {
        conn.InstanceOT = conn.InstanceTO = instance->value;
        next = instance->next;
    } else {
        conn.InstanceOT = conn.InstanceTO = 1;
    }

    // After the first connection point, the path either names the T>O instance and then the second
    // point, or the second point directly. For "20 04 24 96 2C 64 2C 65" the instance is 150 for
    // both directions, ConnPointOT is 100 and ConnPointTO is 101.
    const char* const kNoPoints = "its path does not name two connection points.";
    const auto firstPoint = findSegment(path, next, isConnPointCode);
    if (!firstPoint) {
        skipped(warnings, line, kNoPoints);
        return std::nullopt;
    }
    // findSegment only returns positions that hold a connection-point code here, so this optional
    // holds a value.
    const PathSegment pointOT = *Get_ConnectionPoint(path, *firstPoint);
    conn.ConnPointOT = pointOT.value;

    const auto following = findSegment(path, pointOT.next, [](std::uint8_t code) {
        return isInstanceCode(code) || isConnPointCode(code);
    });
    if (!following) {
        skipped(warnings, line, kNoPoints);
        return std::nullopt;
    }
    std::size_t pointPos = *following;
    // An instance segment here belongs to T>O, and the T>O point must follow it.
    if (const auto instanceTO = Get_Instance(path, *following)) {
        conn.InstanceTO = instanceTO->value;
        const auto secondPoint = findSegment(path, instanceTO->next, isConnPointCode);
        if (!secondPoint) {
            skipped(warnings, line, kNoPoints);
            return std::nullopt;
        }
        pointPos = *secondPoint;
    }
    // pointPos holds a connection-point code on both branches.
    conn.ConnPointTO = Get_ConnectionPoint(path, pointPos)->value;
    return conn;
}

namespace {

// The text after '=' of one Connection line plus its continuation lines, and the line number of
// the first line.
struct PendingEntry {
    std::string text;
    int line = 0;
};

// The parameter keys an entry may name: in the RPI, size and configuration
// size fields and as "[Key]" path tokens.
void collectParamKeys(const std::string& entry, std::vector<std::string>& keys) {
    // Fields 2, 3, 5 and 6 (RPIs and sizes) and 10 (configuration size) count when they are not
    // numbers. Duplicate keys are not removed here.
    const auto fields = splitConnectionFields(entry);
    if (fields.size() < kMinConnectionFields) return;
    for (const std::size_t index : {2, 3, 5, 6, 10}) {
        const std::string_view field = text::trimView(fields[index]);
        if (!field.empty() && !isNumberText(field)) keys.emplace_back(field);
    }
    forEachPathToken(fields[14], [&keys](std::string_view token) {
        if (const auto key = paramToken(token)) keys.emplace_back(*key);
        return true;
    });
}

}  // namespace

EdsConnectionList decodeEdsConnections(const EdsText& eds) {
    EdsConnectionList result;
    bool inDevice = false;
    bool inManager = false;
    bool pending = false;
    std::vector<PendingEntry> entries;

    for (std::size_t i = 0; i < eds.lineCount(); ++i) {
        const std::string_view line = eds.line(i);
        // The "[Device]" line only opens the section. Every line after it belongs to the section
        // until one starts with '['.
        if (!inDevice) {
            inDevice = line.find("[Device]") != std::string_view::npos;
        } else if (line.front() == '[') {
            inDevice = false;
        } else {
            const std::string upper = text::upperAscii(line);
            EdsIdentity& id = result.identity;
            // The first name in this order that the line sets wins.
            if (const auto v = GetDeviceValue(upper, "VENDCODE")) {
                // The casts keep only the low 16 or 8 bits of the parsed value.
                id.VendCode = static_cast<std::uint16_t>(*v);
            } else if (const auto t = GetDeviceValue(upper, "PRODTYPE")) {
                id.ProdType = static_cast<std::uint16_t>(*t);
            } else if (const auto c = GetDeviceValue(upper, "PRODCODE")) {
                id.ProdCode = static_cast<std::uint16_t>(*c);
            } else if (const auto major = GetDeviceValue(upper, "MAJREV")) {
                id.MajRev = static_cast<std::uint8_t>(*major);
            } else if (const auto minor = GetDeviceValue(upper, "MINREV")) {
                id.MinRev = static_cast<std::uint8_t>(*minor);
            }
        }

        if (!inManager) {
            inManager = line.find("[Connection Manager]") != std::string_view::npos;
        } else if (line.front() == '[') {
            // Leaving the section ends the pending entry, so later lines without '=' are not
            // appended to it.
            pending = false;
            inManager = false;
        } else if (startsWith(line, "Connection")) {
            const std::size_t equals = line.find('=');
            entries.push_back({equals == std::string_view::npos
                                   ? std::string()
                                   : text::trim(line.substr(equals + 1)),
                               eds.lineNumber(i)});
            pending = true;
        } else if (line.find('=') == std::string_view::npos) {
            // Continuation of a multi-line entry; lines joined without separator.
            if (pending) entries.back().text += line;
        }
    }

    // The parameters and assemblies the entries name, each looked up once.
    std::vector<std::string> keys;
    // Keys from all entries are gathered first, so lookupParamDefaults runs at most once.
    for (const PendingEntry& entry : entries) collectParamKeys(entry.text, keys);
    ConnectionContext context;
    if (!keys.empty()) context.params = lookupParamDefaults(eds, std::move(keys));
    // The index lives until the function returns, which covers every use of context.assemblies.
    const AssemblyIndex assemblies(eds);
    context.assemblies = &assemblies;

    for (const PendingEntry& entry : entries) {
        bool tagName = false;
        // Skipped entries still count toward tagNameConnections, but they take no index.
        auto conn = DecodeConnStr(entry.text, context, entry.line, &result.warnings, &tagName);
        if (tagName) ++result.tagNameConnections;
        if (!conn) continue;
        // ConnIndex numbers only the kept connections from 1, without gaps.
        conn->ConnIndex = static_cast<std::int32_t>(result.List_Conn.size() + 1);
        result.List_Conn.push_back(std::move(*conn));
    }
    result.notEtherNetIp = nonEtherNetIpReason(eds);
    return result;
}

// Empty only for a text file with a [Connection Manager] section. Otherwise the checks run in
// order: binary, CANopen, [Device] without a connection manager, neither section.
std::string nonEtherNetIpReason(const EdsText& eds) {
    if (eds.binary()) {
        return "The file is not a text file, so it is no EDS file: it describes no EtherNet/IP "
               "connection.";
    }
    if (eds.hasSection("[Connection Manager]")) return {};
    if (eds.hasSection("[FileInfo]") && eds.hasSection("[DeviceInfo]")) {
        return "The file is a CANopen EDS ([FileInfo], [DeviceInfo]), not an EtherNet/IP EDS: it "
               "describes no EtherNet/IP connection.";
    }
    if (eds.hasSection("[Device]")) {
        return "The file is an EDS without a [Connection Manager] section (a DeviceNet EDS, for "
               "example), not an EtherNet/IP EDS: it describes no EtherNet/IP connection.";
    }
    return "The file has neither a [Device] nor a [Connection Manager] section: it is no "
           "EtherNet/IP EDS.";
}

// An empty text means the list has connections, or no reason is known.
std::string noConnectionReason(const EdsConnectionList& list) {
    if (!list.notEtherNetIp.empty()) return list.notEtherNetIp;
    if (list.List_Conn.empty() && list.tagNameConnections > 0) {
        return "The device offers only tag-name connections; the gateway opens connections by "
               "assembly instance and cannot use them.";
    }
    return {};
}

// An all-zero identity gives no key. Otherwise there are eight items: vendor, type and code each
// low byte first, then MajRev plus 128, then MinRev. VendCode 1, ProdType 12, ProdCode 0x0102,
// MajRev 2 and MinRev 3 give "0x01, 0x00, 0x0C, 0x00, 0x02, 0x01, 0x82, 0x03".
std::string electronicKeyText(const EdsIdentity& id) {
    if (id.VendCode == 0 && id.ProdType == 0 && id.ProdCode == 0 && id.MajRev == 0 &&
        id.MinRev == 0) {
        return {};
    }
    const unsigned vend = id.VendCode;
    const unsigned type = id.ProdType;
    const unsigned code = id.ProdCode;
    const std::initializer_list<unsigned> items = {vend & 0xFFu,     vend >> 8u,   type & 0xFFu,
                                                   type >> 8u,       code & 0xFFu, code >> 8u,
                                                   id.MajRev + 128u, id.MinRev};
    std::string key;
    for (const unsigned item : items) {
        if (!key.empty()) key += ", ";
        key += hexItem(item);
    }
    return key;
}

// Header texts 2306 onward, one per column.
std::array<std::string, kConnectionGridColumns> connectionGridHeaders(
    const lang::StringTable& texts) {
    std::array<std::string, kConnectionGridColumns> headers;
    for (int c = 0; c < kConnectionGridColumns; ++c)
        headers[static_cast<std::size_t>(c)] = texts.text(2306 + c);
    return headers;
}

// The header cells show "Default" when O>T is 4 or T>O is 0, and the number otherwise.
std::array<std::string, kConnectionGridColumns> connectionGridRow(const TConnData& conn) {
    const auto header = [](std::uint8_t value, std::uint8_t standard) {
        return value == standard ? std::string("Default") : std::to_string(value);
    };
    return {"Connection" + std::to_string(conn.ConnIndex),
            conn.ConnName,
            conn.HelpStr,
            std::to_string(conn.InstanceOT),
            std::to_string(conn.ConnPointOT),
            std::to_string(conn.InstanceTO),
            std::to_string(conn.ConnPointTO),
            header(conn.DimHeaderOT, 4),
            header(conn.DimHeaderTO, 0)};
}

}  // namespace sw::enip

namespace sw::enip {

// Header texts 2320 onward, one per column.
std::array<std::string, kConnectionDetailColumns> connectionDetailHeaders(
    const lang::StringTable& texts) {
    std::array<std::string, kConnectionDetailColumns> headers;
    for (int c = 0; c < kConnectionDetailColumns; ++c)
        headers[static_cast<std::size_t>(c)] = texts.text(2320 + c);
    return headers;
}

// Microseconds as milliseconds, with trailing zeros removed: 2500 gives "2.5", 20000 gives "20"
// and -1500 gives "-1.5". Negating in unsigned arithmetic also covers the smallest 64-bit value.
std::string millisecondsText(std::int64_t microseconds) {
    const bool negative = microseconds < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(microseconds)
                                             : static_cast<std::uint64_t>(microseconds);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 1000);
    std::uint64_t fraction = magnitude % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Pads to three digits before trimming: 50 becomes "050" and then "05", giving "x.05".
        digits.insert(0, 3 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

// RPI shows "O>T / T>O" when both are known and differ, one value when they are equal or only one
// is known, and is empty when neither is known. For example, 10000 and 20000 give "10 / 20".
std::array<std::string, kConnectionDetailColumns> connectionDetailRow(const TConnData& conn) {
    const auto number = [](const std::optional<std::int64_t>& value) {
        return value ? std::to_string(*value) : std::string();
    };
    std::string rpi;
    if (conn.RpiOT && conn.RpiTO && *conn.RpiOT != *conn.RpiTO) {
        rpi = millisecondsText(*conn.RpiOT) + " / " + millisecondsText(*conn.RpiTO);
    } else if (conn.RpiOT || conn.RpiTO) {
        rpi = millisecondsText(conn.RpiOT ? *conn.RpiOT : *conn.RpiTO);
    }
    return {number(conn.SizeOT), number(conn.SizeTO), rpi,           conn.AppType,
            conn.Trigger,        conn.Transport,      conn.FormatOT, conn.FormatTO};
}

}  // namespace sw::enip
