// The fixed file-information record of a version resource, read without
// trusting the file: a resource is at most 64 KiB (its length is a 16-bit
// field), and a record counts only with its signature and its full 52 bytes.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/OsServices.h"

namespace dxfsxf {

inline constexpr std::size_t kMaxVersionResourceSize = 64 * 1024;
inline constexpr std::size_t kFixedFileInfoSize = 52;
inline constexpr unsigned long kFixedFileInfoSignature = 0xFEEF04BD;

// Whether a version resource of this size may be read at all.
bool VersionResourceSizeIsReal(std::size_t size);

// The file version words of a VS_FIXEDFILEINFO of size bytes at record;
// nothing when it is too short or lacks the signature.
std::optional<FileVersion> FixedFileVersion(const void* record, std::size_t size);

}  // namespace dxfsxf
