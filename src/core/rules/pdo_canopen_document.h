#pragma once
// The CANopen PDO document "PDO_CANopen.xml": document element PDO_CANopen
// with the containers Receive_PDO and Transmit_PDO, one row element per PDO,
// the cells as attributes in column order.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/result.h"
#include "core/rules/table_rows.h"

namespace sw::rules {

inline constexpr std::string_view kPdoCanopenFileName = "PDO_CANopen.xml";
inline constexpr std::string_view kPdoCanopenRoot = "PDO_CANopen";
inline constexpr std::string_view kPdoCanopenVersion = "1.002";
inline constexpr std::string_view kReceivePdoContainer = "Receive_PDO";
inline constexpr std::string_view kTransmitPdoContainer = "Transmit_PDO";

// A receive PDO. Every attribute is required by the editor; absent ones are
// left empty and recorded in `missing`.
struct ReceivePdoRow : RowPresence {
    std::string COB_ID;  // attribute "COB-ID"
    std::string Dimension;
    std::string Address_B1, Address_B2, Address_B3, Address_B4;
    std::string Address_B5, Address_B6, Address_B7, Address_B8;
    std::string TimeOut;
    std::string Mnemonic;
};

// A transmit PDO.
struct TransmitPdoRow : RowPresence {
    std::string COB_ID;  // attribute "COB-ID"
    std::string Dimension;
    std::string Address_B1, Address_B2, Address_B3, Address_B4;
    std::string Address_B5, Address_B6, Address_B7, Address_B8;
    std::string Send_Time;
    std::string On_Change;
    std::string Mnemonic;
};

// The attributes in column order.
std::span<const RowAttribute<ReceivePdoRow>> receivePdoAttributes();
std::span<const RowAttribute<TransmitPdoRow>> transmitPdoAttributes();

struct PdoCanopenDocument {
    bool exists = false;
    std::vector<ReceivePdoRow> receive;
    std::vector<TransmitPdoRow> transmit;
};

// A missing file reads as an empty document. A file that is not well-formed or
// lacks one of the two containers is an error naming the file.
Expected<PdoCanopenDocument> readPdoCanopenDocument(const std::filesystem::path& path);

}  // namespace sw::rules
