// The captions the window logic changes while it runs; the control table
// starts the controls with them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/Text.h"

namespace dxfsxf {

inline constexpr std::string_view kSearchCaption = "検索";
inline constexpr std::string_view kCancelCaption = "中止";  // Command1 while a search runs
// Each kind's registration button, and the drive list's label: the boxes
// that tell the user what to do next name them.
inline constexpr std::string_view kRunCaption = "実行";
inline constexpr std::string_view kDriveLabelCaption = "検索対象ドライブ";
// Label4 while a search runs: how it starts, and the whole text.
inline constexpr std::string_view kSearchingStart = "検索中… ";
inline std::string SearchingCaption(std::size_t foldersSearched) {
    return std::string(kSearchingStart) + GroupedNumber(foldersSearched) + " フォルダー";
}
// A result label where the kind's open command names no program the shell could start.
inline constexpr std::string_view kBrokenCommandShown = "（開くコマンドが壊れています）";
// A result label where the kind's open command names a program that is not
// there: its path follows.
inline constexpr std::string_view kMissingProgramShown = "（プログラムがありません）";
// A result label where the drive of the program the open command names did
// not answer its check before the window showed (a share that stopped
// answering): the path follows. The next probe asks again.
inline constexpr std::string_view kNoAnswerShown = "（ドライブが応答しません）";
// A result label where the shell, asked about another program's command in
// a process of its own, ended, hung or said nothing, and nothing else names
// a program. The next probe asks again.
inline constexpr std::string_view kShellSilentShown = "（関連付けの問い合わせに答えがありませんでした）";
// A result label where the kind's registry keys may not be read.
inline constexpr std::string_view kUnreadableShown = "（関連付けを読み取れませんでした）";

}  // namespace dxfsxf
