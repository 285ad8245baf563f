// The window's one state, and what each event does in it: one handler runs
// at a time; while it runs, 中止 and Esc stop a search, 終了 and closing end
// the program once the handler has stopped, and other clicks are dropped.
#pragma once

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
    SearchClick,  // Command1: 検索, or 中止 while searching
    RegisterClick,
    ExitClick,
    Escape,
    Close,  // the user closes the window
    Activate,
    Deactivate,
    WalkYield,  // the walk's pump pass
};

enum class Reaction {
    Drop,
    StartSearch,
    CancelSearch,
    StartRegistration,
    LeaveNow,
    LeaveAfterHandler,
    CloseNow,  // the window may close: no handler runs
    ProbeAgain,
    NoteUserAway,
    KeepWalking,
};

Reaction ReactionTo(WindowState state, WindowEvent event);

// Whether a handler runs in the state (and a leave must wait for it).
bool HandlerRuns(WindowState state);

}  // namespace dxfsxf
