#include "app/Formdxfsxf.h"

#include "app/Text.h"

namespace dxfsxf {

namespace {
constexpr std::size_t kWindowsDirectoryBufferSize = 144;
}  // namespace

Formdxfsxf::Formdxfsxf(OsServices& os, Toolkit& toolkit, Controls& controls)
    : os_(os), toolkit_(toolkit), controls_(controls) {}

void Formdxfsxf::Form_Load() {
    if (toolkit_.PreviousInstance()) {
        toolkit_.EndProgram();
        return;
    }
    toolkit_.LoadWindow();
    WinDir = VBHTTrim(os_.WindowsDirectoryBuffer(kWindowsDirectoryBufferSize));
    controls_.SetDriveFromPath(WinDir);

    const TwipSize screen = toolkit_.ScreenSize();
    const TwipSize window = toolkit_.WindowSize();
    toolkit_.MoveWindowTo((screen.width - window.width) / 2.0f,
                          (screen.height - window.height) / 2.0f);

    DisableRegistration();
    controls_.SetCaption(ControlId::Label4, "");
    controls_.SetCaption(ControlId::Label1, "");
    for (const FileKind& kind : kFileKinds) controls_.SetCaption(kind.resultLabel, "");
    GreyResultLabels();

    for (const FileKind& kind : kFileKinds) Probe(kind);
}

void Formdxfsxf::OnClick(ControlId button) {
    if (button == ControlId::Command1) return Command1_Click();
    if (button == ControlId::Command4) return Command4_Click();
    for (const FileKind& kind : kFileKinds)
        if (button == kind.registrationButton) return Register(kind);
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

// Asks the shell which program opens a real, empty file of the kind.
void Formdxfsxf::Probe(const FileKind& kind) {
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
    toolkit_.PumpEvents();
    const ShellLookup found = os_.ExecutableFor(probePath, toolkit_.OwnDirectory());
    controls_.SetCaption(kind.resultLabel, found.executable);
    // A file that already bore the probe's name is the user's: keep it.
    if (opened.created) {
        const FileResult removed = toolkit_.RemoveFile(probePath);
        if (!removed.ok) throw RuntimeError(removed.error);
    }
}

const TargetProgram& Formdxfsxf::SelectedTarget() const {
    for (const TargetProgram& target : kTargetPrograms)
        if (controls_.OptionSelected(target.optionIndex)) return target;
    return kTargetPrograms.back();
}

void Formdxfsxf::Command1_Click() {
    DisableRegistration();
    controls_.SetCaption(ControlId::Label4, "");
    controls_.SetCaption(ControlId::Label1, "");
    GreyResultLabels();

    SavedPointer = toolkit_.MousePointerShape();
    toolkit_.SetMousePointerShape(static_cast<short>(MousePointer::Hourglass));
    toolkit_.PumpEvents();

    const std::string root = controls_.DriveEntry().substr(0, 2) + "\\";
    const TargetProgram& target = SelectedTarget();
    controls_.SetCaption(ControlId::Label4,
                         os_.SearchTree(root, std::string(target.executable)).value_or(""));
    toolkit_.SetMousePointerShape(SavedPointer);

    if (controls_.Caption(ControlId::Label4).empty()) {
        toolkit_.ShowMessage(std::string(target.executable) + "が見つかりませんでした。", "検索結果");
        return;
    }
    controls_.SetBackColor(ControlId::Label1, kWhite);
    controls_.SetBackColor(ControlId::Label4, kWhite);
    controls_.SetEnabled(kDxfKind.registrationButton, true);
    VERCHK();
    const float version =
        static_cast<float>(NumberValue(controls_.Caption(ControlId::Label1).substr(0, 4)));
    if (target.sfcFromVersion && version >= *target.sfcFromVersion)
        controls_.SetEnabled(kSfcKind.registrationButton, true);
}

void Formdxfsxf::VERCHK() {
    // Without a version resource Label1 stays empty, which reads as 0.
    if (auto version = os_.FileVersionOf(controls_.Caption(ControlId::Label4)))
        controls_.SetCaption(ControlId::Label1, FormatFileVersion(*version));
}

void Formdxfsxf::Command2_Click() { Register(kDxfKind); }
void Formdxfsxf::Command3_Click() { Register(kSfcKind); }

void Formdxfsxf::Register(const FileKind& kind) {
    controls_.SetCaption(kind.resultLabel, "");
    const std::string command = BuildOpenCommand(controls_.Caption(ControlId::Label4));
    long status = WriteClassesDefault(kind.extensionKey, std::string(kind.progId));
    if (status == kErrorSuccess) status = WriteClassesDefault(kind.openCommandKey, command);

    if (status == kErrorSuccess)
        os_.NotifyAssociationsChanged();
    else
        toolkit_.ShowMessage("関連付けを登録できませんでした。\n" + os_.ErrorText(status),
                             "関連付けの登録", MessageIcon::Warning);

    controls_.SetEnabled(kind.registrationButton, false);
    Probe(kind);
    controls_.SetBackColor(kind.resultLabel, kWhite);
}

// Without administrator rights a new key under HKEY_CLASSES_ROOT is refused;
// the user's own classes then take the same value, and win for that user.
long Formdxfsxf::WriteClassesDefault(std::string_view subKey, const std::string& value) {
    const std::string key(subKey);
    const long status = os_.SetClassesDefault(ClassesHive::ClassesRoot, key, value);
    if (status != kErrorAccessDenied) return status;
    return os_.SetClassesDefault(ClassesHive::CurrentUserClasses, key, value);
}

void Formdxfsxf::Command4_Click() {
    toolkit_.UnloadWindow();
    toolkit_.EndProgram();
}

}  // namespace dxfsxf
