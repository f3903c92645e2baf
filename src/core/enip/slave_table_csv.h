#pragma once
// The slave table as a CSV file, and a file read back into the table. The
// file holds the rows the document stores; the target configurations are not
// in it, so a row read back keeps the configuration of the row it came from
// when its address, instances and connection points are unchanged.

#include <string>
#include <string_view>
#include <vector>

#include "core/enip/slave_table.h"
#include "core/io/result.h"

namespace sw::enip {

// Rows the document stores: 1 to the row before the first one whose IP
// address is empty after trimming.
int storedSlaveRows(const SlaveTable& table);

std::string slaveTableCsv(const SlaveTable& table);

struct SlaveCsvImport {
    SlaveTable table;
    int fileRows = 0;  // rows read from the file
    // One line per target configuration the import dropped.
    std::vector<std::string> notes;
};

// The table the file makes of `current`: its rows replace the table (the
// rows after them are fresh), or with `append` follow the stored rows. The
// whole file is refused for any problem (see app::rowsFromCsv).
Expected<SlaveCsvImport> importSlaveCsv(const SlaveTable& current, std::string_view file,
                                        bool append);

}  // namespace sw::enip
