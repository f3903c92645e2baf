#pragma once
// Fixtures of the network tests: a slave table with one filled row.

#include <string>
#include <vector>

#include "core/enip/slave_table.h"

namespace sw::test {

// Row `row` enabled at `ip` with 10 input and 6 output bytes from 0, poll
// time 20 ms, instances 1, connection points 100 (T->O) and 150 (O->T),
// default header formats, no key, no data segment.
inline void fillConnectionRow(enip::SlaveTable& t, int row, const std::string& ip) {
    const std::vector<std::string> cells = {"Y", ip,    "0", "10",  "0",       "6",       "20",
                                            "1", "100", "1", "150", "Default", "Default", "N",
                                            "",  "N",   "",  "N",   "test"};
    for (int c = 1; c <= 19; ++c) t.setCell(row, c, cells[static_cast<std::size_t>(c - 1)]);
}

}  // namespace sw::test
