#include "core/enip/eds_connections.h"

#include <algorithm>
#include <initializer_list>

#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::enip {

namespace {

constexpr std::size_t kMinConnectionFields = 15;
constexpr std::size_t kMinPathBytes = 6;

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
    std::size_t p = position + 1;
    if (width == 1) return {path.at(p), p + 1};
    const std::size_t align = width == 2 ? 2 : 4;
    while (p % align != 0) ++p;
    std::uint32_t value = 0;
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
    for (std::size_t q = from; q < path.size(); ++q) {
        if (wanted(path.at(q))) {
            if (q + 1 >= path.size()) return std::nullopt;
            return q;
        }
    }
    return std::nullopt;
}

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
        if (semicolon == std::string_view::npos) return 0;
        return text::toInt32Or(text::trimView(upperLine.substr(start, semicolon - start)), 0);
    }
    return std::nullopt;
}

ConnectionPath ConnectionPath::fromText(std::string_view pathField) {
    std::string unquoted;
    unquoted.reserve(pathField.size());
    for (const char c : pathField) {
        if (c != '"') unquoted += c;
    }
    const std::string_view rest = text::trimView(unquoted);
    ConnectionPath path;
    std::string hexText;
    std::size_t i = 0;
    while (i < rest.size() && path.bytes_.size() < kMaxBytes) {
        const std::size_t blank = std::min(rest.find(' ', i), rest.size());
        const std::string_view token = text::trimView(rest.substr(i, blank - i));
        i = blank + 1;
        if (token.empty()) continue;  // a run of blanks
        hexText.assign("0x");
        hexText.append(token);
        const auto value = text::toInt32(hexText);
        if (value && *value >= 0 && *value <= 255)
            path.bytes_.push_back(static_cast<std::uint8_t>(*value));
    }
    return path;
}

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

std::optional<TConnData> DecodeConnStr(std::string_view entry) {
    const auto fields = splitConnectionFields(entry);
    if (fields.size() < kMinConnectionFields) return std::nullopt;

    TConnData conn;
    // 64-bit so that parameters with bit 31 set keep their header bits; a
    // field that is not a number counts as -1, which gives 7 for both.
    const std::int64_t params = text::toInt64Or(text::trimView(fields[1]), -1);
    conn.DimHeaderOT = static_cast<std::uint8_t>((params >> 8) & 0x07);
    conn.DimHeaderTO = static_cast<std::uint8_t>((params >> 12) & 0x07);
    conn.TargetConfSize = text::trim(fields[10]);
    conn.TargetConfFormat = text::trim(fields[11]);
    conn.RpiOT = text::trim(fields[2]);
    conn.RpiTO = text::trim(fields[5]);
    conn.ConnName = text::trim(fields[12]);
    conn.HelpStr = text::trim(fields[13]);

    const ConnectionPath path = ConnectionPath::fromText(fields[14]);
    if (path.size() < kMinPathBytes) return std::nullopt;

    std::size_t instancePos = 0;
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
            return std::nullopt;
    }
    std::size_t next = 2;
    if (const auto instance = Get_Instance(path, instancePos)) {
        conn.InstanceOT = conn.InstanceTO = instance->value;
        next = instance->next;
    } else {
        conn.InstanceOT = conn.InstanceTO = 1;
    }

    const auto firstPoint = findSegment(path, next, isConnPointCode);
    if (!firstPoint) return std::nullopt;
    const PathSegment pointOT = *Get_ConnectionPoint(path, *firstPoint);
    conn.ConnPointOT = pointOT.value;

    const auto following = findSegment(path, pointOT.next, [](std::uint8_t code) {
        return isInstanceCode(code) || isConnPointCode(code);
    });
    if (!following) return std::nullopt;
    std::size_t pointPos = *following;
    if (const auto instanceTO = Get_Instance(path, *following)) {
        conn.InstanceTO = instanceTO->value;
        const auto secondPoint = findSegment(path, instanceTO->next, isConnPointCode);
        if (!secondPoint) return std::nullopt;
        pointPos = *secondPoint;
    }
    conn.ConnPointTO = Get_ConnectionPoint(path, pointPos)->value;
    return conn;
}

EdsConnectionList decodeEdsConnections(const EdsText& eds) {
    EdsConnectionList result;
    bool inDevice = false;
    bool inManager = false;
    bool pending = false;
    std::string entry;

    const auto flush = [&] {
        if (!pending) return;
        pending = false;
        if (auto conn = DecodeConnStr(entry)) {
            conn->ConnIndex = static_cast<std::int32_t>(result.List_Conn.size() + 1);
            result.List_Conn.push_back(std::move(*conn));
        }
        entry.clear();
    };

    for (std::size_t i = 0; i < eds.lineCount(); ++i) {
        const std::string_view line = eds.line(i);
        if (!inDevice) {
            inDevice = line.find("[Device]") != std::string_view::npos;
        } else if (line.front() == '[') {
            inDevice = false;
        } else {
            const std::string upper = text::upperAscii(line);
            EdsIdentity& id = result.identity;
            // The first name in this order that the line sets wins.
            if (const auto v = GetDeviceValue(upper, "VENDCODE")) {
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
            flush();
            inManager = false;
        } else if (startsWith(line, "Connection")) {
            flush();
            const std::size_t equals = line.find('=');
            entry = equals == std::string_view::npos ? std::string()
                                                     : text::trim(line.substr(equals + 1));
            pending = true;
        } else if (line.find('=') == std::string_view::npos) {
            // Continuation of a multi-line entry; lines joined without separator.
            if (pending) entry += line;
        }
    }
    flush();
    return result;
}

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

std::array<std::string, kConnectionGridColumns> connectionGridHeaders(
    const lang::StringTable& texts) {
    std::array<std::string, kConnectionGridColumns> headers;
    for (int c = 0; c < kConnectionGridColumns; ++c)
        headers[static_cast<std::size_t>(c)] = texts.text(2306 + c);
    return headers;
}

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
