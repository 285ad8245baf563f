#include <gtest/gtest.h>

#include <string>

#include "app/Text.h"
#include "ui/DriveEntry.h"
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

// Text from outside (a file description, a ProgID, a path) must not add lines
// to a box or turn the text around it: what would shows as its code.
TEST(Printable, ShowsWhatWouldMoveOrReorderTheTextAsItsCode) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"Verdal CAD", "Verdal CAD"},
        {"図面 ツール 3.5", "図面 ツール 3.5"},
        {"Verdal\r\nCAD\tX", "Verdal<U+000D><U+000A>CAD<U+0009>X"},
        {"a\x07" "b\x1B[2Jc\x7F", "a<U+0007>b<U+001B>[2Jc<U+007F>"},
        {"a\0b"s, "a<U+0000>b"},
        {"C1 \u0085 \u009B \u009F", "C1 <U+0085> <U+009B> <U+009F>"},
        {"\u00A0 stays", "\u00A0 stays"},
        {"lines\u2028para\u2029", "lines<U+2028>para<U+2029>"},
        {"Verdal CAD \u202E)exe.dapeton(", "Verdal CAD <U+202E>)exe.dapeton("},
        {"\u202A\u202B\u202C\u202D", "<U+202A><U+202B><U+202C><U+202D>"},
        {"\u2066\u2067\u2068\u2069", "<U+2066><U+2067><U+2068><U+2069>"},
        {"edges \u2029\u202F\u2065\u206A\u200D\u2010", "edges <U+2029>\u202F\u2065\u206A\u200D\u2010"},
        {"t:\\cad\u200F12\u200F34\\verdal.exe", "t:\\cad<U+200F>12<U+200F>34\\verdal.exe"},
        {"Verdal\u200ECAD", "Verdal<U+200E>CAD"},
        {"\u0645\u061C1\u061B", "\u0645<U+061C>1\u061B"},
        {"emoji \U0001F600", "emoji \U0001F600"},
        {"broken \xE3\x81", "broken \xE3\x81"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Printable(c.text), c.shown);
    }
}

TEST(Elided, ShowsTheTextPrintableAndCutsItAfterwards) {
    EXPECT_EQ(Elided("a\nb"), "a<U+000A>b");
    EXPECT_EQ(Elided(std::string(259, 'x') + "\n"), std::string(259, 'x') + "…");
    EXPECT_EQ(Elided(std::string(260, 'x')), std::string(260, 'x'));
    EXPECT_EQ(Elided(std::string(261, 'x')), std::string(259, 'x') + "…");
}

TEST(Utf16Length, CountsWhatWindowsCounts) {
    EXPECT_EQ(Utf16Length("C:\\a.exe"), 8u);
    EXPECT_EQ(Utf16Length("図面"), 2u) << "three bytes each, one unit each";
    EXPECT_EQ(Utf16Length("\xF0\xA0\xAE\xB7"), 2u) << "U+20BB7: a surrogate pair";
}

// A volume label or a share's name is outside text: one that would turn its
// entry of the drive list around shows its codes.
TEST(DriveEntryText, ShowsTheLabelPrintableInBrackets) {
    EXPECT_EQ(DriveEntryText('C', "SYSTEM"), "c: [SYSTEM]");
    EXPECT_EQ(DriveEntryText('m', ""), "m:");
    EXPECT_EQ(DriveEntryText('N', "\\\\server\\図面"), "n: [\\\\server\\図面]");
    EXPECT_EQ(DriveEntryText('T', "CAD\u202E\u200Fdata"), "t: [CAD<U+202E><U+200F>data]");
}

}  // namespace
}  // namespace dxfsxf
