/*
 * Packs the members of a target configuration into configuration-data bytes and formats them as a
 * comma-separated list of hex items. memberKind classifies each member, memberSource turns it into
 * little-endian source bytes, and BitWriter writes it at memberBits width, LSB first, directly
 * after the previous member with no alignment. Output is capped at kMaxConfigDataItems bytes'
 * worth of bits, then padded with zeros up to Size when Size is positive. Two helpers also map a
 * parameter value to its enum description and back.
 */
#include "core/enip/target_config_data.h"

#include <algorithm>

#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::enip {

namespace {

// The cap in bits: BitWriter clips every write to it and packedBits saturates at it.
constexpr std::int64_t kMaxPackedBits = static_cast<std::int64_t>(kMaxConfigDataItems) * 8;

// Formats one byte as "0x" plus two upper-case hex digits, with a comma before every item but the
// first: 10 then 255 give "0x0A,0xFF".
void appendItem(std::string& out, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (!out.empty()) out += ',';
    out += "0x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// Writes bits LSB first into a byte buffer that grows as needed.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::int64_t position() const { return position_; }

    // Writes `width` bits of `source` (byte i holds bits 8i..8i+7); bits past
    // the end of `source` are zero.
    void write(const std::vector<std::uint8_t>& source, std::int64_t width) {
        // A member that runs past the cap is partly or wholly dropped, and position never exceeds
        // the cap.
        width = std::min(width, kMaxPackedBits - position_);
        if (width <= 0) return;
        // The new bytes are zero, so the slow path below only needs to OR in the 1-bits.
        bytes_.resize(static_cast<std::size_t>((position_ + width + 7) / 8), 0);
        const auto sourceBits = static_cast<std::int64_t>(source.size()) * 8;
        // A source shorter than the width leaves the rest zero: a 16-bit width with one source
        // byte writes 8 bits and still advances 16.
        const std::int64_t valueBits = std::min(width, sourceBits);
        // Fast path when both the start and the bit count are whole bytes. Otherwise bits go one
        // by one: after a 3-bit member, an 8-bit one lands at bits 3..10 and spans two bytes.
        if (position_ % 8 == 0 && valueBits % 8 == 0) {
            std::copy_n(source.begin(), valueBits / 8,
                        bytes_.begin() + static_cast<std::ptrdiff_t>(position_ / 8));
        } else {
            for (std::int64_t i = 0; i < valueBits; ++i) {
                const int bit = (source[static_cast<std::size_t>(i / 8)] >> (i % 8)) & 1;
                if (bit != 0) {
                    const std::int64_t at = position_ + i;
                    bytes_[static_cast<std::size_t>(at / 8)] |=
                        static_cast<std::uint8_t>(1u << (at % 8));
                }
            }
        }
        position_ += width;
    }

private:
    std::vector<std::uint8_t>& bytes_;
    std::int64_t position_ = 0;
};

// Reserved gives an empty source, so its bits are all zero. A string is its length prefix,
// little-endian in stringLengthBytes bytes, followed by the characters, cut to maxStringLength. A
// number is Value as 8 little-endian bytes; write keeps only the low memberBits.
std::vector<std::uint8_t> memberSource(const TTC_ParamObj& member) {
    std::vector<std::uint8_t> source;
    switch (memberKind(member)) {
        case MemberKind::Reserved:
            break;
        case MemberKind::String: {
            const int lengthBytes = stringLengthBytes(member);
            const std::size_t length = std::min<std::size_t>(
                member.Text.size(), static_cast<std::size_t>(maxStringLength(member)));
            for (int i = 0; i < lengthBytes; ++i) {
                // Length 5 with a 2-byte prefix gives 0x05, 0x00.
                source.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
            }
            source.insert(source.end(), member.Text.begin(),
                          member.Text.begin() + static_cast<std::ptrdiff_t>(length));
            break;
        }
        case MemberKind::Parameter:
        case MemberKind::Constant: {
            const auto value = static_cast<std::uint64_t>(member.Value);
            for (int i = 0; i < 8; ++i)
                source.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
            break;
        }
    }
    return source;
}

}  // namespace

// The order matters: an empty ParamName is Reserved, and a ParamName that parses as an integer is
// Constant whatever the DataType. Only after these are the string types checked.
MemberKind memberKind(const TTC_ParamObj& member) {
    if (member.ParamName.empty()) return MemberKind::Reserved;
    if (text::toInt64(member.ParamName)) return MemberKind::Constant;
    if (member.DataType == kTypeString || member.DataType == kTypeShortString) {
        return MemberKind::String;
    }
    return MemberKind::Parameter;
}

// A BitSize that is a positive integer after trimming wins. Otherwise the width is 8 bits per
// DataSizeByte, or 0, in which case the member takes no space. BitSize "" with DataSizeByte 2
// gives 16.
std::int64_t memberBits(const TTC_ParamObj& member) {
    const auto bits = text::toInt64(text::trimView(member.BitSize));
    if (bits && *bits > 0) return *bits;
    return member.DataSizeByte > 0 ? std::int64_t{8} * member.DataSizeByte : 0;
}

int stringLengthBytes(const TTC_ParamObj& member) {
    return member.DataType == kTypeShortString ? 1 : 2;
}

// Room left for characters after the prefix, never negative: an 80-bit member with a 2-byte prefix
// holds 8 characters.
std::int64_t maxStringLength(const TTC_ParamObj& member) {
    return std::max<std::int64_t>(0, memberBits(member) / 8 - stringLengthBytes(member));
}

// Sums the member widths, saturating at the cap the same way packing does before any padding.
std::int64_t packedBits(const TTargetConfig& config) {
    std::int64_t bits = 0;
    for (const TTC_ParamObj& member : config.ListParamObject) {
        bits = std::min(bits + memberBits(member), kMaxPackedBits);
    }
    return bits;
}

std::vector<std::uint8_t> packConfigData(const TTargetConfig& config) {
    std::vector<std::uint8_t> bytes;
    BitWriter writer(bytes);
    for (const TTC_ParamObj& member : config.ListParamObject) {
        writer.write(memberSource(member), memberBits(member));
    }
    // A Size that is not a number, or is not positive, gives no padding. Padding only lengthens
    // the data and never cuts packed bytes beyond Size.
    const std::int32_t size = text::toInt32Or(config.Size, -1);
    if (size > 0) {
        const auto wanted = std::min(static_cast<std::size_t>(size), kMaxConfigDataItems);
        if (bytes.size() < wanted) bytes.resize(wanted, 0);
    }
    return bytes;
}

std::string GetConfigStrData(const TTargetConfig& config) {
    std::string out;
    const std::vector<std::uint8_t> bytes = packConfigData(config);
    out.reserve(bytes.size() * 5);
    for (const std::uint8_t byte : bytes) appendItem(out, byte);
    return out;
}

// Returns the description of the first entry whose Value equals param.Value, or an empty string
// when no entry matches.
std::string GetEnumString(const TTC_ParamObj& param) {
    for (const TTC_EnumObj& entry : param.ListEnum) {
        if (static_cast<std::int64_t>(entry.Value) == param.Value) return entry.Description;
    }
    return {};
}

// Looks up the entry by exact description; an unknown description falls back to Default.
std::int64_t SetValueFromEnum(const TTC_ParamObj& param, std::string_view description) {
    for (const TTC_EnumObj& entry : param.ListEnum) {
        if (entry.Description == description) return entry.Value;
    }
    return param.Default;
}

}  // namespace sw::enip
