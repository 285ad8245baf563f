// The window's one state, and what each event does in it: one handler runs
// at a time; while it runs, 中止 and Esc stop a search, 終了 and closing end
// the program once the handler has stopped, and other clicks are dropped.
// The table says, for each state and event, the reaction and the state that
// follows; the window logic writes its state from it alone.
#pragma once

#include <optional>

namespace dxfsxf {

enum class WindowState {
    Idle,
    Probing,          // start-up, or the probe on the return from Settings
    PreparingSearch,  // the pump pass before the walk: a click queued with 検索 is dropped
    Searching,        // the walk: 中止 and Esc stop it
    Cancelling,       // the walk was told to stop
    Registering,      // a registration, with its probe and boxes
    SettingsOpened,   // Settings was opened for a kind; the window has not lost the activation yet
    UserAway,         // the user is in Settings: the return probes the kind again
    Leaving,          // the program ends once the running handler has stopped
};

enum class WindowEvent {
    Load,         // the program starts
    SearchClick,  // Command1: 検索, or 中止 while searching
    DoubleClick,  // a button's second click of a mouse double-click, as Windows reports it
    RegisterClick,
    ExitClick,
    Escape,
    Close,  // the user closes the window
    Activate,
    Deactivate,
    WalkStarts,     // the search's pump pass before the walk is done
    SettingsShown,  // a registration opened Windows' settings for its kind
    WindowGone,     // a pump pass found the window gone or the program asked to quit
    HandlerEnds,    // the running handler returned
};

enum class Reaction {
    Nothing,  // the event is dropped, or only moves the state
    StartUp,
    StartSearch,
    CancelSearch,
    StartRegistration,
    LeaveNow,
    CloseNow,  // the window may close: no handler runs
    ProbeAgain,
};

struct Move {
    Reaction reaction = Reaction::Nothing;
    std::optional<WindowState> next;  // nothing: the state stays
};

Move MoveFor(WindowState state, WindowEvent event);

// Whether the search's walk goes on in the state.
inline bool WalkGoesOn(WindowState state) { return state == WindowState::Searching; }

}  // namespace dxfsxf
