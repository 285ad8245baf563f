// The main window's logic: start-up, the association probes, the program
// search and the registrations. It owns the window's state and decisions and
// reaches Windows only through the platform interfaces.
//
// One handler runs at a time. What an event does meanwhile is the window
// state's (WindowState.h): 中止 (Command1 or Esc during a search) stops the
// search, 終了 or closing the window let the running handler stop at its
// next safe point and then end the program, and other clicks are dropped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/FileKind.h"
#include "app/Messages.h"
#include "app/ProgramSearch.h"
#include "app/ShellProbe.h"
#include "app/TargetProgram.h"
#include "app/View.h"
#include "app/WindowState.h"
#include "platform/OsServices.h"
#include "platform/Toolkit.h"

namespace dxfsxf {

class Formdxfsxf {
public:
    Formdxfsxf(OsServices& os, Toolkit& toolkit, Controls& controls);

    void Form_Load();
    // A click on one of the command buttons, passed on to its handler.
    void OnClick(ControlId button);
    // The second click of a mouse double-click on a button, as Windows
    // reports it: many users double-click buttons.
    void OnDoubleClick();
    // The Esc key.
    void OnEscape();
    // The user closes the window: true when it may close now; false while a
    // handler runs, which then ends the program at its next safe point.
    bool Form_QueryUnload();
    // The window becomes active, or another window does.
    void Form_Activate();
    void Form_Deactivate();

    void Command1_Click();  // search, or 中止 while searching
    void Command2_Click();  // register DXF
    void Command3_Click();  // register SFC
    void Command4_Click();  // exit

    void DXFCHK();
    void SXFCHK();
    bool VERCHK();

    const std::string& GetWinDir() const { return WinDir; }

private:
    // The event moves the state and its reaction runs; true when the window may close.
    bool Dispatch(WindowEvent event, const FileKind* kind = nullptr);
    // The event moves the state, and only that: the one place it is written.
    Reaction MoveState(WindowEvent event, const FileKind* kind = nullptr);
    template <typename Handler>
    void RunHandler(Handler&& handler);
    bool Pump();
    bool KeepWaiting();
    bool AnswerWhileTheShellsChildDoes();
    void Leave();

    void Search();
    bool KeepSearching(std::size_t foldersSearched, SearchProgress& progress);
    void ShowSearching(bool searching);
    bool Probe(const FileKind& kind);
    void ShowAnswer(const FileKind& kind);
    void ShowInField(ControlId field, std::string_view outside);
    void Show(const Box& box);
    bool ShowInForce(const FileKind& kind);
    void Register(const FileKind& kind);
    void SayWhenNotInForce(const FileKind& kind, const std::string& program, const std::string& command);
    void DisableRegistration();
    void Disallow(const FileKind& kind);
    void GreyResultLabels();

    const TargetProgram& SelectedTarget() const;

    OsServices& os_;
    Toolkit& toolkit_;
    Controls& controls_;

    std::string WinDir;
    short SavedPointer = 0;
    // The program the last search found; the fields show it, the registration writes it.
    struct FoundProgram {
        std::string path;     // as the file system names it
        std::string version;  // the version text, as Label1 shows it; empty: none read
        const TargetProgram* target = nullptr;
        std::array<bool, kFileKinds.size()> mayRegister{};  // per kind of kFileKinds
    };
    std::optional<FoundProgram> found_;
    std::array<ProbeAnswer, kFileKinds.size()> answers_;  // each kind's last probe, per kind of kFileKinds

    struct State {
        WindowState is = WindowState::Idle;
        const FileKind* awaited = nullptr;  // the kind Settings was opened for (SettingsOpened, UserAway)
    };
    State state_;
    std::optional<std::uint64_t> waitUntil_;      // while the window is not yet shown
    std::optional<std::uint64_t> lastChildLook_;  // the last look at the window while the shell's child answered
};

}  // namespace dxfsxf
