/*
 * Maps command-line editor names to the RuleEditor enum and builds each editor's description. It
 * then loads a project's document through that description and runs the editor's checks.
 * ruleEditorSpecForProject is the common entry: only the BACnet editor reads ParGen.xml, for its
 * long-description option, before its spec is built. checkRuleEditor stops at the first finding,
 * while ruleEditorFindings reports every finding into a caller's sink.
 */
#include "core/rules/rule_editors.h"

#include <array>

#include "core/project/projects.h"
#include "core/rules/bacnet_set_access.h"
#include "core/rules/can_frames.h"
#include "core/rules/canopen_tables.h"
#include "core/rules/knx_access.h"
#include "core/rules/mqtt_set_topic.h"
#include "core/rules/snmp_trap.h"

namespace sw::rules {

namespace {

// This order is what ruleEditorNames returns and what findRuleEditor scans; each name appears
// once.
constexpr std::array<RuleEditorName, 9> kNames{{
    {"mqtt", RuleEditor::Mqtt},
    {"snmp", RuleEditor::Snmp},
    {"can-receive", RuleEditor::CanReceive},
    {"can-transmit", RuleEditor::CanTransmit},
    {"knx", RuleEditor::Knx},
    {"bacnet", RuleEditor::Bacnet},
    {"pdo", RuleEditor::Pdo},
    {"sdo-client", RuleEditor::SdoClient},
    {"sdo-server", RuleEditor::SdoServer},
}};

}  // namespace

std::span<const RuleEditorName> ruleEditorNames() { return kNames; }

// Linear scan with an exact, case-sensitive comparison, so "MQTT" yields nullopt.
std::optional<RuleEditor> findRuleEditor(std::string_view name) {
    for (const RuleEditorName& entry : kNames) {
        if (entry.name == name) return entry.editor;
    }
    return std::nullopt;
}

std::shared_ptr<const RuleEditorSpec> ruleEditorSpec(RuleEditor editor, bool longDescriptions) {
    switch (editor) {
        case RuleEditor::Mqtt:
            return mqttSetTopicSpec();
        case RuleEditor::Snmp:
            return snmpTrapSpec();
        case RuleEditor::CanReceive:
            return canReceiveSpec();
        case RuleEditor::CanTransmit:
            return canTransmitSpec();
        case RuleEditor::Knx:
            return knxAccessSpec();
        case RuleEditor::Bacnet:
            return bacnetSetAccessSpec(longDescriptions);
        case RuleEditor::Pdo:
            return pdoAccessSpec();
        case RuleEditor::SdoClient:
            return sdoClientAccessSpec();
        case RuleEditor::SdoServer:
            return sdoServerAccessSpec();
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return nullptr;
}

Expected<std::shared_ptr<const RuleEditorSpec>> ruleEditorSpecForProject(
    RuleEditor editor, const std::filesystem::path& projectFolder) {
    bool longDescriptions = false;
    // Only BACnet opens the project's ParGen.xml. For the other editors no file is read here, so a
    // ParGen.xml that is not well-formed fails only the BACnet check.
    if (editor == RuleEditor::Bacnet) {
        auto option = readBacnetLongDescriptions(projectFolder / project::kParGenFile);
        if (!option) return option.error();
        longDescriptions = *option;
    }
    return ruleEditorSpec(editor, longDescriptions);
}

Expected<std::optional<RuleFinding>> checkRuleEditor(RuleEditor editor,
                                                     const std::filesystem::path& projectFolder,
                                                     const lang::StringTable& texts) {
    auto editorSpec = ruleEditorSpecForProject(editor, projectFolder);
    if (!editorSpec) return editorSpec.error();
    RuleTables tables(*editorSpec);
    // The document name comes from the spec, so each editor reads its own file inside the project
    // folder.
    if (Status loaded = tables.load(projectFolder / (*editorSpec)->fileName); !loaded) {
        return loaded.error();
    }
    return tables.check(texts);
}

void ruleEditorFindings(RuleEditor editor, const std::filesystem::path& projectFolder,
                        const lang::StringTable& texts, FindingSink& sink) {
    // Findings about a document that cannot be read carry only the document name and the message,
    // with no page, row or column.
    const auto documentError = [&](std::string_view fileName, std::string message) {
        Finding finding;
        finding.document = std::string(fileName);
        finding.message = std::move(message);
        sink.add(std::move(finding));
    };
    auto editorSpec = ruleEditorSpecForProject(editor, projectFolder);
    if (!editorSpec) {
        // This failure comes from reading ParGen.xml, so the finding names that file rather than
        // the editor's document.
        documentError(project::kParGenFile, editorSpec.error().message);
        return;
    }
    RuleTables tables(*editorSpec);
    const Status loaded = tables.load(projectFolder / (*editorSpec)->fileName);
    if (!loaded) {
        documentError((*editorSpec)->fileName, loaded.error().message);
        // What a read that stopped early did read is still checked.
        if (!tables.readStopped() || sink.stopped()) return;
    }
    // Also reached after a failed load whose read stopped early while the sink still accepts
    // findings. A file that failed to open also counts as a stopped read, so its fresh tables are
    // checked as well.
    tables.findings(texts, sink);
}

}  // namespace sw::rules
