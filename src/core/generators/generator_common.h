#pragma once
// What the device description writers share: the local date and time they
// stamp into their files (an input, so that output is reproducible), the
// line and encoding rules of their text files, and the questions the GUI asks
// before a writer replaces an existing file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/result.h"
#include "core/lang/message.h"
#include "core/lang/string_table.h"

namespace sw::generators {

// The maker's name written where a description file names its vendor.
inline constexpr std::string_view kMakerName = "Velmora";
// The maker's web site written where a file asks for an address.
inline constexpr std::string_view kMakerSite = "www.velmora.example";
// The maker's e-mail address, a placeholder in the same reserved domain.
inline constexpr std::string_view kMakerEmail = "info@velmora.example";

struct LocalDateTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// The clock of this computer in its local time zone.
LocalDateTime currentLocalDateTime();

// "YYYY-MM-DDTHH:MM:SS" (a blank may stand for the "T"); nullopt for any
// other form or an impossible date or time.
std::optional<LocalDateTime> parseLocalDateTime(std::string_view text);

// The value in decimal with at least `width` digits (leading zeros).
std::string padded(int value, int width);
// The low 4 x `digits` bits of the value in upper-case hexadecimal.
std::string hexDigits(std::uint32_t value, int digits);

// Every line followed by CR LF.
std::string joinCrLf(const std::vector<std::string>& lines);

// Writes the lines, each ended by CR LF, in the Windows ANSI code page
// (Windows-1252), replacing the file atomically. Returns the bytes written.
Expected<std::string> writeAnsiLines(const std::filesystem::path& path,
                                     const std::vector<std::string>& lines);

// The file with `extension` (".gsd") appended to its name unless the name
// already ends with it, letter case ignored.
std::filesystem::path withExtension(const std::filesystem::path& file, std::string_view extension);

enum class GeneratorKind { Gsdml, CanopenEds, Mib, Gsd, Ede };

// The question asked before a generator replaces an existing file (kind
// Question): 911 for GSDML, 1103 for MIB and GSD, 70 for EDE. The English
// text of 70 is a blank, which would ask nothing the engineer can read: while
// no language file gives it words, the EDE asks 1103 instead. The CANopen
// EDS is replaced without a question: nullopt.
std::optional<Message> overwriteQuestion(GeneratorKind kind, const lang::StringTable& texts);

}  // namespace sw::generators
