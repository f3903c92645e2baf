/*
 * Lists serial ports for the port picker. On Windows it tries to open COM1 through COM256 and
 * reports each port number that exists. Elsewhere it scans /dev for names made of a known prefix
 * and digits, sorted by prefix and then numerically.
 */
#include "core/app/serial_ports.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>
#include <tuple>

#include "core/io/file_io.h"
#include "core/text/int_conv.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace sw::app {

namespace {

constexpr std::array<std::string_view, 3> kSerialPrefixes = {"ttyS", "ttyUSB", "ttyACM"};

}  // namespace

std::vector<std::string> listSerialDevices(const std::filesystem::path& folder) {
    struct Device {
        std::string_view prefix;
        std::int32_t number;
        std::string path;
    };
    std::vector<Device> devices;
    std::error_code ec;
    // Iteration stops at the first error, so a missing or unreadable folder gives an empty list.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string_view prefix : kSerialPrefixes) {
            // The name must be longer than the prefix, so a bare "ttyS" is skipped.
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
                continue;
            const std::string_view digits = std::string_view(name).substr(prefix.size());
            if (!std::all_of(digits.begin(), digits.end(),
                             [](char c) { return c >= '0' && c <= '9'; })) {
                continue;
            }
            // A digit run too large for int32 fails to convert and the entry is skipped.
            if (const auto number = text::toInt32(digits)) {
                devices.push_back({prefix, *number, io::displayPath(it->path())});
            }
        }
    }
    // Sorting by number rather than by text puts ttyS2 before ttyS10; prefixes sort as text, so
    // ttyACM comes before ttyS, then ttyUSB.
    std::sort(devices.begin(), devices.end(), [](const Device& a, const Device& b) {
        return std::tie(a.prefix, a.number) < std::tie(b.prefix, b.number);
    });
    std::vector<std::string> paths;
    paths.reserve(devices.size());
    for (auto& device : devices) paths.push_back(std::move(device.path));
    return paths;
}

std::vector<std::string> List_COM_Ports() {
#ifdef _WIN32
    constexpr int kHighestPort = 256;
    std::vector<std::string> ports;
    for (int n = 1; n <= kHighestPort; ++n) {
        const std::wstring device = L"\\\\.\\COM" + std::to_wstring(n);
        // Share mode 0 asks for exclusive access, which is why a port held elsewhere fails with
        // access denied.
        const HANDLE handle = ::CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                            nullptr, OPEN_EXISTING, 0, nullptr);
        // A port that another program holds answers "access denied": it exists.
        const bool present =
            handle != INVALID_HANDLE_VALUE || ::GetLastError() == ERROR_ACCESS_DENIED;
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
        // Only the number is listed, e.g. "3" for COM3.
        if (present) ports.push_back(std::to_string(n));
    }
    return ports;
#else
    return listSerialDevices("/dev");
#endif
}

}  // namespace sw::app
