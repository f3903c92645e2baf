// Fuzzes the language-file reader: any bytes go through the text decoder and
// the line parser. Beyond surviving, every line that sets an entry must be one
// the line writer can reproduce: the written line parses back to the same
// index and text (the whole-template round trip is covered by the unit tests).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/lang/language_file.h"
#include "core/lang/string_table.h"
#include "core/text/decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static sw::lang::StringTable table;  // entries simply accumulate over the inputs
    sw::lang::applyLanguageBytes(bytes, table);

    for (const std::string& line : sw::text::splitLines(sw::text::decodeText(bytes))) {
        const auto parsed = sw::lang::parseLanguageLine(line);
        if (!parsed) continue;
        if (parsed->index < 0 || parsed->index >= sw::lang::StringTable::kSize) std::abort();
        const auto again =
            sw::lang::parseLanguageLine(sw::lang::languageFileLine(parsed->index, parsed->text));
        if (!again || *again != *parsed) std::abort();
    }
    return 0;
}
