/*
 * Substitutes integers into "%d" markers from left to right.
 */
#include "core/lang/format.h"

namespace sw::lang {

std::string fillIntegers(std::string_view pattern, std::initializer_list<std::int64_t> values) {
    std::string out;
    auto value = values.begin();
    std::size_t i = 0;
    while (i < pattern.size()) {
        // With "%d of %d" and {3} the result is "3 of %d".
        if (value != values.end() && pattern.compare(i, 2, "%d") == 0) {
            out += std::to_string(*value++);
            i += 2;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace sw::lang
