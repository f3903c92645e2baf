/*
 * Builds a synthetic EDS text of roughly a requested size, together with the facts a decoder
 * should find in it. generateEds writes the [File] and [Device] headers, then a [Params] section
 * of entries from generatedParam, and picks evenly spaced parameters as members of the
 * configuration assembly Assem100. That member list is written into [Assembly] after twenty
 * single-line filler assemblies, and in [Connection Manager] only Connection1 names the
 * configuration size and format. GeneratedEds returns the text with the expected format, size and
 * member count, and every line ends in CRLF.
 */
#pragma once
// Generated EDS texts of a chosen size, laid out as real device files are:
// multi-line entries with "$" comments, enumerations, a configuration
// assembly whose members are spread over the whole [Params] section, filler
// assemblies and a few connections, one of which names the configuration
// assembly.

#include <algorithm>
#include <cstddef>
#include <string>

namespace sw::test {

// The values a decoder should report: configFormat is the assembly key that Connection1 names,
// configSize is the target configuration size as a decimal string, and configMembers is the number
// of Param members listed in Assem100.
struct GeneratedEds {
    std::string text;
    std::string configFormat = "Assem100";
    std::string configSize;
    std::size_t configMembers = 0;
};

// Writes one parameter entry over several lines, with a "$" comment on each line. Its fields run
// reserved, link path size, link path, descriptor, data type, size, name, units, help, min, max
// and default, so the default is at index 11. For n = 1234, max is 2234 and the default is 234;
// max is at least 1000 and the default at most 999. The help text holds "[ms]", a bracket inside a
// text.
inline std::string generatedParam(std::size_t n, bool withEnum) {
    const std::string id = std::to_string(n);
    std::string entry =
        "        Param" + id +
        " =\r\n"
        "                0,                      $ reserved, shall equal 0\r\n"
        "                ,,                      $ Link Path Size, Link Path\r\n"
        "                0x0000,                 $ Descriptor\r\n"
        "                0xC7,                   $ Data Type\r\n"
        "                2,                      $ Data Size in bytes\r\n"
        "                \"Parameter " +
        id +
        "\",   $ name\r\n"
        "                \"ms\",                   $ units\r\n"
        "                \"Help text of parameter " +
        id +
        " [ms]\", $ help string\r\n"
        "                0," +
        std::to_string(1000 + n % 50000) + "," + std::to_string(n % 1000) +
        ",         $ min, max, default data values\r\n"
        "                ,,,,                    $ mult, div, base, offset scaling\r\n"
        "                ,,,,                    $ mult, div, base, offset links\r\n"
        "                0;                      $ decimal places\r\n";
    // The enumeration lists Off and On, then the parameter's default value with its own
    // description.
    if (withEnum) {
        entry += "        Enum" + id +
                 " =\r\n                0,\"Off\",\r\n                1,\"On\",\r\n"
                 "                " +
                 std::to_string(n % 1000) + ",\"Default of " + id + "\";\r\n";
    }
    return entry;
}

// About `bytes` of EDS text with a configuration assembly of `members`
// parameters (every third with an enumeration).
inline GeneratedEds generateEds(std::size_t bytes, std::size_t members = 300) {
    GeneratedEds eds;
    std::string& t = eds.text;
    // Leaves room beyond `bytes` for the [Assembly] and [Connection Manager] sections and for any
    // overshoot.
    t.reserve(bytes + 64 * 1024);
    t += "[File]\r\n        DescText = \"Generated adapter\";\r\n        Revision = 1.1;\r\n\r\n"
         "[Device]\r\n        VendCode = 65001;\r\n        ProdType = 12;\r\n"
         "        ProdCode = 4242;\r\n        MajRev = 3;\r\n        MinRev = 7;\r\n"
         "        ProdName = \"Generated\";\r\n\r\n[Params]\r\n";

    // Size the section from one sample entry so the whole text lands near
    // `bytes`; the members of the configuration assembly are spread evenly.
    const std::size_t perParam = generatedParam(1, false).size() + 40;
    // At least `members` parameters are written even for a tiny size, so all members fit. With
    // 1000 parameters and 300 members the stride is 3, and the members are Param3, Param6 up to
    // Param900. With 0 members the stride equals the parameter count, but the `members > 0` test
    // then keeps every parameter out.
    const std::size_t params = std::max(members, bytes / perParam);
    const std::size_t stride = params / std::max<std::size_t>(members, 1);
    std::string assembly;
    for (std::size_t n = 1; n <= params; ++n) {
        // Only members whose number is divisible by 3 get an enumeration, so with stride 3 every
        // member has one.
        const bool member = members > 0 && n % stride == 0 && eds.configMembers < members;
        t += generatedParam(n, member && n % 3 == 0);
        if (member) {
            assembly += "                16,Param" + std::to_string(n) + ",\r\n";
            ++eds.configMembers;
        }
    }
    // Two bytes per 16-bit member plus 4: 300 members give "604".
    eds.configSize = std::to_string(2 * eds.configMembers + 4);

    t += "\r\n[Assembly]\r\n        Object_Name = \"Assembly Object\";\r\n";
    for (int a = 101; a <= 120; ++a) {
        t += "        Assem" + std::to_string(a) + " = \"Filler " + std::to_string(a) +
             "\",\"20 04 24 " + std::to_string(a) + "\",16,0x0000,,,16,Param1;\r\n";
    }
    // Assem100's fields are name, path, size in bits (16 per member), descriptor and two empty
    // fields, then size/ParamN pairs from field 6. The comma after the last member plus the lone
    // ";" line leave one empty trailing field.
    t += "        Assem100 =\r\n                \"Configuration Assembly\",\r\n"
         "                \"20 04 24 64 30 03\",\r\n                " +
         std::to_string(16 * eds.configMembers) +
         ",\r\n                0x0000,\r\n"
         "                ,,\r\n" +
         assembly + "                ;\r\n\r\n";

    t += "[Connection Manager]\r\n        Object_Name = \"Connection Manager Object\";\r\n";
    for (int c = 1; c <= 4; ++c) {
        // Only Connection1 names the configuration assembly, with its size and format; the other
        // connections leave both empty.
        const bool config = c == 1;
        t += "        Connection" + std::to_string(c) +
             " =\r\n"
             "                0x04010002,             $ trigger & transport\r\n"
             "                0x44640405,             $ connection parameters\r\n"
             "                ,4,Assem150,            $ O->T RPI, size, format\r\n"
             "                ,8,Assem101,            $ T->O RPI, size, format\r\n"
             "                ,,                      $ proxy config size, format\r\n"
             "                " +
             (config ? eds.configSize + "," + eds.configFormat : std::string(",")) +
             ",            $ target config size, format\r\n"
             "                \"Connection " +
             std::to_string(c) +
             "\",             $ name\r\n"
             "                \"\",                     $ help\r\n"
             "                \"20 04 24 64 2C 96 2C 65\";  $ path\r\n";
    }
    return eds;
}

}  // namespace sw::test
