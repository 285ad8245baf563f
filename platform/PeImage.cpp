#include "platform/PeImage.h"

#include <optional>
#include <vector>

namespace dxfsxf {

namespace {

constexpr std::uint16_t kDosSignature = 0x5A4D;     // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectory = 2;  // IMAGE_DIRECTORY_ENTRY_RESOURCE
constexpr std::uint32_t kVersionType = 16;       // RT_VERSION
constexpr std::uint32_t kSubdirectoryFlag = 0x80000000u;
constexpr std::size_t kMaxSections = 96;   // as the loader allows
constexpr std::size_t kMaxEntries = 4096;  // per resource directory

struct Section {
    std::uint32_t virtualAddress, virtualSize, rawSize, rawOffset;
};

class Image {
public:
    Image(const ReadAt& read, std::uint64_t fileSize) : read_(read), fileSize_(fileSize) {}

    template <typename T>
    std::optional<T> At(std::uint64_t offset) const {
        T value{};
        if (offset > fileSize_ || sizeof value > fileSize_ - offset) return std::nullopt;
        if (!read_(offset, sizeof value, &value)) return std::nullopt;
        return value;
    }

    bool ReadSections() {
        const auto dos = At<std::uint16_t>(0);
        const auto peAt = At<std::uint32_t>(0x3C);
        if (!dos || *dos != kDosSignature || !peAt) return false;
        const auto signature = At<std::uint32_t>(*peAt);
        const auto sectionCount = At<std::uint16_t>(std::uint64_t{*peAt} + 6);
        const auto optionalSize = At<std::uint16_t>(std::uint64_t{*peAt} + 20);
        if (!signature || *signature != kPeSignature || !sectionCount || !optionalSize) return false;
        if (*sectionCount > kMaxSections) return false;
        const std::uint64_t optionalAt = std::uint64_t{*peAt} + 24;
        const auto magic = At<std::uint16_t>(optionalAt);
        if (!magic || (*magic != kPe32Magic && *magic != kPe32PlusMagic)) return false;
        const std::uint64_t directoriesAt = optionalAt + (*magic == kPe32Magic ? 96 : 112);
        const std::uint64_t resourceAt = directoriesAt + kResourceDirectory * 8;
        if (resourceAt + 8 > optionalAt + *optionalSize) {
            resourceRva_ = 0;  // no resource directory at all
        } else {
            const auto rva = At<std::uint32_t>(resourceAt);
            if (!rva) return false;
            resourceRva_ = *rva;
        }
        const std::uint64_t sectionsAt = optionalAt + *optionalSize;
        for (std::size_t i = 0; i < *sectionCount; ++i) {
            const std::uint64_t at = sectionsAt + i * 40;
            const auto virtualSize = At<std::uint32_t>(at + 8), virtualAddress = At<std::uint32_t>(at + 12);
            const auto rawSize = At<std::uint32_t>(at + 16), rawOffset = At<std::uint32_t>(at + 20);
            if (!virtualSize || !virtualAddress || !rawSize || !rawOffset) return false;
            sections_.push_back({*virtualAddress, *virtualSize, *rawSize, *rawOffset});
        }
        return true;
    }

    std::uint32_t resourceRva() const { return resourceRva_; }

    // The file offset of size bytes at an address, when they lie in one section's data inside the file.
    std::optional<std::uint64_t> OffsetOf(std::uint32_t rva, std::uint64_t size) const {
        for (const Section& section : sections_) {
            if (rva < section.virtualAddress) continue;
            const std::uint64_t into = rva - section.virtualAddress;
            if (into >= section.rawSize) continue;
            if (size > section.rawSize - into) return std::nullopt;
            const std::uint64_t offset = section.rawOffset + into;
            if (offset > fileSize_ || size > fileSize_ - offset) return std::nullopt;
            return offset;
        }
        return std::nullopt;
    }

private:
    const ReadAt& read_;
    std::uint64_t fileSize_;
    std::uint32_t resourceRva_ = 0;
    std::vector<Section> sections_;
};

// One resource directory: the entry for an id (any, for kAny), as an offset
// into the resource section and whether it leads to another directory.
constexpr std::uint32_t kAny = 0xFFFFFFFFu;
struct Entry {
    std::uint32_t offset;
    bool subdirectory;
};

std::optional<Entry> Find(const Image& image, std::uint64_t resourceAt, std::uint32_t directory, std::uint32_t id,
                          bool& malformed) {
    const auto named = image.At<std::uint16_t>(resourceAt + directory + 12);
    const auto numbered = image.At<std::uint16_t>(resourceAt + directory + 14);
    if (!named || !numbered) return malformed = true, std::nullopt;
    const std::size_t count = std::size_t{*named} + *numbered;
    if (count > kMaxEntries) return malformed = true, std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t at = resourceAt + directory + 16 + i * 8;
        const auto name = image.At<std::uint32_t>(at), target = image.At<std::uint32_t>(at + 4);
        if (!name || !target) return malformed = true, std::nullopt;
        if (id != kAny && ((*name & kSubdirectoryFlag) || *name != id)) continue;
        return Entry{*target & ~kSubdirectoryFlag, (*target & kSubdirectoryFlag) != 0};
    }
    return std::nullopt;
}

}  // namespace

VersionResourcePlace PlaceOfVersionResource(const ReadAt& read, std::uint64_t fileSize) {
    Image image(read, fileSize);
    if (!image.ReadSections() || image.resourceRva() == 0) return VersionResourcePlace::None;
    const auto resourceAt = image.OffsetOf(image.resourceRva(), 16);
    if (!resourceAt) return VersionResourcePlace::Outside;

    bool malformed = false;
    // Type, then name, then language: the first of each for the version resource.
    std::optional<Entry> entry = Find(image, *resourceAt, 0, kVersionType, malformed);
    for (int level = 0; entry && level < 2; ++level) {
        if (!entry->subdirectory) return VersionResourcePlace::Outside;
        entry = Find(image, *resourceAt, entry->offset, kAny, malformed);
    }
    if (malformed) return VersionResourcePlace::Outside;
    if (!entry) return VersionResourcePlace::None;
    if (entry->subdirectory) return VersionResourcePlace::Outside;

    const auto dataRva = image.At<std::uint32_t>(*resourceAt + entry->offset);
    const auto dataSize = image.At<std::uint32_t>(*resourceAt + entry->offset + 4);
    if (!dataRva || !dataSize) return VersionResourcePlace::Outside;
    return image.OffsetOf(*dataRva, *dataSize) ? VersionResourcePlace::Within : VersionResourcePlace::Outside;
}

}  // namespace dxfsxf
