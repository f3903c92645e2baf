#pragma once
// One page of a further protocol editor as a CSV file, and a file read back
// into the page (the file format is app::tableToCsv's).

#include <string>
#include <string_view>

#include "core/io/result.h"
#include "core/rules/rule_table.h"

namespace sw::rules {

// The rows the document stores from the page.
std::string ruleTableCsv(const RuleTables& tables, int page);

// The file's rows replace the page (the rows after them are fresh), or with
// `append` follow its stored rows. The whole file is refused for any problem
// and the page stays as it was. Returns the number of rows read.
Expected<int> importRuleCsv(RuleTables& tables, int page, std::string_view file, bool append);

}  // namespace sw::rules
