#pragma once
// Plain-text tables for the human-readable output of the commands.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace sw::cli {

// Prints the rows (the first one is the header) with every column padded to
// its widest cell and two blanks between columns.
void printTextTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows);

// Bytes as upper-case hexadecimal pairs separated by blanks ("0A FF 10").
std::string hexBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace sw::cli
