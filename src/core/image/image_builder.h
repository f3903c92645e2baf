#pragma once
// The image builder: compiles ParGen.xml and EtherNetIP_Master_Rules.xml into
// the configuration image without validating them; every missing or
// unconvertible value takes its own fallback. Nothing of one build survives
// into the next.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/image/image_format.h"
#include "core/io/result.h"
#include "core/project/document.h"
#include "core/project/projects.h"

namespace sw::image {

// One slave record with its segment areas (a fixed size per entry).
struct SlaveEntry {
    SlaveRecord record;
    std::uint16_t keySegmentLength = 0;
    std::uint16_t dataSegmentLength = 0;
    std::array<std::uint8_t, kSegmentHeadSize + kMaxKeyBytes> keyArea{};
    std::array<std::uint8_t, kSegmentHeadSize + kMaxDataSegmentBytes> dataArea{};
};

// The builder's working state, rebuilt from nothing by every build.
struct BuildState {
    ParameterBlock block{};
    std::array<SlaveEntry, kSlaveCount> entries{};
    std::uint32_t slaveCount = 0;
    std::uint32_t totalInputBytes = 0;
    std::uint32_t totalOutputBytes = 0;
    std::uint32_t emptySegmentAddress = 0;
    std::uint32_t nextSegmentAddress = 0;
    // What the build left out or cut, one sentence each (rows beyond the
    // tenth enabled one, byte lists longer than a segment area holds).
    std::vector<std::string> notes;
};

struct ConfigurationImage {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> notes;
};

// Outcome of Make_Segment: the segment length (data bytes + 4) and how many
// valid bytes did not fit into the area.
struct SegmentResult {
    std::size_t length = 0;
    std::size_t droppedBytes = 0;
};

// Writes a segment of the given type into `area` (head + data bytes) from a
// byte-list text: items split at ",", trimmed, converted; values 0..255 are
// kept in order, any other item (an empty one included) is skipped. Bytes
// beyond the area's capacity (area size - 4) are dropped and counted.
SegmentResult Make_Segment(std::string_view text, std::uint8_t type, std::span<std::uint8_t> area);

// The build steps, in the order Build_Image runs them.
void Set_Default_Parameters(ParameterBlock& block);
void Clear_Slave_Entries(BuildState& state);
// Does nothing for a missing document (the block keeps its defaults).
void Read_Communication_Parameters(const project::DocumentReader& parGen, ParameterBlock& block);
void Read_Slave_Table(const project::DocumentReader& rules, std::uint32_t base, BuildState& state);
void Store_Parameter_Block(BuildState& state, std::vector<std::uint8_t>& image);
void Store_Slave_Table(const BuildState& state, std::vector<std::uint8_t>& image);

// Builds the image from two loaded documents (either may be missing).
ConfigurationImage Build_Image(const project::DocumentReader& parGen,
                               const project::DocumentReader& rules);

// Builds the image of a project. Fails, with the parser's message, when a
// document exists but cannot be read or is not well-formed XML.
Expected<ConfigurationImage> Build_Image(const project::ProjectFiles& files);

// Replaces the file atomically; the message names the file and the reason.
Status Write_Image(const ConfigurationImage& image, const std::filesystem::path& path);

}  // namespace sw::image
