#pragma once
// Names of the string-table indexes the code uses. Each name's index has an
// English default in default_texts.cpp (a test checks it). Kept up to date by
// scripts/name-text-ids.py, which also puts the names in place of bare
// indexes; a name may also be added here by hand.

namespace sw {

enum TextId : int {
    SlaveNoFreeRow = 1130,  // No free row for the import: a row is free when its IP Add...
};

// Every name above.
inline constexpr TextId kNamedTextIds[] = {
    SlaveNoFreeRow,
};

}  // namespace sw
