#pragma once
// The CAN frame editors' tables: the frames the gateway receives
// ("CAN_Rec_Frames.xml") and the frames it sends ("CAN_Send_Frames.xml"),
// each data byte tied to a position of the internal data array.

#include <memory>

#include "core/rules/rule_table.h"

namespace sw::rules {

inline constexpr int kCanRows = 512;
// Positions of the internal data array (MAX_Byte); the byte lists offer
// "None" and 0 to kCanPositions - 1.
inline constexpr int kCanPositions = 1500;
inline constexpr std::string_view kCanType11Bits = "2.0A (11 bits)";
inline constexpr std::string_view kCanType29Bits = "2.0B (29 bits)";

enum CanReceiveColumn : int {
    kRecEnable = 1,
    kRecCobId,
    kRecType,
    kRecDim,
    kRecTimeOut,
    kRecByte1,  // Byte1 to Byte8 follow
    kRecMnemonic = kRecByte1 + 8,
};

enum CanTransmitColumn : int {
    kSendEnable = 1,
    kSendCobId,
    kSendType,
    kSendDim,
    kSendOnChange,
    kSendOnCmd,
    kSendOnTimer,
    kSendTime,
    kSendByte1,  // Byte1 to Byte8 follow
    kSendMnemonic = kSendByte1 + 8,
};

std::shared_ptr<const RuleEditorSpec> canReceiveSpec();
std::shared_ptr<const RuleEditorSpec> canTransmitSpec();

}  // namespace sw::rules
