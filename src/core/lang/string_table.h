#pragma once
// The table of every text the user sees, addressed by a fixed index. It holds
// the English defaults until a language file overrides entries.

#include <array>
#include <string>
#include <string_view>

namespace sw::lang {

class StringTable {
public:
    static constexpr int kSize = 2500;

    // A table filled with the English defaults.
    StringTable();

    // Restores every entry to its English default.
    void loadDefaultTexts();

    // The text at `index`; an index outside 0..kSize-1 gives an empty text.
    const std::string& text(int index) const;
    const std::string& operator[](int index) const { return text(index); }

    void setText(int index, std::string text);

private:
    std::array<std::string, kSize> texts_;
};

// The English default of an index (" " where no text is defined).
std::string_view defaultText(int index);

}  // namespace sw::lang
