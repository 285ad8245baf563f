// Where a program's version resource lies, read with bounds checks before
// the system's own reader is given the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/PeImage.h"

namespace dxfsxf {
namespace {

// A small PE32+ image: one .rsrc section (address 0x1000, at 0x200 in the
// file, 0x200 bytes) holding a version resource of 0x40 bytes at 0x1060.
struct Image {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(0x400, 0);

    void Word(std::size_t at, std::uint16_t value) { std::memcpy(&bytes[at], &value, 2); }
    void Dword(std::size_t at, std::uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

    Image() {
        Word(0, 0x5A4D);      // MZ
        Dword(0x3C, 0x40);    // where the PE header is
        Dword(0x40, 0x4550);  // PE
        Word(0x46, 1);        // one section
        Word(0x54, 0xF0);     // optional header size
        Word(0x58, 0x20B);    // PE32+
        Dword(0xD8, 0x1000);  // resource directory address
        Dword(0xDC, 0x100);
        const std::size_t section = 0x58 + 0xF0;
        std::memcpy(&bytes[section], ".rsrc", 5);
        Dword(section + 8, 0x200);
        Dword(section + 12, 0x1000);
        Dword(section + 16, 0x200);
        Dword(section + 20, 0x200);
        // Type 16 -> name 1 -> language 0x411 -> the data entry.
        Word(0x200 + 14, 1);
        Dword(0x200 + 16, 16);
        Dword(0x200 + 20, 0x80000000u | 0x18);
        Word(0x218 + 14, 1);
        Dword(0x218 + 16, 1);
        Dword(0x218 + 20, 0x80000000u | 0x30);
        Word(0x230 + 14, 1);
        Dword(0x230 + 16, 0x411);
        Dword(0x230 + 20, 0x48);
        Dword(0x248, 0x1060);  // the data: its address
        Dword(0x24C, 0x40);    // and size
    }

    VersionResourcePlace Place() const {
        const ReadAt read = [this](std::uint64_t offset, std::size_t size, void* into) {
            if (offset > bytes.size() || size > bytes.size() - offset) return false;
            std::memcpy(into, bytes.data() + offset, size);
            return true;
        };
        return PlaceOfVersionResource(read, bytes.size());
    }
};

TEST(PeImage, FindsWhereTheVersionResourceLies) {
    using enum VersionResourcePlace;
    const struct {
        const char* name;
        std::function<void(Image&)> change;
        VersionResourcePlace place;
    } cases[] = {
        {"a sound image", [](Image&) {}, Within},
        {"its data far past the image", [](Image& i) { i.Dword(0x248, 0x7FFF0000u); }, Outside},
        {"its data longer than its section", [](Image& i) { i.Dword(0x24C, 0x1F0); }, Outside},
        {"its data to the last byte of its section", [](Image& i) { i.Dword(0x24C, 0x1A0); }, Within},
        {"its data one byte past its section, the file going on past it",
         [](Image& i) {
             i.Dword(0x24C, 0x1A1);
             i.bytes.resize(0x1000);
         },
         Outside},
        {"the file ending where the data ends", [](Image& i) { i.bytes.resize(0x2A0); }, Within},
        {"the file cut one byte short of the data's end", [](Image& i) { i.bytes.resize(0x29F); }, Outside},
        {"a size the file cannot hold", [](Image& i) { i.Dword(0x24C, 0xFFFFFFF0u); }, Outside},
        {"the file cut short before the data", [](Image& i) { i.bytes.resize(0x262); }, Outside},
        {"the file cut short inside the directory", [](Image& i) { i.bytes.resize(0x238); }, Outside},
        {"a section that claims more than the file", [](Image& i) { i.Dword(0x148 + 16, 0x10000); }, Within},
        {"a directory of a million entries", [](Image& i) { i.Word(0x218 + 14, 0xFFFF); }, Outside},
        {"a language entry that leads to a directory", [](Image& i) { i.Dword(0x230 + 20, 0x80000000u | 0x48); },
         Outside},
        {"only another kind of resource", [](Image& i) { i.Dword(0x200 + 16, 3); }, None},
        {"no resource directory", [](Image& i) { i.Dword(0xD8, 0); }, None},
        {"the resource directory outside every section", [](Image& i) { i.Dword(0xD8, 0x9000); }, Outside},
        {"no PE header", [](Image& i) { i.Dword(0x40, 0); }, None},
        {"a PE header past the end", [](Image& i) { i.Dword(0x3C, 0x7FFFFFF0u); }, None},
        {"no program at all",
         [](Image& i) {
             i.bytes.assign({'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'g'});
         },
         None},
        {"an empty file", [](Image& i) { i.bytes.clear(); }, None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        c.change(image);
        EXPECT_EQ(image.Place(), c.place);
    }
}

}  // namespace
}  // namespace dxfsxf
