// The window's states after a registration opened Settings: what each event
// does while Windows' settings are open, and on the user's return. (What
// arrives while a handler runs is in OneHandlerTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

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
        bool userAway = false;                  // the window lost the activation since Settings opened
        std::function<bool(FormBench&)> event;  // true: the window may close
        int probes = 0;                         // of the DXF kind, afterwards
        int searches = 0;                       // afterwards
        bool ended = false;
        bool mayClose = false;
    } cases[] = {
        {.name = "the box closing gives the window back", .event = andStays(activate)},
        {.name = "the return", .userAway = true, .event = andStays(activate), .probes = 1},
        {.name = "the window leaves, comes back",
         .event = andStays([&](FormBench& b) {
             deactivate(b);
             activate(b);
         }),
         .probes = 1},
        {.name = "back twice: probed once",
         .userAway = true,
         .event = andStays([&](FormBench& b) {
             activate(b);
             deactivate(b);
             activate(b);
         }),
         .probes = 1},
        {.name = "検索 meanwhile: the search, and no probe on the return",
         .userAway = true,
         .event = andStays([&](FormBench& b) {
             b.form.OnClick(Command1);
             activate(b);
         }),
         .searches = 1},
        {.name = "Esc", .userAway = true, .event = andStays([](FormBench& b) { b.form.OnEscape(); })},
        {.name = "a double-click's second click", .userAway = true, .event = andStays([](FormBench& b) {
                                                                        b.form.OnDoubleClick();
                                                                    })},
        {.name = "終了", .event = andStays([](FormBench& b) { b.form.OnClick(Command4); }), .ended = true},
        {.name = "終了 while away",
         .userAway = true,
         .event = andStays([](FormBench& b) { b.form.OnClick(Command4); }),
         .ended = true},
        {.name = "closing",
         .userAway = true,
         .event = [](FormBench& b) { return b.form.Form_QueryUnload(); },
         .mayClose = true},
        {.name = "closing before the window lost the activation",
         .event = [](FormBench& b) { return b.form.Form_QueryUnload(); },
         .mayClose = true},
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

// The window's rules, each over the states and events it names: while a
// handler runs, leaving waits for it and every other click is dropped (only
// the search takes 中止 and Esc); between handlers, each click starts its
// handler. Every pair no rule names is dropped and leaves the state as it is.
TEST(WindowStates, EveryStateAndEventMovesAsDesigned) {
    using enum WindowState;
    using enum WindowEvent;
    using enum Reaction;
    using States = std::vector<WindowState>;
    using Events = std::vector<WindowEvent>;
    const States handlers{Probing, PreparingSearch, Searching, Cancelling, Registering};
    const States betweenHandlers{Idle, SettingsOpened, UserAway};
    const std::optional<WindowState> stays;
    const struct {
        const char* rule;
        States states;
        Events events;
        Reaction reaction;
        std::optional<WindowState> next;
    } rules[] = {
        {"終了, closing or the window gone wait for the handler",
         handlers,
         {ExitClick, Close, WindowGone},
         Nothing,
         Leaving},
        {"a handler's end gives the window back", handlers, {HandlerEnds}, Nothing, Idle},
        {"中止 and Esc stop the search", {Searching}, {SearchClick, Escape}, CancelSearch, Cancelling},
        {"検索 starts the search", betweenHandlers, {SearchClick}, StartSearch, PreparingSearch},
        {"実行 starts the registration", betweenHandlers, {RegisterClick}, StartRegistration, Registering},
        {"終了 ends the program at once", betweenHandlers, {ExitClick}, LeaveNow, stays},
        {"closing closes at once", betweenHandlers, {Close}, CloseNow, stays},
        {"the start probes", {Idle}, {Load}, StartUp, Probing},
        {"the walk begins once the search is ready", {PreparingSearch}, {WalkStarts}, Nothing, Searching},
        {"Settings opened by the registration is awaited", {Registering}, {SettingsShown}, Nothing, SettingsOpened},
        {"the user goes to Settings", {SettingsOpened}, {Deactivate}, Nothing, UserAway},
        {"back from Settings, the kind is probed again", {UserAway}, {Activate}, ProbeAgain, Probing},
        {"the handler asked to leave has ended", {Leaving}, {HandlerEnds}, LeaveNow, stays},
    };
    const States states{Idle,        Probing,        PreparingSearch, Searching, Cancelling,
                        Registering, SettingsOpened, UserAway,        Leaving};
    const Events events{Load,     SearchClick, DoubleClick, RegisterClick, ExitClick,  Escape,     Close,
                        Activate, Deactivate,  WalkStarts,  SettingsShown, WindowGone, HandlerEnds};
    const auto has = [](const auto& list, auto value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    for (const WindowState state : states)
        for (const WindowEvent event : events) {
            SCOPED_TRACE(testing::Message()
                         << "state " << static_cast<int>(state) << ", event " << static_cast<int>(event));
            Reaction reaction = Nothing;
            std::optional<WindowState> next;
            int named = 0;
            for (const auto& rule : rules)
                if (has(rule.states, state) && has(rule.events, event)) {
                    SCOPED_TRACE(rule.rule);
                    reaction = rule.reaction, next = rule.next, ++named;
                }
            ASSERT_LE(named, 1) << "two rules name one pair";
            const Move move = MoveFor(state, event);
            EXPECT_EQ(move.reaction, reaction);
            EXPECT_EQ(move.next, next);
        }
    for (const WindowState state : states) EXPECT_EQ(WalkGoesOn(state), state == Searching);
}

}  // namespace
}  // namespace dxfsxf::test
