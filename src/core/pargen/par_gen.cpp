/*
 * Holds the table that describes each communication setting, and the functions built on it:
 * defaults, reading and writing ParGen.xml, range validation, and warnings about addresses and
 * masks. Every function walks kFields by index, so a setting's position in the Field enum, its
 * descriptor and its slot in ParGen::values must stay in the same order. Reading starts from the
 * defaults and overwrites only the elements it finds, while writing emits every slot in table
 * order. Validation turns each failed check into a finding located at its field, and the address
 * helpers turn four byte settings into one 32-bit number for the mask and subnet warnings.
 */
#include "core/pargen/par_gen.h"

#include "core/project/projects.h"
#include "core/text/int_conv.h"

namespace sw::pargen {

namespace {

using K = FieldKind;
// Marks a descriptor that has no excluded value.
constexpr int kNone = -1;

// An edit field validated against 0..255, the range of one address byte; the gate defaults to
// none, and only the gateway bytes pass one.
constexpr FieldDescriptor text(std::string_view element, std::string_view def,
                               std::string_view object, int hint, int message,
                               Field gate = kNoGate) {
    return {element, def, object, K::Text, hint, message, 255, kNone, gate};
}
// A check box starts unticked and has message index 0, so validation skips it.
constexpr FieldDescriptor check(std::string_view element, std::string_view object, int hint) {
    return {element, "0", object, K::Check, hint, 0, 0, kNone, kNoGate};
}

}  // namespace

// The entries must follow the Field enum one for one: kFields[i] describes values[i] and the
// element written at position i. The port entry is FixedText with message 0, so it is never read
// from the document or validated; it is only written, from kEtherNetIpPort.
const std::array<FieldDescriptor, kFieldCount> kFields = {{
    text("EtherNetIP_Master_IP1", "192", "E_EtherNetIP_Master_IP1", 408, 450),
    text("EtherNetIP_Master_IP2", "168", "E_EtherNetIP_Master_IP2", 409, 451),
    text("EtherNetIP_Master_IP3", "0", "E_EtherNetIP_Master_IP3", 410, 452),
    text("EtherNetIP_Master_IP4", "5", "E_EtherNetIP_Master_IP4", 411, 453),
    text("EtherNetIP_Master_SM1", "255", "E_EtherNetIP_Master_SM1", 413, 454),
    text("EtherNetIP_Master_SM2", "255", "E_EtherNetIP_Master_SM2", 414, 455),
    text("EtherNetIP_Master_SM3", "255", "E_EtherNetIP_Master_SM3", 415, 456),
    text("EtherNetIP_Master_SM4", "0", "E_EtherNetIP_Master_SM4", 416, 457),
    text("EtherNetIP_Master_GAT1", "192", "E_EtherNetIP_Master_GAT1", 419, 458,
         EtherNetIP_Master_EN_GAT),
    text("EtherNetIP_Master_GAT2", "168", "E_EtherNetIP_Master_GAT2", 420, 459,
         EtherNetIP_Master_EN_GAT),
    text("EtherNetIP_Master_GAT3", "0", "E_EtherNetIP_Master_GAT3", 421, 460,
         EtherNetIP_Master_EN_GAT),
    text("EtherNetIP_Master_GAT4", "1", "E_EtherNetIP_Master_GAT4", 422, 461,
         EtherNetIP_Master_EN_GAT),
    check("EtherNetIP_Master_EN_GAT", "CB_EtherNetIP_Master_GAT", 418),
    {"EtherNetIP_Master_Port", kEtherNetIpPort, "E_EtherNetIP_Master_Port", K::FixedText, 424, 0, 0,
     kNone, kNoGate},
    text("Modbus_TCP_Slave_IP1", "192", "E_ModbusTCPSlave_IP1", 557, 574),
    text("Modbus_TCP_Slave_IP2", "168", "E_ModbusTCPSlave_IP2", 558, 575),
    text("Modbus_TCP_Slave_IP3", "0", "E_ModbusTCPSlave_IP3", 559, 576),
    text("Modbus_TCP_Slave_IP4", "6", "E_ModbusTCPSlave_IP4", 560, 577),
    text("Modbus_TCP_Slave_SM1", "255", "E_ModbusTCPSlave_SM1", 562, 578),
    text("Modbus_TCP_Slave_SM2", "255", "E_ModbusTCPSlave_SM2", 563, 579),
    text("Modbus_TCP_Slave_SM3", "255", "E_ModbusTCPSlave_SM3", 564, 580),
    text("Modbus_TCP_Slave_SM4", "0", "E_ModbusTCPSlave_SM4", 565, 581),
    text("Modbus_TCP_Slave_GAT1", "192", "E_ModbusTCPSlave_GAT1", 568, 582,
         Modbus_TCP_Slave_EN_GAT),
    text("Modbus_TCP_Slave_GAT2", "168", "E_ModbusTCPSlave_GAT2", 569, 583,
         Modbus_TCP_Slave_EN_GAT),
    text("Modbus_TCP_Slave_GAT3", "0", "E_ModbusTCPSlave_GAT3", 570, 584, Modbus_TCP_Slave_EN_GAT),
    text("Modbus_TCP_Slave_GAT4", "1", "E_ModbusTCPSlave_GAT4", 571, 585, Modbus_TCP_Slave_EN_GAT),
    check("Modbus_TCP_Slave_EN_GAT", "CB_ModbusTCPSlave_En_GAT", 567),
    // Port 10000 is the device's own service port.
    {"Modbus_TCP_Slave_Port", "502", "E_ModbusTCPSlave_Port", K::Text, 573, 586, 65535, 10000,
     kNoGate},
    check("Modbus_TCP_Slave_READ_INPUT_REG", "CB_ModbusTCPSlave_ReadInput", 707),
}};

ParGen::ParGen() {
    // Each slot copies its descriptor's default, so check boxes start as "0" and the EtherNet/IP
    // port starts as its fixed text.
    for (std::size_t i = 0; i < kFieldCount; ++i) values[i] = std::string(kFields[i].defaultText);
}

ParGen parGenFromDocument(const project::DocumentReader& document) {
    ParGen parGen;
    // A missing file leaves every setting at its default.
    if (document.missing()) return parGen;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const FieldDescriptor& d = kFields[i];
        // The fixed port is never taken from the file, so an edited port element has no effect.
        if (d.kind == FieldKind::FixedText) continue;
        const std::optional<std::string> value = document.element(d.element);
        // An absent element, or one holding child elements or mixed content, keeps the default; an
        // empty element gives an empty text.
        if (!value) continue;
        // Any check box text other than exactly "1" reads as unticked, so "true" or " 1" becomes
        // "0"; edit fields are kept as read, untrimmed.
        parGen.values[i] = d.kind == FieldKind::Check ? (*value == "1" ? "1" : "0") : *value;
    }
    return parGen;
}

Expected<ParGen> readParGen(const std::filesystem::path& path) {
    auto document = project::DocumentReader::open(path);
    // Only read or parse failures reach here; a missing file has already become a reader with no
    // root.
    if (!document) return document.error();
    return parGenFromDocument(*document);
}

project::DocumentWriter parGenDocument(const ParGen& parGen) {
    // Uses the default version comment of DocumentWriter.
    project::DocumentWriter writer(kRootElement);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const FieldDescriptor& d = kFields[i];
        // The fixed port is written from its default, whatever the slot holds.
        const std::string_view value =
            d.kind == FieldKind::FixedText ? d.defaultText : std::string_view(parGen.values[i]);
        // An empty value gives an empty element, which reads back as an empty text.
        project::DocumentWriter::appendElement(writer.root(), d.element, value);
    }
    return writer;
}

Status writeParGen(const ParGen& parGen, const std::filesystem::path& path) {
    return parGenDocument(parGen).save(path);
}

void parGenFindings(const ParGen& parGen, const lang::StringTable& texts, FindingSink& sink) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const FieldDescriptor& d = kFields[i];
        // Check boxes and the fixed port carry message 0 and are skipped.
        if (d.messageIndex == 0) continue;
        // For example, with EtherNetIP_Master_EN_GAT at "0", a gateway byte of "999" is not
        // checked.
        if (d.gate != kNoGate && !parGen.checked(d.gate)) continue;
        // The fallback -1 lies below every range, so text that does not convert fails like a
        // negative number.
        const std::int32_t value = text::toInt32Or(parGen.values[i], -1);
        // For example, the Modbus port passes 0..65535 except 10000, while an address byte passes
        // all of 0..255 because its excludedValue is -1.
        if (value < 0 || value > d.maxValue || value == d.excludedValue) {
            // A false return from the sink ends the walk; this is how the first-error mode stops
            // after one finding.
            if (!sink.add(fieldFinding(Severity::Error, static_cast<Field>(i),
                                       texts.text(d.messageIndex)))) {
                return;
            }
        }
    }
}

std::optional<Message> Controllo_Dati(const ParGen& parGen, const lang::StringTable& texts) {
    // The first-error mode keeps one finding, so the result is the earliest failing setting in
    // table order.
    FindingSink sink(FindingSink::Mode::FirstError);
    parGenFindings(parGen, texts, sink);
    if (auto first = sink.firstError()) return first->toMessage();
    return std::nullopt;
}

Finding fieldFinding(Severity severity, Field field, std::string message) {
    Finding finding;
    finding.severity = severity;
    finding.document = std::string(project::kParGenFile);
    finding.column = std::string(kFields[field].element);
    // The position is one-based in table order: EtherNetIP_Master_IP1 is 1 and
    // Modbus_TCP_Slave_Port is 28.
    finding.columnIndex = static_cast<int>(field) + 1;
    finding.message = std::move(message);
    return finding;
}

std::optional<text::IpBytes> addressOf(const ParGen& parGen, Field first) {
    text::IpBytes bytes{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Reads the four consecutive settings first..first+3, so `first` must be an IP1, SM1 or
        // GAT1 entry.
        const std::int32_t value = text::toInt32Or(parGen[static_cast<Field>(first + i)], -1);
        // One bad byte discards the whole address.
        if (value < 0 || value > 255) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

std::uint32_t addressValue(const text::IpBytes& bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

bool contiguousMask(std::uint32_t mask) {
    // The ones first, then only zeros: the inverted mask plus one is a power
    // of two (or zero for 255.255.255.255).
    const std::uint32_t hostPart = ~mask;
    return (hostPart & (hostPart + 1)) == 0;
}

std::string dottedText(const text::IpBytes& bytes) {
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
           std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
}

std::optional<Subnet> etherNetIpSubnet(const ParGen& parGen) {
    return subnetOf(parGen, EtherNetIP_Master_IP1, EtherNetIP_Master_SM1);
}

std::optional<Subnet> modbusSubnet(const ParGen& parGen) {
    return subnetOf(parGen, Modbus_TCP_Slave_IP1, Modbus_TCP_Slave_SM1);
}

std::optional<Subnet> subnetOf(const ParGen& parGen, Field ip, Field mask) {
    const auto address = addressOf(parGen, ip);
    const auto maskBytes = addressOf(parGen, mask);
    // If either part has a byte outside 0..255 there is no subnet, which turns off every
    // comparison that uses it.
    if (!address || !maskBytes) return std::nullopt;
    return Subnet{addressValue(*address), addressValue(*maskBytes)};
}

void parGenWarnings(const ParGen& parGen, FindingSink& sink) {
    struct Side {
        std::string_view name;
        Field ip;
        Field mask;
    };
    constexpr std::array<Side, 2> kSides{{
        {"EtherNet/IP Master", EtherNetIP_Master_IP1, EtherNetIP_Master_SM1},
        {"Modbus TCP Slave", Modbus_TCP_Slave_IP1, Modbus_TCP_Slave_SM1},
    }};
    for (const Side& side : kSides) {
        const auto mask = addressOf(parGen, side.mask);
        // A mask with a byte outside 0..255 gets no warning here; validation reports it instead.
        if (mask && !contiguousMask(addressValue(*mask))) {
            sink.add(fieldFinding(Severity::Warning, side.mask,
                                  std::string(side.name) + ": the subnet mask " +
                                      dottedText(*mask) +
                                      " is not contiguous (its ones must come first)"));
        }
    }
    const auto enip = etherNetIpSubnet(parGen);
    const auto modbus = modbusSubnet(parGen);
    // Compares the full addresses and ignores the masks.
    if (enip && modbus && enip->address == modbus->address) {
        // The finding sits on the Modbus first address byte; the address is read again for the
        // text, which succeeds because modbus was built from the same settings.
        sink.add(fieldFinding(Severity::Warning, Modbus_TCP_Slave_IP1,
                              "The Modbus TCP Slave and the EtherNet/IP Master have the same IP "
                              "address " +
                                  dottedText(*addressOf(parGen, Modbus_TCP_Slave_IP1))));
    }
}

void subnetOverlapWarning(const ParGen& parGen, FindingSink& sink) {
    const auto enip = etherNetIpSubnet(parGen);
    const auto modbus = modbusSubnet(parGen);
    // Equal addresses have their own warning.
    if (!enip || !modbus || enip->address == modbus->address) return;
    // Two subnets overlap when the wider one holds the other's address.
    const std::uint32_t common = enip->mask & modbus->mask;
    if ((enip->address & common) == (modbus->address & common)) {
        sink.add(fieldFinding(Severity::Warning, Modbus_TCP_Slave_IP1,
                              "The Modbus TCP Slave and the EtherNet/IP Master are on overlapping "
                              "subnets; the gateway cannot tell the two networks apart"));
    }
}

std::vector<Finding> parGenWarnings(const ParGen& parGen) {
    // Collects into a fresh sink and returns what it gathered; the overlap warning is not part of
    // this result.
    FindingSink sink;
    parGenWarnings(parGen, sink);
    return sink.take();
}

}  // namespace sw::pargen
