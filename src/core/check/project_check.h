#pragma once
// The whole-project check: every finding of every document of a project, not
// only the first. Errors are what the dialogs refuse on OK; warnings are what
// they let through but the devices will most likely not accept (a project
// with warnings only still builds).

#include <filesystem>
#include <optional>
#include <vector>

#include "core/check/finding.h"
#include "core/enip/slave_table.h"
#include "core/lang/string_table.h"
#include "core/pargen/par_gen.h"
#include "core/rules/rule_editors.h"

namespace sw::check {

// In the order of the main window's steps: ParGen.xml, the slave table (its
// rows, its target configurations, what it means beside ParGen.xml and the
// EDS files its rows came from), then each further protocol table whose
// document the project holds, then what the description file generators
// refuse in those documents. A document that cannot be read is one error.
std::vector<Finding> checkProject(const std::filesystem::path& projectFolder,
                                  const lang::StringTable& texts);

// One further protocol table of the project, every finding.
std::vector<Finding> checkProjectTable(const std::filesystem::path& projectFolder,
                                       rules::RuleEditor editor, const lang::StringTable& texts);

// The slave table's findings (validation, target configurations, warnings
// against the communication parameters and the EDS files) for a table being
// edited; the GUI marks cells with them. Without saved communication
// parameters (null) the address warnings are left out: the image then holds
// the builder's own defaults, not the dialog's.
void slaveTableProjectFindings(const enip::SlaveTable& table, const pargen::ParGen* parGen,
                               const lang::StringTable& texts, FindingSink& sink);

// The saved communication parameters of a project; null when ParGen.xml does
// not exist, an error when it cannot be read.
Expected<std::optional<pargen::ParGen>> savedParGen(const std::filesystem::path& path);

bool hasError(const std::vector<Finding>& findings);

}  // namespace sw::check
