// The child that answers the shell's questions: whatever it does, the asking
// process gets a reply or no answer, within the child's deadline; the
// program's own child answers as the call does here, and is no second copy.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/ShellCommand.h"
#include "platform/TextUnits.h"
#include "platform/win32/ShellChild.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32Os.h"
#include "tests/support/Win32Files.h"
#include "tests/support/Win32Registry.h"
#include "tests/win32/AppDriver.h"

namespace dxfsxf::test {
namespace {

using win32::ToUtf8;
using win32::ToWide;

std::wstring Stub() { return BinFolder() + L"\\shell_child_stub.exe"; }

// Each misbehaviour is no answer, and none holds the asker past the
// deadline and a second for Wine to start and end a process.
TEST(ShellChild, WhateverTheChildDoesTheAskerHasAReplyOrNoAnswerInTime) {
    const struct {
        const char* first;
        std::optional<ShellReply> reply;
    } cases[] = {
        {"answers C:\\x.exe", ShellReply{42, "C:\\x.exe"}},
        {"answers ", ShellReply{42, ""}},
        {"dies", std::nullopt},
        {"hangs", std::nullopt},
        {"garbage", std::nullopt},
        {"closes", std::nullopt},
        {"floods", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const auto start = std::chrono::steady_clock::now();
        const auto reply = win32::AskAChild(Stub(), {ShellQuestion::Kind::Program, c.first, {}}, 3000);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(reply, c.reply);
        EXPECT_LT(took, std::chrono::milliseconds(3000 + 1000));
    }
    EXPECT_EQ(win32::AskAChild(BinFolder() + L"\\nothere.exe", {ShellQuestion::Kind::Program, "x", {}}, 3000),
              std::nullopt);
}

// Only the program's own switch, as the second word, makes a child.
TEST(ShellChild, OnlyItsOwnSwitchMakesAChild) {
    const struct {
        std::wstring commandLine;
        std::optional<std::string> arguments;
    } cases[] = {
        {L"\"C:\\a b\\dxfsxf.exe\" /dxfsxf-ask-shell P 2e647866", "P 2e647866"},
        {L"dxfsxf.exe /dxfsxf-ask-shell E 61 62", "E 61 62"},
        {L"dxfsxf.exe   /dxfsxf-ask-shell", ""},
        {L"dxfsxf.exe", std::nullopt},
        {L"\"C:\\a b\\dxfsxf.exe\"", std::nullopt},
        {L"dxfsxf.exe /dxfsxf-ask-shellx P 61", std::nullopt},
        {L"dxfsxf.exe P /dxfsxf-ask-shell", std::nullopt},
        {L"\"C:\\dxfsxf-ask-shell\\dxfsxf.exe\" x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.commandLine));
        EXPECT_EQ(win32::ShellChildArguments(c.commandLine), c.arguments);
    }
}

class OwnChild : public testing::Test {
protected:
    void TearDown() override {
        for (const wchar_t* key : {L".dxfsxfk", L"DxfsxfTest.K"}) RemoveClassesKey(key);
    }
    std::wstring program_ = BinFolder() + L"\\dxfsxf.exe";
};

// The program as its own child answers each question as the call answers
// here, for a class of a safe shape; while a copy of the program runs, so
// the child is no second copy (that would show the first and reply nothing).
TEST_F(OwnChild, AnswersAsTheCallDoesHereAndIsNoSecondCopy) {
    PrepareTestDrive(L'M');
    CopyFixture(L"fixture-none.exe", L"M:\\Kad\\cad.exe");
    SetClassesDefault(L".dxfsxfk", L"DxfsxfTest.K");
    SetClassesDefault(L"DxfsxfTest.K\\shell\\open\\command", L"\"M:\\Kad\\cad.exe\" \"%1\"");
    const std::string document = "M:\\Kad\\drawing.dxfsxfk";
    WriteFileBytes(ToWide(document), "");
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);

    win32::Win32Os here(program_);
    ASSERT_TRUE(ShellMayBeAskedHere(here, ".dxfsxfk"));
    const ShellLookup lookup = here.ExecutableFor(document, "M:\\Kad");
    const auto executable = win32::AskAChild(program_, {ShellQuestion::Kind::Executable, document, "M:\\Kad"}, 3000);
    ASSERT_TRUE(executable.has_value());
    EXPECT_EQ(executable->code, lookup.code);
    EXPECT_EQ(LowerAscii(executable->text.value_or("")), LowerAscii(lookup.executable));
    for (const auto kind : {ShellQuestion::Kind::Program, ShellQuestion::Kind::Command})
        for (const char* association : {".dxfsxfk", "DxfsxfTest.K", ".dxfsxfnone"}) {
            SCOPED_TRACE(association);
            const auto reply = win32::AskAChild(program_, {kind, association, {}}, 3000);
            ASSERT_TRUE(reply.has_value());
            const ShellText asked = kind == ShellQuestion::Kind::Program ? here.ShellProgramOf(association)
                                                                         : here.ShellCommandOf(association);
            EXPECT_TRUE(asked.answered);
            EXPECT_EQ(reply->text, asked.text);
        }
    EXPECT_TRUE(app.Running());
}

// A class of a shape not known to be safe is asked in the child, and the
// child's death or silence reaches the caller as no answer.
TEST_F(OwnChild, AClassNotKnownToBeSafeIsAskedInTheChild) {
    PrepareTestDrive(L'M');
    SetClassesDefault(L".dxfsxfk", L"DxfsxfTest.K");
    SetClassesDefault(L"DxfsxfTest.K\\shell\\open\\command", L"\"M:\\Kad\\cad%\" x");
    win32::Win32Os os(Stub());
    ASSERT_FALSE(ShellMayBeAskedHere(os, ".dxfsxfk"));
    for (const char* name : {"dies", "hangs", "garbage"}) {
        SCOPED_TRACE(name);
        const std::string document = std::string("M:\\") + name + ".dxfsxfk";
        EXPECT_EQ(os.ExecutableFor(document, "M:\\").code, kShellNoAnswer);
    }
    const ShellLookup answered = os.ExecutableFor("M:\\answers x.dxfsxfk", "M:\\");
    EXPECT_EQ(answered.code, 42);
    EXPECT_EQ(answered.executable, "x.dxfsxfk");
    // The stub answers with the name it was asked about, which holds no word of a misbehaviour.
    EXPECT_EQ(os.ShellProgramOf(".dxfsxfk"), (ShellText{true, ".dxfsxfk"}));
}

}  // namespace
}  // namespace dxfsxf::test
