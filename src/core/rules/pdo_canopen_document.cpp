/*
 * Reads the CANopen PDO document into two row vectors, one per container. Each row type is paired
 * with a table of attribute names and member pointers. The two tables fix the attribute order and
 * are exposed through the attribute functions. readPdoCanopenDocument hands both tables, with the
 * container names, to readTwoTables.
 */
#include "core/rules/pdo_canopen_document.h"

#include <array>

namespace sw::rules {

namespace {

using Rx = ReceivePdoRow;
using Tx = TransmitPdoRow;

// Entries are in column order. The first maps the attribute "COB-ID" to the member COB_ID, so
// attribute names and member names need not match.
constexpr std::array<RowAttribute<Rx>, 12> kReceiveAttributes{{
    {"COB-ID", &Rx::COB_ID},
    {"Dimension", &Rx::Dimension},
    {"Address_B1", &Rx::Address_B1},
    {"Address_B2", &Rx::Address_B2},
    {"Address_B3", &Rx::Address_B3},
    {"Address_B4", &Rx::Address_B4},
    {"Address_B5", &Rx::Address_B5},
    {"Address_B6", &Rx::Address_B6},
    {"Address_B7", &Rx::Address_B7},
    {"Address_B8", &Rx::Address_B8},
    {"TimeOut", &Rx::TimeOut},
    {"Mnemonic", &Rx::Mnemonic},
}};

// Same layout as the receive table, but with Send_Time and On_Change in place of TimeOut, hence 13
// entries.
constexpr std::array<RowAttribute<Tx>, 13> kTransmitAttributes{{
    {"COB-ID", &Tx::COB_ID},
    {"Dimension", &Tx::Dimension},
    {"Address_B1", &Tx::Address_B1},
    {"Address_B2", &Tx::Address_B2},
    {"Address_B3", &Tx::Address_B3},
    {"Address_B4", &Tx::Address_B4},
    {"Address_B5", &Tx::Address_B5},
    {"Address_B6", &Tx::Address_B6},
    {"Address_B7", &Tx::Address_B7},
    {"Address_B8", &Tx::Address_B8},
    {"Send_Time", &Tx::Send_Time},
    {"On_Change", &Tx::On_Change},
    {"Mnemonic", &Tx::Mnemonic},
}};

}  // namespace

std::span<const RowAttribute<ReceivePdoRow>> receivePdoAttributes() { return kReceiveAttributes; }
std::span<const RowAttribute<TransmitPdoRow>> transmitPdoAttributes() {
    return kTransmitAttributes;
}

Expected<PdoCanopenDocument> readPdoCanopenDocument(const std::filesystem::path& path) {
    PdoCanopenDocument result;
    auto exists =
        readTwoTables<Rx, Tx>(path, kReceivePdoContainer, kReceiveAttributes, result.receive,
                              kTransmitPdoContainer, kTransmitAttributes, result.transmit);
    // A read error is passed on unchanged. On success the value tells whether the file was
    // present, so a missing file yields exists false with both vectors empty.
    if (!exists) return exists.error();
    result.exists = *exists;
    return result;
}

}  // namespace sw::rules
