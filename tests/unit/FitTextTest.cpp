#include <gtest/gtest.h>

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

TEST(FitText, NeverSplitsASurrogatePair) {
    // Two code units that render as one character.
    std::wstring pair = {wchar_t(0xD842), wchar_t(0xDFB7)};
    if (sizeof(wchar_t) != 2) GTEST_SKIP() << "wide strings are UTF-32 here";
    const auto lines = WrapText(L"a" + pair + L"b", 2, Count);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"a", pair, L"b"}));
}

TEST(FitText, CharacterWiderThanTheBoxStillShows) {
    EXPECT_EQ(WrapText(L"ab", 0, Count), (std::vector<std::wstring>{L"a", L"b"}));
}

}  // namespace
}  // namespace dxfsxf
