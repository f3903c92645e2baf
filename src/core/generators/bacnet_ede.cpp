/*
 * Produces the EDE table of BACnet objects, and checks its inputs ahead of time.
 * readBacnetEdeSettings takes the device instance and the long-name option from the general
 * parameter document. buildEdeObjects turns the rows of the object document into table entries and
 * numbers the instances separately for each object type. edeLines formats those entries and
 * refuses any field that holds ";" or a line end. writeBacnetEdeFile chains these steps and writes
 * the result. edeInputFindings repeats the same text tests over the editor's tables, adds a range
 * test on the device instance and a duplicate-name test, and reports findings instead of failing.
 */
#include "core/generators/bacnet_ede.h"

#include <array>
#include <map>
#include <utility>

#include "core/io/file_io.h"
#include "core/project/document.h"
#include "core/project/projects.h"
#include "core/rules/bacnet_set_access.h"
#include "core/text/decode.h"
#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::generators {

namespace {

namespace fs = std::filesystem;

// Object type names as Data_Type holds them in upper case, with their BACnet object type numbers;
// bacnetObjectTypeCode looks a text up here after trimming it and converting it to upper case.
constexpr std::array<std::pair<std::string_view, int>, 18> kObjectTypes{{
    {"ANALOG INPUT", 0},
    {"ANALOG OUT", 1},
    {"ANALOG VALUE", 2},
    {"BINARY INPUT", 3},
    {"BINARY OUT", 4},
    {"BINARY VALUE", 5},
    {"MULTI STATE INPUT", 13},
    {"MULTI STATE OUTPUT", 14},
    {"MULTI STATE VALUE", 19},
    {"LIFE SAFETY POINT", 21},
    {"LIFE SAFETY ZONE", 22},
    {"ACCUMULATOR", 23},
    {"ACCESS DOOR", 30},
    {"CHARACTERSTRING VALUE", 40},
    {"DATETIME VALUE", 44},
    {"INTEGER VALUE", 45},
    {"LARGE ANALOG VALUE", 46},
    {"POSITIVE INTEGER VALUE", 48},
}};

// Hours, minutes and seconds, then day, month and year, each passed through padded with a width of
// 2.
std::string timestamp(const LocalDateTime& now) {
    return padded(now.hour, 2) + ":" + padded(now.minute, 2) + ":" + padded(now.second, 2) + " " +
           padded(now.day, 2) + "/" + padded(now.month, 2) + "/" + padded(now.year, 2);
}

// A field of the semicolon-separated table may hold neither the separator
// nor a line end.
bool breaksTable(std::string_view field) {
    return field.find_first_of(";\r\n") != std::string_view::npos;
}

std::string breakingTextMessage(std::string_view field) {
    return "the text \"" + std::string(field) +
           "\" holds a semicolon or a line break, which would break the EDE table";
}

std::string projectNameMessage(std::string_view projectName) {
    return "The project name \"" + std::string(projectName) +
           "\" holds a semicolon or a line break, which would break the EDE table";
}

// The largest device instance BACnet allows (4194303 means "none").
constexpr std::int64_t kMaxDeviceInstance = 4194302;

}  // namespace

// Linear search, first match wins. An unknown type gives 0, the same code as "ANALOG INPUT", so in
// buildEdeObjects such rows share the analog input instance counter.
int bacnetObjectTypeCode(std::string_view dataType) {
    const std::string key = text::upperAscii(text::trimView(dataType));
    for (const auto& [name, code] : kObjectTypes) {
        if (key == name) return code;
    }
    return 0;
}

// Callers test the returned Status; a failure leaves `settings` as it was, because nothing is
// assigned before the reads succeed.
Status readBacnetEdeSettings(const fs::path& projectDir, BacnetEdeSettings& settings) {
    auto document = project::DocumentReader::open(projectDir / project::kParGenFile);
    if (!document) return document.error();
    // A missing document counts as success and leaves the settings untouched.
    if (document->missing()) return {};
    // The type text goes through toInt32Or with 0 as fallback; for example "1" selects
    // BACnet_Ser_DEV_IDE, while "2" or "abc" selects BACnet_DEV_IDE.
    const int type = text::toInt32Or(document->element("BACnet_Type").value_or(""), 0);
    const auto instance = document->element(type == 1 ? "BACnet_Ser_DEV_IDE" : "BACnet_DEV_IDE");
    if (instance) settings.deviceInstance = *instance;
    // An absent element compares unequal to "1", and nothing here ever sets longNames back to
    // false.
    if (document->element("BACnet_Desc_Chars_Limit") == "1") settings.longNames = true;
    return {};
}

std::vector<TBACnet_EDE_Obj> buildEdeObjects(const rules::RuleDocument& document,
                                             const BacnetEdeSettings& settings) {
    // One counter per object type code; operator[] inserts 0 on first use, so the first object of
    // each type gets instance 0.
    std::map<int, int> counters;
    std::vector<TBACnet_EDE_Obj> objects;
    // Must match the cut that edeInputFindings uses for its duplicate-name test.
    const std::size_t nameLength = settings.longNames ? 32 : 16;
    for (const rules::PageRows& rows : document.pages) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string& mnemonic = rows.cell(i, "Mnemonic");
            const int code = bacnetObjectTypeCode(rows.cell(i, "Data_Type"));
            TBACnet_EDE_Obj object;
            object.DevObjInstance = settings.deviceInstance;
            object.ObjectName = text::utf8Prefix(mnemonic, nameLength);
            object.ObjectType = std::to_string(code);
            // Example: rows of types ANALOG INPUT, BINARY INPUT, ANALOG INPUT get instances 0, 0
            // and 1.
            object.ObjectInstance = std::to_string(counters[code]++);
            // The key name uses the full Mnemonic, whereas ObjectName and Description use the cut
            // one.
            object.Keyname = settings.deviceInstance + "_" + mnemonic + "_" + object.ObjectInstance;
            object.Description = object.ObjectName;
            object.UnitCode = rows.cell(i, "Eng_Unit");
            objects.push_back(std::move(object));
        }
    }
    return objects;
}

Expected<std::vector<std::string>> edeLines(std::string_view projectName,
                                            const std::vector<TBACnet_EDE_Obj>& objects,
                                            const LocalDateTime& now) {
    const std::string maker(kMakerName);
    std::vector<std::string> lines{
        "PROJECT_NAME; " + maker + "--" + std::string(projectName) + ";;;;;;",
        "VERSION_OF_REFERENCEFILE;1.0;;;;;;",
        "TIMESTAMP_OF_LAST_CHANGE;" + timestamp(now) + ";;;;;;",
        "AUTHOR_OF_LAST_CHANGE;" + maker + ";;;;;;",
        "VERSION_OF_LAYOUT;2;;;;;;",
        "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;",
        std::string("# keyname;device obj.-instance;object-name;object-type;object-instance;") +
            "description;unit-code;",
    };
    // The header lines are already built, but nothing is returned until the project name passes
    // this test.
    if (breaksTable(projectName)) return Error{projectNameMessage(projectName)};
    // Each of the seven fields is followed by ";", so every object line ends with a separator,
    // like the header lines do.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const TBACnet_EDE_Obj& o = objects[i];
        std::string line;
        // Keyname is checked first, and it contains the device instance and the Mnemonic, so a
        // separator in either of those is reported with the key name text as the quoted field.
        for (const std::string* field :
             {&o.Keyname, &o.DevObjInstance, &o.ObjectName, &o.ObjectType, &o.ObjectInstance,
              &o.Description, &o.UnitCode}) {
            if (breaksTable(*field)) {
                // Objects are counted from 1 in the message.
                return Error{"BACnet object " + std::to_string(i + 1) + ": " +
                             breakingTextMessage(*field)};
            }
            line += *field;
            line += ';';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void edeInputFindings(const fs::path& projectDir, std::string_view projectName,
                      const lang::StringTable& texts, FindingSink& sink) {
    BacnetEdeSettings settings;
    // An unreadable settings document or table document yields no findings here.
    if (!readBacnetEdeSettings(projectDir, settings)) return;
    // The editor's tables as the long-name option lays them out.
    rules::RuleTables tables(rules::bacnetSetAccessSpec(settings.longNames));
    if (!tables.load(projectDir / project::kBacnetSlaveSetAccessFile)) return;
    bool anyObject = false;
    // Only rows the tables actually store count; pages with no rows do not trigger any checks.
    for (int p = 0; p < tables.pageCount(); ++p) anyObject |= !tables.storedRows(p).empty();
    if (!anyObject) return;

    // Returns what sink.add returns; false stops the whole check at once.
    const auto add = [&sink](Severity severity, std::string_view document, std::string column,
                             std::string message) {
        Finding finding;
        finding.severity = severity;
        finding.document = std::string(document);
        finding.column = std::move(column);
        finding.message = std::move(message);
        return sink.add(std::move(finding));
    };
    if (breaksTable(projectName) && !add(Severity::Error, project::kBacnetSlaveSetAccessFile, {},
                                         projectNameMessage(projectName))) {
        return;
    }
    const std::string instanceElement = "BACnet_DEV_IDE";
    if (breaksTable(settings.deviceInstance)) {
        if (!add(Severity::Error, project::kParGenFile, instanceElement,
                 "BACnet device instance: " + breakingTextMessage(settings.deviceInstance))) {
            return;
        }
    } else {
        // A text that is not a number reads as -1, so it gets the same warning as an out-of-range
        // value such as "4194303".
        const std::int64_t instance = text::toInt64Or(settings.deviceInstance, -1);
        if ((instance < 0 || instance > kMaxDeviceInstance) &&
            !add(Severity::Warning, project::kParGenFile, instanceElement,
                 "The BACnet device instance \"" + settings.deviceInstance +
                     "\" is not a number from 0 to " + std::to_string(kMaxDeviceInstance) +
                     ": the EDE file's device obj.-instance column would hold it as it is")) {
            return;
        }
    }

    // Page and row of the first row that produced a given object name, so later duplicates can
    // point back to it.
    struct Named {
        int page;
        int row;
    };
    std::map<std::string, Named> names;
    const std::size_t nameLength = settings.longNames ? 32 : 16;
    for (int p = 0; p < tables.pageCount(); ++p) {
        const app::TextTable& table = tables.page(p);
        for (const int row : tables.storedRows(p)) {
            const auto at = [&](Severity severity, int column, std::string message) {
                Finding finding;
                finding.severity = severity;
                finding.row = row;
                finding.page = p;
                finding.columnIndex = column;
                finding.message = "Row " + std::to_string(row) + ": " + std::move(message);
                tables.locate(finding, texts);
                return sink.add(std::move(finding));
            };
            bool broken = false;
            // Both cells are tested and each one is reported, but a broken row is then left out of
            // the name test, because the generator would refuse it anyway.
            for (const int column : {rules::kBacnetEngUnit, rules::kBacnetMnemonic}) {
                const std::string& cell = table.cell(row, column);
                if (!breaksTable(cell)) continue;
                broken = true;
                if (!at(Severity::Error, column, breakingTextMessage(cell))) return;
            }
            if (broken) continue;
            // The same cut as buildEdeObjects, so Mnemonics that differ only after the 16th or
            // 32nd character collide here as they would in the file.
            std::string name =
                text::utf8Prefix(table.cell(row, rules::kBacnetMnemonic), nameLength);
            // try_emplace keeps the first row for a name; every later row with that name is
            // reported against it.
            const auto [first, added] = names.try_emplace(name, Named{p, row});
            if (added) continue;
            std::string message = "the object name \"" + name + "\" (the Mnemonic cut to " +
                                  std::to_string(nameLength) +
                                  " characters) is also the name of row " +
                                  std::to_string(first->second.row);
            // The page caption is added only when the earlier row is on another page.
            if (first->second.page != p) {
                const auto page = static_cast<std::size_t>(first->second.page);
                message += " of ";
                message += texts.text(tables.editorSpec().pages[page].captionIndex);
            }
            message += ": BACnet clients refuse two objects of one name";
            if (!at(Severity::Warning, rules::kBacnetMnemonic, std::move(message))) return;
        }
    }
}

Expected<std::string> writeBacnetEdeFile(const fs::path& projectDir, std::string_view projectName,
                                         const fs::path& output, const LocalDateTime& now,
                                         BacnetEdeSettings& settings) {
    // The work is done on a copy, so the caller's settings stay unchanged on any error before the
    // lines are built.
    BacnetEdeSettings updated = settings;
    if (Status s = readBacnetEdeSettings(projectDir, updated); !s) return s.error();
    const fs::path file = projectDir / project::kBacnetSlaveSetAccessFile;
    // Only the attributes in kEdeRowAttributes are read; the name length still comes from
    // `updated.longNames`.
    auto document =
        rules::readRuleDocument(*rules::bacnetSetAccessSpec(false), file, kEdeRowAttributes);
    if (!document) return document.error();
    auto lines = edeLines(projectName, buildEdeObjects(*document, updated), now);
    if (!lines) return lines.error();
    // The settings are committed once the lines exist, which is before the write, so they stay
    // updated even if writeAnsiLines fails.
    settings = updated;
    return writeAnsiLines(output, *lines);
}

}  // namespace sw::generators
