#pragma once
// SHA-256 of a byte string (FIPS 180-4), as lower-case hexadecimal.

#include <string>
#include <string_view>

namespace sw::report {

std::string sha256Hex(std::string_view bytes);

}  // namespace sw::report
