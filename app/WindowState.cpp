#include "app/WindowState.h"

#include <array>

namespace dxfsxf {

namespace {

using enum WindowState;
using enum WindowEvent;
using enum Reaction;

struct Row {
    WindowState state;
    WindowEvent event;
    Reaction reaction;
};

// Every pair not listed is dropped.
constexpr Row kRows[] = {
    {Idle, SearchClick, StartSearch},
    {Idle, RegisterClick, StartRegistration},
    {Idle, ExitClick, LeaveNow},
    {Idle, Close, CloseNow},

    {Probing, ExitClick, LeaveAfterHandler},
    {Probing, Close, LeaveAfterHandler},

    {PreparingSearch, ExitClick, LeaveAfterHandler},
    {PreparingSearch, Close, LeaveAfterHandler},

    {Searching, SearchClick, CancelSearch},
    {Searching, Escape, CancelSearch},
    {Searching, ExitClick, LeaveAfterHandler},
    {Searching, Close, LeaveAfterHandler},
    {Searching, WalkYield, KeepWalking},

    {Cancelling, ExitClick, LeaveAfterHandler},
    {Cancelling, Close, LeaveAfterHandler},

    {Registering, ExitClick, LeaveAfterHandler},
    {Registering, Close, LeaveAfterHandler},

    {SettingsOpened, SearchClick, StartSearch},
    {SettingsOpened, RegisterClick, StartRegistration},
    {SettingsOpened, ExitClick, LeaveNow},
    {SettingsOpened, Close, CloseNow},
    {SettingsOpened, Deactivate, NoteUserAway},

    {UserAway, SearchClick, StartSearch},
    {UserAway, RegisterClick, StartRegistration},
    {UserAway, ExitClick, LeaveNow},
    {UserAway, Close, CloseNow},
    {UserAway, Activate, ProbeAgain},

    // Asked again while leaving: the program ends as soon as it may.
    {Leaving, ExitClick, LeaveAfterHandler},
    {Leaving, Close, LeaveAfterHandler},
};

}  // namespace

Reaction ReactionTo(WindowState state, WindowEvent event) {
    for (const Row& row : kRows)
        if (row.state == state && row.event == event) return row.reaction;
    return Drop;
}

bool HandlerRuns(WindowState state) {
    return state == Probing || state == PreparingSearch || state == Searching || state == Cancelling ||
           state == Registering || state == Leaving;
}

}  // namespace dxfsxf
