/*
 * Builds a PROFINET GSDML document line by line from project data and writes it to a file.
 * Load_Profinet_Data turns "ParGen.xml" and the EtherNet/IP rules document into a station name,
 * two options and at most kMaxProfinetModules module sizes. gsdmlLines then drives one XmlLines
 * builder through the write* helpers in document order, and Write_GSDML_File joins the lines with
 * CR LF and writes them. XmlLines keeps a stack of open element names, so each open needs exactly
 * one later close, in reverse order. The IDs and TextIds written by the access point, modules and
 * lists are defined by the ValueList and the text list, so both sides must change together.
 */
#include "core/generators/profinet_gsdml.h"

#include <utility>

#include "core/enip/rules_document.h"
#include "core/io/file_io.h"
#include "core/project/document.h"
#include "core/project/projects.h"
#include "core/text/decode.h"
#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::generators {

namespace {

namespace fs = std::filesystem;

using Attributes = std::initializer_list<std::pair<std::string_view, std::string>>;

// Escapes markup characters and writes every non-ASCII character as a
// character reference (an invalid UTF-8 byte as U+FFFD).
std::string escaped(std::string_view value) {
    // Works byte by byte on the UTF-8 input; a non-ASCII lead byte consumes its whole sequence, so
    // the loop index only stops on character starts.
    std::string out;
    std::size_t i = 0;
    while (i < value.size()) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte >= 0x80) {
            char32_t cp = 0xFFFD;
            // A returned length of 0 means the bytes at i do not decode; the code then writes the
            // reference for 0xFFFD and steps over one byte only, so the next byte is tried again
            // as a new start.
            const std::size_t length = text::decodeUtf8At(value, i, cp);
            // Every non-ASCII code point becomes a decimal reference, for example U+00E9 becomes
            // "&#233;", which keeps the output ASCII whatever encoding the declaration names.
            out +=
                "&#" + std::to_string(static_cast<unsigned long>(length > 0 ? cp : 0xFFFD)) + ";";
            i += length > 0 ? length : 1;
            continue;
        }
        // Characters that markupEntity maps to a non-empty entity are replaced by it; every other
        // ASCII character falls through to the switch.
        if (const std::string_view entity = text::markupEntity(value[i]); !entity.empty()) {
            out += entity;
            ++i;
            continue;
        }
        // Tab, LF and CR are written as references so that a value stays on one output line and,
        // inside an attribute, keeps its whitespace.
        switch (value[i]) {
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out += value[i];
        }
        ++i;
    }
    return out;
}

// Collects the document as separate lines, each indented by two spaces per element still open; the
// first entry of open_ is the outermost element.
class XmlLines {
public:
    // The indent is taken before the name is pushed, so the start tag sits at its parent's depth
    // and its children one level deeper.
    void open(std::string_view name, Attributes attributes = {}) {
        lines_.push_back(indent() + "<" + std::string(name) + list(attributes) + ">");
        open_.emplace_back(name);
    }
    // An element with attributes and no content, written as a self-closing tag without touching
    // the open stack.
    void leaf(std::string_view name, Attributes attributes) {
        lines_.push_back(indent() + "<" + std::string(name) + list(attributes) + "/>");
    }
    // Element and text on one line; only the value is escaped, the name is written as given.
    void text(std::string_view name, std::string_view value) {
        lines_.push_back(indent() + "<" + std::string(name) + ">" + escaped(value) + "</" +
                         std::string(name) + ">");
    }
    // Pops the most recently opened name, so the end tag gets the same indent as its start tag; it
    // needs a matching open, and the name is copied before the pop because pop_back destroys the
    // stored string.
    void close() {
        const std::string name = open_.back();
        open_.pop_back();
        lines_.push_back(indent() + "</" + name + ">");
    }
    // The text is inserted without escaping.
    void comment(std::string_view text) {
        lines_.push_back(indent() + "<!-- " + std::string(text) + " -->");
    }
    // Added without indentation, for the XML declaration that must start the first line.
    void raw(std::string line) { lines_.push_back(std::move(line)); }
    // Moves the collected lines out, so it is meant to be called once, after the last close.
    std::vector<std::string> take() { return std::move(lines_); }

private:
    std::string indent() const { return std::string(open_.size() * 2, ' '); }
    // Attributes keep the order of the initializer list, and each value is escaped, so quotes and
    // non-ASCII characters in a value cannot break the attribute.
    static std::string list(Attributes attributes) {
        std::string out;
        for (const auto& [name, value] : attributes) {
            out += " " + std::string(name) + "=\"" + escaped(value) + "\"";
        }
        return out;
    }

    std::vector<std::string> lines_;
    std::vector<std::string> open_;
};

// The value is cut to 32 bits by the cast before being written as "0x" plus hexDigits of width 8.
std::string hex8(std::size_t value) {
    return "0x" + hexDigits(static_cast<std::uint32_t>(value), 8);
}

void writeHeader(XmlLines& xml) {
    xml.open("ProfileHeader");
    xml.text("ProfileIdentification", "PROFINET Device Profile");
    xml.text("ProfileRevision", "1.00");
    xml.text("ProfileName", "Device Profile for PROFINET Devices");
    xml.text("ProfileSource", "PROFIBUS Nutzerorganisation e. V. (PNO)");
    xml.text("ProfileClassID", "Device");
    xml.open("ISO15745Reference");
    xml.text("ISO15745Part", "4");
    xml.text("ISO15745Edition", "1");
    xml.text("ProfileTechnology", "GSDML");
    xml.close();
    xml.close();
}

// Writes the device access point: slot 0 for the head, slot k for module k, and slot 127 for the
// diagnostic module when it is requested.
void writeAccessPoint(XmlLines& xml, const ProfinetData& data, bool diagnosticModule) {
    const std::string maker(kMakerName);
    xml.open("DeviceAccessPointList");
    xml.open("DeviceAccessPointItem", {{"PNIO_Version", "V2.3"},
                                       {"RequiredSchemaVersion", "V2.25"},
                                       {"ID", "IDD_1"},
                                       {"PhysicalSlots", "0..127"},
                                       {"ModuleIdentNumber", "0x00000001"},
                                       {"MinDeviceInterval", "64"},
                                       {"ImplementationType", data.stationName},
                                       {"DNS_CompatibleName", data.stationName},
                                       {"FixedInSlots", "0"},
                                       {"ObjectUUID_LocalIndex", "1"},
                                       {"MultipleWriteSupported", "true"},
                                       {"MaxSupportedRecordSize", "8192"},
                                       {"ParameterizationSpeedupSupported", "true"},
                                       {"PowerOnToCommReady", "350"},
                                       {"DeviceAccessSupported", "true"},
                                       {"CheckDeviceID_Allowed", "false"},
                                       {"NameOfStationNotTransferable", "true"}});
    xml.open("ModuleInfo");
    xml.leaf("Name", {{"TextId", "IDT_NAME_DAP1"}});
    xml.leaf("InfoText", {{"TextId", "IDT_INFO_DAP1"}});
    xml.leaf("VendorName", {{"Value", maker}});
    xml.leaf("OrderNumber", {{"Value", "HD47618-A1"}});
    xml.close();
    xml.open("SubslotList");
    xml.leaf("SubslotItem", {{"SubslotNumber", "1"}, {"TextId", "IDT_SUBSLOT_1"}});
    xml.leaf("SubslotItem", {{"SubslotNumber", "32768"}, {"TextId", "IDT_SUBSLOT_Interface"}});
    xml.leaf("SubslotItem", {{"SubslotNumber", "32769"}, {"TextId", "IDT_SUBSLOT_Port1"}});
    xml.leaf("SubslotItem", {{"SubslotNumber", "32770"}, {"TextId", "IDT_SUBSLOT_Port2"}});
    xml.close();
    xml.leaf("IOConfigData",
             {{"MaxInputLength", "1440"}, {"MaxOutputLength", "1440"}, {"MaxDataLength", "2880"}});
    xml.open("UseableModules");
    // Module k is bound to slot k, so with three modules the slots are 1, 2 and 3; the targets
    // must match the IDs that writeModule gives.
    for (std::size_t k = 1; k <= data.modules.size(); ++k) {
        xml.leaf("ModuleItemRef", {{"ModuleItemTarget", "IDM_" + std::to_string(k)},
                                   {"FixedInSlots", std::to_string(k)}});
    }
    // The diagnostic module is the only one placed in slot 127, the last of the PhysicalSlots
    // range 0..127.
    if (diagnosticModule) {
        xml.leaf("ModuleItemRef", {{"ModuleItemTarget", "IDM_D"}, {"FixedInSlots", "127"}});
    }
    xml.close();
    xml.open("VirtualSubmoduleList");
    xml.open("VirtualSubmoduleItem", {{"ID", "IDS_V1"}, {"SubmoduleIdentNumber", "0x00000000"}});
    xml.leaf("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    xml.open("ModuleInfo");
    xml.leaf("Name", {{"TextId", "IDT_NAME_VS1"}});
    xml.leaf("InfoText", {{"TextId", "IDT_INFO_VS1"}});
    xml.close();
    xml.close();
    xml.close();
    xml.open("SystemDefinedSubmoduleList");
    xml.open("InterfaceSubmoduleItem", {{"ID", "IDS_I"},
                                        {"SubmoduleIdentNumber", "0x00000001"},
                                        {"SubslotNumber", "32768"},
                                        {"TextId", "IDT_NAME_IS"},
                                        {"SupportedRT_Classes", "RT_CLASS_1"},
                                        {"SupportedProtocols", "SNMP;LLDP"},
                                        {"SupportedMibs", "MIB2"}});
    xml.open("ApplicationRelations");
    xml.leaf("TimingProperties",
             {{"SendClock", "32"}, {"ReductionRatio", "1 2 4 8 16 32 64 128 256 512"}});
    xml.close();
    // This closes InterfaceSubmoduleItem; the port items that follow are siblings of it inside
    // SystemDefinedSubmoduleList.
    xml.close();
    // The port number picks both the ID suffix and the subslot: "1" gives IDS_P1 at 32769 and "2"
    // gives IDS_P2 at 32770, matching the Port1 and Port2 subslot items above.
    for (const char* port : {"1", "2"}) {
        xml.leaf("PortSubmoduleItem", {{"ID", std::string("IDS_P") + port},
                                       {"SubmoduleIdentNumber", "0x00000002"},
                                       {"SubslotNumber", port[0] == '1' ? "32769" : "32770"},
                                       {"TextId", std::string("IDT_NAME_PS") + port},
                                       {"MaxPortRxDelay", "350"},
                                       {"MaxPortTxDelay", "160"}});
    }
    // Closes SystemDefinedSubmoduleList; the two XML comments then sit inside
    // DeviceAccessPointItem.
    xml.close();
    xml.comment("The access point supports fieldbus integration (slot clusters).");
    xml.comment("<FieldbusIntegrationSlots MaxSupported=\"127\" Range=\"100..9999\"/>");
    // These two closes end DeviceAccessPointItem and DeviceAccessPointList, leaving the stack as
    // it was on entry.
    xml.close();
    xml.close();
}

// Wraps one OctetString DataItem of `length` bytes in an Input or Output element named by
// `direction`.
void writeDataItem(XmlLines& xml, std::string_view direction, long long length,
                   std::string_view textId) {
    xml.open(direction);
    xml.leaf("DataItem", {{"DataType", "OctetString"},
                          {"Length", std::to_string(length)},
                          {"TextId", std::string(textId)}});
    xml.close();
}

// The order number is written only for the module-level ModuleInfo; the copy inside the submodule
// passes false.
void writeModuleInfo(XmlLines& xml, const std::string& name, const std::string& info,
                     bool orderNumber) {
    xml.open("ModuleInfo");
    xml.leaf("Name", {{"TextId", name}});
    xml.leaf("InfoText", {{"TextId", info}});
    if (orderNumber) xml.leaf("OrderNumber", {{"Value", "12345-0040-M"}});
    xml.close();
}

// Every ID and TextId of module k is derived from k; for k = 3 they are IDM_3, IDT_NAME_M3,
// IDT_INFO_M3, IDT_NAME_M3_IDT_REF_channel and IDT_NAME_M3_Base_Parameters, the same names
// writeTexts defines.
void writeModule(XmlLines& xml, std::size_t k, const ProfinetModule& module) {
    const std::string id = "IDM_" + std::to_string(k);
    const std::string name = "IDT_NAME_M" + std::to_string(k);
    const std::string info = "IDT_INFO_M" + std::to_string(k);
    const std::string channel = name + "_IDT_REF_channel";
    const std::string base = name + "_Base_Parameters";
    xml.open("ModuleItem", {{"ID", id}, {"ModuleIdentNumber", "0x00000002"}});
    writeModuleInfo(xml, name, info, true);
    xml.open("VirtualSubmoduleList");
    // The submodule reuses the module's ID, and its ident number is k written by hex8, so each
    // module's submodule ident differs.
    xml.open("VirtualSubmoduleItem", {{"ID", id}, {"SubmoduleIdentNumber", hex8(k)}});
    xml.open("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    // A direction with 0 or fewer bytes gets no DataItem; a module with neither inputs nor outputs
    // keeps an empty IOData element.
    if (module.input > 0) writeDataItem(xml, "Input", module.input, "IDT_Input_1");
    if (module.output > 0) writeDataItem(xml, "Output", module.output, "IDT_Output_1");
    xml.close();
    xml.open("RecordDataList");
    // A 2-byte parameter record at index 128; its Ref points to the ValueItem that writeLists
    // writes, and AllowedValues 0..2 matches the three Assign contents there.
    xml.open("ParameterRecordDataItem", {{"Index", "128"}, {"Length", "2"}});
    xml.leaf("Name", {{"TextId", channel}});
    xml.leaf("Const", {{"ByteOffset", "0"}, {"Data", "0x00,0x00"}});
    xml.leaf("Ref", {{"TextId", "IDT_REF_reaction_to_cpu_stop"},
                     {"ID", "IDT_REF_reaction_to_cpu_stop"},
                     {"Visible", "true"},
                     {"DataType", "BitArea"},
                     {"ByteOffset", "0"},
                     {"BitOffset", "0"},
                     {"BitLength", "2"},
                     {"DefaultValue", "2"},
                     {"AllowedValues", "0..2"},
                     {"ValueItemTarget", "IDV_reaction_to_cpu_stop"}});
    // Two menu levels: the channel menu refers to the base-parameters menu, which holds the only
    // parameter reference.
    xml.open("MenuList");
    xml.open("MenuItem", {{"ID", channel}});
    xml.leaf("Name", {{"TextId", channel}});
    xml.leaf("MenuRef", {{"MenuTarget", base}});
    xml.close();
    xml.open("MenuItem", {{"ID", base}});
    xml.leaf("Name", {{"TextId", base}});
    xml.leaf("ParameterRef", {{"ParameterTarget", "IDT_REF_reaction_to_cpu_stop"}});
    xml.close();
    // Closes MenuList, ParameterRecordDataItem and RecordDataList, so the second ModuleInfo lands
    // inside VirtualSubmoduleItem.
    xml.close();
    xml.close();
    xml.close();
    writeModuleInfo(xml, name, info, false);
    // Closes VirtualSubmoduleItem, VirtualSubmoduleList and ModuleItem.
    xml.close();
    xml.close();
    xml.close();
}

// n is the number of regular modules; with two modules the ModuleIdentNumber is hex8(3) and the
// SubmoduleIdentNumber hex8(2).
void writeDiagnosticModule(XmlLines& xml, std::size_t n) {
    xml.open("ModuleItem", {{"ID", "IDM_D"}, {"ModuleIdentNumber", hex8(n + 1)}});
    writeModuleInfo(xml, "IDT_NAME_MD", "IDT_INFO_MD", true);
    xml.open("VirtualSubmoduleList");
    xml.open("VirtualSubmoduleItem", {{"ID", "IDM_D"}, {"SubmoduleIdentNumber", hex8(n)}});
    xml.open("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    // The diagnostic module always has a fixed 2-byte input and no output.
    writeDataItem(xml, "Input", 2, "IDT_Input_1");
    xml.close();
    writeModuleInfo(xml, "IDT_NAME_MD", "IDT_INFO_MD", false);
    xml.close();
    xml.close();
    xml.close();
}

// The ValueItem ID and the Assign TextIds here are the ones referenced by each module's parameter
// record and defined in writeTexts.
void writeLists(XmlLines& xml) {
    xml.open("ValueList");
    xml.open("ValueItem", {{"ID", "IDV_reaction_to_cpu_stop"}});
    xml.open("Assignments");
    xml.leaf("Assign", {{"TextId", "IDT_ASSIGN_do_set_substitude_values"}, {"Content", "0"}});
    xml.leaf("Assign", {{"TextId", "IDT_ASSIGN_do_values_will_hold"}, {"Content", "1"}});
    xml.leaf("Assign", {{"TextId", "IDT_ASSIGN_do_continue_counting"}, {"Content", "2"}});
    xml.close();
    xml.close();
    xml.close();
    xml.open("CategoryList");
    xml.open("CategoryItem", {{"ID", "IDC_DI"}, {"TextId", "IDT_CATEGORY_DI"}});
    xml.leaf("InfoText", {{"TextId", "IDT_INFO_DI"}});
    xml.close();
    xml.open("CategoryItem", {{"ID", "IDC_DO"}, {"TextId", "IDT_CATEGORY_DO"}});
    xml.leaf("InfoText", {{"TextId", "IDT_INFO_DO"}});
    xml.close();
    xml.close();
}

// Writes one Text per TextId used elsewhere in the document; a TextId added to another writer
// needs an entry here.
void writeTexts(XmlLines& xml, std::size_t moduleCount, bool diagnosticModule) {
    const auto text = [&](const std::string& id, const std::string& value) {
        xml.leaf("Text", {{"TextId", id}, {"Value", value}});
    };
    xml.open("ExternalTextList");
    xml.open("PrimaryLanguage");
    text("IDT_INFO_Device", "Brevix Gateways");
    text("IDT_NAME_DAP1", "EthernetIPMaster");
    text("IDT_INFO_DAP1", "EthernetIP Adapter");
    text("IDT_SUBSLOT_1", "Subslot 1");
    text("IDT_SUBSLOT_Interface", "Interface");
    text("IDT_SUBSLOT_Port1", "Port 1");
    text("IDT_SUBSLOT_Port2", "Port 2");
    text("IDT_RECORD_NAME_Head", "Parameters of head module");
    text("IDT_REF_Power", "Percent power");
    text("IDT_NAME_VS1", "Submodule V1");
    text("IDT_INFO_VS1", "Description of submodule V1");
    text("IDT_NAME_IS", "I");
    text("IDT_NAME_PS1", "P1");
    text("IDT_NAME_PS2", "P2");
    // Four texts per module, named as in writeModule; for k = 2 the info text is "device
    // EthernetIPSlave2".
    for (std::size_t k = 1; k <= moduleCount; ++k) {
        const std::string name = "IDT_NAME_M" + std::to_string(k);
        text(name, "Module");
        text("IDT_INFO_M" + std::to_string(k), "device EthernetIPSlave" + std::to_string(k));
        text(name + "_IDT_REF_channel", "Canale x");
        text(name + "_Base_Parameters", "Base Parameters");
    }
    // The diagnostic texts are written under the same condition as the diagnostic module itself.
    if (diagnosticModule) {
        text("IDT_NAME_MD", "Module_Diagnostic");
        text("IDT_INFO_MD", "Diagnostic");
    }
    text("IDT_NAME_FAP", "FAP for EthernetIPMaster");
    text("IDT_INFO_FAP", "Description of FAP for EthernetIPMaster");
    text("IDT_RECORD_NAME_SlotCluster", "Parameters of the FAP");
    text("IDT_REF_SlotClusterBegin", "Beginning of slot cluster");
    text("IDT_NAME_M_PB1", "EthernetIPMaster ");
    text("IDT_INFO_M_PB1", "Description of EthernetIPMaster");
    text("IDT_NAME_S_PB1", "Module of a EthernetIPMaster");
    text("IDT_INFO_S_PB1", "Description of module of a EthernetIPMaster");
    text("IDT_PB_Input", "Digital input EthernetIPMaster");
    text("IDT_PB_InputBit0", "Digital input bit EthernetIPMaster");
    text("IDT_NAME_S1", "Submodule 1");
    text("IDT_INFO_S1", "Description of submodule 1");
    text("IDT_Input_1", "Input byte");
    text("IDT_Output_1", "Output word");
    text("IDT_CATEGORY_DI", "Digital Input");
    text("IDT_INFO_DI", "Description of digital input");
    text("IDT_CATEGORY_DO", "Digital output");
    text("IDT_INFO_DO", "Description of digital output");
    text("IDT_REF_reaction_to_cpu_stop", "Reaction to CPU STOP");
    // These three carry Value before TextId.
    xml.leaf("Text", {{"Value", "Output substitute value"},
                      {"TextId", "IDT_ASSIGN_do_set_substitude_values"}});
    xml.leaf("Text", {{"Value", "Keep last value"}, {"TextId", "IDT_ASSIGN_do_values_will_hold"}});
    xml.leaf("Text",
             {{"Value", "Continue operation"}, {"TextId", "IDT_ASSIGN_do_continue_counting"}});
    xml.close();
    xml.close();
}

// A missing attribute gives 0, and text that toInt64Or cannot read also falls back to 0.
long long attributeNumber(pugi::xml_node row, std::string_view name) {
    const auto value = project::attributeText(row, name);
    return value ? text::toInt64Or(*value, 0) : 0;
}

}  // namespace

// Year, month and day are written with padded widths 4, 2 and 2 after "-", followed by ".xml".
std::string gsdmlFixedPart2(const LocalDateTime& date) {
    return "-" + padded(date.year, 4) + padded(date.month, 2) + padded(date.day, 2) + ".xml";
}

// The trim only decides whether the user part is used and whether "_" is inserted; the untrimmed
// text is appended. For "plant" the name is kGsdmlFixedPart1 + "_plant" + the date part; for
// "_plant" no extra "_" is added.
std::string gsdmlFileName(std::string_view userPart, const LocalDateTime& date) {
    std::string name(kGsdmlFixedPart1);
    const std::string_view trimmed = text::trimView(userPart);
    if (!trimmed.empty()) {
        if (trimmed.front() != '_') name += "_";
        name += userPart;
    }
    return name + gsdmlFixedPart2(date);
}

fs::path gsdmlTarget(const fs::path& chosen, const std::string& generatedName) {
    // The generated name is read as UTF-8 through u8path and replaces the file name of the dialog
    // choice.
    return chosen.parent_path() / fs::u8path(generatedName);
}

Expected<ProfinetData> Load_Profinet_Data(const fs::path& projectDir) {
    ProfinetData data;
    // A failure opening either document returns its error at once, leaving nothing of the partly
    // filled data.
    auto parGen = project::DocumentReader::open(projectDir / project::kParGenFile);
    if (!parGen) return parGen.error();
    // A blank or whitespace-only station name keeps the default; a non-blank one is stored
    // untrimmed.
    if (const auto name = parGen->element("PROFINET_NAME_STA");
        name && !text::trimView(*name).empty()) {
        data.stationName = *name;
    }
    // Only the exact text "1" turns an option on.
    data.singleModule = parGen->element("PROFINET_Create_Single_Module") == "1";
    data.diagnostic = parGen->element("PROFINET_ENABLE_DIAGNOSTIC") == "1";

    auto rules = project::DocumentReader::open(projectDir / project::kEtherNetIpRulesFile);
    if (!rules) return rules.error();
    // Only element children count as rows; reading stops once kMaxProfinetModules modules are
    // collected, so later rows are ignored.
    for (const pugi::xml_node row : rules->root().children()) {
        if (row.type() != pugi::node_element) continue;
        if (data.modules.size() == static_cast<std::size_t>(kMaxProfinetModules)) break;
        data.modules.push_back({attributeNumber(row, enip::rules::Num_Input),
                                attributeNumber(row, enip::rules::Num_Output)});
    }
    // In single-module mode all rows are merged; rows (4 in, 8 out) and (6 in, 2 out) give one
    // module (10, 10).
    if (data.singleModule && data.modules.size() > 1) {
        ProfinetModule sum;
        for (const ProfinetModule& module : data.modules) {
            sum.input += module.input;
            sum.output += module.output;
        }
        data.modules.assign(1, sum);
    }
    // In single-module mode diagnostics add 2 output bytes to the merged module instead of a
    // separate module, so (10, 10) becomes (10, 12); with no rows nothing is added.
    if (data.singleModule && data.diagnostic && !data.modules.empty()) {
        data.modules.front().output += 2;
    }
    return data;
}

std::vector<std::string> gsdmlLines(const ProfinetData& data) {
    // A separate diagnostic module exists only when diagnostics are on and modules are not merged,
    // matching how Load_Profinet_Data treats the merged case.
    const bool diagnosticModule = data.diagnostic && !data.singleModule;
    XmlLines xml;
    xml.raw(R"(<?xml version="1.0" encoding="iso-8859-1"?>)");
    xml.comment("A fieldbus integration example.");
    xml.open("ISO15745Profile", {{"xmlns", "http://www.profibus.com/GSDML/2003/11/DeviceProfile"},
                                 {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
                                 {"xsi:schemaLocation",
                                  "http://www.profibus.com/GSDML/2003/11/DeviceProfile "
                                  "..\\xsd\\GSDML-DeviceProfile-v2.31.xsd"}});
    writeHeader(xml);
    xml.open("ProfileBody");
    xml.open("DeviceIdentity", {{"VendorID", "0x3A7C"}, {"DeviceID", "0x02D9"}});
    xml.leaf("InfoText", {{"TextId", "IDT_INFO_Device"}});
    xml.leaf("VendorName", {{"Value", std::string(kMakerName)}});
    xml.close();
    xml.open("DeviceFunction");
    xml.leaf("Family", {{"MainFamily", "Gateway"}, {"ProductFamily", "HD47618"}});
    xml.close();
    xml.open("ApplicationProcess");
    writeAccessPoint(xml, data, diagnosticModule);
    xml.open("ModuleList");
    xml.comment("The \"normal\" module carrying the FAP.");
    for (std::size_t k = 1; k <= data.modules.size(); ++k) writeModule(xml, k, data.modules[k - 1]);
    if (diagnosticModule) writeDiagnosticModule(xml, data.modules.size());
    xml.close();
    writeLists(xml);
    writeTexts(xml, data.modules.size(), diagnosticModule);
    // Closes ApplicationProcess, ProfileBody and ISO15745Profile, which empties the stack before
    // take.
    xml.close();
    xml.close();
    xml.close();
    return xml.take();
}

// The lines are built only after loading succeeds, and the returned string is exactly what was
// passed to writeFileAtomic.
Expected<std::string> Write_GSDML_File(const fs::path& projectDir, const fs::path& target) {
    auto data = Load_Profinet_Data(projectDir);
    if (!data) return data.error();
    std::string bytes = joinCrLf(gsdmlLines(*data));
    const Status written = io::writeFileAtomic(target, bytes);
    if (!written) return written.error();
    return bytes;
}

}  // namespace sw::generators
