// A program file found on a drive, as the version reader meets it: where its
// version resource lies, and its fixed record, from any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/PeImage.h"
#include "platform/VersionRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dxfsxf;
    const ReadAt read = [&](std::uint64_t offset, std::size_t count, void* into) {
        if (offset > size || count > size - offset) return false;
        if (count) std::memcpy(into, data + offset, count);
        return true;
    };
    const VersionResourcePlace place = PlaceOfVersionResource(read, size);
    if (place != VersionResourcePlace::Within && place != VersionResourcePlace::None &&
        place != VersionResourcePlace::Outside)
        std::abort();
    // The record as the system's reader hands it over: any length, anywhere.
    for (std::size_t at = 0; at <= size && at <= 64; at += 4)
        if (const auto version = FixedFileVersion(data + at, size - at); version && size - at < kFixedFileInfoSize)
            std::abort();  // a record counts only with its full 52 bytes
    return 0;
}
