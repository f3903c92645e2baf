#pragma once
// BACnet engineering units: the names of the values of the engineering-units
// enumeration and the categories the unit picker offers them in.

#include <span>
#include <string_view>

namespace sw::rules {

// The enumeration's identifier of `unit` for 0 to 236, except 207, which has
// no name here; "unknown" for any other value.
std::string_view Desc_Unit(int unit);

// A unit as the picker lists it.
struct EngineeringUnitItem {
    int value;
    std::string_view name;  // Desc_Unit's name, or the picker's own for four values
};

struct EngineeringUnitCategory {
    std::string_view name;
    std::span<const EngineeringUnitItem> units;
};

// The picker's categories in their order, each with its units in list order.
// Every value from 0 to 236 occurs in exactly one category.
std::span<const EngineeringUnitCategory> engineeringUnitCategories();

// String-table indexes of the picker.
struct EngUnitTexts {
    static constexpr int kCaption = 1600;
    static constexpr int kDescription = 1601;
    static constexpr int kOk = 1602;
    static constexpr int kCancel = 1603;
    static constexpr int kSelectedLabel = 1604;
    static constexpr int kNewLabel = 1605;
    static constexpr int kTypeLabel = 1606;
    static constexpr int kUnitLabel = 1607;
    static constexpr int kSelectButton = 1608;
};

}  // namespace sw::rules
