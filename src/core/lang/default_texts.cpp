// English defaults of the string table. Indexes not listed hold " ".
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/lang/string_table.h"

namespace sw::lang {

namespace {

struct Entry {
    int index;
    std::string_view text;
};

// Sorted by index.
constexpr Entry kDefaults[] = {
    {0, "Begin"},
};

}  // namespace

std::string_view defaultText(int index) {
    const auto it = std::lower_bound(std::begin(kDefaults), std::end(kDefaults), index,
                                     [](const Entry& e, int i) { return e.index < i; });
    if (it != std::end(kDefaults) && it->index == index) return it->text;
    return " ";
}

}  // namespace sw::lang
