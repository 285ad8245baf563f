// The control table against the window as designed (written out once, in
// tests/support/DesignedWindow.h, which the end-to-end tests read too).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/DesignedWindow.h"
#include "ui/ControlTable.h"

namespace dxfsxf {
namespace {

using enum ControlId;
using test::kDesigned;

TEST(ControlTable, EveryControlSitsWhereItWasDesigned) {
    for (const test::DesignedControl& designed : kDesigned) {
        SCOPED_TRACE(designed.name);
        const TwipRect rect = ClientRect(RowOf(designed.id));
        const test::DesignedRect expected = test::DesignedClientRect(designed);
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
    std::vector<test::DesignedControl> designed(std::begin(kDesigned), std::end(kDesigned));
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

}  // namespace
}  // namespace dxfsxf
