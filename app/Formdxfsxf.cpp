#include "app/Formdxfsxf.h"

#include "app/Captions.h"
#include "app/Text.h"
#include "platform/ShellCommand.h"
#include "platform/TextUnits.h"

namespace dxfsxf {

namespace {
constexpr std::size_t kWindowsDirectoryBufferSize = 144;
// Quoted, the path must stay within the 259 characters the shell reads back
// from an open command (FindExecutable's buffer).
constexpr std::size_t kMaxRegisteredPathLength = 257;
// The progress text changes several times a second, never once per folder.
constexpr std::uint64_t kProgressEveryMilliseconds = 150;
constexpr short kHourglass = static_cast<short>(MousePointer::Hourglass);
constexpr short kDefaultPointer = static_cast<short>(MousePointer::Default);
constexpr const char* kRegistrationTitle = "関連付けの登録";

bool IsDriveEntry(const std::string& entry) {
    const char letter = entry.empty() ? '\0' : static_cast<char>(entry[0] | 0x20);
    return entry.size() >= 2 && letter >= 'a' && letter <= 'z' && entry[1] == ':';
}
}  // namespace

Formdxfsxf::Formdxfsxf(OsServices& os, Toolkit& toolkit, Controls& controls)
    : os_(os), toolkit_(toolkit), controls_(controls) {}

void Formdxfsxf::Form_Load() {
    if (toolkit_.PreviousInstance()) {
        toolkit_.EndProgram();
        return;
    }
    toolkit_.LoadWindow();
    Run([this] {
        WinDir = VBHTTrim(os_.WindowsDirectoryBuffer(kWindowsDirectoryBufferSize));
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

// One handler at a time; a leave asked for meanwhile is done once it has stopped.
template <typename Handler>
void Formdxfsxf::Run(Handler&& handler) {
    busy_ = true;
    handler();
    busy_ = false;
    if (leaveRequested_) Leave();
}

// One pass of the event pump; false when the running handler must stop.
bool Formdxfsxf::Pump() {
    if (!toolkit_.PumpEvents()) leaveRequested_ = true;
    return !leaveRequested_;
}

void Formdxfsxf::Leave() {
    toolkit_.UnloadWindow();
    toolkit_.EndProgram();
}

void Formdxfsxf::OnClick(ControlId button) {
    if (button == ControlId::Command1) return Command1_Click();
    if (button == ControlId::Command4) return Command4_Click();
    for (const FileKind& kind : kFileKinds)
        if (button == kind.registrationButton) return RegisterClicked(kind);
}

void Formdxfsxf::OnEscape() {
    if (searching_) cancelRequested_ = true;
}

bool Formdxfsxf::Form_QueryUnload() {
    if (!busy_) return true;
    leaveRequested_ = true;
    return false;
}

void Formdxfsxf::DisableRegistration() {
    for (const FileKind& kind : kFileKinds) controls_.SetEnabled(kind.registrationButton, false);
}

void Formdxfsxf::GreyResultLabels() {
    controls_.SetBackColor(ControlId::Label1, kGrey);
    controls_.SetBackColor(ControlId::Label4, kGrey);
    for (const FileKind& kind : kFileKinds) controls_.SetBackColor(kind.resultLabel, kGrey);
}

void Formdxfsxf::DXFCHK() { Probe(kDxfKind); }
void Formdxfsxf::SXFCHK() { Probe(kSfcKind); }

// Creates the kind's probe file (in the temporary folder where the Windows
// directory is closed), runs use on its path and removes the file again,
// unless it was there before: then it is the user's and stays.
template <typename Use>
bool Formdxfsxf::WithProbeFile(const FileKind& kind, Use&& use) {
    std::string probePath = WinDir + std::string(kind.probeFileName);
    FileOpenResult opened = toolkit_.OpenReadWrite(probePath);
    if (!opened.ok) {
        // A standard user may not create files in the Windows directory.
        std::string temp = os_.TempFolder();
        if (!temp.empty() && temp.back() == '\\') temp.pop_back();
        probePath = temp + std::string(kind.probeFileName);
        opened = toolkit_.OpenReadWrite(probePath);
        if (!opened.ok) throw RuntimeError(opened.error);
    }
    const bool result = use(probePath);
    if (opened.created) {
        const FileResult removed = toolkit_.RemoveFile(probePath);
        if (!removed.ok) throw RuntimeError(removed.error);
    }
    return result;
}

// Asks the shell which program opens a real, empty file of the kind. False
// when it stopped at its pump pass because the program is to end; its file
// is removed first all the same.
bool Formdxfsxf::Probe(const FileKind& kind) {
    return WithProbeFile(kind, [&](const std::string& probePath) {
        if (!Pump()) return false;
        controls_.SetCaption(kind.resultLabel, os_.ExecutableFor(probePath, toolkit_.OwnDirectory()).executable);
        return true;
    });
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

void Formdxfsxf::Command1_Click() {
    if (!busy_) return Run([this] { Search(); });
    if (searching_) cancelRequested_ = true;
}

// While searching, 検索 turns into 中止, and the choice of program and
// drive, which would not change the running search, is disabled.
void Formdxfsxf::ShowSearching(bool searching) {
    controls_.SetCaption(ControlId::Command1, searching ? kCancelCaption : kSearchCaption);
    for (const TargetProgram& target : kTargetPrograms) controls_.SetEnabled(target.optionButton, !searching);
    controls_.SetEnabled(ControlId::Drive1, !searching);
}

void Formdxfsxf::Search() {
    DisableRegistration();
    controls_.SetCaption(ControlId::Label4, "");
    controls_.SetCaption(ControlId::Label1, "");
    GreyResultLabels();

    const short shape = toolkit_.MousePointerShape();
    SavedPointer = shape == kHourglass ? kDefaultPointer : shape;
    toolkit_.SetMousePointerShape(kHourglass);
    ShowSearching(true);

    std::optional<std::string> found;
    const TargetProgram* target = nullptr;
    // A second click queued with the first arrives here, before 中止 counts: it is dropped.
    if (Pump()) {
        const std::string entry = controls_.DriveEntry();
        target = &SelectedTarget();
        lastProgress_ = toolkit_.Milliseconds();
        cancelRequested_ = false;
        searching_ = true;
        if (IsDriveEntry(entry))
            found = os_.SearchTree(entry.substr(0, 2) + "\\", std::string(target->executable),
                                   [this](std::size_t folders) { return KeepSearching(folders); });
        searching_ = false;
    }
    ShowSearching(false);
    controls_.SetCaption(ControlId::Label4, found.value_or(""));
    toolkit_.SetMousePointerShape(SavedPointer);
    if (leaveRequested_ || cancelRequested_) return;

    if (controls_.Caption(ControlId::Label4).empty()) {
        toolkit_.ShowMessage(std::string(target->executable) + "が見つかりませんでした。", "検索結果");
        return;
    }
    controls_.SetBackColor(ControlId::Label1, kWhite);
    controls_.SetBackColor(ControlId::Label4, kWhite);
    controls_.SetEnabled(kDxfKind.registrationButton, true);
    VERCHK();
    const float version = static_cast<float>(NumberValue(controls_.Caption(ControlId::Label1).substr(0, 4)));
    if (target->sfcFromVersion && version >= *target->sfcFromVersion)
        controls_.SetEnabled(kSfcKind.registrationButton, true);
}

// The search's pump pass, and the progress shown in Label4 meanwhile.
bool Formdxfsxf::KeepSearching(std::size_t foldersSearched) {
    if (!Pump() || cancelRequested_) return false;
    const std::uint64_t now = toolkit_.Milliseconds();
    if (now - lastProgress_ >= kProgressEveryMilliseconds) {
        controls_.SetCaption(ControlId::Label4, "検索中… " + GroupedNumber(foldersSearched) + " フォルダ");
        lastProgress_ = now;
    }
    return true;
}

void Formdxfsxf::VERCHK() {
    // Without a version resource Label1 stays empty, which reads as 0.
    if (auto version = os_.FileVersionOf(controls_.Caption(ControlId::Label4)))
        controls_.SetCaption(ControlId::Label1, FormatFileVersion(*version));
}

void Formdxfsxf::Command2_Click() { RegisterClicked(kDxfKind); }
void Formdxfsxf::Command3_Click() { RegisterClicked(kSfcKind); }

void Formdxfsxf::RegisterClicked(const FileKind& kind) {
    if (!busy_) Run([&] { Register(kind); });
}

void Formdxfsxf::Register(const FileKind& kind) {
    // Only what a search found, and only through an enabled button: a click
    // sent by another program must not write an empty command.
    const std::string program = controls_.Caption(ControlId::Label4);
    if (!controls_.Enabled(kind.registrationButton) || program.empty()) return;
    if (Utf16Length(program) > kMaxRegisteredPathLength) {
        toolkit_.ShowMessage("見つかったプログラムの場所が長すぎるため、関連付けを登録できません。\n"
                             "場所は " + std::to_string(kMaxRegisteredPathLength) + " 文字までにしてください。\n" +
                             program,
                             kRegistrationTitle, MessageIcon::Warning);
        return;
    }
    controls_.SetCaption(kind.resultLabel, "");
    const std::string extension(kind.extensionKey), progId(kind.progId);
    const struct {
        std::string key, name, value;
    } values[] = {
        {extension, "", progId},
        {std::string(kind.openCommandKey), "", BuildOpenCommand(program)},
        // Lists the program for the kind in Settings and the Open-with dialog.
        {extension + "\\OpenWithProgids", progId, ""},
    };
    long status = kErrorSuccess;
    for (const auto& value : values)
        if ((status = WriteClassesValue(value.key, value.name, value.value)) != kErrorSuccess) break;

    if (status == kErrorSuccess)
        os_.NotifyAssociationsChanged();
    else
        toolkit_.ShowMessage("関連付けを登録できませんでした。\n" + os_.ErrorText(status), kRegistrationTitle,
                             MessageIcon::Warning);

    controls_.SetEnabled(kind.registrationButton, false);
    if (ShowInForce(kind) && status == kErrorSuccess) SayWhenNotInForce(kind, program);
}

// Since Windows 8 the user's own choice of a default program outranks every
// class a program writes, and no program may change it: when the probe does
// not name the registered program, say so and offer Windows' settings.
void Formdxfsxf::SayWhenNotInForce(const FileKind& kind, const std::string& program) {
    const std::string opener = controls_.Caption(kind.resultLabel);
    const auto choice = os_.UserChoiceProgId(std::string(kind.extensionKey));
    const bool otherChoice = choice && LowerAscii(*choice) != LowerAscii(kind.progId);
    if (!otherChoice && LowerAscii(opener) == LowerAscii(program)) return;

    const std::string extension(kind.extensionKey), name(kind.name);
    const std::string programName = program.substr(program.rfind('\\') + 1);
    std::string now, why;
    if (otherChoice) {
        const auto command = os_.ClassesDefault(*choice + "\\shell\\open\\command");
        now = "「" + *choice + "」" + (command ? "（" + ProgramOfCommand(*command) + "）" : "");
        why = "Windows の設定で、" + extension + " を開くアプリとして「" + *choice +
              "」が選ばれています。この選択は、プログラムが登録した関連付けより優先されます。";
    } else {
        now = opener.empty() ? "（なし）" : opener;
        why = "Windows がほかの設定を優先しています。";
    }
    const bool settingsApp = os_.WindowsMajorVersion() >= 10;
    const std::string prompt =
        name + " ファイルの関連付けを登録しました。\n"
        "ただし、いま " + name + " ファイルを開くのは次のプログラムです。\n  " + now + "\n\n"
        "理由: " + why + "\n\n" +
        (settingsApp ? "見つかったプログラムを使うには、Windows の設定の「既定のアプリ」で「" + extension +
                           "」を検索し、" + programName + " を選んでください。\nいま Windows の設定を開きますか?"
                     : "見つかったプログラムを使うには、「プログラムから開く」で " + programName +
                           " を選んでください。\nいま開きますか?");
    if (!toolkit_.AskYesNo(prompt, kRegistrationTitle, MessageIcon::Warning)) return;

    if (settingsApp) {
        if (os_.OpenDefaultAppsSettings()) {
            awaitedKind_ = &kind;  // probed again once the user comes back
            userAway_ = false;
            return;
        }
    } else if (WithProbeFile(kind, [&](const std::string& file) { return os_.OpenWithDialog(file); })) {
        ShowInForce(kind);
        return;
    }
    toolkit_.ShowMessage("Windows の設定を開けませんでした。次の手順で、" + extension +
                             " を開くプログラムを選んでください。\n\n"
                             "設定 → アプリ → 既定のアプリ → 「" + extension + "」を検索 → " + programName,
                         kRegistrationTitle, MessageIcon::Warning);
}

void Formdxfsxf::Form_Deactivate() {
    if (awaitedKind_) userAway_ = true;
}

// Back from Settings: the kind's probe shows what is in force now.
void Formdxfsxf::Form_Activate() {
    if (!awaitedKind_ || !userAway_ || busy_) return;
    const FileKind& kind = *awaitedKind_;
    awaitedKind_ = nullptr;
    Run([&] { ShowInForce(kind); });
}

// Without administrator rights a new key under HKEY_CLASSES_ROOT is refused;
// the user's own classes then take the same value, and win for that user.
long Formdxfsxf::WriteClassesValue(const std::string& key, const std::string& name, const std::string& value) {
    const long status = os_.SetClassesValue(ClassesHive::ClassesRoot, key, name, value);
    if (status != kErrorAccessDenied) return status;
    return os_.SetClassesValue(ClassesHive::CurrentUserClasses, key, name, value);
}

void Formdxfsxf::Command4_Click() {
    if (busy_) {
        leaveRequested_ = true;
        return;
    }
    Leave();
}

}  // namespace dxfsxf
