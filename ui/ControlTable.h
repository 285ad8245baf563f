// The main window and its controls as data: kind, container, caption,
// position and size in twips relative to the container, and tab order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/Captions.h"
#include "app/TargetProgram.h"
#include "app/View.h"

namespace dxfsxf {

enum class ControlKind { Frame, Option, Label, ResultLabel, DriveList, Button };

struct ControlRow {
    ControlId id;
    ControlKind kind;
    std::optional<ControlId> container;  // none: the window itself
    std::string_view caption;
    int left, top, width, height;
    int tabIndex;
};

struct TwipRect {
    int left, top, width, height;
};

inline constexpr std::string_view kWindowCaption = "DXFのverdal・QUINOR関連付け";
inline constexpr std::string_view kFrame1Caption = "verdal・QUINORを検索";
// Both name the programs of the table: a program renamed or added there must be named here too.
static_assert(
    [] {
        for (const TargetProgram& target : kTargetPrograms)
            if (kWindowCaption.find(target.caption) == std::string_view::npos ||
                kFrame1Caption.find(target.caption) == std::string_view::npos)
                return false;
        return true;
    }(),
    "the window's caption and Frame1's must name every program of kTargetPrograms");
inline constexpr int kClientWidth = 4005;
inline constexpr int kClientHeight = 4200;

namespace table {
using enum ControlId;
using enum ControlKind;
inline constexpr auto kControlTable = std::to_array<ControlRow>({
    {Frame1, Frame, std::nullopt, kFrame1Caption, 0, 0, 3975, 1695, 1},
    {Option1_0, Option, Frame1, kTargetPrograms[0].caption, 360, 240, 1215, 255, 14},
    {Option1_1, Option, Frame1, kTargetPrograms[1].caption, 1320, 240, 1215, 255, 15},
    {Label5, Label, Frame1, kDriveLabelCaption, 360, 600, 1305, 180, 2},
    {Drive1, DriveList, Frame1, "", 1800, 480, 2055, 300, 3},
    {Command1, Button, Frame1, kSearchCaption, 120, 840, 735, 495, 4},
    {Label4, ResultLabel, Frame1, "", 960, 840, 2895, 495, 5},
    {Label2, Label, Frame1, "Ver", 2400, 1380, 270, 180, 6},
    {Label1, ResultLabel, Frame1, "", 2760, 1320, 1095, 255, 7},
    {Frame2, Frame, std::nullopt, "DXFファイルの関連付け", 0, 1800, 3975, 855, 8},
    {Command2, Button, Frame2, kRunCaption, 120, 240, 735, 495, 9},
    {Label6, ResultLabel, Frame2, "", 960, 240, 2895, 495, 10},
    {Frame3, Frame, std::nullopt, "SXF(SFC)ファイルの関連付け", 0, 2760, 3975, 855, 11},
    {Command3, Button, Frame3, kRunCaption, 120, 240, 735, 495, 12},
    {Label7, ResultLabel, Frame3, "", 960, 240, 2895, 495, 13},
    {Command4, Button, std::nullopt, "終了", 1080, 3720, 1815, 375, 0},
});
}  // namespace table
using table::kControlTable;

// The table is the checked source of the window's controls: the window
// keeps one handle per row, found by its id, so each id from 0 on has
// exactly one row, and every control the logic names is one of them.
constexpr bool HasItsRow(ControlId id) {
    std::size_t rows = 0;
    for (const ControlRow& row : kControlTable) rows += row.id == id;
    return rows == 1 && static_cast<std::size_t>(id) < kControlTable.size();
}
static_assert(
    [] {
        for (std::size_t id = 0; id < kControlTable.size(); ++id)
            if (!HasItsRow(static_cast<ControlId>(id))) return false;
        return true;
    }(),
    "each control id from 0 to the table's size has exactly one row of kControlTable");
static_assert(
    [] {
        for (const ControlId option : kProgramOptions)
            if (!HasItsRow(option)) return false;
        return true;
    }(),
    "every option of kProgramOptions has its row in kControlTable");
static_assert(
    [] {
        for (const KindControls& kind : kKindControls)
            if (!HasItsRow(kind.resultLabel) || !HasItsRow(kind.registrationButton)) return false;
        return true;
    }(),
    "every kind's field and button of kKindControls has its row in kControlTable");

const ControlRow& RowOf(ControlId id);

// Position relative to the window's client area.
TwipRect ClientRect(const ControlRow& row);

// Where the control must end so as not to cover a control of the same
// container that starts further right on the same line (the option buttons
// overlap in the table); in client twips, nothing when no control is there.
std::optional<int> RightLimit(const ControlRow& row);

// What a screen reader calls the control where its caption alone does not
// tell it from another button ("実行" twice): the caption and its frame's.
// Empty where the caption is name enough.
std::string AccessibleName(const ControlRow& row);

// The window's controls sorted by tab index.
std::array<const ControlRow*, kControlTable.size()> InTabOrder();

// Dialog item numbers of the controls in the Windows build; test drivers use them too.
constexpr int DialogItemId(ControlId id) { return 100 + static_cast<int>(id); }

}  // namespace dxfsxf
