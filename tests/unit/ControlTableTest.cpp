#include <gtest/gtest.h>

#include <vector>

#include "ui/ControlTable.h"

namespace dxfsxf {
namespace {

using enum ControlId;

TEST(ControlTable, ControlsInsideFramesSitAtTheFramesOffset) {
    const TwipRect label7 = ClientRect(RowOf(Label7));
    EXPECT_EQ(label7.left, 960);
    EXPECT_EQ(label7.top, 2760 + 240);
    EXPECT_EQ(ClientRect(RowOf(Command4)).top, 3720);
}

TEST(ControlTable, OverlappingNeighboursOnARowAreTrimmed) {
    EXPECT_EQ(RightLimit(RowOf(Option1_0)), 1320) << "else it hides QUINOR's button";
    EXPECT_EQ(RightLimit(RowOf(Label5)), 1800) << "room up to the drive list";
    EXPECT_EQ(RightLimit(RowOf(Label2)), 2760);
    EXPECT_EQ(RightLimit(RowOf(Label1)), std::nullopt);
    EXPECT_EQ(RightLimit(RowOf(Command4)), std::nullopt);
}

TEST(ControlTable, TabOrderIsTheDesignedOne) {
    const std::vector<ControlId> designed = {Command4, Frame1, Label5,   Drive1, Command1, Label4, Label2,    Label1,
                                             Frame2,   Command2, Label6, Frame3, Command3, Label7, Option1_0, Option1_1};
    std::vector<ControlId> order;
    for (const ControlRow* row : InTabOrder()) order.push_back(row->id);
    EXPECT_EQ(order, designed);
}

TEST(ControlTable, OptionButtonsReadAsTheirPrograms) {
    EXPECT_EQ(RowOf(Option1_0).caption, "verdal");
    EXPECT_EQ(RowOf(Option1_1).caption, "QUINOR");
}

}  // namespace
}  // namespace dxfsxf
