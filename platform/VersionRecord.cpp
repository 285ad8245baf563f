#include "platform/VersionRecord.h"

#include <cstdint>
#include <cstring>

namespace dxfsxf {

namespace {
// VS_FIXEDFILEINFO: dwSignature, dwStrucVersion, dwFileVersionMS, dwFileVersionLS, ...
constexpr std::size_t kSignatureAt = 0;
constexpr std::size_t kFileVersionMsAt = 8;
constexpr std::size_t kFileVersionLsAt = 12;

std::uint32_t WordAt(const void* record, std::size_t offset) {
    std::uint32_t word = 0;
    std::memcpy(&word, static_cast<const unsigned char*>(record) + offset, sizeof word);
    return word;
}
}  // namespace

bool VersionResourceSizeIsReal(std::size_t size) { return size > 0 && size <= kMaxVersionResourceSize; }

std::optional<FileVersion> FixedFileVersion(const void* record, std::size_t size) {
    if (!record || size < kFixedFileInfoSize) return std::nullopt;
    if (WordAt(record, kSignatureAt) != kFixedFileInfoSignature) return std::nullopt;
    return FileVersion{WordAt(record, kFileVersionMsAt), WordAt(record, kFileVersionLsAt)};
}

}  // namespace dxfsxf
