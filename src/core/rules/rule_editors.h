#pragma once
// The nine editors of the further protocol tables by name, and the check of
// one table of a project as its editor runs it on OK.

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "core/io/result.h"
#include "core/lang/string_table.h"
#include "core/rules/rule_table.h"

namespace sw::rules {

enum class RuleEditor {
    Mqtt,
    Snmp,
    CanReceive,
    CanTransmit,
    Knx,
    Bacnet,
    Pdo,
    SdoClient,
    SdoServer,
};

struct RuleEditorName {
    std::string_view name;  // as the command line takes it: "can-receive"
    RuleEditor editor;
};

// Every editor in the order above.
std::span<const RuleEditorName> ruleEditorNames();
std::optional<RuleEditor> findRuleEditor(std::string_view name);

// The editor's description. The BACnet editor depends on the long-description option
// of the communication parameters; the other editors ignore it.
std::shared_ptr<const RuleEditorSpec> ruleEditorSpec(RuleEditor editor,
                                                     bool longDescriptions = false);

// The description for the project in `projectFolder`: the BACnet editor reads the
// option from its ParGen.xml (an error when that file is not well-formed).
Expected<std::shared_ptr<const RuleEditorSpec>> ruleEditorSpecForProject(
    RuleEditor editor, const std::filesystem::path& projectFolder);

// Loads the editor's document from the project with the editor's load rules
// and runs its checks: the load error, the first finding, or nullopt when the
// table would be saved.
Expected<std::optional<RuleFinding>> checkRuleEditor(RuleEditor editor,
                                                     const std::filesystem::path& projectFolder,
                                                     const lang::StringTable& texts);

// Loads the editor's document from the project and reports every finding; a
// document that cannot be read is an error finding of its own (the rows a
// read that stopped early did get are checked all the same).
void ruleEditorFindings(RuleEditor editor, const std::filesystem::path& projectFolder,
                        const lang::StringTable& texts, FindingSink& sink);

}  // namespace sw::rules
