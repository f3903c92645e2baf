/*
 * Builds EdsText from raw bytes: the text is decoded to UTF-8, and a single walk over its lines
 * keeps each non-empty prepared line as an offset and length into the owned text, with its file
 * line number. The same walk records where the "[Assembly]" and "[Params]" bodies begin and end.
 * This file also holds the two field splitters. splitConnectionFields keeps quotes and splits on
 * "," and ";". splitEdsFields splits on "," only and unquotes its fields.
 */
#include "core/enip/eds_text.h"

#include "core/io/file_io.h"
#include "core/text/decode.h"
#include "core/text/text_util.h"

namespace sw::enip {

namespace {

// Marks a header or section end not yet seen.
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// A section header. Only a line that begins with "[" counts: brackets inside
// quoted texts (an enumeration entry "Mod[0]", a unit "[ms]") do not end a
// section.
bool isSectionHeader(std::string_view line) {
    // The "[" must be the first character, and a "]" may follow anywhere on the line.
    return !line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos;
}

}  // namespace

// Trims before searching for "$". The second trim removes the blanks that stood before the
// comment.
std::string_view prepareEdsLine(std::string_view rawLine) {
    std::string_view line = text::trimView(rawLine);
    const std::size_t comment = line.find('$');
    if (comment != std::string_view::npos) line = text::trimView(line.substr(0, comment));
    return line;
}

EdsText EdsText::fromBytes(std::string_view bytes) {
    EdsText eds;
    eds.text_ = text::decodeText(bytes);
    const std::string_view all(eds.text_);

    std::size_t assemblyHeader = kNotFound;
    std::size_t paramsHeader = kNotFound;
    std::size_t assemblyEnd = kNotFound;
    std::size_t paramsEnd = kNotFound;
    // The NUL check runs on the decoded text.
    eds.binary_ = all.find('\0') != std::string_view::npos;
    int number = 0;
    text::forEachLineView(all, [&](std::string_view raw) {
        ++number;
        const std::string_view line = prepareEdsLine(raw);
        if (line.empty()) return;
        const std::size_t index = eds.lines_.size();
        // Offsets rather than views are stored, so line() rebuilds each view from the text_ of
        // whichever EdsText object is read. Copies therefore keep working.
        eds.lines_.push_back(
            {static_cast<std::size_t>(line.data() - all.data()), line.size(), number});
        // A header line opens its section; only later lines can end it.
        const bool header = isSectionHeader(line);
        // These end checks run before the header checks below. The header line itself therefore
        // cannot end its own section; only a later header line can. Example: "[Assembly]" at index
        // 3 and the next header at index 10 give the body [4, 10).
        if (assemblyHeader != kNotFound && assemblyEnd == kNotFound && header) assemblyEnd = index;
        if (paramsHeader != kNotFound && paramsEnd == kNotFound && header) paramsEnd = index;
        // The header may appear anywhere in the line, and only its first occurrence opens the
        // section.
        if (assemblyHeader == kNotFound && line.find("[Assembly]") != std::string_view::npos) {
            assemblyHeader = index;
        }
        if (paramsHeader == kNotFound && line.find("[Params]") != std::string_view::npos) {
            paramsHeader = index;
        }
    });
    // Without the header the range is empty. Without a later header the body runs to the last
    // line.
    const auto body = [&](std::size_t header, std::size_t end) {
        if (header == kNotFound) return LineRange{};
        return LineRange{header + 1, end == kNotFound ? eds.lines_.size() : end};
    };
    eds.assembly_ = body(assemblyHeader, assemblyEnd);
    eds.params_ = body(paramsHeader, paramsEnd);
    return eds;
}

bool EdsText::hasSection(std::string_view header) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (line(i).find(header) != std::string_view::npos) return true;
    }
    return false;
}

Expected<EdsText> EdsText::readFile(const std::filesystem::path& path) {
    auto bytes = io::readFile(path, kMaxFileBytes);
    if (!bytes) return bytes.error();
    return fromBytes(*bytes);
}

// Example: 1,"a,b",; gives "1", "\"a,b\"" and "". The comma inside the quotes stays in its field,
// and the empty field after the last ";" is not added.
std::vector<std::string> splitConnectionFields(std::string_view entry) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (const char c : entry) {
        if (c == '"') {
            quoted = !quoted;
            field += c;
        } else if (!quoted && (c == ',' || c == ';')) {
            fields.push_back(std::move(field));
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty()) fields.push_back(std::move(field));
    return fields;
}

// Example: "x""y",2, gives x"y, 2 and a final empty field for the trailing comma.
std::vector<std::string> splitEdsFields(std::string_view entry) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    const std::size_t n = entry.size();
    while (i < n) {
        if (entry[i] == '"') {
            std::string field;
            ++i;
            while (i < n) {
                if (entry[i] == '"') {
                    if (i + 1 < n && entry[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += entry[i++];
            }
            fields.push_back(std::move(field));
            if (i >= n) break;
            // Example: "a"b,c gives a, b and c.
            if (entry[i] != ',') {
                // Text after the closing quote is a field of its own.
                const std::size_t comma = std::min(entry.find(',', i), n);
                fields.emplace_back(entry.substr(i, comma - i));
                i = comma;
            }
        } else {
            const std::size_t comma = std::min(entry.find(',', i), n);
            fields.emplace_back(entry.substr(i, comma - i));
            i = comma;
        }
        if (i < n) {  // entry[i] is the separator
            ++i;
            // A separator at the very end adds the trailing empty field.
            if (i == n) fields.emplace_back();
        }
    }
    return fields;
}

}  // namespace sw::enip
