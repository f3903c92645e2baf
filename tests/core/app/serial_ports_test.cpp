/*
 * Tests listSerialDevices. It keeps only names of the form ttyACM, ttyS or ttyUSB followed by
 * digits alone, and returns their display paths ordered first by that prefix and then by number as
 * a number, so ttyS2 comes before ttyS10.
 */
#include <gtest/gtest.h>

#include "../support/test_support.h"
#include "core/app/serial_ports.h"
#include "core/io/file_io.h"

namespace {

TEST(SerialPorts, ListsSerialDevicesByKindAndNumber) {
    const sw::test::TempDir dev;
    // Rejected names include tty0, ttyS without a number, ttySx1, ttyUSB1a, null and ttyprintk.
    for (const char* name : {"ttyUSB1", "ttyS10", "ttyS2", "ttyACM0", "ttyUSB0", "tty0", "ttyS",
                             "ttySx1", "ttyUSB1a", "null", "ttyprintk"}) {
        sw::test::writeBytes(dev / name, "");
    }
    std::vector<std::string> expected;
    for (const char* name : {"ttyACM0", "ttyS2", "ttyS10", "ttyUSB0", "ttyUSB1"}) {
        expected.push_back(sw::io::displayPath(dev / name));
    }
    EXPECT_EQ(sw::app::listSerialDevices(dev.path()), expected);
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(sw::app::listSerialDevices(dev / "missing").empty());
}

}  // namespace
