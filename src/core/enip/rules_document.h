#pragma once
// Names of the slave table document EtherNetIP_Master_Rules.xml: the document
// element, the row attributes in column order, and the target configuration
// subtree. Shared by the table editor and the image builder.

#include <array>
#include <string_view>

namespace sw::enip::rules {

inline constexpr std::string_view kRootElement = "EtherNetIP_Master_Access";
inline constexpr std::string_view kRowElement = "row";

// The constants carry the attribute names themselves.
// NOLINTBEGIN(readability-identifier-naming)
inline constexpr std::string_view Enable = "Enable";
inline constexpr std::string_view IP_Address = "IP_Address";
inline constexpr std::string_view Start_Input = "Start_Input";
inline constexpr std::string_view Num_Input = "Num_Input";
inline constexpr std::string_view Start_Output = "Start_Output";
inline constexpr std::string_view Num_Output = "Num_Output";
inline constexpr std::string_view Time_Poll = "Time_Poll";
inline constexpr std::string_view Instance_T_O = "Instance_T_O";
inline constexpr std::string_view Connection_Point_T_O = "Connection_Point_T_O";
inline constexpr std::string_view Instance_O_T = "Instance_O_T";
inline constexpr std::string_view Connection_Point_O_T = "Connection_Point_O_T";
inline constexpr std::string_view Dim_Header_T_O = "Dim_Header_T_O";
inline constexpr std::string_view Dim_Header_O_T = "Dim_Header_O_T";
inline constexpr std::string_view EnableElectronicKey = "EnableElectronicKey";
inline constexpr std::string_view ElectronicKey = "ElectronicKey";
inline constexpr std::string_view EnableDataSegment = "EnableDataSegment";
inline constexpr std::string_view DataSegment = "DataSegment";
inline constexpr std::string_view ResetData = "ResetData";
inline constexpr std::string_view Mnemonic = "Mnemonic";
// NOLINTEND(readability-identifier-naming)

// The word a Dim Header cell holds for the default header format.
inline constexpr std::string_view kDimHeaderDefault = "Default";

// Target configuration subtree of a row.
inline constexpr std::string_view kTargetConfigElement = "TargetCong";
inline constexpr std::string_view kParamObjectsElement = "ParamObjects";
inline constexpr std::string_view kParamObjectElement = "ParamObject";
inline constexpr std::string_view kEnumListElement = "EnumList";
inline constexpr std::string_view kEnumElement = "Enum";

}  // namespace sw::enip::rules
