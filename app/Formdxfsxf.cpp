#include "app/Formdxfsxf.h"

#include "app/Captions.h"
#include "app/Messages.h"
#include "app/ProgramSearch.h"
#include "app/Registration.h"
#include "app/ShellProbe.h"
#include "app/Text.h"
#include "app/Verdict.h"
#include "app/VersionRule.h"
#include "platform/RuntimeError.h"
#include "platform/Worker.h"

namespace dxfsxf {

namespace {
constexpr std::size_t kWindowsDirectoryBufferSize = 144;
constexpr short kHourglass = static_cast<short>(MousePointer::Hourglass);
constexpr short kDefaultPointer = static_cast<short>(MousePointer::Default);
// How long the start-up waits, in all, for the checks of paths whose drive
// does not answer at once, before the window shows without their answers.
constexpr std::uint64_t kStartUpWaitMilliseconds = 400;
// Two looks of one wait come at most this far apart.
constexpr std::uint64_t kLooksOfOneWait = 4 * kWaitAWhileMilliseconds;
}  // namespace

Formdxfsxf::Formdxfsxf(OsServices& os, Toolkit& toolkit, Controls& controls)
    : os_(os), toolkit_(toolkit), controls_(controls) {
    os_.WaitWith([this] { return KeepWaiting(); });
    os_.AnswerWindowWith([this] { return AnswerWhileTheShellsChildDoes(); });
}

// While a check waits on its drive, the window answers; the wait ends when
// the program is to end, and at start-up once the window would be late.
bool Formdxfsxf::KeepWaiting() {
    if (!Pump()) return false;
    return !waitUntil_ || toolkit_.Milliseconds() < *waitUntil_;
}

// The shell's child has a deadline of its own, also at start-up; the time
// it takes is not the drives', so the start-up's wait for them moves on by as much.
bool Formdxfsxf::AnswerWhileTheShellsChildDoes() {
    const std::uint64_t now = toolkit_.Milliseconds();
    if (waitUntil_ && lastChildLook_ && now - *lastChildLook_ <= kLooksOfOneWait) *waitUntil_ += now - *lastChildLook_;
    lastChildLook_ = now;
    return Pump();
}

void Formdxfsxf::Form_Load() {
    if (toolkit_.PreviousInstance()) {
        // Else the user sees nothing happen and starts it again and again.
        toolkit_.ShowPreviousInstance();
        toolkit_.EndProgram();
        return;
    }
    toolkit_.LoadWindow();
    if (MoveState(WindowEvent::Load) != Reaction::StartUp) return;
    RunHandler([this] {
        WinDir = VBHTTrim(os_.WindowsDirectoryBuffer(kWindowsDirectoryBufferSize));
        // Else the probe would go to the root of the current drive.
        if (WinDir.empty()) throw RuntimeError(std::string(message::kNoWindowsDirectory));
        controls_.SetDriveFromPath(WinDir);

        const TwipSize screen = toolkit_.ScreenSize();
        const TwipSize window = toolkit_.WindowSize();
        toolkit_.MoveWindowTo((screen.width - window.width) / 2.0f, (screen.height - window.height) / 2.0f);

        DisableRegistration();
        controls_.SetCaption(ControlId::Label4, "");
        controls_.SetCaption(ControlId::Label1, "");
        for (const FileKind& kind : kFileKinds) controls_.SetCaption(ControlsOf(kind).resultLabel, "");
        GreyResultLabels();

        waitUntil_ = toolkit_.Milliseconds() + kStartUpWaitMilliseconds;
        for (const FileKind& kind : kFileKinds)
            if (!Probe(kind)) break;
        waitUntil_.reset();
    });
}

// The one place the window's state is written: as the table moves it.
Reaction Formdxfsxf::MoveState(WindowEvent event, const FileKind* kind) {
    const Move move = MoveFor(state_.is, event);
    if (move.next) {
        // The kind Settings was opened for travels with the states that await the return.
        const FileKind* awaited = *move.next == WindowState::SettingsOpened ? kind
                                  : *move.next == WindowState::UserAway     ? state_.awaited
                                                                            : nullptr;
        state_ = {*move.next, awaited};
    }
    return move.reaction;
}

// One handler at a time, in the state its event moved to; a leave asked for
// meanwhile is done once it has stopped.
template <typename Handler>
void Formdxfsxf::RunHandler(Handler&& handler) {
    handler();
    Dispatch(WindowEvent::HandlerEnds);
}

// One pass of the event pump; false when the running handler must stop.
bool Formdxfsxf::Pump() {
    if (!toolkit_.PumpEvents()) MoveState(WindowEvent::WindowGone);
    return state_.is != WindowState::Leaving;
}

void Formdxfsxf::Leave() {
    toolkit_.UnloadWindow();
    toolkit_.EndProgram();
}

// What an event does in the window's state; true when the window may close.
bool Formdxfsxf::Dispatch(WindowEvent event, const FileKind* kind) {
    const FileKind* awaited = state_.awaited;
    switch (MoveState(event, kind)) {
        case Reaction::Nothing:
        case Reaction::StartUp:
        case Reaction::CancelSearch: break;  // the walk stops at its next yield
        case Reaction::StartSearch: RunHandler([this] { Search(); }); break;
        case Reaction::StartRegistration: RunHandler([&] { Register(*kind); }); break;
        case Reaction::LeaveNow: Leave(); break;
        case Reaction::CloseNow: return true;
        // Back from Settings: the kind's probe shows what is in force now.
        case Reaction::ProbeAgain: RunHandler([&] { ShowInForce(*awaited); }); break;
    }
    return false;
}

void Formdxfsxf::OnClick(ControlId button) {
    if (button == ControlId::Command1) return void(Dispatch(WindowEvent::SearchClick));
    if (button == ControlId::Command4) return void(Dispatch(WindowEvent::ExitClick));
    for (const FileKind& kind : kFileKinds)
        if (button == ControlsOf(kind).registrationButton) Dispatch(WindowEvent::RegisterClick, &kind);
}

void Formdxfsxf::OnDoubleClick() { Dispatch(WindowEvent::DoubleClick); }
void Formdxfsxf::OnEscape() { Dispatch(WindowEvent::Escape); }
bool Formdxfsxf::Form_QueryUnload() { return Dispatch(WindowEvent::Close); }
void Formdxfsxf::Form_Activate() { Dispatch(WindowEvent::Activate); }
void Formdxfsxf::Form_Deactivate() { Dispatch(WindowEvent::Deactivate); }

void Formdxfsxf::DisableRegistration() {
    for (const FileKind& kind : kFileKinds) controls_.SetEnabled(ControlsOf(kind).registrationButton, false);
}

// The found program may no longer be registered for the kind: its button says so.
void Formdxfsxf::Disallow(const FileKind& kind) {
    if (found_) found_->mayRegister[IndexOf(kind)] = false;
    controls_.SetEnabled(ControlsOf(kind).registrationButton, false);
}

// Outside text in a field: shown printable; the form keeps it raw.
void Formdxfsxf::ShowInField(ControlId field, std::string_view outside) {
    controls_.SetCaption(field, Printable(outside));
}

void Formdxfsxf::GreyResultLabels() {
    controls_.SetBackColor(ControlId::Label1, kGrey);
    controls_.SetBackColor(ControlId::Label4, kGrey);
    for (const FileKind& kind : kFileKinds) controls_.SetBackColor(ControlsOf(kind).resultLabel, kGrey);
}

void Formdxfsxf::DXFCHK() { Probe(kDxfKind); }
void Formdxfsxf::SXFCHK() { Probe(kSfcKind); }

// Asks the shell which program opens a real, empty file of the kind. False
// when it stopped at its pump pass because the program is to end.
bool Formdxfsxf::Probe(const FileKind& kind) {
    const ProbeFile probe = MakeProbeFile(os_, WinDir, kind);
    if (!Pump()) return false;
    answers_[IndexOf(kind)] = ProgramThatOpens(os_, toolkit_.OwnDirectory(), kind, probe.path);
    ShowAnswer(kind);
    return true;
}

void Formdxfsxf::ShowAnswer(const FileKind& kind) {
    controls_.SetCaption(ControlsOf(kind).resultLabel, AnswerShown(answers_[IndexOf(kind)]));
}

// The kind's probe, its answer shown on white as the result of the user's
// last action; false when the probe stopped because the program is to end.
bool Formdxfsxf::ShowInForce(const FileKind& kind) {
    if (!Probe(kind)) return false;
    controls_.SetBackColor(ControlsOf(kind).resultLabel, kWhite);
    return true;
}

const TargetProgram& Formdxfsxf::SelectedTarget() const {
    for (std::size_t row = 0; row < kTargetPrograms.size(); ++row)
        if (controls_.OptionSelected(kProgramOptions[row])) return kTargetPrograms[row];
    return kTargetPrograms.back();
}

// The handlers the window's clicks reach through OnClick, by the same path.
void Formdxfsxf::Command1_Click() { OnClick(ControlId::Command1); }

// While searching, 検索 turns into 中止, and the choice of program and
// drive, which would not change the running search, is disabled.
void Formdxfsxf::ShowSearching(bool searching) {
    controls_.SetCaption(ControlId::Command1, searching ? kCancelCaption : kSearchCaption);
    // The window's own progress text stays: the taskbar may be hidden, or show no progress.
    toolkit_.ShowBusyOnTaskbar(searching);
    for (const ControlId option : kProgramOptions) controls_.SetEnabled(option, !searching);
    controls_.SetEnabled(ControlId::Drive1, !searching);
}

void Formdxfsxf::Search() {
    // What the user chose at the click: nothing another program changes meanwhile.
    const std::optional<char> drive = controls_.SelectedDrive();
    const TargetProgram& target = SelectedTarget();

    DisableRegistration();
    found_.reset();
    controls_.SetCaption(ControlId::Label4, "");
    controls_.SetCaption(ControlId::Label1, "");
    GreyResultLabels();

    const short shape = toolkit_.MousePointerShape();
    SavedPointer = shape == kHourglass ? kDefaultPointer : shape;
    toolkit_.SetMousePointerShape(kHourglass);
    ShowSearching(true);

    SearchResult result;
    // A second click queued with the first arrives here, before 中止 counts: it is dropped.
    if (Pump()) {
        MoveState(WindowEvent::WalkStarts);
        SearchProgress progress(toolkit_.Milliseconds());
        result = SearchDrive(os_, drive, target, [&](std::size_t folders) { return KeepSearching(folders, progress); });
    }
    ShowSearching(false);
    if (result.status == SearchResult::Status::Found) found_ = FoundProgram{result.path, {}, &target, {}};
    ShowInField(ControlId::Label4, found_ ? found_->path : "");
    toolkit_.SetMousePointerShape(SavedPointer);
    if (state_.is != WindowState::Searching) return;  // stopped, or the program is to end

    if (const auto box = BoxAfterSearch(drive, result, target)) return Show(*box);
    controls_.SetBackColor(ControlId::Label1, kWhite);
    controls_.SetBackColor(ControlId::Label4, kWhite);
    const bool versionRead = VERCHK();
    for (const FileKind& kind : kFileKinds) {
        found_->mayRegister[IndexOf(kind)] = VersionAllows(target, kind, found_->version);
        controls_.SetEnabled(ControlsOf(kind).registrationButton, found_->mayRegister[IndexOf(kind)]);
    }
    // A version not read is not "no version": the user is told to search again.
    if (!versionRead) Show({message::VersionUnreadable(found_->path, kSearchCaption), kSearchResultTitle});
}

// The search's pump pass, and the progress shown in Label4 meanwhile.
bool Formdxfsxf::KeepSearching(std::size_t foldersSearched, SearchProgress& progress) {
    if (!Pump() || !WalkGoesOn(state_.is)) return false;
    if (const auto text = progress.TextAt(toolkit_.Milliseconds(), foldersSearched))
        controls_.SetCaption(ControlId::Label4, *text);
    return true;
}

// False where the found program's version could not be read now.
bool Formdxfsxf::VERCHK() {
    // Without a version resource Label1 stays empty, which reads as 0.
    const std::optional<std::string> read = found_ ? VersionTextOf(os_, found_->path) : std::string();
    if (found_) found_->version = read.value_or("");
    controls_.SetCaption(ControlId::Label1, found_ ? found_->version : "");
    return read.has_value();
}

// No box once the program is to end: a check cut short may have said nothing true.
void Formdxfsxf::Show(const Box& box) {
    if (state_.is == WindowState::Leaving) return;
    toolkit_.ShowMessage(box.text, std::string(box.title), box.icon);
}

void Formdxfsxf::Command2_Click() { OnClick(ControlId::Command2); }
void Formdxfsxf::Command3_Click() { OnClick(ControlId::Command3); }

void Formdxfsxf::Register(const FileKind& kind) {
    // Only what a search found, and only for a kind it may be registered for:
    // a click another program sends to a disabled button writes nothing.
    if (!found_ || !found_->mayRegister[IndexOf(kind)]) return;
    const std::string program = found_->path;
    if (const auto refusal = RefusalBeforeWriting(os_, program, *found_->target, kind)) {
        if (refusal->version) {
            found_->version = *refusal->version;
            controls_.SetCaption(ControlId::Label1, *refusal->version);
        }
        if (refusal->disallow) Disallow(kind);
        return Show(refusal->box);
    }
    controls_.SetCaption(ControlsOf(kind).resultLabel, "");
    const std::string command = BuildOpenCommand(program);
    const RegistrationResult result = WriteRegistration(os_, kind, command);
    if (const auto& failure = result.failure)
        Show({message::WriteFailed(kind.name, failure->where, os_.ErrorText(failure->status), result.restored,
                                   failure->reading),
              kRegistrationTitle});
    else
        os_.NotifyAssociationsChanged();

    Disallow(kind);
    if (ShowInForce(kind) && !result.failure) SayWhenNotInForce(kind, program, command);
}

// Since Windows 8 the user's own choice of a default program outranks every
// class a program writes, and no program may change it: when the probe does
// not name the registered program, say so and offer Windows' settings.
void Formdxfsxf::SayWhenNotInForce(const FileKind& kind, const std::string& program, const std::string& command) {
    const RegistrationFacts facts = FactsAfterRegistration(os_, kind, program, command, answers_[IndexOf(kind)]);
    const Verdict verdict = AfterRegistration(facts);
    if (verdict.offer == Offer::Nothing) return;
    if (!toolkit_.AskYesNo(message::NotInForce(facts, verdict), std::string(kRegistrationTitle), MessageIcon::Warning))
        return;

    if (verdict.offer == Offer::Settings) {
        if (os_.OpenDefaultAppsSettings()) {
            // Probed again once the user comes back, unless the program is to end.
            MoveState(WindowEvent::SettingsShown, &kind);
            return;
        }
    } else if (const ProbeFile probe = MakeProbeFile(os_, WinDir, kind); toolkit_.OpenWithDialog(probe.path)) {
        ShowInForce(kind);
        return;
    }
    Show({message::StepsByHand(facts, verdict), kRegistrationTitle});
}

void Formdxfsxf::Command4_Click() { OnClick(ControlId::Command4); }

}  // namespace dxfsxf
