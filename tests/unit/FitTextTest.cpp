#include <gtest/gtest.h>

#include "app/Text.h"
#include "platform/TextUnits.h"
#include "ui/FitText.h"

namespace dxfsxf {
namespace {

// Every character one unit wide.
int Count(std::wstring_view text) { return static_cast<int>(text.size()); }

std::wstring Joined(const std::vector<std::wstring>& lines) {
    std::wstring all;
    for (const auto& line : lines) all += line;
    return all;
}

// A label's lines break between what a reader sees as one character.
// Generated: each cluster at each place around the line's end.
TEST(FitText, NeverBreaksInsideACharacterAsSeen) {
    for (const std::wstring& cluster :
         {std::wstring(L"e\u0301"), std::wstring(L"\u263A\uFE0F"), std::wstring(L"\U0001F1EF\U0001F1F5"),
          std::wstring(L"\U0001F468\u200D\U0001F469\u200D\U0001F467"), std::wstring(L"\u304B\u3099"),
          std::wstring(L"\u0995\u09BF"), std::wstring(L"\u1100\u1161\u11A8"), std::wstring(L"\u0E01\u0E33"),
          std::wstring(L"\uFF76\uFF9E"), std::wstring(L"\u0644\u0670"), std::wstring(L"\u0600\u0661")})
        for (std::size_t before = 1; before <= 12; ++before) {
            const std::wstring text = std::wstring(before, L'a') + cluster + cluster + cluster + L"zz";
            for (const auto& line : WrapText(text, 10, Count)) {
                std::wstring rest = line;
                rest.erase(0, rest.find_first_not_of(L'a'));
                if (rest.find_first_not_of(L'z') == std::wstring::npos) continue;
                rest.erase(rest.find_last_not_of(L'z') + 1);
                // Whole clusters only between the a's and the z's.
                EXPECT_EQ(rest.size() % cluster.size(), 0u) << before;
                for (std::size_t at = 0; at < rest.size(); at += cluster.size())
                    EXPECT_EQ(rest.substr(at, cluster.size()), cluster) << before;
            }
        }
}

TEST(FitText, ShortTextStaysOnOneLine) {
    EXPECT_EQ(FitText(L"C:\\a.exe", 20, 2, Count), std::vector<std::wstring>{L"C:\\a.exe"});
}

TEST(FitText, LongPathWrapsOntoTheLabelsLines) {
    const auto lines = FitText(L"C:\\Program Files\\verdal.exe", 16, 2, Count);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"C:\\Program Files");
    EXPECT_EQ(lines[1], L"\\verdal.exe");
}

TEST(FitText, TooLongPathKeepsItsFileNameAndElidesTheMiddle) {
    const std::wstring path = L"C:\\aaaaaaaaaa\\bbbbbbbbbb\\cccccccccc\\verdal.exe";
    const auto lines = FitText(path, 10, 2, Count);
    ASSERT_EQ(lines.size(), 2u);
    const std::wstring shown = Joined(lines);
    EXPECT_EQ(shown.size(), 20u) << "uses the whole box";
    EXPECT_EQ(shown.substr(0, 3), L"C:\\");
    EXPECT_NE(shown.find(kEllipsis), std::wstring::npos);
    EXPECT_EQ(shown.substr(shown.size() - 11), L"\\verdal.exe");
}

TEST(FitText, NameLongerThanTheBoxShowsItsEnd) {
    const auto lines = FitText(L"C:\\d\\averyveryverylongname.exe", 5, 1, Count);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 1), std::wstring(1, kEllipsis));
    EXPECT_EQ(lines[0].substr(1), L".exe");
}

// The UTF-16 code units of one character (U+20BB7), as Windows hands them
// over; a wide string holds them on any host.
const std::wstring kPair = {wchar_t(0xD842), wchar_t(0xDFB7)};

TEST(FitText, NeverSplitsASurrogatePair) {
    EXPECT_EQ(WrapText(L"a" + kPair + L"b", 2, Count), (std::vector<std::wstring>{L"a", kPair, L"b"}));
    EXPECT_EQ(WrapText(kPair + kPair, 1, Count), (std::vector<std::wstring>{kPair, kPair}))
        << "a pair wider than the box stays whole";
    const auto elided = FitText(L"C:\\" + kPair + kPair + kPair + kPair + L"\\a.exe", 6, 1, Count);
    ASSERT_EQ(elided.size(), 1u);
    for (std::size_t i = 0; i < elided[0].size(); ++i) {
        const bool high = elided[0][i] == kPair[0], low = elided[0][i] == kPair[1];
        if (high) {
            EXPECT_TRUE(i + 1 < elided[0].size() && elided[0][i + 1] == kPair[1]) << "at " << i;
        }
        if (low) {
            EXPECT_TRUE(i > 0 && elided[0][i - 1] == kPair[0]) << "at " << i;
        }
    }
}

TEST(FitText, CharacterWiderThanTheBoxStillShows) {
    EXPECT_EQ(WrapText(L"ab", 0, Count), (std::vector<std::wstring>{L"a", L"b"}));
}

}  // namespace
}  // namespace dxfsxf

namespace dxfsxf {
namespace {

// A field and a box cut one path in its middle by the same rule: the field
// measures pixels (here one per character), the box UTF-16 units. Generated:
// file names shorter and longer than half the room and than the room, in
// rooms of every size around them.
TEST(FitText, AFieldCutsAPathAsABoxDoes) {
    for (std::size_t nameLength = 1; nameLength <= 40; nameLength += 3)
        for (std::size_t room = 4; room <= 40; ++room) {
            const std::string path = "C:\\CAD Soft\\tools\\drawing\\" + std::string(nameLength, 'n') + ".exe";
            if (path.size() <= room) continue;
            const std::wstring wide(path.begin(), path.end());
            const auto lines = FitText(wide, static_cast<int>(room), 1, Count);
            ASSERT_EQ(lines.size(), 1u);
            const std::u16string shownInBox = Utf16Of(ElidedPath(path, room));
            EXPECT_EQ(lines[0], std::wstring(shownInBox.begin(), shownInBox.end())) << path << " in " << room;
        }
}

}  // namespace
}  // namespace dxfsxf
