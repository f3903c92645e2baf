/*
 * Builds a CANopen EDS text from two project documents: the receive and transmit PDO lists, and
 * the SDO server objects. writeCanopenEdsFile reads both documents, sorts each object's
 * sub-indexes, and passes the result to buildCanopenEds. buildCanopenEds runs every check before
 * it writes any text, so an error leaves no partial output. It then appends sections to an EdsText
 * in a fixed order: header, object lists, fixed communication objects, PDO objects, application
 * objects. The PDO object numbers come from pdoObjectNumbers and are shared by the
 * [OptionalObjects] list, the collision check and writePdoObjects, so those three must agree. The
 * joined CR LF text is written atomically.
 */
#include "core/generators/canopen_eds.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "core/io/file_io.h"
#include "core/project/projects.h"
#include "core/rules/canopen_tables.h"
#include "core/text/int_conv.h"

namespace sw::generators {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Names of the entries of the receive and transmit data objects, by PDO.
constexpr std::array<std::string_view, kMaxPdosPerDirection> kReceiveNames{
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// Indexed by the transmit PDO's position, like the receive names; checkPdos limits each list to
// kMaxPdosPerDirection before writePdoObjects reads these arrays.
constexpr std::array<std::string_view, kMaxPdosPerDirection> kTransmitNames{
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// Base indexes of the receive and transmit data objects; PDO i of a direction uses base + i.
constexpr std::uint32_t kReceiveData = 0x7000;
constexpr std::uint32_t kTransmitData = 0x7050;

// The PDOs of one table: COB-ID (0 when not a number) and Dimension (8 when
// not a number).
std::vector<CanopenPdo> toPdos(const rules::PageRows& rows) {
    // Row order is kept, so PDO i is row i of its table.
    std::vector<CanopenPdo> pdos;
    pdos.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        pdos.push_back({static_cast<std::uint32_t>(text::toInt64Or(rows.cell(i, "COB-ID"), 0)),
                        text::toInt32Or(rows.cell(i, "Dimension"), 8)});
    }
    return pdos;
}

// The name of a page's container, for messages.
const std::string& containerName(const rules::RuleEditorSpec& editorSpec, int page) {
    // The page index must exist in the editor description; it is cast to size_t without a check.
    return editorSpec.pages[static_cast<std::size_t>(page)].container;
}

// "ParameterName=..", "ObjectType=0x07", "DataType=..", "AccessType=..",
// "DefaultValue=.." when given, "PDOMapping=..": the shape of a plain variable.
Lines variable(std::string_view name, std::string_view dataType, std::string_view access,
               std::optional<std::string> defaultValue, std::string_view pdoMapping = "0") {
    // When the default value is nullopt the DefaultValue line is left out; writeData passes "1" as
    // the mapping value for its entries.
    Lines lines{"ParameterName=" + std::string(name), "ObjectType=0x07",
                "DataType=" + std::string(dataType), "AccessType=" + std::string(access)};
    if (defaultValue) lines.push_back("DefaultValue=" + *defaultValue);
    lines.push_back("PDOMapping=" + std::string(pdoMapping));
    return lines;
}

// The header lines of an object with sub-indexes.
Lines compound(int subNumber, std::string_view name, std::string_view objectType) {
    // SubNumber counts sub0 as well, for example 3 for a section with sub0 to sub2.
    return {"SubNumber=" + std::to_string(subNumber), "ParameterName=" + std::string(name),
            "ObjectType=" + std::string(objectType)};
}

// Collects the file as separate lines with no line ends; joinCrLf adds them in buildCanopenEds.
class EdsText {
public:
    // A section: its name line, its lines, then an empty line unless told not to.
    void section(const std::string& name, const Lines& body, bool emptyLineAfter = true) {
        lines_.push_back("[" + name + "]");
        lines_.insert(lines_.end(), body.begin(), body.end());
        // Adding the empty line here is why every section except 1280sub3 is followed by a blank
        // line.
        if (emptyLineAfter) lines_.emplace_back();
    }
    void line(std::string text) { lines_.push_back(std::move(text)); }
    const Lines& lines() const { return lines_; }

private:
    Lines lines_;
};

// Hex digits of a fixed width, used for section names and values.
std::string hex4(std::uint32_t v) { return hexDigits(v, 4); }
std::string hex2(std::uint32_t v) { return hexDigits(v, 2); }

// 12-hour clock: 0..11 as they are with "AM", 13..23 less 12 with "PM"; the
// hour 12 is noon and reads "12" with "PM".
std::string timeText(const LocalDateTime& now) {
    // For example, hour 0 gives "00" with "AM", hour 12 gives "12" with "PM", and 15:07 gives
    // "03:07PM", with no space and no seconds.
    const bool afternoon = now.hour >= 12;
    const int hour = now.hour > 12 ? now.hour - 12 : now.hour;
    return padded(hour, 2) + ":" + padded(now.minute, 2) + (afternoon ? "PM" : "AM");
}

std::string dateText(const LocalDateTime& now) {
    // Month, day, then the year in full; month 7 and day 3 begin the text with "07-03-".
    return padded(now.month, 2) + "-" + padded(now.day, 2) + "-" + std::to_string(now.year);
}

void writeHeader(EdsText& eds, const CanopenEdsInput& input, const LocalDateTime& now) {
    // The same time and date texts fill both the creation and the modification fields.
    const std::string time = timeText(now);
    const std::string date = dateText(now);
    const std::string maker(kMakerName);
    const std::string description(kCanopenEdsDescription);
    eds.section("FileInfo",
                {"FileName=" + std::string(kCanopenEdsName), "FileVersion=1", "FileRevision=0",
                 "EDSVersion=4.0", "Description=" + description, "CreationTime=" + time,
                 "CreationDate=" + date, "CreatedBy=" + maker, "ModificationTime=" + time,
                 "ModificationDate=" + date, "ModifiedBy=" + maker});
    eds.section("DeviceInfo", {"VendorName=" + maker,
                               "VendorNumber=0x00",
                               "ProductName=" + description,
                               "ProductNumber=529",
                               "RevisionNumber=0x0",
                               "OrderCode=HD63529",
                               "BaudRate_10=1",
                               "BaudRate_20=1",
                               "BaudRate_50=1",
                               "BaudRate_125=1",
                               "BaudRate_250=1",
                               "BaudRate_500=1",
                               "BaudRate_800=0",
                               "BaudRate_1000=1",
                               "DynamicChannelsSupported=0",
                               "GroupMessaging=0",
                               "LSS_Supported=0",
                               "Granularity=0",
                               "SimpleBootUpSlave=1",
                               "SimpleBootUpMaster=0",
                               "NrOfRXPDO=" + std::to_string(input.receive.size()),
                               "NrOfTXPDO=" + std::to_string(input.transmit.size())});
    eds.section("Comments", {"Lines=0"});
    Lines dummies;
    // Gives Dummy0001 through Dummy0007, each set to 0.
    for (int k = 1; k <= 7; ++k) dummies.push_back("Dummy000" + std::to_string(k) + "=0");
    eds.section("DummyUsage", dummies);
    // These three objects, together with the eight listed in [OptionalObjects], make up the eleven
    // entries of kFixedObjects.
    eds.section("MandatoryObjects", {"SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018"});
}

// The objects of the PDOs in the order of the [OptionalObjects] list.
std::vector<std::uint32_t> pdoObjectNumbers(const CanopenEdsInput& input) {
    // Example: two receive PDOs and one transmit PDO give 0x1400, 0x1401, 0x1600, 0x1601, 0x1800,
    // 0x1A00, 0x7000, 0x7001, 0x7050.
    std::vector<std::uint32_t> numbers;
    const auto add = [&](std::uint32_t base, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            numbers.push_back(base + static_cast<std::uint32_t>(i));
    };
    add(0x1400, input.receive.size());
    add(0x1600, input.receive.size());
    add(0x1800, input.transmit.size());
    add(0x1A00, input.transmit.size());
    add(kReceiveData, input.receive.size());
    add(kTransmitData, input.transmit.size());
    return numbers;
}

// The objects writeFixedObjects describes; checkObjects refuses an application object at any of
// these indexes, so this list must change together with writeFixedObjects.
constexpr std::array<std::uint32_t, 11> kFixedObjects{
    0x1000, 0x1001, 0x1005, 0x1006, 0x1008, 0x1014, 0x1016, 0x1017, 0x1018, 0x1029, 0x1280};

void writeObjectLists(EdsText& eds, const CanopenEdsInput& input,
                      const std::vector<std::uint32_t>& pdoObjects) {
    // Eight fixed entries are listed first, so the count is the PDO objects plus 8; with the nine
    // PDO objects of the example above it reads SupportedObjects=17.
    Lines optional{"SupportedObjects=" + std::to_string(pdoObjects.size() + 8),
                   "1=0x1005",
                   "2=0x1006",
                   "3=0x1008",
                   "4=0x1014",
                   "5=0x1016",
                   "6=0x1017",
                   "7=0x1029",
                   "8=0x1280"};
    // PDO objects are numbered from 9, following the fixed entries.
    int k = 9;
    for (const std::uint32_t object : pdoObjects) {
        optional.push_back(std::to_string(k++) + "=0x" + hex4(object));
    }
    eds.section("OptionalObjects", optional);
    // Application objects are listed in input order, numbered from 1.
    Lines manufacturer{"SupportedObjects=" + std::to_string(input.objects.size())};
    k = 1;
    for (const SDO_Index& object : input.objects) {
        manufacturer.push_back(std::to_string(k++) + "=0x" + hex4(object.Index));
    }
    eds.section("ManufacturerObjects", manufacturer);
}

void writeFixedObjects(EdsText& eds) {
    // Sections appear in the same order as kFixedObjects; the values are written as constant
    // texts.
    eds.section("1000", variable("Device Type", "0x0007", "const", "0x000101A4"));
    eds.section("1001", variable("Error Register", "0x0005", "ro", "0x00"));
    eds.section("1005", variable("COB-ID SYNC", "0x0007", "rw", "0x80000080"));
    eds.section("1006", variable("Communication Cycle Period", "0x0007", "rw", "0x00000000"));
    eds.section("1008", variable("Manufacturer Device Name", "0x0009", "const", "s1"));
    eds.section("1014", variable("COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80"));
    eds.section("1016", compound(3, "Heartbeat Consumer Entries", "0x08"));
    eds.section("1016sub0", variable("Number of Entries", "0x0005", "ro", "0x02"));
    eds.section("1016sub1", variable("Consumer Heartbeat Time 1", "0x0007", "rw", "0x00000000"));
    eds.section("1016sub2", variable("Consumer Heartbeat Time 2", "0x0007", "rw", "0x00000000"));
    eds.section("1017", variable("Producer Heartbeat Time", "0x0006", "rw", "0x000003E8"));
    // Five sub-entries, sub0 to sub4; the four identity values have no default.
    eds.section("1018", compound(5, "Identity Object", "0x09"));
    eds.section("1018sub0", variable("number of entries", "0x0005", "ro", "0x4"));
    eds.section("1018sub1", variable("Vendor Id", "0x0007", "ro", std::nullopt));
    eds.section("1018sub2", variable("Product Code", "0x0007", "ro", std::nullopt));
    eds.section("1018sub3", variable("Revision number", "0x0007", "ro", std::nullopt));
    eds.section("1018sub4", variable("Serial number", "0x0007", "ro", std::nullopt));
    eds.section("1029", compound(2, "Error Behaviour", "0x08"));
    eds.section("1029sub0", variable("Number of Entries", "0x0005", "ro", "1"));
    eds.section("1029sub1", variable("Communication Error", "0x0005", "rw", "0x0"));
    eds.section("1280", compound(4, "Client SDO Parameter 1", "0x09"));
    eds.section("1280sub0", variable("Number of Entries", "0x0005", "ro", "0x03"));
    eds.section("1280sub1", variable("COB-ID Client -> Server", "0x0007", "rw", std::nullopt));
    eds.section("1280sub2", variable("COB-ID Server -> Client", "0x0007", "rw", std::nullopt));
    // The first PDO or application object follows this section directly.
    eds.section("1280sub3", variable("Node ID of the SDO Server", "0x0005", "rw", std::nullopt),
                false);
}

void writeCommunication(EdsText& eds, std::uint32_t object, const std::string& name,
                        const CanopenPdo& pdo) {
    // Writes a header plus sub0 to sub3. The COB-ID is taken from the row and written as eight hex
    // digits; the transmission type and inhibit time are the same for every PDO.
    const std::string x = hex4(object);
    eds.section(x, compound(4, name, "0x09"));
    eds.section(x + "sub0", variable("Number of Entries", "0x0005", "ro", "0x03"));
    eds.section(x + "sub1", variable("COB-ID", "0x0007", "rw", "0x" + hexDigits(pdo.cobId, 8)));
    eds.section(x + "sub2", variable("Transmission Type", "0x0005", "rw", "0xFE"));
    eds.section(x + "sub3", variable("Inhibit Time", "0x0006", "rw", "0x0"));
}

void writeMapping(EdsText& eds, std::uint32_t object, const std::string& name,
                  std::uint32_t dataObject, int dimension) {
    // SubNumber includes sub0. A dimension of 0 leaves only sub0, with the count 0x00.
    const std::string x = hex4(object);
    eds.section(x, compound(dimension + 1, name, "0x09"));
    eds.section(x + "sub0", variable("Number of Entries", "0x0005", "ro",
                                     "0x" + hex2(static_cast<std::uint32_t>(dimension))));
    for (int j = 1; j <= dimension; ++j) {
        // Each entry is data object, sub-index, then "08"; for example, receive PDO 2 (object
        // 0x1601) with dimension 2 maps "0x70010108" and "0x70010208".
        const std::string entry = hex4(dataObject) + hex2(static_cast<std::uint32_t>(j)) + "08";
        eds.section(x + "sub" + std::to_string(j),
                    variable("Mapping Entry " + std::to_string(j), "0x0007", "ro", "0x" + entry));
    }
}

void writeData(EdsText& eds, std::uint32_t object, const std::string& name,
               std::string_view countAccess, std::string_view entryName,
               std::string_view entryAccess, int dimension) {
    const std::string x = hex4(object);
    // A compound of type 0x08 with one entry per byte of the PDO; for example, the first receive
    // PDO's entries are named "b1", "b2" and so on.
    eds.section(x, compound(dimension + 1, name, "0x08"));
    eds.section(x + "sub0", variable("Number of Entries", "0x0005", countAccess,
                                     "0x" + hex2(static_cast<std::uint32_t>(dimension))));
    for (int j = 1; j <= dimension; ++j) {
        eds.section(x + "sub" + std::to_string(j),
                    variable(std::string(entryName) + std::to_string(j), "0x0005", entryAccess,
                             "0x00", "1"));
    }
}

void writePdoObjects(EdsText& eds, const CanopenEdsInput& input) {
    // Section order matches the order pdoObjectNumbers produces: communication, then mapping, for
    // receive and then transmit, followed by the data objects.
    const auto number = [](std::size_t i) { return std::to_string(i + 1); };
    const auto at = [](std::uint32_t base, std::size_t i) {
        return base + static_cast<std::uint32_t>(i);
    };
    const auto& rx = input.receive;
    const auto& tx = input.transmit;
    for (std::size_t i = 0; i < rx.size(); ++i) {
        writeCommunication(eds, at(0x1400, i), "Receive PDO Communication Parameter " + number(i),
                           rx[i]);
    }
    for (std::size_t i = 0; i < rx.size(); ++i) {
        writeMapping(eds, at(0x1600, i), "Receive PDO Mapping Parameter", at(kReceiveData, i),
                     rx[i].dimension);
    }
    for (std::size_t i = 0; i < tx.size(); ++i) {
        writeCommunication(eds, at(0x1800, i), "Transmit PDO Communication Parameter " + number(i),
                           tx[i]);
    }
    for (std::size_t i = 0; i < tx.size(); ++i) {
        writeMapping(eds, at(0x1A00, i), "Transmit PDO Mapping Parameter " + number(i),
                     at(kTransmitData, i), tx[i].dimension);
    }
    // kReceiveNames[i] is in range because checkPdos has already capped rx.size().
    for (std::size_t i = 0; i < rx.size(); ++i) {
        writeData(eds, at(kReceiveData, i), "RPDO" + number(i), "ro", kReceiveNames[i], "rww",
                  rx[i].dimension);
    }
    for (std::size_t i = 0; i < tx.size(); ++i) {
        writeData(eds, at(kTransmitData, i), "TPDO" + number(i), "rw", kTransmitNames[i], "rwr",
                  tx[i].dimension);
    }
}

void writeApplicationObject(EdsText& eds, const SDO_Index& object) {
    const std::string x = hex4(object.Index);
    const auto& entries = object.Sub_Indexs;
    // This relies on entries being sorted by Sub, which Sort_SDO_Sub_Indexes does. When the
    // smallest sub-index is not 0, a count entry is added whose default is the largest sub-index;
    // for example, subs 1, 2 and 5 give SubNumber=4 and a sub0 default of 0x05.
    const bool needsCount = !entries.empty() && entries.front().Sub != 0;
    eds.section(x, {"SubNumber=" + std::to_string(entries.size() + (needsCount ? 1 : 0)),
                    "ParameterName=App Vars", "ObjectType=0x9"});
    if (needsCount) {
        eds.section(x + "sub0", {"ParameterName=Largest Sub-Index supported", "ObjectType=0x7",
                                 "DataType=0x0005", "AccessType=ro",
                                 "DefaultValue=0x" + hex2(entries.back().Sub), "PDOMapping=0"});
    }
    for (const SDO_Sub_Type& entry : entries) {
        Lines body{"ParameterName=Application Variable", "ObjectType=0x7"};
        // An NByte of 1 selects an 8-bit type and 2 a 16-bit type; any other value, including 0 or
        // 3, falls through to 32 bits.
        if (entry.Quantity == 1) {
            body.insert(body.end(), {"DataType=0x0005", "LowLimit=0x00", "HighLimit=0xFF",
                                     "DefaultValue=0x00"});
        } else if (entry.Quantity == 2) {
            body.insert(body.end(), {"DataType=0x0006", "LowLimit=0x0000", "HighLimit=0xFFFF",
                                     "DefaultValue=0x0000"});
        } else {
            body.insert(body.end(), {"DataType=0x0007", "LowLimit=0x00000000",
                                     "HighLimit=0xFFFFFFFF", "DefaultValue=0x00000000"});
        }
        body.push_back(entry.Readonly ? "AccessType=ro" : "AccessType=rw");
        body.emplace_back("PDOMapping=0");
        // An entry with Sub 0 given by the document is written here as an ordinary application
        // variable.
        eds.section(x + "sub" + std::to_string(entry.Sub), body);
    }
}

Status checkPdos(const std::vector<CanopenPdo>& pdos, std::string_view container) {
    const std::string where = std::string(project::kPdoCanopenFile) + ": " + std::string(container);
    // The count limit keeps the name arrays indexable in writePdoObjects.
    if (pdos.size() > kMaxPdosPerDirection) {
        return Error{where + " holds " + std::to_string(pdos.size()) +
                     " PDOs; the data sheet describes at most " +
                     std::to_string(kMaxPdosPerDirection)};
    }
    for (std::size_t i = 0; i < pdos.size(); ++i) {
        // Rows are reported from 1; a Dimension that failed to parse has already become 8 in
        // toPdos.
        if (pdos[i].dimension < 0 || pdos[i].dimension > 8) {
            return Error{where + " row " + std::to_string(i + 1) + ": Dimension " +
                         std::to_string(pdos[i].dimension) + " is not between 0 and 8"};
        }
    }
    return {};
}

// Every section name must be unique in the file: an application object may not
// take the number of a communication or PDO object, nor a sub-index twice.
Status checkObjects(const std::vector<SDO_Index>& objects,
                    const std::vector<std::uint32_t>& pdoObjects) {
    const std::string where = std::string(project::kSdoServerCanopenFile) + ": ";
    // Every fixed and PDO index is taken before any application object is checked.
    std::set<std::uint32_t> taken(kFixedObjects.begin(), kFixedObjects.end());
    taken.insert(pdoObjects.begin(), pdoObjects.end());
    for (const SDO_Index& object : objects) {
        if (taken.count(object.Index) != 0) {
            return Error{where + "Index 0x" + hex4(object.Index) +
                         " is an object the data sheet already describes"};
        }
        std::set<std::uint8_t> subs;
        for (const SDO_Sub_Type& entry : object.Sub_Indexs) {
            // Catches sub-indexes that came out equal, for example after Read_SDO_Objects cut
            // 0x101 and 0x01 down to the same low byte.
            if (!subs.insert(entry.Sub).second) {
                return Error{where + "Index 0x" + hex4(object.Index) + " SubIndex " +
                             std::to_string(entry.Sub) + " is given twice"};
            }
        }
    }
    return {};
}

}  // namespace

Expected<PdoLists> Read_PDO_Lists(const fs::path& projectDir) {
    // Only these two columns are read; page 0 holds the receive PDOs and page 1 the transmit PDOs.
    static constexpr std::array<std::string_view, 2> kUsed{"COB-ID", "Dimension"};
    auto document = rules::readRuleDocument(*rules::pdoAccessSpec(),
                                            projectDir / project::kPdoCanopenFile, kUsed);
    if (!document) return document.error();
    return PdoLists{toPdos(document->pages[0]), toPdos(document->pages[1])};
}

Expected<std::vector<SDO_Index>> Read_SDO_Objects(const fs::path& projectDir) {
    static constexpr std::array<std::string_view, 3> kUsed{"Index", "SubIndex", "NByte"};
    const fs::path file = projectDir / project::kSdoServerCanopenFile;
    const rules::RuleEditorSpec& editorSpec = *rules::sdoServerAccessSpec();
    auto document = rules::readRuleDocument(editorSpec, file, kUsed);
    if (!document) return document.error();
    std::vector<SDO_Index> objects;
    // Rows from page 0 are read-only and rows from page 1 are read-write; page 0 is read first, so
    // its entries come first within each object.
    const auto add = [&](int page, bool readonly) -> Status {
        const rules::PageRows& rows = document->pages[static_cast<std::size_t>(page)];
        const std::string& container = containerName(editorSpec, page);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string where = io::displayPath(file) + ": row " + std::to_string(i + 1) +
                                      " of " + container + ": ";
            // Parsed in kUsed order: Index, SubIndex, NByte; the first text that is not a number
            // stops the read with an error naming the column.
            std::optional<std::int64_t> values[3];
            for (std::size_t c = 0; c < kUsed.size(); ++c) {
                const std::string& cell = rows.cell(i, kUsed[c]);
                values[c] = text::toInt64(cell);
                if (!values[c]) {
                    std::string message = where;
                    message.append(kUsed[c]).append(" \"").append(cell).append(
                        "\" is not a number");
                    return Error{std::move(message)};
                }
            }
            // Sub-index and size keep their low byte; an index beyond 16 bits
            // would silently describe another object.
            if (*values[0] < 0 || *values[0] > 0xFFFF) {
                return Error{where + "Index " + rows.cell(i, "Index") +
                             " is not between 0x0000 and 0xFFFF"};
            }
            const auto index = static_cast<std::uint16_t>(*values[0]);
            const SDO_Sub_Type entry{static_cast<std::uint8_t>(*values[1]),
                                     static_cast<std::uint8_t>(*values[2]),
                                     readonly,
                                     {}};
            // Objects are grouped by index in order of first appearance; rows with the same index
            // are appended to that object's entries in document order.
            auto it = std::find_if(objects.begin(), objects.end(),
                                   [&](const SDO_Index& o) { return o.Index == index; });
            if (it == objects.end()) it = objects.insert(objects.end(), SDO_Index{index, {}});
            it->Sub_Indexs.push_back(entry);
        }
        return {};
    };
    if (Status s = add(0, true); !s) return s.error();
    if (Status s = add(1, false); !s) return s.error();
    return objects;
}

void Sort_SDO_Sub_Indexes(std::vector<SDO_Index>& objects) {
    for (SDO_Index& object : objects) {
        // stable_sort keeps equal sub-indexes in document order, so checkObjects finds them next
        // to each other.
        std::stable_sort(
            object.Sub_Indexs.begin(), object.Sub_Indexs.end(),
            [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
    }
}

Expected<std::string> buildCanopenEds(const CanopenEdsInput& input, const LocalDateTime& now) {
    const rules::RuleEditorSpec& pdoSpec = *rules::pdoAccessSpec();
    // All checks run before EdsText is filled, so a failure returns with no text.
    if (Status s = checkPdos(input.receive, containerName(pdoSpec, 0)); !s) return s.error();
    if (Status s = checkPdos(input.transmit, containerName(pdoSpec, 1)); !s) return s.error();
    const std::vector<std::uint32_t> pdoObjects = pdoObjectNumbers(input);
    if (Status s = checkObjects(input.objects, pdoObjects); !s) return s.error();

    EdsText eds;
    writeHeader(eds, input, now);
    writeObjectLists(eds, input, pdoObjects);
    writeFixedObjects(eds);
    writePdoObjects(eds, input);
    for (const SDO_Index& object : input.objects) writeApplicationObject(eds, object);
    // Appends an empty last line to the text.
    eds.line({});
    return joinCrLf(eds.lines());
}

Expected<std::string> writeCanopenEdsFile(const fs::path& projectDir, const fs::path& output,
                                          const LocalDateTime& now) {
    auto pdos = Read_PDO_Lists(projectDir);
    if (!pdos) return pdos.error();
    auto objects = Read_SDO_Objects(projectDir);
    if (!objects) return objects.error();
    CanopenEdsInput input;
    // Assigns only the PdoLists base part of the input, and leaves objects for the next line.
    static_cast<PdoLists&>(input) = std::move(*pdos);
    input.objects = std::move(*objects);
    // Required before buildCanopenEds, because writeApplicationObject reads the first and last
    // sub-index.
    Sort_SDO_Sub_Indexes(input.objects);
    auto text = buildCanopenEds(input, now);
    if (!text) return text.error();
    // The text is ASCII throughout, so it is already in the ANSI code page.
    const Status written = io::writeFileAtomic(output, *text);
    if (!written) return written.error();
    // Returns the text that was written.
    return text;
}

}  // namespace sw::generators
