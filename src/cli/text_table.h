#pragma once
// Plain-text tables for the human-readable output of the commands.

#include <ostream>
#include <string>
#include <vector>

namespace sw::cli {

// Prints the rows (the first one is the header) with every column padded to
// its widest cell and two blanks between columns.
void printTextTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows);

}  // namespace sw::cli
