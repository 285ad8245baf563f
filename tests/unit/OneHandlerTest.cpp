// One handler at a time: what clicks, Esc and closing do when they arrive
// during a pump pass of a running search or probe. The test acts from inside
// the fake's pump, where queued messages would be handled.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/Captions.h"
#include "tests/unit/FormBench.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;

// verdal 3.51 on M:, below ten folders that the walk enters first or after.
void PlaceTree(FormBench& bench) {
    for (int folder = 0; folder < 10; ++folder)
        std::filesystem::create_directories(bench.files.HostPath("M:\\drawings\\set " + std::to_string(folder)));
    bench.PlaceProgram("M:\\zz\\a\\b\\c\\d\\verdal.exe", Version(3, 51, 0, 0));
}

void StartUp(FormBench& bench) {
    bench.form.Form_Load();
    bench.controls.selectedDrive = 2;  // m:
    bench.toolkit.pointer = 99;        // a shape of the user's
}

// What the window shows once the search was stopped: as cleared, ready for the next.
void ExpectStoppedSearch(FormBench& bench) {
    for (ControlId label : {Label4, Label1}) {
        EXPECT_EQ(bench.controls.Caption(label), "");
        EXPECT_EQ(bench.controls.BackColor(label), kGrey);
    }
    EXPECT_FALSE(bench.controls.Enabled(Command2));
    EXPECT_FALSE(bench.controls.Enabled(Command3));
    EXPECT_TRUE(bench.toolkit.messages.empty()) << "no box";
    EXPECT_EQ(bench.toolkit.pointer, 99);
    EXPECT_EQ(bench.controls.Caption(Command1), kSearchCaption);
    for (ControlId control : {Option1_0, Option1_1, Drive1}) EXPECT_TRUE(bench.controls.Enabled(control));
}

void ExpectNoProbeFiles(FormBench& bench) {
    EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.DXF"));
    EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.SFC"));
}

enum class After { Stopped, Ended, Found };

// The walks of M: begun, for either program.
long Searches(const FormBench& bench) {
    return std::count_if(bench.log.begin(), bench.log.end(),
                         [](const std::string& entry) { return entry.rfind("search m:\\ ", 0) == 0; });
}

TEST(OneHandlerAtATime, WhatArrivesDuringASearch) {
    const struct {
        const char* name;
        int atPump;  // 1: the pass before the walk; 2 and on: the walk's yields
        std::function<void(FormBench&)> action;
        After after;
    } cases[] = {
        {"中止", 3, [](FormBench& b) { b.form.OnClick(Command1); }, After::Stopped},
        {"Esc", 3, [](FormBench& b) { b.form.OnEscape(); }, After::Stopped},
        {"a second 検索 queued with the first", 1, [](FormBench& b) { b.form.OnClick(Command1); }, After::Found},
        {"Esc before the walk", 1, [](FormBench& b) { b.form.OnEscape(); }, After::Found},
        {"実行", 3, [](FormBench& b) { b.form.OnClick(Command2); }, After::Found},
        {"実行 for SFC", 3, [](FormBench& b) { b.form.OnClick(Command3); }, After::Found},
        {"終了", 3, [](FormBench& b) { b.form.OnClick(Command4); }, After::Ended},
        {"終了 before the walk", 1, [](FormBench& b) { b.form.OnClick(Command4); }, After::Ended},
        {"closing", 3, [](FormBench& b) { EXPECT_FALSE(b.form.Form_QueryUnload()); }, After::Ended},
        {"closing before the walk", 1, [](FormBench& b) { EXPECT_FALSE(b.form.Form_QueryUnload()); }, After::Ended},
        {"the window gone", 3, [](FormBench& b) { b.toolkit.windowGone = true; }, After::Ended},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        PlaceTree(bench);
        StartUp(bench);
        int pumps = 0, pumpsAfter = 0;
        std::vector<bool> searchControlsEnabled;
        bench.toolkit.onPump = [&] {
            ++pumps;
            if (pumps > c.atPump) ++pumpsAfter;
            searchControlsEnabled.push_back(bench.controls.Enabled(Option1_0) || bench.controls.Enabled(Option1_1) ||
                                            bench.controls.Enabled(Drive1));
            EXPECT_EQ(bench.controls.Caption(Command1), kCancelCaption);
            EXPECT_EQ(bench.toolkit.pointer, 11);
            if (pumps == c.atPump) c.action(bench);
        };

        bench.form.OnClick(Command1);

        bench.toolkit.onPump = nullptr;
        for (bool enabled : searchControlsEnabled) EXPECT_FALSE(enabled) << "program and drive stay while searching";
        EXPECT_EQ(bench.os.registry.WriteCount(), 0u) << "nothing is registered meanwhile";
        ExpectNoProbeFiles(bench);
        switch (c.after) {
            case After::Stopped:
                ExpectStoppedSearch(bench);
                EXPECT_EQ(pumpsAfter, 0) << "the walk goes on after 中止";
                EXPECT_FALSE(bench.toolkit.ended);
                break;
            case After::Ended:
                EXPECT_TRUE(bench.toolkit.unloaded);
                EXPECT_TRUE(bench.toolkit.ended);
                EXPECT_EQ(pumpsAfter, 0) << "the walk goes on after leaving";
                EXPECT_TRUE(bench.toolkit.messages.empty()) << "no box";
                break;
            case After::Found:
                EXPECT_FALSE(bench.toolkit.ended);
                EXPECT_EQ(bench.controls.Caption(Label4), "m:\\zz\\a\\b\\c\\d\\verdal.exe");
                EXPECT_EQ(bench.controls.BackColor(Label4), kWhite);
                EXPECT_EQ(bench.controls.Caption(Label1), "3.51.0.0");
                EXPECT_TRUE(bench.controls.Enabled(Command2));
                EXPECT_TRUE(bench.controls.Enabled(Command3));
                EXPECT_EQ(bench.toolkit.pointer, 99) << "the pointer saved is never the hourglass";
                EXPECT_EQ(bench.controls.Caption(Command1), kSearchCaption);
                break;
        }
    }
}

// A folder whose listing does not answer (a share that stopped, a disk
// spinning up) holds a worker, never the window: the window answers while
// it waits, 中止 and 終了 act at once, and the listing that answers after
// 中止 is dropped. Without workers the walk lists as it goes, as before.
TEST(OneHandlerAtATime, WhatArrivesWhileAFolderDoesNotAnswer) {
    const std::string slow = "M:\\drawings\\set 3\\";
    const struct {
        const char* name;
        std::function<void(FormBench&)> action;
        After after;
    } cases[] = {
        {"中止", [](FormBench& b) { b.form.OnClick(Command1); }, After::Stopped},
        {"Esc", [](FormBench& b) { b.form.OnEscape(); }, After::Stopped},
        {"終了", [](FormBench& b) { b.form.OnClick(Command4); }, After::Ended},
        {"closing", [](FormBench& b) { EXPECT_FALSE(b.form.Form_QueryUnload()); }, After::Ended},
        {"the window gone", [](FormBench& b) { b.toolkit.windowGone = true; }, After::Ended},
        {"the listing answers", [](FormBench& b) { b.files.LetGo(); }, After::Found},
        {"実行, then the listing answers",
         [](FormBench& b) {
             b.form.OnClick(Command2);
             b.files.LetGo();
         },
         After::Found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        PlaceTree(bench);
        StartUp(bench);
        bench.files.Hold(slow);
        int pumpsWhileWaiting = 0, pumpsAfter = 0;
        bool acted = false;
        bench.toolkit.onPump = [&] {
            if (acted) ++pumpsAfter;
            if (acted || !bench.files.Waits(slow)) return;
            EXPECT_EQ(bench.controls.Caption(Command1), kCancelCaption);
            // A few passes while it waits: the window answers meanwhile.
            if (++pumpsWhileWaiting < 3) return;
            acted = true;
            c.action(bench);
        };

        bench.form.OnClick(Command1);

        bench.toolkit.onPump = nullptr;
        EXPECT_TRUE(acted) << "the walk waited for the folder";
        EXPECT_EQ(bench.os.registry.WriteCount(), 0u);
        switch (c.after) {
            case After::Stopped:
                EXPECT_TRUE(bench.files.Waits(slow)) << "the window did not wait for the listing";
                ExpectStoppedSearch(bench);
                EXPECT_EQ(pumpsAfter, 0);
                bench.files.LetGo();
                // The late listing is dropped: the next search is a search of its own.
                bench.form.OnClick(Command1);
                EXPECT_EQ(bench.controls.Caption(Label4), "m:\\zz\\a\\b\\c\\d\\verdal.exe");
                break;
            case After::Ended:
                EXPECT_TRUE(bench.files.Waits(slow)) << "the program's end did not wait for the listing";
                EXPECT_TRUE(bench.toolkit.ended);
                EXPECT_TRUE(bench.toolkit.messages.empty()) << "no box";
                break;
            case After::Found:
                EXPECT_FALSE(bench.toolkit.ended);
                EXPECT_EQ(bench.controls.Caption(Label4), "m:\\zz\\a\\b\\c\\d\\verdal.exe");
                EXPECT_EQ(bench.controls.Caption(Label1), "3.51.0.0");
                EXPECT_TRUE(bench.controls.Enabled(Command2));
                EXPECT_EQ(bench.controls.Caption(Command1), kSearchCaption);
                break;
        }
    }
}

// Where no worker can be started, the walk lists on the window's thread as
// it goes, and finds the same file first.
TEST(OneHandlerAtATime, WithoutWorkersTheSearchFindsTheSame) {
    std::vector<std::string> found;
    for (const bool workers : {true, false}) {
        SCOPED_TRACE(workers ? "workers" : "no worker");
        FormBench bench;
        PlaceTree(bench);
        for (const char* path : {"M:\\drawings\\set 7\\verdal.exe", "M:\\drawings\\set 7\\deeper\\verdal.exe",
                                 "M:\\drawings\\set 2\\a\\verdal.exe"})
            bench.PlaceProgram(path, Version(3, 51, 0, 0));
        StartUp(bench);
        bench.files.workersStart = workers;
        bench.form.OnClick(Command1);
        found.push_back(bench.controls.Caption(Label4));
        EXPECT_TRUE(found.back().starts_with("m:\\drawings\\set ")) << found.back();
    }
    EXPECT_EQ(found[0], found[1]);
}

// Many users double-click buttons. Windows reports the second click of a
// mouse double-click as its own event: on 検索 it arrives while the search
// runs and must not stop it; on 中止 it arrives once the search stopped and
// must not start another; elsewhere it does nothing either.
TEST(OneHandlerAtATime, TheSecondClickOfADoubleClickChangesNothing) {
    const struct {
        const char* name;
        int atPump;       // the pump pass of the search where it arrives; 0: once the search ended
        bool firstStops;  // the first click of the double-click was 中止
        After after;
    } cases[] = {
        {"on 検索, before the walk", 1, false, After::Found},
        {"on 検索, during the walk", 3, false, After::Found},
        {"on 中止, before the search stopped", 2, true, After::Stopped},
        {"on 中止, once the search stopped", 0, true, After::Stopped},
        {"on 検索, once the search found", 0, false, After::Found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        PlaceTree(bench);
        StartUp(bench);
        int pumps = 0;
        bench.toolkit.onPump = [&] {
            ++pumps;
            if (c.firstStops && pumps == 2) bench.form.OnClick(Command1);
            if (pumps == c.atPump) bench.form.OnDoubleClick();
        };

        bench.form.OnClick(Command1);
        bench.toolkit.onPump = nullptr;
        if (c.atPump == 0) bench.form.OnDoubleClick();

        EXPECT_EQ(Searches(bench), 1);
        if (c.after == After::Stopped)
            ExpectStoppedSearch(bench);
        else
            EXPECT_EQ(bench.controls.Caption(Label4), "m:\\zz\\a\\b\\c\\d\\verdal.exe");
    }
}

// A click acts whenever it comes, however soon after the last one: a script,
// a screen reader and the keyboard click faster than a hand. The clock never
// moves here.
TEST(OneHandlerAtATime, AClickIsNeverDroppedForComingSoon) {
    const struct {
        const char* name;
        std::function<void(FormBench&)> before;
        int searches;  // before the click
    } cases[] = {
        {"after a search that found", [](FormBench& b) { b.form.OnClick(Command1); }, 1},
        {"after a search that found nothing",
         [](FormBench& b) {
             b.controls.selectedOption = Option1_1;
             b.form.OnClick(Command1);
             b.controls.selectedOption = Option1_0;
         },
         1},
        {"after 中止",
         [](FormBench& b) {
             int pumps = 0;
             b.toolkit.onPump = [&] {
                 if (++pumps == 3) b.form.OnClick(Command1);
             };
             b.form.OnClick(Command1);
             b.toolkit.onPump = nullptr;
         },
         1},
        {"after a registration",
         [](FormBench& b) {
             b.form.OnClick(Command1);
             b.form.OnClick(Command2);
         },
         1},
        {"after start-up", [](FormBench&) {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        PlaceTree(bench);
        StartUp(bench);
        c.before(bench);
        ASSERT_EQ(Searches(bench), c.searches);

        bench.form.OnClick(Command1);

        EXPECT_EQ(Searches(bench), c.searches + 1);
        EXPECT_EQ(bench.controls.Caption(Label4), "m:\\zz\\a\\b\\c\\d\\verdal.exe");
        EXPECT_TRUE(bench.controls.Enabled(Command3));
    }
}

TEST(OneHandlerAtATime, LeavingDuringARegistrationsProbeRemovesTheProbeFileFirst) {
    for (bool viaClose : {false, true}) {
        SCOPED_TRACE(viaClose ? "closing" : "終了");
        FormBench bench;
        PlaceTree(bench);
        StartUp(bench);
        bench.form.OnClick(Command1);
        ASSERT_TRUE(bench.controls.Enabled(Command2));
        bool probeFileThere = false;
        bench.toolkit.onPump = [&] {
            probeFileThere = bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.DXF");
            if (viaClose)
                EXPECT_FALSE(bench.form.Form_QueryUnload());
            else
                bench.form.OnClick(Command4);
        };

        bench.form.OnClick(Command2);

        EXPECT_TRUE(probeFileThere) << "the click arrived during the probe";
        ExpectNoProbeFiles(bench);
        EXPECT_TRUE(bench.toolkit.ended);
        EXPECT_EQ(bench.os.registry.ClassesDefault(".dxf"), "DXFfile") << "what was written stays";
        EXPECT_EQ(bench.toolkit.messages.size(), 0u);
    }
}

// The DXF registration's probe pumps once: a click on the SFC button that
// arrives then is dropped, never run inside the running handler.
TEST(OneHandlerAtATime, ARegistrationClickDuringAnotherRegistrationsProbeIsDropped) {
    FormBench bench;
    bench.Associate(".sfc", "OtherCad.Sxf", "\"C:\\Other\\other.exe\" \"%1\"");
    PlaceTree(bench);
    StartUp(bench);
    bench.form.OnClick(Command1);
    ASSERT_TRUE(bench.controls.Enabled(Command3));
    int clicks = 0;
    bench.toolkit.onPump = [&] {
        if (clicks++ == 0) bench.form.OnClick(Command3);
    };

    bench.form.OnClick(Command2);

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bench.os.registry.ClassesDefault(".dxf"), "DXFfile");
    EXPECT_EQ(bench.os.registry.ClassesDefault(".sfc"), "OtherCad.Sxf") << "nothing is written for .sfc";
    EXPECT_EQ(bench.os.registry.ClassesDefault("SXFfile\\shell\\open\\command"), std::nullopt);
    EXPECT_TRUE(bench.controls.Enabled(Command3)) << "the SFC button waits for a click of its own";
}

// Another program may change the drive list or the option while the first
// pump pass runs: the search is the one the user clicked for.
TEST(OneHandlerAtATime, TheSearchIsForTheDriveAndProgramShownAtTheClick) {
    FormBench bench;
    PlaceTree(bench);
    bench.MakeFile("D:\\QUINOR.exe", "MZ");
    StartUp(bench);
    int pumps = 0;
    bench.toolkit.onPump = [&] {
        if (pumps++ > 0) return;
        bench.controls.selectedDrive = 1;  // d:
        bench.controls.selectedOption = Option1_1;
    };

    bench.form.OnClick(Command1);

    EXPECT_NE(std::find(bench.log.begin(), bench.log.end(), "search m:\\ verdal.exe"), bench.log.end());
    EXPECT_EQ(bench.controls.Caption(Label4), "m:\\zz\\a\\b\\c\\d\\verdal.exe");
    EXPECT_TRUE(bench.controls.Enabled(Command3)) << "verdal 3.51 was searched for";
}

TEST(OneHandlerAtATime, ClosingDuringStartUpEndsOnceTheProbeFileIsGone) {
    FormBench bench;
    bench.toolkit.onPump = [&] { EXPECT_FALSE(bench.form.Form_QueryUnload()); };
    bench.form.Form_Load();
    EXPECT_TRUE(bench.toolkit.ended);
    ExpectNoProbeFiles(bench);
}

TEST(OneHandlerAtATime, ClosingWhenIdleClosesAtOnce) {
    FormBench bench;
    StartUp(bench);
    EXPECT_TRUE(bench.form.Form_QueryUnload());
    EXPECT_FALSE(bench.toolkit.ended) << "the window closes; no handler runs";
}

// A click for a button that is disabled (another program can send one), or
// with no path found, registers nothing: the user's association stays.
TEST(OneHandlerAtATime, ARegistrationNeedsItsButtonEnabledAndAFoundPath) {
    const struct {
        const char* name;
        std::function<void(FormBench&)> before;
    } cases[] = {
        {"after start-up", [](FormBench&) {}},
        {"after a search that found nothing",
         [](FormBench& b) {
             b.controls.selectedOption = Option1_1;
             b.form.OnClick(Command1);
         }},
        {"enabled, but no path",
         [](FormBench& b) {
             b.controls.SetEnabled(Command2, true);
             b.controls.SetEnabled(Command3, true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        bench.Associate(".dxf", "OtherCad.Drawing", "\"C:\\Other\\other.exe\" \"%1\"");
        bench.Associate(".sfc", "OtherCad.Sxf", "\"C:\\Other\\other.exe\" \"%1\"");
        PlaceTree(bench);
        StartUp(bench);
        c.before(bench);
        const std::size_t writes = bench.os.registry.WriteCount();

        bench.form.OnClick(Command2);
        bench.form.OnClick(Command3);

        EXPECT_EQ(bench.os.registry.WriteCount(), writes);
        EXPECT_EQ(bench.os.registry.ClassesDefault(".dxf"), "OtherCad.Drawing");
        EXPECT_EQ(bench.os.registry.ClassesDefault(".sfc"), "OtherCad.Sxf");
        EXPECT_EQ(bench.os.associationNotifications, 0);
    }
}

TEST(OneHandlerAtATime, ProgressShowsTheFoldersSearchedSeveralTimesASecond) {
    FormBench bench;
    for (int folder = 0; folder < 40; ++folder)
        std::filesystem::create_directories(bench.files.HostPath("M:\\f" + std::to_string(folder)));
    StartUp(bench);
    // One pump pass at each folder: the walk lists on its own thread, where no worker's listing is waited for.
    bench.files.workersStart = false;
    bench.toolkit.millisecondsPerPump = 40;  // the walk yields every 40 ms
    std::vector<std::string> shown;
    bench.toolkit.onPump = [&] { shown.push_back(bench.controls.Caption(Label4)); };

    bench.form.OnClick(Command1);

    // 41 folders (M:\ and its 40), a pump pass of 40 ms at each: the text
    // changes every fourth folder (160 ms), never at every one.
    std::vector<std::string> changes;
    for (const std::string& text : shown)
        if (changes.empty() || text != changes.back()) changes.push_back(text);
    ASSERT_EQ(changes.size(), 11u);
    EXPECT_EQ(changes[0], "");
    EXPECT_EQ(changes[1], SearchingCaption(4));
    EXPECT_EQ(changes[2], SearchingCaption(8));
    EXPECT_EQ(changes.back(), SearchingCaption(40));
    EXPECT_EQ(bench.controls.Caption(Label4), "") << "verdal.exe is not on M:";
}

}  // namespace
}  // namespace dxfsxf::test
