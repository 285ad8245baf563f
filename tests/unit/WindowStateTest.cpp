// The window's states after a registration opened Settings: what each event
// does while Windows' settings are open, and on the user's return. (What
// arrives while a handler runs is in OneHandlerTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "tests/unit/FormBench.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;

// verdal 3.51 found on M:, registered for DXF, and はい opened Settings
// because the user's own choice names another program.
void SettingsOpened(FormBench& bench) {
    bench.PlaceProgram("M:\\CAD\\verdal.exe", Version(3, 51, 0, 0));
    bench.Associate(".dxf", "OtherCad.Drawing", "\"C:\\Other\\other.exe\" \"%1\"");
    bench.os.userChoice[".dxf"] = "OtherCad.Drawing";
    bench.toolkit.answerYes = true;
    bench.form.Form_Load();
    bench.controls.selectedDrive = 2;
    bench.form.OnClick(Command1);
    bench.form.OnClick(Command2);
    ASSERT_EQ(bench.os.settingsOpened, 1);
    bench.os.userChoice[".dxf"] = "DXFfile";  // what the user does in Settings
    bench.log.clear();
}

std::size_t Count(const fake::CallLog& log, const std::string& prefix) {
    return static_cast<std::size_t>(
        std::count_if(log.begin(), log.end(), [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; }));
}

TEST(WindowStates, WhileSettingsIsOpenAndOnTheReturn) {
    const auto activate = [](FormBench& b) { b.form.Form_Activate(); };
    const auto deactivate = [](FormBench& b) { b.form.Form_Deactivate(); };
    const auto andStays = [](std::function<void(FormBench&)> event) {
        return [event](FormBench& b) {
            event(b);
            return false;
        };
    };
    const struct {
        const char* name;
        bool userAway;                          // the window lost the activation since Settings opened
        std::function<bool(FormBench&)> event;  // true: the window may close
        int probes;                             // of the DXF kind, afterwards
        int searches;                           // afterwards
        bool ended;
        bool mayClose;
    } cases[] = {
        {"the box closing gives the window back", false, andStays(activate), 0, 0, false, false},
        {"the return", true, andStays(activate), 1, 0, false, false},
        {"the window leaves, comes back", false, andStays([&](FormBench& b) {
             deactivate(b);
             activate(b);
         }),
         1, 0, false, false},
        {"back twice: probed once", true, andStays([&](FormBench& b) {
             activate(b);
             deactivate(b);
             activate(b);
         }),
         1, 0, false, false},
        {"検索 meanwhile: the search, and no probe on the return", true, andStays([&](FormBench& b) {
             b.form.OnClick(Command1);
             activate(b);
         }),
         0, 1, false, false},
        {"Esc", true, andStays([](FormBench& b) { b.form.OnEscape(); }), 0, 0, false, false},
        {"a double-click's second click", true, andStays([](FormBench& b) { b.form.OnDoubleClick(); }), 0, 0, false,
         false},
        {"終了", false, andStays([](FormBench& b) { b.form.OnClick(Command4); }), 0, 0, true, false},
        {"終了 while away", true, andStays([](FormBench& b) { b.form.OnClick(Command4); }), 0, 0, true, false},
        {"closing", true, [](FormBench& b) { return b.form.Form_QueryUnload(); }, 0, 0, false, true},
        {"closing before the window lost the activation", false, [](FormBench& b) { return b.form.Form_QueryUnload(); },
         0, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        SettingsOpened(bench);
        if (c.userAway) bench.form.Form_Deactivate();
        bench.log.clear();

        const bool mayClose = c.event(bench);

        EXPECT_EQ(Count(bench.log, "find C:\\WINDOWS\\DXFDUMTEST.DXF"), static_cast<std::size_t>(c.probes));
        EXPECT_EQ(Count(bench.log, "search "), static_cast<std::size_t>(c.searches));
        EXPECT_EQ(bench.toolkit.ended, c.ended);
        EXPECT_EQ(mayClose, c.mayClose);
        if (c.probes) {
            EXPECT_EQ(bench.controls.Caption(Label6), "m:\\CAD\\verdal.exe");
            EXPECT_EQ(bench.controls.BackColor(Label6), kWhite);
        }
        EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.DXF"));
    }
}

// The window's moves, state by state, written out: every pair not listed
// here is dropped and leaves the state as it is.
TEST(WindowStates, EveryStateAndEventMovesAsDesigned) {
    using enum WindowState;
    using enum WindowEvent;
    using enum Reaction;
    const std::optional<WindowState> stays;
    const struct {
        WindowState state;
        WindowEvent event;
        Reaction reaction;
        std::optional<WindowState> next;
    } moves[] = {
        {Idle, Load, StartUp, Probing},
        {Idle, SearchClick, StartSearch, PreparingSearch},
        {Idle, RegisterClick, StartRegistration, Registering},
        {Idle, ExitClick, LeaveNow, stays},
        {Idle, Close, CloseNow, stays},
        {Probing, ExitClick, Nothing, Leaving},
        {Probing, Close, Nothing, Leaving},
        {Probing, WindowGone, Nothing, Leaving},
        {Probing, HandlerEnds, Nothing, Idle},
        {PreparingSearch, ExitClick, Nothing, Leaving},
        {PreparingSearch, Close, Nothing, Leaving},
        {PreparingSearch, WindowGone, Nothing, Leaving},
        {PreparingSearch, WalkStarts, Nothing, Searching},
        {PreparingSearch, HandlerEnds, Nothing, Idle},
        {Searching, SearchClick, CancelSearch, Cancelling},
        {Searching, Escape, CancelSearch, Cancelling},
        {Searching, ExitClick, Nothing, Leaving},
        {Searching, Close, Nothing, Leaving},
        {Searching, WindowGone, Nothing, Leaving},
        {Searching, HandlerEnds, Nothing, Idle},
        {Cancelling, ExitClick, Nothing, Leaving},
        {Cancelling, Close, Nothing, Leaving},
        {Cancelling, WindowGone, Nothing, Leaving},
        {Cancelling, HandlerEnds, Nothing, Idle},
        {Registering, ExitClick, Nothing, Leaving},
        {Registering, Close, Nothing, Leaving},
        {Registering, WindowGone, Nothing, Leaving},
        {Registering, SettingsShown, Nothing, SettingsOpened},
        {Registering, HandlerEnds, Nothing, Idle},
        {SettingsOpened, SearchClick, StartSearch, PreparingSearch},
        {SettingsOpened, RegisterClick, StartRegistration, Registering},
        {SettingsOpened, ExitClick, LeaveNow, stays},
        {SettingsOpened, Close, CloseNow, stays},
        {SettingsOpened, Deactivate, Nothing, UserAway},
        {UserAway, SearchClick, StartSearch, PreparingSearch},
        {UserAway, RegisterClick, StartRegistration, Registering},
        {UserAway, ExitClick, LeaveNow, stays},
        {UserAway, Close, CloseNow, stays},
        {UserAway, Activate, ProbeAgain, Probing},
        {Leaving, HandlerEnds, LeaveNow, stays},
    };
    const WindowState states[] = {Idle,        Probing,        PreparingSearch, Searching, Cancelling,
                                  Registering, SettingsOpened, UserAway,        Leaving};
    const WindowEvent events[] = {Load,     SearchClick, DoubleClick, RegisterClick, ExitClick,  Escape,     Close,
                                  Activate, Deactivate,  WalkStarts,  SettingsShown, WindowGone, HandlerEnds};
    for (const WindowState state : states)
        for (const WindowEvent event : events) {
            SCOPED_TRACE(testing::Message()
                         << "state " << static_cast<int>(state) << ", event " << static_cast<int>(event));
            Reaction reaction = Nothing;
            std::optional<WindowState> next;
            for (const auto& move : moves)
                if (move.state == state && move.event == event) reaction = move.reaction, next = move.next;
            const Move move = MoveFor(state, event);
            EXPECT_EQ(move.reaction, reaction);
            EXPECT_EQ(move.next, next);
        }
    for (const WindowState state : states) EXPECT_EQ(WalkGoesOn(state), state == Searching);
}

}  // namespace
}  // namespace dxfsxf::test
