// Every text the window logic shows in a box, in one place: the titles and
// prompts, built from the facts each box names. Outside texts (paths,
// commands, ProgIDs, descriptions, the system's error texts) come in as
// they are: each is made printable and elided here, as it enters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/Verdict.h"
#include "platform/Toolkit.h"

namespace dxfsxf {

inline constexpr std::string_view kSearchResultTitle = "検索結果";
inline constexpr std::string_view kRegistrationTitle = "関連付けの登録";

// A box as the window shows it.
struct Box {
    std::string text;
    std::string_view title;
    MessageIcon icon = MessageIcon::Warning;
};

namespace message {

// Reasons for the box that ends the program.
inline constexpr std::string_view kNoWindowsDirectory = "Windows のフォルダーの場所を読めませんでした。";
inline constexpr std::string_view kNoTempFolder = "一時フォルダーの場所を読めませんでした。";

// A program as the box names it: "name（path）", or the one of them there is.
std::string ProgramNamed(std::string_view name, std::string_view path);  // the path in one box line

std::string NotFound(std::string_view executable);
std::string SearchUnfinished(std::string_view drive);
std::string DriveDenied(std::string_view drive);
std::string NoDrive();
std::string PathTooLong(std::string_view path, std::size_t length, std::size_t limit);
std::string PercentInPath(std::string_view path);
// The program found is no longer where the search found it.
std::string ProgramGone(std::string_view path);
// The found program's version could not be read now (another program holds
// it open, its drive did not answer): try again with the button named.
std::string VersionUnreadable(std::string_view path, std::string_view button);
// The program found was replaced since the search by a version that may not be registered for the kind.
std::string VersionNoLongerAllows(std::string_view kindName, std::string_view version);
// A write refused, or the value before it unreadable: where and why, and whether the earlier values are back.
std::string WriteFailed(std::string_view kindName, std::string_view where, std::string_view reason, bool restored,
                        bool reading);

// Why the registered program is not the one in force.
// The chosen app is the one the box names just above.
std::string ChoiceOutranks(std::string_view extension);
// readBack: nothing where the shell reads no command at all.
std::string CommandReadBackDiffers(std::string_view kindName, const std::optional<std::string>& readBack);
// A chosen app whose program cannot be named (an "AppX…" ProgID).
std::string UnnamedApp();
// What opens the kind now, where Windows' answer failed.
std::string UnknownOpener();
std::string OtherSettingOutranks();

// The steps to pick the found program, in the words the user's Windows
// shows. brief: where the box names the current app above, it is not named
// again, and the path takes one line, its file name kept.
std::string Steps(WindowsGeneration windows, std::string_view extension, std::string_view currentName,
                  std::string_view foundName, std::string_view foundPath, bool brief = false);
// The box after a registration the probe does not show in force; it asks
// whether to open what the verdict offers.
std::string NotInForce(const RegistrationFacts& facts, const Verdict& verdict);
// Neither Settings nor the Open-with dialog could start.
std::string StepsByHand(const RegistrationFacts& facts, const Verdict& verdict);
// The reason the program ends when a folder bears the name of the file it asks the shell about.
std::string ProbeFolderInTheWay(std::string_view path);
// The reason the program ends when its window or a control cannot be made:
// the call, the window class, the system's reason.
std::string WindowNotMade(std::string_view call, std::string_view windowClass, std::string_view reason);
// An error the program does not handle, in the box that ends it.
std::string Fatal(std::string_view what);

}  // namespace message
}  // namespace dxfsxf
