// The version read trusts nothing of the file: a record without its
// signature, a short one, or a resource larger than one can be, is none.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/VersionRecord.h"

namespace dxfsxf {
namespace {

// A VS_FIXEDFILEINFO of 52 bytes for version 3.51.2.7.
std::vector<std::uint8_t> Record(std::uint32_t signature = 0xFEEF04BD) {
    const std::uint32_t words[13] = {signature, 0x00010000, 3u << 16 | 51u, 2u << 16 | 7u};
    std::vector<std::uint8_t> bytes(sizeof words);
    std::memcpy(bytes.data(), words, sizeof words);
    return bytes;
}

TEST(FixedFileVersion, TakesARecordWithItsSignatureAndFullSize) {
    const auto record = Record();
    const auto version = FixedFileVersion(record.data(), record.size());
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->fileVersionMS, 3u << 16 | 51u);
    EXPECT_EQ(version->fileVersionLS, 2u << 16 | 7u);
}

TEST(FixedFileVersion, RefusesWhatIsNoRealRecord) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t size;
    } cases[] = {
        // The bytes "O\0I\0_\0N\0" where the signature belongs read as "79.73.95.78".
        {"no signature", Record(0x0049004F), 52},
        {"short", Record(), 51},
        {"only the signature", Record(), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FixedFileVersion(c.bytes.data(), c.size), std::nullopt);
    }
    EXPECT_EQ(FixedFileVersion(nullptr, 52), std::nullopt);
}

TEST(VersionResourceSize, AtMost64KiB) {
    EXPECT_FALSE(VersionResourceSizeIsReal(0)) << "no version resource";
    EXPECT_TRUE(VersionResourceSizeIsReal(1024));
    EXPECT_TRUE(VersionResourceSizeIsReal(65536));
    EXPECT_FALSE(VersionResourceSizeIsReal(65537));
    EXPECT_FALSE(VersionResourceSizeIsReal(0x7FFFFFF0)) << "a resource entry that claims about 2 GB";
}

}  // namespace
}  // namespace dxfsxf
