#include "app/WindowState.h"

namespace dxfsxf {

namespace {

using enum WindowState;
using enum WindowEvent;
using enum Reaction;

struct Row {
    WindowState state;
    WindowEvent event;
    Reaction reaction;
    std::optional<WindowState> next;
};

constexpr std::nullopt_t kStays = std::nullopt;

// Every pair not listed is dropped, and the state stays. A double-click's
// second click is in no row: it must not undo or repeat what the first began.
constexpr Row kRows[] = {
    {Idle, Load, StartUp, Probing},
    {Idle, SearchClick, StartSearch, PreparingSearch},
    {Idle, RegisterClick, StartRegistration, Registering},
    {Idle, ExitClick, LeaveNow, kStays},
    {Idle, Close, CloseNow, kStays},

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

    // The registration's handler ends here too: Settings stays awaited.
    {SettingsOpened, SearchClick, StartSearch, PreparingSearch},
    {SettingsOpened, RegisterClick, StartRegistration, Registering},
    {SettingsOpened, ExitClick, LeaveNow, kStays},
    {SettingsOpened, Close, CloseNow, kStays},
    {SettingsOpened, Deactivate, Nothing, UserAway},

    {UserAway, SearchClick, StartSearch, PreparingSearch},
    {UserAway, RegisterClick, StartRegistration, Registering},
    {UserAway, ExitClick, LeaveNow, kStays},
    {UserAway, Close, CloseNow, kStays},
    {UserAway, Activate, ProbeAgain, Probing},

    // Asked again while leaving: the program ends as soon as it may.
    {Leaving, HandlerEnds, LeaveNow, kStays},
};

}  // namespace

Move MoveFor(WindowState state, WindowEvent event) {
    for (const Row& row : kRows)
        if (row.state == state && row.event == event) return {row.reaction, row.next};
    return {};
}

}  // namespace dxfsxf
