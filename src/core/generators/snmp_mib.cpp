/*
 * Produces an SNMP MIB text from the project's SNMP trap rules. Collect_Trap_Objects reads the
 * trap rule document and keeps the enabled rules of the read page and the write page, each as a
 * description plus an integer or string flag. mibLines places them in a fixed skeleton: header and
 * identity, three fixed objects, eight block objects per buffer, then one object per enabled rule
 * under bufferinval or bufferoutval and one notification per read rule. writeMibFile chains the
 * two steps and returns whatever writeAnsiLines returns.
 */
#include "core/generators/snmp_mib.h"

#include "core/generators/generator_common.h"
#include "core/io/file_io.h"
#include "core/project/projects.h"
#include "core/rules/snmp_trap.h"
#include "core/text/text_util.h"

namespace sw::generators {

namespace {

namespace fs = std::filesystem;

// The rules of one table that the MIB describes: the enabled ones, in order.
Expected<std::vector<MibObject>> usedRules(const fs::path& file, std::string_view container,
                                           const rules::PageRows& rows) {
    // Position in the result, not row index, later numbers the objects, so disabled rows leave no
    // gaps.
    std::vector<MibObject> objects;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A rule is integer only when its Type is "INT" in any ASCII case; any other Type,
        // including empty, is an octet string.
        if (!rules::isChecked(rows.cell(i, "Enable"))) continue;
        objects.push_back(
            {rows.cell(i, "Description"), text::upperAscii(rows.cell(i, "Type")) == "INT"});
    }
    // Too many enabled rules fail the whole collection with an error that names the file, the
    // container and the count.
    if (objects.size() > kMaxMibObjectsPerDirection) {
        return Error{io::displayPath(file) + ": " + std::string(container) + " holds " +
                     std::to_string(objects.size()) + " enabled rules; a MIB describes at most " +
                     std::to_string(kMaxMibObjectsPerDirection)};
    }
    return objects;
}

// One fixed object of the skeleton on one line.
std::string fixedObject(const std::string& name, bool integer, bool writable,
                        const std::string& description, const std::string& parent, int number) {
    // Padding keeps the fixed objects in columns: both syntax texts are 14 characters and both
    // access texts 11.
    return name + "  OBJECT-TYPE SYNTAX " + (integer ? "INTEGER       " : "OCTET STRING  ") +
           "MAX-ACCESS " + (writable ? "read-write " : "read-only  ") +
           "STATUS current  DESCRIPTION \"" + description + "\" ::= { " + parent + " " +
           std::to_string(number) + "}";
}

void addBlocks(std::vector<std::string>& lines, const std::string& parent, bool writable) {
    // Numbers 1 to 8 are taken by the blocks, so each buffer's rule objects go under number 9.
    for (int n = 1; n <= 8; ++n) {
        lines.push_back(fixedObject(parent + "blk" + std::to_string(n), false, writable,
                                    "data block n." + std::to_string(n), parent, n));
    }
}

std::string syntax(const MibObject& object) {
    return object.integer ? "SYNTAX INTEGER" : "SYNTAX OCTET STRING";
}

// Variable line A (read) or B (write): the object named after its rule.
std::string objectLine(const MibObject& object, const std::string& parent, const std::string& k,
                       bool writable) {
    // A rule without description is named after its place; the second read rule becomes
    // "bufferinval2" at { bufferinval 2 }.
    const std::string name = object.description.empty() ? parent + k : object.description;
    return name + " OBJECT-TYPE " + syntax(object) + " MAX-ACCESS " +
           (writable ? "read-write" : "read-only") + " STATUS current DESCRIPTION \"" +
           object.description + "\" ::= { " + parent + " " + k + " }";
}

// Variable line C: the notification of read rule k.
std::string notificationLine(const MibObject& object, const std::string& k) {
    // Notifications are always named trapvalK, whatever the description; K is the rule's 1-based
    // position among enabled read rules.
    return "trapval" + k + " NOTIFICATION-TYPE " + syntax(object) +
           " MAX-ACCESS read-only STATUS current DESCRIPTION \"" + object.description +
           "\" ::= { trapsval " + k + " }";
}

void addObjects(std::vector<std::string>& lines, const std::vector<MibObject>& objects,
                const std::string& parent, bool writable) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        lines.push_back(objectLine(objects[i], parent, std::to_string(i + 1), writable));
    }
}

}  // namespace

Expected<TrapObjects> Collect_Trap_Objects(const fs::path& projectDir) {
    const fs::path file = projectDir / project::kSnmpTrapFile;
    // The spec and the read document share page indexes; lists has two entries, so both page
    // constants must be 0 or 1.
    const rules::RuleEditorSpec& editorSpec = *rules::snmpTrapSpec();
    auto document = rules::readRuleDocument(editorSpec, file);
    if (!document) return document.error();
    // A rule is read as the editor shows it: one without Enable is enabled.
    std::vector<MibObject> lists[2];
    for (const int page : {rules::kSnmpReadPage, rules::kSnmpWritePage}) {
        const auto p = static_cast<std::size_t>(page);
        // A page over the limit stops collection and its error is returned; the write page is not
        // checked if the read page fails.
        auto used = usedRules(file, editorSpec.pages[p].container, document->pages[p]);
        if (!used) return used.error();
        lists[p] = std::move(*used);
    }
    return TrapObjects{std::move(lists[rules::kSnmpReadPage]),
                       std::move(lists[rules::kSnmpWritePage])};
}

std::vector<std::string> mibLines(const TrapObjects& objects) {
    const std::string site(kMakerSite);
    // Lines are emitted in this order so that each OBJECT IDENTIFIER line comes before objects
    // that name it as parent.
    std::vector<std::string> lines{
        "GATEWAY DEFINITIONS ::= BEGIN",
        "IMPORTS",
        "       MODULE-IDENTITY,OBJECT-TYPE",
        "         FROM SNMPv2-SMI",
        "         DisplayString, TimeStamp",
        "         FROM SNMPv2-TC",
        "         enterprises",
        "         FROM RFC1155-SMI;",
        "",
        "identity MODULE-IDENTITY",
        "    LAST-UPDATED \"201701310000Z\"",
        "    ORGANIZATION \"" + site + "\"",
        "    CONTACT-INFO \"" + std::string(kMakerName),
        "                 postal address: see " + site,
        "                 e-mail: " + std::string(kMakerEmail) + "\"",
        "    DESCRIPTION \"MIB objects for agent module \"",
        "    REVISION \"201701310000Z\"",
        "    DESCRIPTION \"Corrected notification \"",
        "    REVISION \"200202060000Z\"",
        "    DESCRIPTION \"First draft\"",
        "    ::= { brevix 2 }",
        "brevix          OBJECT IDENTIFIER ::= { enterprises 47093 }",
        "gateway OBJECT IDENTIFIER::= { brevix 1 }",
        "application OBJECT IDENTIFIER::= { gateway 1 }",
        "data OBJECT IDENTIFIER::= { application 1 }",
        fixedObject("hellostring", false, false, "", "data", 1),
        fixedObject("countin", true, false, "", "data", 2),
        fixedObject("countout", true, true, "", "data", 3),
        "bufferin OBJECT IDENTIFIER::= { data 4 }",
    };
    addBlocks(lines, "bufferin", false);
    lines.emplace_back(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
    // Read rules become read-only objects; the write rules below become read-write objects under
    // bufferoutval.
    addObjects(lines, objects.read, "bufferinval", false);
    lines.emplace_back("bufferout OBJECT IDENTIFIER::= { data 5 }");
    addBlocks(lines, "bufferout", true);
    lines.emplace_back(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    addObjects(lines, objects.write, "bufferoutval", true);
    lines.emplace_back("traps OBJECT IDENTIFIER::= { application 2 }");
    lines.emplace_back(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
    // Only read rules get notifications, numbered like their objects, so read rule 3 gives both
    // bufferinval 3 and trapsval 3.
    for (std::size_t i = 0; i < objects.read.size(); ++i) {
        lines.push_back(notificationLine(objects.read[i], std::to_string(i + 1)));
    }
    lines.emplace_back("END");
    return lines;
}

Expected<std::string> Write_MIB_File(const fs::path& output, const TrapObjects& objects) {
    return writeAnsiLines(output, mibLines(objects));
}

// Nothing is written when collection fails; the error is returned unchanged.
Expected<std::string> writeMibFile(const fs::path& projectDir, const fs::path& output) {
    auto objects = Collect_Trap_Objects(projectDir);
    if (!objects) return objects.error();
    return Write_MIB_File(output, *objects);
}

}  // namespace sw::generators
