#include <gtest/gtest.h>

#include <string>

#include "app/Text.h"
#include "app/VersionRule.h"
#include "platform/DrivePath.h"
#include "platform/TextUnits.h"
#include "ui/DriveEntry.h"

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
        {"3.51", 3.51}, {"3.5.", 3.5}, {"10.0", 10.0}, {"3.10", 3.1}, {"", 0},        {".5", 0.5}, {"x1", 0},
        {"3.6.", 3.6},  {"4", 4},      {"5.", 5},      {"3..5", 3},   {"1.2.3", 1.2}, {".", 0},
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
        {"a\x07"
         "b\x1B[2Jc\x7F",
         "a<U+0007>b<U+001B>[2Jc<U+007F>"},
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
        // Bytes that start no character show as the replacement character, one each.
        {"broken \xE3\x81", "broken \uFFFD\uFFFD"},
        {"beyond Unicode \xF4\x90\x80\x80", "beyond Unicode \uFFFD\uFFFD\uFFFD\uFFFD"},
        {"no lead \xFF\xB9\xB9\xB9", "no lead \uFFFD\uFFFD\uFFFD\uFFFD"},
        // A lone surrogate of a file name, as it is carried inside: one unit, one replacement.
        {"a surrogate \xED\xA0\x80", "a surrogate \uFFFD"},
        {"overlong \xC0\x80 \xE0\x80\x80", "overlong \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Printable(c.text), c.shown);
    }
}

std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// A box shows outside text printable, cut in UTF-16 units as Windows counts
// them, never inside a character or a code, and in lines a box can show.
TEST(ElidedAtEnd, CutsWholeCharactersAndCodesCountedAsWindowsCounts) {
    const std::string x64(64, 'x'), zu64 = Repeat("図", 64);
    const struct {
        std::string text, shown;
    } cases[] = {
        {"a\nb", "a<U+000A>b"},
        {std::string(260, 'x'), x64 + "\n" + x64 + "\n" + x64 + "\n" + x64 + "\nxxxx"},
        {std::string(259, 'x') + "\n", x64 + "\n" + x64 + "\n" + x64 + "\n" + x64 + "\nxxx…"},
        // Japanese counts one unit a character, not three bytes.
        {Repeat("図", 260), zu64 + "\n" + zu64 + "\n" + zu64 + "\n" + zu64 + "\n図図図図"},
        {Repeat("図", 261), zu64 + "\n" + zu64 + "\n" + zu64 + "\n" + zu64 + "\n図図図…"},
        // A code of 8 units that would not fit whole is left out whole.
        {std::string(255, 'a') + "\u2028", std::string(64, 'a') + "\n" + std::string(64, 'a') + "\n" +
                                               std::string(64, 'a') + "\n" + std::string(63, 'a') + "…"},
        // A box breaks at blanks itself.
        {"C:\\a b " + std::string(60, 'x'), "C:\\a b " + std::string(60, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(ElidedAtEnd(c.text), c.shown);
    }
    EXPECT_EQ(ElidedAtEnd("Verdal CAD 3.5 Professional", 12), "Verdal CAD …");
    EXPECT_EQ(ElidedAtEnd("\u202E\u202E", 12), "<U+202E>…");
}

// A path in a box keeps its end, the file name, and breaks after a backslash.
TEST(ElidedPath, KeepsTheFileNameAndBreaksAtFolders) {
    const std::string folder(40, 'f');
    const struct {
        std::string path, shown;
    } cases[] = {
        {"C:\\CAD\\verdal.exe", "C:\\CAD\\verdal.exe"},
        {"M:\\" + folder + "\\" + folder + "\\verdal.exe", "M:\\" + folder + "\\\n" + folder + "\\verdal.exe"},
        // 40 codes of 8 units: cut in the middle between whole codes, the file name kept.
        {"t:\\" + Repeat("\u202E", 40) + "\\verdal.exe", "t:\\\n" + Repeat("<U+202E>", 8) + "\n" +
                                                             Repeat("<U+202E>", 8) + "\n…" + Repeat("<U+202E>", 7) +
                                                             "\n" + Repeat("<U+202E>", 7) + "\\\nverdal.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(ElidedPath(c.path), c.shown);
    }
}

// A cut never falls inside what a reader sees as one character: a mark, a
// selector or a joined character stays with the one before it, flags in
// pairs. Generated: each cluster at each place around the cut.
TEST(ElidedAtEnd, CutsBetweenWhatAReaderSeesAsOneCharacter) {
    const struct {
        const char* name;
        std::string cluster;
    } clusters[] = {
        {"e and a combining acute", "e\u0301"},
        {"a smiley as emoji", "\u263A\uFE0F"},
        {"a flag", "\U0001F1EF\U0001F1F5"},
        {"a family", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"a waving hand with a skin tone", "\U0001F44B\U0001F3FD"},
        {"a kana with a voicing mark", "\u304B\u3099"},
        {"a Bengali consonant and its vowel sign", "\u0995\u09BF"},
        {"Hangul jamo L, V and T", "\u1100\u1161\u11A8"},
        {"a Hangul syllable LV and a jamo T", "\uAC00\u11A8"},
        {"Thai KO KAI and SARA AM", "\u0E01\u0E33"},
        {"a half-width kana and its voicing mark", "\uFF76\uFF9E"},
        {"Arabic LAM and a superscript alef", "\u0644\u0670"},
        {"an Arabic number sign before its digit", "\u0600\u0661"},
    };
    for (const auto& c : clusters) {
        const std::size_t units = Utf16Length(c.cluster);
        for (std::size_t before = 5; before <= 5 + units + 1; ++before) {
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(before));
            const std::string text = std::string(before, 'a') + c.cluster + c.cluster + "zzzzzzzz";
            const std::string cut = ElidedAtEnd(text, 12);
            ASSERT_TRUE(cut.ends_with("…"));
            const std::string kept = cut.substr(0, cut.size() - std::string("…").size());
            std::string afterA = kept.substr(std::min(before, kept.size()));
            afterA.erase(afterA.find_last_not_of('z') + 1);
            // What is kept of the clusters is whole clusters only.
            EXPECT_TRUE(afterA.empty() || afterA == c.cluster || afterA == c.cluster + c.cluster) << cut;
            EXPECT_LE(Utf16Length(cut), 12u);
        }
    }
}

// Two flags side by side are two pairs, not a pair across them.
TEST(ElidedAtEnd, KeepsFlagsInPairs) {
    const std::string japan = "\U0001F1EF\U0001F1F5", france = "\U0001F1EB\U0001F1F7";
    EXPECT_EQ(ElidedAtEnd("aaaa" + japan + france + "zzzzzz", 9), "aaaa" + japan + "…");
    EXPECT_EQ(ElidedAtEnd("aaaa" + japan + france + "zzzzzz", 12), "aaaa" + japan + "…");
    EXPECT_EQ(ElidedAtEnd("aaaa" + japan + france + "zzzzzz", 13), "aaaa" + japan + france + "…");
}

// No line of a box is longer than 64 units, whatever follows the last
// backslash. Generated: a folder, a backslash, a run of letters of every
// length around the limit, then a code or a character.
TEST(ElidedPath, NoLineIsLongerThanTheLimit) {
    for (const std::string& head : {std::string("aaa\\"), std::string("C:\\") + std::string(30, 'f') + "\\"})
        for (std::size_t letters = 50; letters <= 70; ++letters)
            for (const std::string& tail : {std::string("\u202E"), std::string("\n"), std::string("x"),
                                            std::string("\U0001F600"), std::string("e\u0301")}) {
                const std::string text = head + std::string(letters, 'b') + tail + "\\verdal.exe";
                SCOPED_TRACE(std::to_string(letters));
                for (const std::string& shown : {ElidedPath(text), ElidedAtEnd(text)}) {
                    std::size_t start = 0;
                    for (std::size_t end = shown.find('\n'); start <= shown.size();
                         start = end + 1, end = shown.find('\n', start)) {
                        const std::string line = shown.substr(start, end == std::string::npos ? end : end - start);
                        EXPECT_LE(Utf16Length(line), 64u) << line;
                        if (end == std::string::npos) break;
                    }
                }
            }
}

TEST(Utf16Length, CountsWhatWindowsCounts) {
    EXPECT_EQ(Utf16Length("C:\\a.exe"), 8u);
    EXPECT_EQ(Utf16Length("図面"), 2u) << "three bytes each, one unit each";
    EXPECT_EQ(Utf16Length("\xF0\xA0\xAE\xB7"), 2u) << "U+20BB7: a surrogate pair";
    // What does not decode counts as Utf16Of makes it: one U+FFFD per byte.
    EXPECT_EQ(Utf16Length("\x80\xBF"), 2u);
    EXPECT_EQ(Utf16Length("\xF0\xA0\xAE"), 3u) << "cut short";
}

// A name Windows holds comes back the same through UTF-8, whatever its units:
// generated, every unit kind at each place of a short name.
TEST(Utf16Of, AnyNameOfUnitsComesBackTheSame) {
    const std::u16string units[] = {u"a",      u"\u00E9", u"\u56F3", u"\U00020BB7", u"\xD800",
                                    u"\xDBFF", u"\xDC00", u"\xDFFF", u"\uFFFD",     u"\uFFFF"};
    for (const auto& first : units)
        for (const auto& second : units)
            for (const std::u16string& name :
                 {first + second, first + u"x" + second, u"\\" + first + second + u".exe"}) {
                const std::string inside = Utf8Of(name);
                EXPECT_EQ(Utf16Of(inside), name);
                EXPECT_EQ(Utf16Length(inside), name.size());
            }
}

// A volume label or a share's name is outside text: one that would turn its
// entry of the drive list around shows its codes.
TEST(DriveEntryText, ShowsTheLabelPrintableInBrackets) {
    EXPECT_EQ(DriveEntryText('C', "SYSTEM"), "c: [SYSTEM]");
    EXPECT_EQ(DriveEntryText('m', ""), "m:");
    EXPECT_EQ(DriveEntryText('N', "\\\\server\\図面"), "n: [\\\\server\\図面]");
    EXPECT_EQ(DriveEntryText('T', "CAD\u202E\u200Fdata"), "t: [CAD<U+202E><U+200F>data]");
}

// One reading of where a path starts, for every caller and in both encodings.
TEST(DrivePath, ADriveLetterIsAnAsciiLetterAndAColon) {
    struct Case {
        std::string_view path;
        bool onALetter, fromItsRoot;
        std::string_view drive;
    };
    const Case cases[] = {
        {"C:\\CAD\\verdal.exe", true, true, "C:"},
        {"z:\\", true, true, "z:"},
        {"D:", true, false, "D:"},
        {"D:relative\\x.exe", true, false, "D:"},
        {"1:\\x.exe", false, false, ""},
        {"@:\\x.exe", false, false, ""},
        {"[:\\x.exe", false, false, ""},
        {"\xef\xbc\xa3:\\x.exe", false, false, ""},  // a fullwidth Ｃ
        {":\\x.exe", false, false, ""},
        {"C", false, false, ""},
        {"", false, false, ""},
        {"\\\\?\\C:\\x.exe", false, false, "C:"},
        {"\\\\server\\share\\x.exe", false, false, "\\\\server\\share"},
        {"\\\\?\\UNC\\server\\share\\x.exe", false, false, "\\\\server\\share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path));
        EXPECT_EQ(StartsWithDriveLetter(c.path), c.onALetter);
        EXPECT_EQ(StartsAtADrivesRoot(c.path), c.fromItsRoot);
        std::wstring wide(c.path.begin(), c.path.end());
        EXPECT_EQ(StartsWithDriveLetter(std::wstring_view(wide)), c.onALetter);
        EXPECT_EQ(StartsAtADrivesRoot(std::wstring_view(wide)), c.fromItsRoot);
        EXPECT_EQ(DriveOfPath(c.path), c.drive);
        EXPECT_EQ(DriveLetterOf(c.path), c.onALetter ? std::optional<char>(c.drive[0] | 0x20) : std::nullopt);
    }
}

// The letter's whole class: every byte, and every UTF-16 unit, before a
// colon and a backslash; only the 52 ASCII letters make a drive letter.
TEST(DrivePath, OnlyAnAsciiLetterOfAnyUnitIsADriveLetter) {
    std::size_t letters = 0;
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const bool ascii = (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z');
        const std::wstring wide{static_cast<wchar_t>(unit), L':', L'\\'};
        ASSERT_EQ(StartsWithDriveLetter(std::wstring_view(wide)), ascii) << unit;
        ASSERT_EQ(StartsAtADrivesRoot(std::wstring_view(wide)), ascii) << unit;
        if (unit > 0xFF) continue;
        const std::string narrow{static_cast<char>(unit), ':', '\\'};
        ASSERT_EQ(StartsWithDriveLetter(narrow), ascii) << unit;
        ASSERT_EQ(DriveLetterOf(narrow), ascii ? std::optional<char>(static_cast<char>(unit | 0x20)) : std::nullopt);
        letters += ascii;
    }
    EXPECT_EQ(letters, 52u);
}

// One trimming for every caller, in both encodings: only the blanks given,
// only at the ends asked, what lies between kept.
TEST(Trimmed, TakesOnlyTheBlanksGivenAtTheEndsAsked) {
    struct Case {
        std::string_view text, blanks, start, end, both;
    };
    const Case cases[] = {
        {"  a b  ", " ", "a b  ", "  a b", "a b"},
        {"\t a\t", " \t", "a\t", "\t a", "a"},
        {"\t a\t", " ", "\t a\t", "\t a\t", "\t a\t"},
        {"   ", " ", "", "", ""},
        {"", " ", "", "", ""},
        {"a", " ", "a", "a", "a"},
        {"\r\nerror\r\n", "\r\n ", "error\r\n", "\r\nerror", "error"},
        {std::string_view(" a\0 ", 4), " ", std::string_view("a\0 ", 3), std::string_view(" a\0", 3),
         std::string_view("a\0", 2)},
    };
    const auto wide = [](std::string_view text) { return std::wstring(text.begin(), text.end()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(TrimmedStart(c.text, c.blanks), c.start);
        EXPECT_EQ(TrimmedEnd(c.text, c.blanks), c.end);
        EXPECT_EQ(Trimmed(c.text, c.blanks), c.both);
        const std::wstring text = wide(c.text), blanks = wide(c.blanks);
        EXPECT_EQ(TrimmedStart(std::wstring_view(text), blanks), wide(c.start));
        EXPECT_EQ(TrimmedEnd(std::wstring_view(text), blanks), wide(c.end));
    }
}

}  // namespace
}  // namespace dxfsxf
