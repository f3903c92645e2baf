#pragma once
// An EDS file read once and prepared for every decoder that looks at it: the
// text decoded to UTF-8 (byte-order mark, else Windows-1252), cut into lines,
// each line trimmed and stripped of its "$" comment. The section bodies the
// target configuration decoder searches are located while the lines are
// prepared, so no decoder rescans the file to find them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/result.h"

namespace sw::enip {

// Half-open range of line indexes [begin, end).
struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool empty() const { return begin >= end; }
};

// A remark about an EDS file that did not stop its decoding: an entry left
// out, a token or member that could not be read, a size that disagrees. The
// line is the 1-based line of the file where the entry starts (0: none).
struct EdsWarning {
    int line = 0;
    std::string text;

    friend bool operator==(const EdsWarning&, const EdsWarning&) = default;
};

class EdsText {
public:
    // Real EDS files stay below 1 MB; a file this large is not an EDS file,
    // and refusing it keeps the decoders' memory use bounded.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{32} * 1024 * 1024;

    EdsText() = default;

    // Decodes and prepares the bytes of an EDS file.
    static EdsText fromBytes(std::string_view bytes);

    // Reads a file; fails with a message naming the file when it is missing,
    // unreadable or larger than kMaxFileBytes.
    static Expected<EdsText> readFile(const std::filesystem::path& path);

    std::size_t lineCount() const { return lines_.size(); }

    // The prepared lines that are not empty, in file order: trimmed,
    // everything from the first "$" removed, trimmed again. No decoder gives
    // an empty line a meaning, so they are dropped here once.
    std::string_view line(std::size_t index) const {
        const Span& s = lines_[index];
        return std::string_view(text_).substr(s.offset, s.length);
    }

    // The 1-based line number in the file of prepared line `index`.
    int lineNumber(std::size_t index) const { return lines_[index].number; }

    // True when the decoded text holds NUL characters: the file is binary,
    // not a text file at all.
    bool binary() const { return binary_; }

    // True when some prepared line contains `header` (for example
    // "[Connection Manager]").
    bool hasSection(std::string_view header) const;

    // Bodies of the "[Assembly]" and "[Params]" sections as the target
    // configuration reads them: the lines after the first line that contains
    // the header anywhere, up to the next section header (a line that begins
    // with "[" and holds "]"). Empty when the header never occurs.
    LineRange assemblySection() const { return assembly_; }
    LineRange paramsSection() const { return params_; }

private:
    struct Span {
        std::size_t offset;
        std::size_t length;
        int number;
    };

    std::string text_;
    std::vector<Span> lines_;
    LineRange assembly_;
    LineRange params_;
    bool binary_ = false;
};

// The preparation every EDS line gets before it is examined.
std::string_view prepareEdsLine(std::string_view rawLine);

// Fields of a connection entry: "," and ";" outside double quotes end a field
// (empty fields count), quotes stay in the field, and a trailing empty field is
// not added.
std::vector<std::string> splitConnectionFields(std::string_view entry);

// Fields of an assembly, parameter or enumeration entry: separated by ","
// only. A field that starts with a double quote runs to the closing quote (or
// the end), loses its quotes and reads a doubled quote as one; text after the
// closing quote up to the next "," is a field of its own. Other fields are
// taken unchanged, blanks included. Empty fields count, also after a trailing
// ","; an empty text has no fields.
std::vector<std::string> splitEdsFields(std::string_view entry);

}  // namespace sw::enip
