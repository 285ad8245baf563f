#include "app/Formdxfsxf.h"

#include "app/Captions.h"
#include "app/Messages.h"
#include "app/Registration.h"
#include "app/Text.h"
#include "app/Verdict.h"
#include "app/VersionRule.h"
#include "platform/RuntimeError.h"
#include "platform/ShellCommand.h"
#include "platform/TextUnits.h"

namespace dxfsxf {

namespace {
constexpr std::size_t kWindowsDirectoryBufferSize = 144;
// The progress text changes several times a second, never once per folder.
constexpr std::uint64_t kProgressEveryMilliseconds = 150;
constexpr short kHourglass = static_cast<short>(MousePointer::Hourglass);
constexpr short kDefaultPointer = static_cast<short>(MousePointer::Default);

// A path from a drive's root ("D:\\...") or a share's ("\\\\server\\..."), as a
// command names an installed program; a bare name is looked up elsewhere.
bool IsFullPath(const std::string& path) {
    const char letter = path.empty() ? '\0' : static_cast<char>(path[0] | 0x20);
    return (path.size() >= 3 && letter >= 'a' && letter <= 'z' && path[1] == ':' && path[2] == '\\') ||
           path.starts_with("\\\\");
}

}  // namespace

Formdxfsxf::Formdxfsxf(OsServices& os, Toolkit& toolkit, Controls& controls)
    : os_(os), toolkit_(toolkit), controls_(controls) {}

void Formdxfsxf::Form_Load() {
    if (toolkit_.PreviousInstance()) {
        // Else the user sees nothing happen and starts it again and again.
        toolkit_.ShowPreviousInstance();
        toolkit_.EndProgram();
        return;
    }
    toolkit_.LoadWindow();
    if (Take(WindowEvent::Load) != Reaction::StartUp) return;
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
        for (const FileKind& kind : kFileKinds) controls_.SetCaption(kind.resultLabel, "");
        GreyResultLabels();

        for (const FileKind& kind : kFileKinds)
            if (!Probe(kind)) return;
    });
}

// The one place the window's state is written: as the table moves it.
Reaction Formdxfsxf::Take(WindowEvent event, const FileKind* kind) {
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
    On(WindowEvent::HandlerEnds);
}

// One pass of the event pump; false when the running handler must stop.
bool Formdxfsxf::Pump() {
    if (!toolkit_.PumpEvents()) Take(WindowEvent::WindowGone);
    return state_.is != WindowState::Leaving;
}

void Formdxfsxf::Leave() {
    toolkit_.UnloadWindow();
    toolkit_.EndProgram();
}

// What an event does in the window's state; true when the window may close.
bool Formdxfsxf::On(WindowEvent event, const FileKind* kind) {
    const FileKind* awaited = state_.awaited;
    switch (Take(event, kind)) {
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
    if (button == ControlId::Command1) return Command1_Click();
    if (button == ControlId::Command4) return Command4_Click();
    for (const FileKind& kind : kFileKinds)
        if (button == kind.registrationButton) On(WindowEvent::RegisterClick, &kind);
}

void Formdxfsxf::OnDoubleClick() { On(WindowEvent::DoubleClick); }
void Formdxfsxf::OnEscape() { On(WindowEvent::Escape); }
bool Formdxfsxf::Form_QueryUnload() { return On(WindowEvent::Close); }
void Formdxfsxf::Form_Activate() { On(WindowEvent::Activate); }
void Formdxfsxf::Form_Deactivate() { On(WindowEvent::Deactivate); }

void Formdxfsxf::DisableRegistration() {
    for (const FileKind& kind : kFileKinds) controls_.SetEnabled(kind.registrationButton, false);
}

// The found program may no longer be registered for the kind: its button says so.
void Formdxfsxf::Disallow(const FileKind& kind) {
    if (found_) found_->mayRegister[IndexOf(kind)] = false;
    controls_.SetEnabled(kind.registrationButton, false);
}

// Outside text in a field: shown printable; the form keeps it raw.
void Formdxfsxf::ShowInField(ControlId field, std::string_view outside) {
    controls_.SetCaption(field, Printable(outside));
}

void Formdxfsxf::GreyResultLabels() {
    controls_.SetBackColor(ControlId::Label1, kGrey);
    controls_.SetBackColor(ControlId::Label4, kGrey);
    for (const FileKind& kind : kFileKinds) controls_.SetBackColor(kind.resultLabel, kGrey);
}

void Formdxfsxf::DXFCHK() { Probe(kDxfKind); }
void Formdxfsxf::SXFCHK() { Probe(kSfcKind); }

// Creates the kind's probe file (in the temporary folder where the Windows
// directory is closed) and runs use on its path. The file goes when use
// returns, and with the process if the program dies; one that was there
// before is the user's and stays.
template <typename Use>
bool Formdxfsxf::WithProbeFile(const FileKind& kind, Use&& use) {
    std::string probePath = WinDir + std::string(kind.probeFileName);
    ProbeFile file = os_.CreateProbeFile(probePath);
    if (!file.ok) {
        // A standard user may not create files in the Windows directory.
        std::string temp = os_.TempFolder();
        if (temp.empty()) throw RuntimeError(file.error + "\n" + std::string(message::kNoTempFolder));
        if (temp.back() == '\\') temp.pop_back();
        probePath = temp + std::string(kind.probeFileName);
        file = os_.CreateProbeFile(probePath);
        if (!file.ok) throw RuntimeError(file.folder ? message::ProbeFolderInTheWay(probePath) : file.error);
    }
    return use(probePath);
}

// Asks the shell which program opens a real, empty file of the kind. False
// when it stopped at its pump pass because the program is to end.
bool Formdxfsxf::Probe(const FileKind& kind) {
    return WithProbeFile(kind, [&](const std::string& probePath) {
        if (!Pump()) return false;
        answers_[IndexOf(kind)] = ProgramThatOpens(kind, probePath);
        ShowAnswer(kind);
        return true;
    });
}

void Formdxfsxf::ShowAnswer(const FileKind& kind) {
    const ProbeAnswer& answer = answers_[IndexOf(kind)];
    switch (answer.trouble) {
        case ProbeTrouble::Unreadable: return controls_.SetCaption(kind.resultLabel, kUnreadableShown);
        case ProbeTrouble::BrokenCommand: return controls_.SetCaption(kind.resultLabel, kBrokenCommandShown);
        case ProbeTrouble::MissingProgram:
            return controls_.SetCaption(kind.resultLabel,
                                        std::string(kMissingProgramShown) + Printable(answer.program));
        case ProbeTrouble::None:
        case ProbeTrouble::CallFailed: break;
    }
    ShowInField(kind.resultLabel, answer.program);
}

// A program as Windows starts it: a name without an extension that is no
// file is started with ".exe" added.
std::string Formdxfsxf::ProgramAsStarted(const std::string& program) {
    const auto name = program.rfind('\\') == std::string::npos ? 0 : program.rfind('\\') + 1;
    if (program.empty() || program.find('.', name) != std::string::npos || os_.IsFile(program)) return program;
    return os_.IsFile(program + ".exe") ? program + ".exe" : program;
}

// Whether two paths name one file: by its identity where both can be
// opened, else by its name as Windows compares file names.
bool Formdxfsxf::SameProgram(const std::string& a, const std::string& b) {
    const std::string startedA = ProgramAsStarted(a), startedB = ProgramAsStarted(b);
    return os_.SameFile(startedA, startedB).value_or(os_.SameFileName(startedA, startedB));
}

// Asks FindExecutable only where no command it may read would overrun its
// buffer or leave a quote open (Wine's never returns from either). Its
// answer, the shell's own, then the command's program: the first that is a
// file, and not the probe file itself, is what opens the kind. Where none
// is, the field says why: a program that is not there, or none at all.
Formdxfsxf::ProbeAnswer Formdxfsxf::ProgramThatOpens(const FileKind& kind, const std::string& probePath) {
    const std::string extension(kind.extensionKey);
    const ValueRead named = os_.ClassesValue(ClassesHive::ClassesRoot, extension, "");
    if (named.status != kErrorSuccess) return {{}, ProbeTrouble::Unreadable};
    const bool mayAsk = FindExecutableMayBeAsked(os_, extension);
    const ShellCommandRead read = CommandOfExtension(os_, extension);
    if (read.status == ShellCommandRead::Status::Unreadable) return {{}, ProbeTrouble::Unreadable};
    // No command: the shell would name its bytes as text.
    if (read.status == ShellCommandRead::Status::NotText) return {};
    const bool hasCommand = read.status == ShellCommandRead::Status::Command;

    ProbeTrouble trouble = ProbeTrouble::None;
    std::vector<std::string> candidates;
    bool shellNamesNone = false;
    if (mayAsk) {
        const ShellLookup lookup = os_.ExecutableFor(probePath, toolkit_.OwnDirectory());
        // No association is an answer; any other failure says nothing of what opens the kind.
        if (lookup.code <= 32 && lookup.code != kShellNoAssociation) trouble = ProbeTrouble::CallFailed;
        shellNamesNone = lookup.executable.empty();
        candidates.push_back(lookup.executable);
    }
    // FindExecutable cuts an unquoted command at its first blank, and names
    // nothing for long arguments, where the shell itself starts the program.
    candidates.push_back(os_.ShellProgramOf(extension).value_or(""));
    // The command's own program only where the shell named something that is no program.
    const std::string commandsProgram = hasCommand ? ProgramNamedBy(read.text) : "";
    if (!shellNamesNone) candidates.push_back(commandsProgram);
    for (const std::string& candidate : candidates) {
        const std::string program = ProgramAsStarted(candidate);
        if (!program.empty() && os_.IsFile(program) && !SameProgram(program, probePath)) return {program, trouble};
    }
    if (!hasCommand || shellNamesNone) return {{}, trouble};
    if (NamesNoProgram(commandsProgram) || !IsFullPath(commandsProgram) || os_.IsFolder(commandsProgram) ||
        SameProgram(commandsProgram, probePath))
        return {{}, ProbeTrouble::BrokenCommand};
    return {commandsProgram, ProbeTrouble::MissingProgram};
}

// The kind's probe, its answer shown on white as the result of the user's
// last action; false when the probe stopped because the program is to end.
bool Formdxfsxf::ShowInForce(const FileKind& kind) {
    if (!Probe(kind)) return false;
    controls_.SetBackColor(kind.resultLabel, kWhite);
    return true;
}

const TargetProgram& Formdxfsxf::SelectedTarget() const {
    for (const TargetProgram& target : kTargetPrograms)
        if (controls_.OptionSelected(target.optionButton)) return target;
    return kTargetPrograms.back();
}

void Formdxfsxf::Command1_Click() { On(WindowEvent::SearchClick); }

// While searching, 検索 turns into 中止, and the choice of program and
// drive, which would not change the running search, is disabled.
void Formdxfsxf::ShowSearching(bool searching) {
    controls_.SetCaption(ControlId::Command1, searching ? kCancelCaption : kSearchCaption);
    // The window's own progress text stays: the taskbar may be hidden, or show no progress.
    toolkit_.ShowBusyOnTaskbar(searching);
    for (const TargetProgram& target : kTargetPrograms) controls_.SetEnabled(target.optionButton, !searching);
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
        Take(WindowEvent::WalkStarts);
        std::uint64_t lastProgress = toolkit_.Milliseconds();
        if (drive)
            result = os_.SearchTree(std::string{*drive, ':', '\\'}, std::string(target.executable),
                                    [&](std::size_t folders) { return KeepSearching(folders, lastProgress); });
    }
    ShowSearching(false);
    if (result.status == SearchResult::Status::Found) found_ = FoundProgram{result.path, {}, &target, {}};
    ShowInField(ControlId::Label4, found_ ? found_->path : "");
    toolkit_.SetMousePointerShape(SavedPointer);
    if (state_.is != WindowState::Searching) return;  // stopped, or the program is to end

    // Nothing was searched: "not found" would say something it does not know.
    if (!drive) {
        toolkit_.ShowMessage(message::NoDrive(), std::string(kSearchResultTitle), MessageIcon::Warning);
        return;
    }
    if (result.status == SearchResult::Status::Unreadable || result.status == SearchResult::Status::Denied) {
        const std::string name{*drive, ':'};
        toolkit_.ShowMessage(result.status == SearchResult::Status::Denied ? message::DriveDenied(name)
                                                                           : message::SearchUnfinished(name),
                             std::string(kSearchResultTitle), MessageIcon::Warning);
        return;
    }
    if (!found_) {
        toolkit_.ShowMessage(message::NotFound(target.executable), std::string(kSearchResultTitle));
        return;
    }
    controls_.SetBackColor(ControlId::Label1, kWhite);
    controls_.SetBackColor(ControlId::Label4, kWhite);
    VERCHK();
    for (const FileKind& kind : kFileKinds) {
        found_->mayRegister[IndexOf(kind)] = VersionAllows(target, kind, found_->version);
        controls_.SetEnabled(kind.registrationButton, found_->mayRegister[IndexOf(kind)]);
    }
}

// The search's pump pass, and the progress shown in Label4 meanwhile.
bool Formdxfsxf::KeepSearching(std::size_t foldersSearched, std::uint64_t& lastProgress) {
    if (!Pump() || !WalkGoesOn(state_.is)) return false;
    const std::uint64_t now = toolkit_.Milliseconds();
    if (now - lastProgress >= kProgressEveryMilliseconds) {
        controls_.SetCaption(ControlId::Label4, "検索中… " + GroupedNumber(foldersSearched) + " フォルダー");
        lastProgress = now;
    }
    return true;
}

void Formdxfsxf::VERCHK() {
    // Without a version resource Label1 stays empty, which reads as 0.
    if (found_) found_->version = VersionTextOf(found_->path);
    controls_.SetCaption(ControlId::Label1, found_ ? found_->version : "");
}

// A program's version text as Label1 shows it; empty without a version resource.
std::string Formdxfsxf::VersionTextOf(const std::string& program) {
    const auto version = os_.FileVersionOf(program);
    return version ? FormatFileVersion(*version) : "";
}

void Formdxfsxf::Command2_Click() { On(WindowEvent::RegisterClick, &kDxfKind); }
void Formdxfsxf::Command3_Click() { On(WindowEvent::RegisterClick, &kSfcKind); }

void Formdxfsxf::Register(const FileKind& kind) {
    // Only what a search found, and only for a kind it may be registered for:
    // a click another program sends to a disabled button writes nothing.
    if (!found_ || !found_->mayRegister[IndexOf(kind)]) return;
    const std::string program = found_->path;
    // Quoted, the path must fit FindExecutable's buffer, which the shell reads the command into.
    if (!FitsFindExecutable(program)) {
        toolkit_.ShowMessage(message::PathTooLong(program, Utf16Length(program), kLongestShellProgramPath),
                             std::string(kRegistrationTitle), MessageIcon::Warning);
        return;
    }
    // The shell expands % sequences in an open command: such a path would open another program.
    if (program.find('%') != std::string::npos) {
        toolkit_.ShowMessage(message::PercentInPath(program), std::string(kRegistrationTitle), MessageIcon::Warning);
        return;
    }
    // Moved or removed since the search: a command to a missing program opens nothing.
    if (!os_.IsFile(program)) {
        Disallow(kind);
        toolkit_.ShowMessage(message::ProgramGone(program), std::string(kRegistrationTitle), MessageIcon::Warning);
        return;
    }
    // Replaced since the search by a version the rule does not allow for the kind.
    const std::string version = VersionTextOf(program);
    if (!VersionAllows(*found_->target, kind, version)) {
        found_->version = version;
        controls_.SetCaption(ControlId::Label1, version);
        Disallow(kind);
        toolkit_.ShowMessage(message::VersionNoLongerAllows(kind.name, version), std::string(kRegistrationTitle),
                             MessageIcon::Warning);
        return;
    }
    controls_.SetCaption(kind.resultLabel, "");
    const std::string command = BuildOpenCommand(program);
    const RegistrationResult result = WriteRegistration(os_, kind, command);
    if (const auto& failure = result.failure)
        toolkit_.ShowMessage(message::WriteFailed(kind.name, failure->where, os_.ErrorText(failure->status),
                                                  result.restored, failure->reading),
                             std::string(kRegistrationTitle), MessageIcon::Warning);
    else
        os_.NotifyAssociationsChanged();

    Disallow(kind);
    if (ShowInForce(kind) && !result.failure) SayWhenNotInForce(kind, program, command);
}

// A program as Settings lists it: its file description, else its file name.
std::string Formdxfsxf::NameAsListed(const std::string& program) {
    if (program.empty()) return {};
    if (auto description = os_.FileDescriptionOf(program)) return *description;
    return program.substr(program.rfind('\\') + 1);
}

// Since Windows 8 the user's own choice of a default program outranks every
// class a program writes, and no program may change it: when the probe does
// not name the registered program, say so and offer Windows' settings.
void Formdxfsxf::SayWhenNotInForce(const FileKind& kind, const std::string& program, const std::string& command) {
    RegistrationFacts facts;
    facts.kindName = kind.name;
    facts.extension = kind.extensionKey;
    facts.progId = kind.progId;
    const ProbeAnswer& answer = answers_[IndexOf(kind)];
    facts.found = program;
    const bool named = answer.trouble == ProbeTrouble::None || answer.trouble == ProbeTrouble::CallFailed;
    facts.opener = named ? answer.program : "";
    facts.openerUnknown = answer.trouble != ProbeTrouble::None;
    facts.choice = os_.UserChoiceProgId(std::string(kind.extensionKey));
    const WindowsVersion windows = os_.WindowsVersionNumber();
    facts.windows = GenerationOf(windows);
    facts.policy = PolicyOnThisWindows(os_.DefaultAppsPolicyFor(std::string(kind.extensionKey)), windows);
    facts.foundName = NameAsListed(program);
    facts.openerName = NameAsListed(facts.opener);
    facts.openerIsFound = !facts.opener.empty() && SameProgram(facts.opener, facts.found);
    if (facts.choice) {
        if (const auto chosen = os_.ShellProgramOf(*facts.choice)) {
            facts.choiceProgram = *chosen;
            facts.choiceIsFound = SameProgram(*chosen, program);
            facts.choiceName = NameAsListed(*chosen);
        } else if (constexpr std::string_view kApplications = "applications\\";
                   LowerAscii(*facts.choice).starts_with(kApplications)) {
            // "Always use this app" on a program whose command is gone: its file name is all there is.
            facts.choiceName = facts.choice->substr(kApplications.size());
        }
    }
    facts.writtenCommand = command;
    facts.readBackCommand = os_.ShellCommandOf(std::string(kind.progId));

    const Verdict verdict = AfterRegistration(facts);
    if (verdict.offer == Offer::Nothing) return;
    if (!toolkit_.AskYesNo(message::NotInForce(facts, verdict), std::string(kRegistrationTitle), MessageIcon::Warning))
        return;

    if (verdict.offer == Offer::Settings) {
        if (os_.OpenDefaultAppsSettings()) {
            // Probed again once the user comes back, unless the program is to end.
            Take(WindowEvent::SettingsShown, &kind);
            return;
        }
    } else if (WithProbeFile(kind, [&](const std::string& file) { return toolkit_.OpenWithDialog(file); })) {
        ShowInForce(kind);
        return;
    }
    toolkit_.ShowMessage(message::StepsByHand(facts, verdict), std::string(kRegistrationTitle), MessageIcon::Warning);
}

void Formdxfsxf::Command4_Click() { On(WindowEvent::ExitClick); }

}  // namespace dxfsxf
