#include <gtest/gtest.h>

#include <string>

#include "app/Text.h"
#include "platform/TextUnits.h"

namespace dxfsxf {
namespace {

using namespace std::string_literals;

TEST(VBHTTrim, CutsAtFirstNulAndTrimsBlanks) {
    const struct {
        std::string text, expected;
    } cases[] = {
        {"  C:\\WINDOWS\0garbage  "s, "C:\\WINDOWS"},
        {"  C:\\Program Files\\x  ", "C:\\Program Files\\x"},
        {"\0C:\\WINDOWS"s, ""},
        {"", ""},
        {"     ", ""},
        {"\tC:\\WINDOWS \t", "\tC:\\WINDOWS \t"},  // only U+0020 is a blank
        {"C:\\ウィンドウズ\0 "s, "C:\\ウィンドウズ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VBHTTrim(c.text), c.expected);
    }
}

TEST(NumberValue, ReadsDigitsAndOnePoint) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"3.51", 3.51}, {"3.5.", 3.5}, {"10.0", 10.0}, {"3.10", 3.1}, {"", 0},
        {".5", 0.5},    {"x1", 0},     {"3.6.", 3.6},  {"4", 4},      {"5.", 5},
        {"3..5", 3},    {"1.2.3", 1.2}, {".", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(NumberValue(c.text), c.expected);
    }
}

TEST(FormatFileVersion, PrintsEachPartAsUnsigned16Bit) {
    EXPECT_EQ(FormatFileVersion({3u << 16 | 51u, 0}), "3.51.0.0");
    EXPECT_EQ(FormatFileVersion({32768u << 16 | 1u, 2u << 16 | 3u}), "32768.1.2.3");
    EXPECT_EQ(FormatFileVersion({0xFFFFFFFFu, 0xFFFFFFFFu}), "65535.65535.65535.65535");
}

TEST(BuildOpenCommand, QuotesProgramAndPlaceholder) {
    EXPECT_EQ(BuildOpenCommand("M:\\CAD 図面\\verdal.exe"), "\"M:\\CAD 図面\\verdal.exe\" \"%1\"");
}

}  // namespace
}  // namespace dxfsxf

namespace dxfsxf {
namespace {

TEST(GroupedNumber, GroupsThousandsWithCommas) {
    const struct {
        std::size_t count;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"}, {1234567, "1,234,567"}};
    for (const auto& c : cases) EXPECT_EQ(GroupedNumber(c.count), c.text);
}

TEST(Utf16Length, CountsWhatWindowsCounts) {
    EXPECT_EQ(Utf16Length("C:\\a.exe"), 8u);
    EXPECT_EQ(Utf16Length("図面"), 2u) << "three bytes each, one unit each";
    EXPECT_EQ(Utf16Length("\xF0\xA0\xAE\xB7"), 2u) << "U+20BB7: a surrogate pair";
}

}  // namespace
}  // namespace dxfsxf
