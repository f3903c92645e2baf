#pragma once
// The communication parameters of both network sides, stored in ParGen.xml.
// Every setting is held as the text the user typed; check boxes as "1"/"0".
// One ordered descriptor table names each setting's element, default, dialog
// control, hint and check, so the dialog, the document and the validation
// walk the same list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/check/finding.h"
#include "core/io/result.h"
#include "core/lang/message.h"
#include "core/lang/string_table.h"
#include "core/project/document.h"
#include "core/text/ipv4.h"

namespace sw::pargen {

inline constexpr std::string_view kRootElement = "Par_Gen";
inline constexpr std::string_view kEtherNetIpPort = "44818";

// The settings in document order (element names).
enum Field : std::size_t {
    EtherNetIP_Master_IP1,
    EtherNetIP_Master_IP2,
    EtherNetIP_Master_IP3,
    EtherNetIP_Master_IP4,
    EtherNetIP_Master_SM1,
    EtherNetIP_Master_SM2,
    EtherNetIP_Master_SM3,
    EtherNetIP_Master_SM4,
    EtherNetIP_Master_GAT1,
    EtherNetIP_Master_GAT2,
    EtherNetIP_Master_GAT3,
    EtherNetIP_Master_GAT4,
    EtherNetIP_Master_EN_GAT,
    EtherNetIP_Master_Port,
    Modbus_TCP_Slave_IP1,
    Modbus_TCP_Slave_IP2,
    Modbus_TCP_Slave_IP3,
    Modbus_TCP_Slave_IP4,
    Modbus_TCP_Slave_SM1,
    Modbus_TCP_Slave_SM2,
    Modbus_TCP_Slave_SM3,
    Modbus_TCP_Slave_SM4,
    Modbus_TCP_Slave_GAT1,
    Modbus_TCP_Slave_GAT2,
    Modbus_TCP_Slave_GAT3,
    Modbus_TCP_Slave_GAT4,
    Modbus_TCP_Slave_EN_GAT,
    Modbus_TCP_Slave_Port,
    Modbus_TCP_Slave_READ_INPUT_REG,
    kFieldCount
};

enum class FieldKind {
    Text,       // an edit field, written as typed
    Check,      // a check box: "1" ticked, "0" not
    FixedText,  // a disabled edit field whose value is always the default
};

inline constexpr Field kNoGate = kFieldCount;

struct FieldDescriptor {
    std::string_view element;      // element name in ParGen.xml
    std::string_view defaultText;  // value when the document or the element is missing
    std::string_view objectName;   // the dialog control showing the setting
    FieldKind kind;
    int hintIndex;  // string-table index of the control's hint
    // Validation: the value must convert to 0..maxValue (and differ from
    // excludedValue when that is not -1); messageIndex 0 means not validated.
    // A gated setting is validated only while its gate check box is ticked.
    int messageIndex;
    int maxValue;
    int excludedValue;
    Field gate;
};

// In document order, which is also the order of validation.
extern const std::array<FieldDescriptor, kFieldCount> kFields;

struct ParGen {
    std::array<std::string, kFieldCount> values;

    // Every setting at its default.
    ParGen();

    const std::string& operator[](Field field) const { return values[field]; }
    std::string& operator[](Field field) { return values[field]; }
    bool checked(Field field) const { return values[field] == "1"; }
    // Assigned as one character: GCC 12 takes the inlined copy of a literal
    // picked by ?: for an overlapping memcpy and warns (-Wrestrict).
    void setChecked(Field field, bool on) { values[field].assign(1, on ? '1' : '0'); }

    friend bool operator==(const ParGen&, const ParGen&) = default;
};

// The settings held by a loaded document; a missing document or element gives
// the default, a check box is ticked exactly when its text is "1", and the
// EtherNet/IP port is always 44818.
ParGen parGenFromDocument(const project::DocumentReader& document);

// Reads ParGen.xml; a missing file gives the defaults. Fails only for a file
// that cannot be read or is not well-formed XML.
Expected<ParGen> readParGen(const std::filesystem::path& path);

// The document as written: root "Par_Gen", the 29 elements in order.
project::DocumentWriter parGenDocument(const ParGen& parGen);

// Replaces ParGen.xml atomically.
Status writeParGen(const ParGen& parGen, const std::filesystem::path& path);

// The first failing check in the fixed order, with the text the user sees, or
// nullopt when every setting passes.
std::optional<Message> Controllo_Dati(const ParGen& parGen, const lang::StringTable& texts);

// Every failing check in the fixed order (the sink decides whether the walk
// stops at the first one).
void parGenFindings(const ParGen& parGen, const lang::StringTable& texts, FindingSink& sink);

// A finding located at one setting of ParGen.xml.
Finding fieldFinding(Severity severity, Field field, std::string message);

// What the validation lets through but is most likely a mistake, asked about
// when the dialog saves: a subnet mask whose ones are not contiguous, both
// sides on the same address. Settings that do not pass validation are left
// out.
void parGenWarnings(const ParGen& parGen, FindingSink& sink);
std::vector<Finding> parGenWarnings(const ParGen& parGen);

// Both sides on overlapping subnets (not on the same address): listed by the
// whole-project check only, as the dialog's own defaults are so.
void subnetOverlapWarning(const ParGen& parGen, FindingSink& sink);

// Four settings from `first` as address bytes; nullopt when one is not 0..255.
std::optional<text::IpBytes> addressOf(const ParGen& parGen, Field first);
// The address as a 32-bit number, the first byte highest.
std::uint32_t addressValue(const text::IpBytes& bytes);
std::string dottedText(const text::IpBytes& bytes);
// True when the mask's ones all come before its zeros.
bool contiguousMask(std::uint32_t mask);

struct Subnet {
    std::uint32_t address = 0;
    std::uint32_t mask = 0;
    bool contains(std::uint32_t other) const { return (other & mask) == (address & mask); }
};
std::optional<Subnet> subnetOf(const ParGen& parGen, Field ip, Field mask);
std::optional<Subnet> etherNetIpSubnet(const ParGen& parGen);
std::optional<Subnet> modbusSubnet(const ParGen& parGen);

}  // namespace sw::pargen
