#pragma once
// The program's fixed identity texts.

namespace sw::gui {
inline constexpr const char* kWindowTitle =
    "Velmora - Configurator SW93172 - EtherNet/IP Master / Modbus TCP Slave ";
}
