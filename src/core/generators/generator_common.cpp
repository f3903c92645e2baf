/*
 * Holds the helpers the description writers share: reading the clock into a LocalDateTime or
 * parsing one from fixed-width text, formatting numbers as zero-padded decimal or fixed-width
 * hexadecimal, joining lines with CR LF and writing them as Windows-1252, adding a missing file
 * extension, and picking the overwrite question for a generator kind. writeAnsiLines builds on
 * joinCrLf, and parseLocalDateTime on the digit reader and the month lengths; the other functions
 * stand alone.
 */
#include "core/generators/generator_common.h"

#include <chrono>
#include <ctime>

#include "core/io/file_io.h"
#include "core/lang/text_id.h"
#include "core/text/decode.h"
#include "core/text/text_util.h"

namespace sw::generators {

LocalDateTime currentLocalDateTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#if defined(_WIN32)
    // The Windows function takes the result first and the time second, the POSIX one the reverse;
    // both fill the caller's tm rather than a shared static one.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0, so both are shifted to calendar values; the
    // other fields already have the ranges LocalDateTime expects.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

namespace {

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> digitsAt(std::string_view text, std::size_t pos, std::size_t width) {
    // A field running past the end gives nullopt instead of reading out of range; signs and blanks
    // fail the digit test.
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: divisible by 4 but not by 100, or divisible by 400; a year divisible by 100
    // but not by 400 gives month 2 only 28 days. month must be 1..12, since it indexes kDays.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<LocalDateTime> parseLocalDateTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    const auto hour = digitsAt(text, 11, 2);
    const auto minute = digitsAt(text, 14, 2);
    const auto second = digitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // month is range-checked before daysInMonth runs, and || stops at the first failure, so kDays
    // is never indexed out of range; a second of 60 is rejected.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return LocalDateTime{*year, *month, *day, *hour, *minute, *second};
}

std::string padded(int value, int width) {
    // The width counts digits only: padded(-5, 3) gives "-005", and padded(1234, 2) gives "1234",
    // never shortened.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

std::string hexDigits(std::uint32_t value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    // Fills from the last digit: hexDigits(0x1A3, 4) gives "01A3", while with 2 digits the high
    // bits are dropped and it gives "A3".
    for (int i = digits - 1; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = kHex[value & 0xF];
        value >>= 4;
    }
    return out;
}

std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        // The last line also gets CR LF, and an empty list gives an empty string.
        out += "\r\n";
    }
    return out;
}

Expected<std::string> writeAnsiLines(const std::filesystem::path& path,
                                     const std::vector<std::string>& lines) {
    // The text is encoded before writing, so the returned string holds the exact bytes on disk
    // rather than the UTF-8 text.
    std::string bytes = text::encodeWindows1252(joinCrLf(lines));
    const Status written = io::writeFileAtomic(path, bytes);
    if (!written) return written.error();
    return bytes;
}

std::filesystem::path withExtension(const std::filesystem::path& file, std::string_view extension) {
    std::string name = io::displayPath(file.filename());
    // Only the end of the file name is compared: "a.GSD" is kept for ".gsd", while "a.gsd.txt"
    // becomes "a.gsd.txt.gsd".
    const bool has = name.size() >= extension.size() &&
                     text::equalsIgnoreCaseAscii(
                         std::string_view(name).substr(name.size() - extension.size()), extension);
    if (has) return file;
    name += extension;
    return file.parent_path() / io::pathFromUtf8(name);
}

std::optional<Message> overwriteQuestion(GeneratorKind kind, const lang::StringTable& texts) {
    switch (kind) {
        case GeneratorKind::Gsdml:
            return Message{MessageKind::Question,
                           texts.text(TextId::GeneratorCommonFileAlreadyExistsDoYou)};
        case GeneratorKind::Mib:
        case GeneratorKind::Gsd:
            return Message{MessageKind::Question,
                           texts.text(TextId::GeneratorCommonFileAlreadyExistsDoYou1103)};
        case GeneratorKind::Ede: {
            // Text 70 is looked up by number; if it is blank after trimming, the MIB and GSD
            // question is asked instead.
            const std::string& text = texts.text(70);
            return Message{MessageKind::Question,
                           text::trimView(text).empty()
                               ? texts.text(TextId::GeneratorCommonFileAlreadyExistsDoYou1103)
                               : text};
        }
        // The CANopen EDS has no question: it leaves the switch and gets nullopt.
        case GeneratorKind::CanopenEds:
            break;
    }
    return std::nullopt;
}

}  // namespace sw::generators
