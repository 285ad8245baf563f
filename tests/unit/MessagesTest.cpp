// Every box that carries outside text (a path, a command, a ProgID, a name,
// the system's error text) shows it printable and cut: never raw.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Messages.h"

namespace dxfsxf::test {
namespace {

TEST(Messages, EveryOutsideTextShowsPrintable) {
    // A right-to-left override, which would turn the text after it around, and a long run.
    const std::string outside = "C:\\CAD\u202E\\" + std::string(300, 'x') + "\\verdal.exe";
    const struct {
        const char* name;
        std::function<std::string(std::string_view)> box;
    } boxes[] = {
        {"a program named by its path", [](std::string_view t) { return message::ProgramNamed("", t); }},
        {"a program named by its name", [](std::string_view t) { return message::ProgramNamed(t, "C:\\a.exe"); }},
        {"the drive that could not be read", [](std::string_view t) { return message::SearchUnfinished(t); }},
        {"the drive that may not be read", [](std::string_view t) { return message::DriveDenied(t); }},
        {"a path too long", [](std::string_view t) { return message::PathTooLong(t, 300, 257); }},
        {"a path with %", [](std::string_view t) { return message::PercentInPath(t); }},
        {"the program gone", [](std::string_view t) { return message::ProgramGone(t); }},
        {"the place a write failed",
         [](std::string_view t) { return message::WriteFailed("DXF", t, "x", true, false); }},
        {"the reason a write failed",
         [](std::string_view t) { return message::WriteFailed("DXF", "HKCR", t, true, false); }},
        {"the command read back",
         [](std::string_view t) { return message::CommandReadBackDiffers("DXF", std::string(t)); }},
        {"the steps' current app",
         [](std::string_view t) {
             return message::Steps(WindowsGeneration::Ten, ".dxf", t, "verdal.exe", "C:\\a.exe");
         }},
        {"the steps' found app",
         [](std::string_view t) { return message::Steps(WindowsGeneration::Eleven, ".dxf", "x", t, "C:\\a.exe"); }},
        {"the steps' found path",
         [](std::string_view t) { return message::Steps(WindowsGeneration::Eleven, ".dxf", "x", "verdal.exe", t); }},
        {"the brief steps' found path",
         [](std::string_view t) { return message::Steps(WindowsGeneration::Ten, ".dxf", "x", "verdal.exe", t, true); }},
        {"the fatal error", [](std::string_view t) { return message::Fatal(t); }},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        const std::string text = box.box(outside);
        EXPECT_EQ(text.find("\u202E"), std::string::npos) << "shown raw";
        EXPECT_NE(text.find("<U+202E>"), std::string::npos);
        EXPECT_EQ(text.find(std::string(65, 'x')), std::string::npos) << "a line wider than a box may be";
    }
}

// The fatal box keeps its own lines and shows the parts from outside printable.
TEST(Messages, TheFatalBoxKeepsItsOwnLines) {
    EXPECT_EQ(message::Fatal(
                  "ファイルが見つかりません。\nC:\\TEMP\\DXFDUMTEST.DXF\n一時フォルダーの場所を読めませんでした。"),
              "エラーが発生したため、dxfsxf を終了します。\n\n"
              "ファイルが見つかりません。\nC:\\TEMP\\DXFDUMTEST.DXF\n一時フォルダーの場所を読めませんでした。\n\n"
              "表示された理由と場所を書き留めて、PC の管理者に相談してください。");
    EXPECT_EQ(message::Fatal("a\u202Eb\tc"), "エラーが発生したため、dxfsxf を終了します。\n\na<U+202E>b<U+0009>c\n\n"
                                             "表示された理由と場所を書き留めて、PC の管理者に相談してください。");
}

// Inside the box that ends the program, which makes its reason printable.
TEST(Messages, AWindowNotMadeNamesTheCallTheClassAndWhy) {
    EXPECT_EQ(message::WindowNotMade("CreateWindowExW", "BUTTON", "アクセスが拒否されました。"),
              "ウィンドウを作れませんでした（CreateWindowExW、BUTTON）。\nアクセスが拒否されました。");
}

}  // namespace
}  // namespace dxfsxf::test
