/*
 * Checks one slave-table row and rebuilds the connection the gateway would open for it. It
 * compiles the whole table into a configuration image, decodes that image and reads back the
 * record the row landed in. rowConnection must run first. connectionPath then turns its result
 * into the Forward Open connection path, so the tested path comes from the same decoded fields the
 * gateway gets.
 */
#include "core/net/row_connection.h"

#include "core/enip/byte_list_checks.h"
#include "core/image/image_builder.h"
#include "core/image/image_decoder.h"
#include "core/text/ipv4.h"
#include "core/text/text_util.h"

namespace sw::net {

namespace {

// A row counts as enabled only when its Enable cell, trimmed and upper-cased, is exactly "Y". So "
// y " is enabled and "Yes" is not.
bool enabled(const enip::SlaveTable& table, int row) {
    return text::upperAscii(text::trimView(table.cell(row, enip::kColEnable))) == "Y";
}

bool hasAddress(const enip::SlaveTable& table, int row) {
    return !text::trimView(table.cell(row, enip::kColIpAddress)).empty();
}

}  // namespace

Expected<RowConnection> rowConnection(const enip::SlaveTable& table, int row) {
    const std::string name = "Row " + std::to_string(row);
    if (row < 1 || row > enip::kSlaveRows) return Error{name + " does not exist (rows 1 to 10)"};
    // The image holds records only for enabled rows, so the row's record index is the number of
    // enabled rows above it. With rows 1 and 3 enabled and row 2 disabled, row 3 reads record 1.
    std::size_t recordIndex = 0;
    for (int r = 1; r < row; ++r) {
        // A row without an address ends the saved part of the table, so any row below it cannot be
        // in the image.
        if (!hasAddress(table, r)) {
            return Error{name + " is not saved: row " + std::to_string(r) +
                         " above it has no IP address"};
        }
        if (enabled(table, r)) ++recordIndex;
    }
    if (!hasAddress(table, row)) return Error{name + " has no IP address"};
    if (!enabled(table, row)) return Error{name + " is not enabled"};
    const std::string ipCell(text::trimView(table.cell(row, enip::kColIpAddress)));
    const auto ip = parseIpv4(ipCell);
    // The trimmed cell must pass both the local parser and the text check before its address is
    // used.
    if (!ip || !text::Check_IP_Address(ipCell)) {
        return Error{name + ": \"" + ipCell + "\" is not a valid IP address"};
    }

    // The image builder is the one place that turns a row into a connection.
    auto rules = project::DocumentReader::parse(enip::slaveTableDocument(table).toString(),
                                                "EtherNetIP_Master_Rules.xml");
    if (!rules) return rules.error();
    // The whole table is built and decoded so that every field below comes from the image bytes,
    // not from the table cells.
    const image::ConfigurationImage built = image::Build_Image(project::DocumentReader{}, *rules);
    const auto decoded = image::decodeImage(built.bytes);
    if (!decoded) return decoded.error();
    // The index must stay below the decoded slaveCount before records is indexed with it.
    if (recordIndex >= decoded->parameters.slaveCount) {
        return Error{name + " is beyond the ten connections the image holds"};
    }
    const image::DecodedRecord& d = decoded->records[recordIndex];
    const image::SlaveRecord& rec = d.record;

    RowConnection c;
    c.row = row;
    c.ip = *ip;
    c.startInput = rec.startInput;
    c.numInput = rec.inputBytes;
    c.startOutput = rec.startOutput;
    c.numOutput = rec.outputBytes;
    c.instanceTO = rec.instanceTO;
    c.connectionPointTO = rec.connectionPointTO;
    c.instanceOT = rec.instanceOT;
    c.connectionPointOT = rec.connectionPointOT;
    c.pollTimeMs = rec.pollTime;
    // The low bits of the connection flags hold the T->O header format, and the same mask after
    // the shift gives the O->T one. A value equal to kHeaderRunIdle later adds four bytes to that
    // direction's size.
    c.headerTO = static_cast<std::uint8_t>(rec.connectionFlags & image::kFlagHeaderTOMask);
    c.headerOT = static_cast<std::uint8_t>((rec.connectionFlags >> image::kFlagHeaderOTShift) &
                                           image::kFlagHeaderTOMask);
    // Zero is refused, and so is any value above kMaxPollTimeMs, because rpiUs multiplies by 1000
    // in 32 bits. For example, 4294968 ms would need 4294968000 us, which is more than 4294967295.
    if (c.pollTimeMs == 0 || c.pollTimeMs > kMaxPollTimeMs) {
        return Error{name + ": Time Poll " + std::to_string(c.pollTimeMs) +
                     " ms cannot be sent as an RPI (1 to " + std::to_string(kMaxPollTimeMs) +
                     " ms)"};
    }
    if (d.electronicKey) {
        // A key that is present must have exactly kElectronicKeyBytes bytes. A wrong length is an
        // error rather than being cut or padded.
        if (d.electronicKey->data.size() != enip::kElectronicKeyBytes) {
            return Error{name + ": the Electronic Key must hold 8 bytes"};
        }
        c.electronicKey = d.electronicKey->data;
    }
    if (d.dataSegment) c.dataSegment = d.dataSegment->data;
    return c;
}

Bytes connectionPath(const RowConnection& c) {
    Bytes path;
    // The segments go in a fixed order: the optional key first, then the class, the O->T instance
    // and connection point, the T->O part, and the optional data segment last.
    if (c.electronicKey) appendKeySegment(path, *c.electronicKey);
    appendLogicalSegment(path, 0x20, 0x04);
    appendLogicalSegment(path, 0x24, c.instanceOT);
    appendLogicalSegment(path, 0x2C, c.connectionPointOT);
    // The T->O instance is written only when it differs from the O->T one. With both equal, the
    // path holds one instance segment followed by the O->T and then the T->O connection point.
    if (c.instanceTO != c.instanceOT) appendLogicalSegment(path, 0x24, c.instanceTO);
    appendLogicalSegment(path, 0x2C, c.connectionPointTO);
    if (c.dataSegment) appendDataSegment(path, *c.dataSegment);
    return path;
}

}  // namespace sw::net
