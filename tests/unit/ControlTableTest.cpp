// The control table against the window as designed, written out here once
// and never read from the table; the end-to-end tests hold the window to
// the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "app/Captions.h"
#include "ui/ControlTable.h"

namespace dxfsxf {
namespace {

using enum ControlId;
using enum ControlKind;

struct DesignedControl {
    ControlId id;
    const char* name;
    std::optional<ControlId> container;  // none: the window
    int left, top, width, height;        // twips, relative to the container
    const char* caption;
    int tabIndex;
    ControlKind kind;
};

inline constexpr int kDesignedClientWidth = 4005;
inline constexpr int kDesignedClientHeight = 4200;

inline constexpr DesignedControl kDesigned[] = {
    {Frame1, "Frame1", std::nullopt, 0, 0, 3975, 1695, "verdal・QUINORを検索", 1, Frame},
    {Option1_0, "Option1(0)", Frame1, 360, 240, 1215, 255, "verdal", 14, Option},
    {Option1_1, "Option1(1)", Frame1, 1320, 240, 1215, 255, "QUINOR", 15, Option},
    {Label5, "Label5", Frame1, 360, 600, 1305, 180, "検索対象ドライブ", 2, Label},
    {Drive1, "Drive1", Frame1, 1800, 480, 2055, 300, "", 3, DriveList},
    {Command1, "Command1", Frame1, 120, 840, 735, 495, "検索", 4, Button},
    {Label4, "Label4", Frame1, 960, 840, 2895, 495, "", 5, ResultLabel},
    {Label2, "Label2", Frame1, 2400, 1380, 270, 180, "Ver", 6, Label},
    {Label1, "Label1", Frame1, 2760, 1320, 1095, 255, "", 7, ResultLabel},
    {Frame2, "Frame2", std::nullopt, 0, 1800, 3975, 855, "DXFファイルの関連付け", 8, Frame},
    {Command2, "Command2", Frame2, 120, 240, 735, 495, "実行", 9, Button},
    {Label6, "Label6", Frame2, 960, 240, 2895, 495, "", 10, ResultLabel},
    {Frame3, "Frame3", std::nullopt, 0, 2760, 3975, 855, "SXF(SFC)ファイルの関連付け", 11, Frame},
    {Command3, "Command3", Frame3, 120, 240, 735, 495, "実行", 12, Button},
    {Label7, "Label7", Frame3, 960, 240, 2895, 495, "", 13, ResultLabel},
    {Command4, "Command4", std::nullopt, 1080, 3720, 1815, 375, "終了", 0, Button},
};

inline const DesignedControl& Designed(ControlId id) {
    for (const DesignedControl& control : kDesigned)
        if (control.id == id) return control;
    return kDesigned[0];
}

struct DesignedRect {
    int left, top, right, bottom;  // client twips
};

// Where the control lies in the window's client area, in twips.
inline DesignedRect DesignedClientRect(const DesignedControl& control) {
    int left = control.left, top = control.top;
    if (control.container) {
        left += Designed(*control.container).left;
        top += Designed(*control.container).top;
    }
    return {left, top, left + control.width, top + control.height};
}

TEST(ControlTable, TheWindowAndEveryControlAreAsDesigned) {
    EXPECT_EQ(kClientWidth, kDesignedClientWidth);
    EXPECT_EQ(kClientHeight, kDesignedClientHeight);
    EXPECT_EQ(kWindowCaption, "DXFのverdal・QUINOR関連付け");
    EXPECT_EQ(kControlTable.size(), std::size(kDesigned)) << "a control not designed";
    for (const DesignedControl& designed : kDesigned) {
        SCOPED_TRACE(designed.name);
        const ControlRow& row = RowOf(designed.id);
        EXPECT_EQ(row.id, designed.id) << "not in the table";
        EXPECT_EQ(row.kind, designed.kind);
        EXPECT_EQ(row.container, designed.container);
        EXPECT_EQ(row.caption, designed.caption);
    }
}

TEST(ControlTable, EveryControlSitsWhereItWasDesigned) {
    for (const DesignedControl& designed : kDesigned) {
        SCOPED_TRACE(designed.name);
        const TwipRect rect = ClientRect(RowOf(designed.id));
        const DesignedRect expected = DesignedClientRect(designed);
        EXPECT_EQ(rect.left, expected.left);
        EXPECT_EQ(rect.top, expected.top);
        EXPECT_EQ(rect.width, designed.width);
        EXPECT_EQ(rect.height, designed.height);
    }
}

TEST(ControlTable, OverlappingNeighboursOnARowAreTrimmed) {
    EXPECT_EQ(RightLimit(RowOf(Option1_0)), 1320) << "else it hides QUINOR's button";
    EXPECT_EQ(RightLimit(RowOf(Label5)), 1800) << "room up to the drive list";
    EXPECT_EQ(RightLimit(RowOf(Label2)), 2760);
    EXPECT_EQ(RightLimit(RowOf(Label1)), std::nullopt);
    EXPECT_EQ(RightLimit(RowOf(Command4)), std::nullopt);
}

TEST(ControlTable, TabOrderIsTheDesignedOne) {
    std::vector<DesignedControl> designed(std::begin(kDesigned), std::end(kDesigned));
    std::sort(designed.begin(), designed.end(), [](const auto& a, const auto& b) { return a.tabIndex < b.tabIndex; });
    std::vector<ControlId> expected, order;
    for (const auto& control : designed) expected.push_back(control.id);
    for (const ControlRow* row : InTabOrder()) order.push_back(row->id);
    EXPECT_EQ(order, expected);
}

TEST(ControlTable, OptionButtonsReadAsTheirPrograms) {
    EXPECT_EQ(RowOf(Option1_0).caption, "verdal");
    EXPECT_EQ(RowOf(Option1_1).caption, "QUINOR");
}

// A screen reader would read "実行" twice; each names its kind. The other
// controls keep their captions, which say it already.
TEST(ControlTable, TheTwoRunButtonsSayTheirKindToAScreenReader) {
    EXPECT_EQ(AccessibleName(RowOf(Command2)), "実行（DXFファイルの関連付け）");
    EXPECT_EQ(AccessibleName(RowOf(Command3)), "実行（SXF(SFC)ファイルの関連付け）");
    for (const ControlRow& row : kControlTable) {
        if (row.id == Command2 || row.id == Command3) continue;
        EXPECT_EQ(AccessibleName(row), "") << DialogItemId(row.id);
    }
}

// The texts the logic writes into captions and fields, whole; the other
// tests name them, as they name the table's captions.
TEST(Captions, TheTextsTheLogicWritesInWhole) {
    EXPECT_EQ(kSearchCaption, "検索");
    EXPECT_EQ(kCancelCaption, "中止");
    EXPECT_EQ(kRunCaption, "実行");
    EXPECT_EQ(kDriveLabelCaption, "検索対象ドライブ");
    EXPECT_EQ(SearchingCaption(0), "検索中… 0 フォルダー");
    EXPECT_EQ(SearchingCaption(1234567), "検索中… 1,234,567 フォルダー");
    EXPECT_TRUE(SearchingCaption(12).starts_with(kSearchingStart));
    EXPECT_EQ(kBrokenCommandShown, "（開くコマンドが壊れています）");
    EXPECT_EQ(kMissingProgramShown, "（プログラムがありません）");
    EXPECT_EQ(kNoAnswerShown, "（ドライブが応答しません）");
    EXPECT_EQ(kShellSilentShown, "（関連付けの問い合わせに答えがありませんでした）");
    EXPECT_EQ(kUnreadableShown, "（関連付けを読み取れませんでした）");
}

}  // namespace
}  // namespace dxfsxf
