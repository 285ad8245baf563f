// Every box, and every part of one, that takes text from outside (a path, a
// drive, a reason...), as a function of that text: the tests of every box run
// each of them, printable in MessagesTest.cpp, fitting every screen in
// BoxLayoutTest.cpp. Messages.EveryBoxIsInTheTestsOfEveryBox fails until a
// new one is here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Captions.h"
#include "app/Messages.h"

namespace dxfsxf::test {

// One row of the list below: a label and a function that builds the finished text with the given
// outside text in one place. The tests can then push the same awkward texts through each row
// without knowing the message's other arguments.
struct BoxOfOutsideText {
    const char* name;
    // The argument is a view, so the caller's text must live until the call returns; the result is
    // a string of its own.
    std::function<std::string(std::string_view)> box;
};

// The list is built at the first call and kept for the rest of the program, so references to its
// rows stay valid.
inline const std::vector<BoxOfOutsideText>& EveryBoxWithOutsideText() {
    // Each row varies one argument and holds the others at short fixed values, so that a failure
    // points to that argument. A message with several outside texts therefore has several rows, as
    // WriteFailed has for the place and the reason. Texts that appear inside the fatal box are
    // wrapped in Fatal, so that the whole box is tested.
    static const std::vector<BoxOfOutsideText> boxes = {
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
        {"the version unreadable now", [](std::string_view t) { return message::VersionUnreadable(t, kRunCaption); }},
        {"a folder in the probe's way, in the box that ends the program",
         [](std::string_view t) { return message::Fatal(message::ProbeFolderInTheWay(t)); }},
        {"the reason a window was not made, in the box that ends the program",
         [](std::string_view t) { return message::Fatal(message::WindowNotMade("CreateWindowExW", "BUTTON", t)); }},
    };
    return boxes;
}

}  // namespace dxfsxf::test
