/*
 * Holds every user-visible text in a fixed array filled from defaultText; reads and writes outside
 * 0..kSize-1 are ignored.
 */
#include "core/lang/string_table.h"

namespace sw::lang {

StringTable::StringTable() { loadDefaultTexts(); }

void StringTable::loadDefaultTexts() {
    for (int i = 0; i < kSize; ++i) texts_[static_cast<std::size_t>(i)].assign(defaultText(i));
}

const std::string& StringTable::text(int index) const {
    // A static, so an out-of-range read still returns a reference that stays valid after the call.
    static const std::string kEmpty;
    if (index < 0 || index >= kSize) return kEmpty;
    return texts_[static_cast<std::size_t>(index)];
}

void StringTable::setText(int index, std::string text) {
    if (index < 0 || index >= kSize) return;
    texts_[static_cast<std::size_t>(index)] = std::move(text);
}

}  // namespace sw::lang
