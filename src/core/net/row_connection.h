#pragma once
// The connection the gateway opens for one row of the slave table, taken
// from the configuration image the row compiles into, so that a test from
// the PC asks the adapter for exactly what the gateway will ask.

#include <cstdint>
#include <optional>
#include <string>

#include "core/enip/slave_table.h"
#include "core/io/result.h"
#include "core/net/encapsulation.h"
#include "core/net/socket.h"

namespace sw::net {

// The real-time format with a 32-bit run/idle header.
inline constexpr std::uint8_t kHeaderRunIdle = 4;
inline constexpr std::uint32_t kRunIdleHeaderBytes = 4;
inline constexpr std::uint32_t kSequenceCountBytes = 2;

struct RowConnection {
    int row = 0;  // table row 1..10
    Ipv4 ip{};
    std::uint16_t startInput = 0;
    std::uint16_t numInput = 0;
    std::uint16_t startOutput = 0;
    std::uint16_t numOutput = 0;
    std::uint16_t instanceTO = 0;
    std::uint16_t connectionPointTO = 0;
    std::uint16_t instanceOT = 0;
    std::uint16_t connectionPointOT = 0;
    std::uint32_t pollTimeMs = 0;
    std::uint8_t headerTO = 0;
    std::uint8_t headerOT = 0;
    std::optional<Bytes> electronicKey;  // the eight key bytes
    std::optional<Bytes> dataSegment;    // configuration bytes

    // Bytes the header of each direction adds to the data.
    std::uint32_t headerBytesOT() const {
        return headerOT == kHeaderRunIdle ? kRunIdleHeaderBytes : 0;
    }
    std::uint32_t headerBytesTO() const {
        return headerTO == kHeaderRunIdle ? kRunIdleHeaderBytes : 0;
    }
    // Connection sizes on the wire: Start + Num, the header, the class 1
    // sequence count.
    std::uint32_t otSize() const {
        return std::uint32_t{startOutput} + numOutput + headerBytesOT() + kSequenceCountBytes;
    }
    std::uint32_t toSize() const {
        return std::uint32_t{startInput} + numInput + headerBytesTO() + kSequenceCountBytes;
    }
    std::uint32_t rpiUs() const { return pollTimeMs * 1000U; }
};

// Largest poll time whose RPI in microseconds fits 32 bits.
inline constexpr std::uint32_t kMaxPollTimeMs = 4294967;

// The connection of table row `row` (1..10) as the image holds it. Fails when
// the row would not be in the image (not enabled, no IP address, or below a
// row without one) or its address is not valid.
Expected<RowConnection> rowConnection(const enip::SlaveTable& table, int row);

// The connection path of the Forward Open: the electronic key (when
// enabled), class 4, the instance, the O->T and T->O connection points (the
// T->O instance too when it differs) and the data segment (when enabled).
Bytes connectionPath(const RowConnection& connection);

}  // namespace sw::net
