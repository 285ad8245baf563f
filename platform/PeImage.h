// Where a program file's version resource lies, read with bounds checks
// before the system is given the file: a resource entry that points outside
// the image has crashed the system's own version reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace dxfsxf {

// Reads size bytes at offset into `into`; false when the file has fewer.
using ReadAt = std::function<bool(std::uint64_t offset, std::size_t size, void* into)>;

enum class VersionResourcePlace {
    Within,   // a version resource whose data lies inside the file
    None,     // no version resource, or no program file at all
    Outside,  // an entry that points past the file or its section
};

VersionResourcePlace PlaceOfVersionResource(const ReadAt& read, std::uint64_t fileSize);

}  // namespace dxfsxf
