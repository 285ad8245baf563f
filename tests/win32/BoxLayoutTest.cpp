// Every box the program shows fits every work area people have, at 100 % to
// 200 %: within the work area, its buttons within it, and a text taller than
// the screen scrolled rather than pushed off it. Laid out as the box lays
// itself out, with the system's own font and text extents at each DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Messages.h"
#include "platform/win32/Utf.h"
#include "tests/support/BoxAfterRegistration.h"
#include "tests/support/EveryBox.h"
#include "ui/win32/MessageBox.h"

namespace dxfsxf::test {
namespace {

using win32::BoxButtons;
using win32::BoxLayout;
using win32::LayOutBox;

bool Within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The longest texts the outside can give: an 80-character description, a
// path of 260 Japanese characters, the office's policy, the steps; every box
// that takes outside text, given that path; and a text far taller than any
// screen.
std::vector<std::wstring> LongestTexts() {
    const std::string description =
        "Verdal CAD Professional Drafting Suite for Civil Engineering and Survey Offices 3.5";
    std::string path = "M:\\";
    while (win32::ToWide(path).size() < 250) path += std::string("図面具") + "\\";
    path += "verdal.exe";
    const Verdict chosen = Chosen(description, path);
    std::vector<std::wstring> texts;
    for (const WindowsGeneration windows : {WindowsGeneration::Ten, WindowsGeneration::Eleven})
        for (const PolicyOn policy : {PolicyOn::Nothing, PolicyOn::SetsIt, PolicyOn::MaySetIt}) {
            const AfterRegistrationSaid said{
                .verdict = chosen, .windows = windows, .policy = policy, .foundName = description, .found = path};
            texts.push_back(win32::ToWide(NotInForceBox(said)));
            texts.push_back(win32::ToWide(ByHandBox(said)));
        }
    for (const BoxOfOutsideText& box : EveryBoxWithOutsideText()) texts.push_back(win32::ToWide(box.box(path)));
    std::wstring tall;
    for (int line = 0; line < 400; ++line) tall += L"一行の説明文です。\n";
    texts.push_back(tall);
    texts.push_back(std::wstring(3000, L'x'));  // no blank anywhere
    return texts;
}

TEST(BoxLayout, FitsEveryWorkAreaAtEveryScaleWithItsButtonsVisible) {
    const struct { int width, height; } screens[] = {{1024, 768}, {1366, 768}, {1920, 1080}, {3840, 2160}};
    const std::vector<std::wstring> texts = LongestTexts();
    int layouts = 0;
    for (const UINT dpi : {96u, 120u, 144u, 168u, 192u})
        for (const auto& screen : screens)
            for (std::size_t t = 0; t < texts.size(); ++t)
                for (const BoxButtons buttons : {BoxButtons::Ok, BoxButtons::YesNo}) {
                    // The screen's pixels, less a taskbar of 40 logical pixels at the bottom.
                    const RECT work{0, 0, screen.width, screen.height - MulDiv(40, static_cast<int>(dpi), 96)};
                    SCOPED_TRACE(std::to_string(dpi) + " dpi, " + std::to_string(screen.width) + "x" +
                                 std::to_string(screen.height) + ", text " + std::to_string(t));
                    const BoxLayout box = LayOutBox(texts[t], MessageIcon::Warning, buttons, work, work, dpi);
                    ++layouts;
                    EXPECT_TRUE(Within(box.window, work)) << box.window.left << "," << box.window.top << " to "
                                                          << box.window.right << "," << box.window.bottom;
                    const int shown = buttons == BoxButtons::Ok ? 1 : 2;
                    for (int b = 0; b < shown; ++b) {
                        EXPECT_TRUE(Within(box.buttons[b], box.client)) << "button " << b;
                        EXPECT_GT(box.buttons[b].right - box.buttons[b].left, 0);
                    }
                    EXPECT_TRUE(Within(box.text, box.client));
                    EXPECT_GT(box.text.bottom - box.text.top, 0);
                    EXPECT_LE(box.text.bottom, box.buttons[0].top) << "the text runs into the buttons";
                }
    EXPECT_EQ(layouts, 5 * 4 * static_cast<int>(texts.size()) * 2);
}

// A text taller than the work area scrolls; a short one does not.
TEST(BoxLayout, OnlyATextTallerThanTheScreenScrolls) {
    const RECT work{0, 0, 1024, 728};
    EXPECT_FALSE(LayOutBox(L"短い文。", MessageIcon::None, BoxButtons::Ok, work, work, 96).scrolls);
    std::wstring tall;
    for (int line = 0; line < 400; ++line) tall += L"一行の説明文です。\n";
    EXPECT_TRUE(LayOutBox(tall, MessageIcon::None, BoxButtons::Ok, work, work, 96).scrolls);
}

}  // namespace
}  // namespace dxfsxf::test
