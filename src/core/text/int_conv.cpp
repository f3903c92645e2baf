/*
 * Reads a signed integer from text into int32 or int64. parse checks the syntax and builds an
 * unsigned magnitude, bounded by the magnitude of the type's minimum. convert then applies the
 * sign and the tighter bound for positive values.
 */
#include "core/text/int_conv.h"

#include <limits>

namespace sw::text {

namespace {

// Returns -1 for any character that is not a digit of the chosen base.
int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parses into a magnitude with sign; false when the text is not of the form
// above or the magnitude exceeds `limit`.
bool parse(std::string_view text, std::uint64_t limit, bool& negative, std::uint64_t& magnitude) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    // "$", "x" and "X" are one-character prefixes and "0x" takes two. A lone "0" fails the i + 1
    // check and reads as decimal 0.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Empty or blank text, or a sign or prefix with nothing after it, does not convert.
    if (i == text.size()) return false;
    const std::uint64_t base = hex ? 16 : 10;
    magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], hex);
        if (d < 0) return false;
        // magnitude * base + d fits the limit exactly when magnitude <= (limit - d) / base, so the
        // test never overflows. For int32 the limit is 2147483648, which itself is accepted while
        // 2147483649 is not.
        if (magnitude > (limit - static_cast<std::uint64_t>(d)) / base) return false;
        magnitude = magnitude * base + static_cast<std::uint64_t>(d);
    }
    return true;
}

template <class T>
std::optional<T> convert(std::string_view text) {
    using U = std::uint64_t;
    const U maxPositive = static_cast<U>(std::numeric_limits<T>::max());
    // For int64 this is 2^63, which still fits in the unsigned 64-bit type.
    const U maxNegative = maxPositive + 1;  // magnitude of the minimum
    bool negative = false;
    U magnitude = 0;
    if (!parse(text, maxNegative, negative, magnitude)) return std::nullopt;
    if (negative) {
        // The minimum is returned directly because negating its magnitude in T would overflow.
        if (magnitude == maxNegative) return std::numeric_limits<T>::min();
        return static_cast<T>(-static_cast<T>(magnitude));
    }
    // The magnitude of the minimum passes parse, so "2147483648" for int32 is rejected only here;
    // "-0" yields 0 through the negative path.
    if (magnitude > maxPositive) return std::nullopt;
    return static_cast<T>(magnitude);
}

}  // namespace

std::optional<std::int32_t> toInt32(std::string_view text) { return convert<std::int32_t>(text); }
std::optional<std::int64_t> toInt64(std::string_view text) { return convert<std::int64_t>(text); }

}  // namespace sw::text
