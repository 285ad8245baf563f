// After a registration: is it in force, or does Windows keep another
// program (the user's own choice, since Windows 8)? One table of situations.
#include <gtest/gtest.h>

#include <functional>

#include "tests/unit/FormBench.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;
using Hive = fake::FakeRegistry::Hive;

constexpr char kVerdal[] = "m:\\CAD\\verdal.exe";
constexpr char kOther[] = "C:\\Other\\other.exe";

// verdal 3.51 found on M:, another CAD program registered as OtherCad.Drawing.
void FindVerdal(FormBench& bench) {
    bench.Associate(".dxf", "OtherCad.Drawing", "\"C:\\Other\\other.exe\" \"%1\"");
    bench.PlaceProgram("M:\\CAD\\verdal.exe", Version(3, 51, 0, 0));
    bench.form.Form_Load();
    bench.controls.selectedDrive = 2;
    bench.form.OnClick(Command1);
    ASSERT_TRUE(bench.controls.Enabled(Command2));
}

struct Box {
    bool yesNo;
    std::vector<std::string> names;  // texts the prompt must hold
};

TEST(InForce, WhatTheUserSeesAfterARegistration) {
    const struct {
        const char* name;
        std::function<void(FormBench&)> setUp;
        bool answerYes;
        std::string label;       // what Label6 shows afterwards, on white
        std::vector<Box> boxes;  // in the order shown
        int settingsOpened;
        int dialogsShown;
        bool listed;  // the OpenWithProgids value is there
    } cases[] = {
        {"no choice", [](FormBench&) {}, false, kVerdal, {}, 0, 0, true},
        {"the choice is DXFfile itself", [](FormBench& b) { b.os.userChoice[".dxf"] = "DXFfile"; }, false, kVerdal,
         {}, 0, 0, true},
        {"UserChoiceLatest names another ProgID",
         [](FormBench& b) {
             b.os.userChoice[".dxf"] = "DXFfile";  // the older key: the latest one wins
             b.os.userChoiceLatest[".dxf"] = "OtherCad.Drawing";
         },
         false, kOther, {{true, {"「OtherCad.Drawing」（C:\\Other\\other.exe）", "Windows の設定で", "verdal.exe"}}},
         0, 0, true},
        {"UserChoice names another ProgID", [](FormBench& b) { b.os.userChoice[".dxf"] = "OtherCad.Drawing"; },
         false, kOther, {{true, {"「OtherCad.Drawing」（C:\\Other\\other.exe）", "Windows の設定で"}}}, 0, 0, true},
        {"the probe names another program with no choice",
         [](FormBench& b) { b.os.shellOverride[".dxf"] = "C:\\Policy\\viewer.exe"; }, false,
         "C:\\Policy\\viewer.exe", {{true, {"C:\\Policy\\viewer.exe", "ほかの設定を優先"}}}, 0, 0, true},
        {"the write was refused",
         [](FormBench& b) {
             b.os.registry.machineWritable = false;
             b.os.registry.userWritable = false;
         },
         false, kOther, {{false, {"関連付けを登録できませんでした。"}}}, 0, 0, false},
        {"はい on Windows 10, Settings opens", [](FormBench& b) { b.os.userChoice[".dxf"] = "OtherCad.Drawing"; },
         true, kOther, {{true, {"既定のアプリ", "いま Windows の設定を開きますか?"}}}, 1, 0, true},
        {"はい on Windows 10, Settings cannot start",
         [](FormBench& b) {
             b.os.userChoice[".dxf"] = "OtherCad.Drawing";
             b.os.settingsStart = false;
         },
         true, kOther, {{true, {}}, {false, {"設定 → アプリ → 既定のアプリ → 「.dxf」を検索 → verdal.exe"}}}, 0, 0,
         true},
        {"はい before Windows 10, the dialog shows",
         [](FormBench& b) {
             b.os.userChoice[".dxf"] = "OtherCad.Drawing";
             b.os.windowsMajorVersion = 6;
         },
         true, kOther, {{true, {"「プログラムから開く」", "verdal.exe"}}}, 0, 1, true},
        {"はい before Windows 10, the dialog cannot show",
         [](FormBench& b) {
             b.os.userChoice[".dxf"] = "OtherCad.Drawing";
             b.os.windowsMajorVersion = 6;
             b.os.dialogShows = false;
         },
         true, kOther, {{true, {}}, {false, {"設定 → アプリ → 既定のアプリ"}}}, 0, 0, true},
        {"いいえ", [](FormBench& b) { b.os.userChoice[".dxf"] = "OtherCad.Drawing"; }, false, kOther, {{true, {}}},
         0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        FindVerdal(bench);
        c.setUp(bench);
        bench.toolkit.answerYes = c.answerYes;

        bench.form.OnClick(Command2);

        EXPECT_EQ(bench.controls.Caption(Label6), c.label);
        EXPECT_EQ(bench.controls.BackColor(Label6), kWhite);
        ASSERT_EQ(bench.toolkit.messages.size(), c.boxes.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            const auto& shown = bench.toolkit.messages[i];
            EXPECT_EQ(shown.title, "関連付けの登録");
            EXPECT_EQ(shown.icon, MessageIcon::Warning);
            EXPECT_EQ(shown.yesNo, c.boxes[i].yesNo);
            for (const std::string& text : c.boxes[i].names)
                EXPECT_NE(shown.prompt.find(text), std::string::npos) << "no \"" << text << "\" in\n" << shown.prompt;
        }
        EXPECT_EQ(bench.os.settingsOpened, c.settingsOpened);
        EXPECT_EQ(bench.os.dialogsShown.size(), static_cast<std::size_t>(c.dialogsShown));
        if (c.dialogsShown) EXPECT_EQ(bench.os.dialogsShown[0], "C:\\WINDOWS\\DXFDUMTEST.DXF");
        EXPECT_EQ(bench.os.registry.ClassesValue(".dxf\\OpenWithProgids", "DXFfile").has_value(), c.listed);
        EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.DXF"));
    }
}

TEST(InForce, BackFromSettingsTheProbeShowsWhatIsInForceNow) {
    FormBench bench;
    FindVerdal(bench);
    bench.os.userChoice[".dxf"] = "OtherCad.Drawing";
    bench.toolkit.answerYes = true;
    bench.form.OnClick(Command2);
    ASSERT_EQ(bench.os.settingsOpened, 1);
    ASSERT_EQ(bench.controls.Caption(Label6), kOther);

    bench.form.Form_Activate();  // the box closing gives the window back: Settings has not shown yet
    EXPECT_EQ(bench.controls.Caption(Label6), kOther);

    bench.os.userChoice[".dxf"] = "DXFfile";  // what the user does in Settings
    bench.controls.SetBackColor(Label6, kGrey);
    bench.form.Form_Deactivate();
    bench.form.Form_Activate();
    EXPECT_EQ(bench.controls.Caption(Label6), kVerdal);
    EXPECT_EQ(bench.controls.BackColor(Label6), kWhite);
    EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.DXF"));

    bench.log.clear();
    bench.form.Form_Deactivate();
    bench.form.Form_Activate();
    EXPECT_TRUE(bench.log.empty()) << "probed once, on the return from Settings";
}

}  // namespace
}  // namespace dxfsxf::test
