#include <gtest/gtest.h>

#include "ui/ControlTable.h"

namespace dxfsxf {
namespace {

TEST(ControlTable, ControlsInsideFramesSitAtTheFramesOffset) {
    const TwipRect label7 = ClientRect(SpecOf(ControlId::Label7));
    EXPECT_EQ(label7.left, 960);
    EXPECT_EQ(label7.top, 2760 + 240);
    EXPECT_EQ(ClientRect(SpecOf(ControlId::Command4)).top, 3720);
}

TEST(ControlTable, OverlappingNeighboursOnARowAreTrimmed) {
    EXPECT_EQ(RightLimit(SpecOf(ControlId::Option1_0)), 1320) << "else it hides QUINOR's button";
    EXPECT_EQ(RightLimit(SpecOf(ControlId::Label5)), 1800) << "room up to the drive list";
    EXPECT_EQ(RightLimit(SpecOf(ControlId::Label2)), 2760);
    EXPECT_EQ(RightLimit(SpecOf(ControlId::Label1)), std::nullopt);
    EXPECT_EQ(RightLimit(SpecOf(ControlId::Command4)), std::nullopt);
}

TEST(ControlTable, TabOrderStartsAtTheExitButton) {
    const auto order = InTabOrder();
    EXPECT_EQ(order.front()->id, ControlId::Command4);
    EXPECT_EQ(order.back()->id, ControlId::Option1_1);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i]->tabIndex, static_cast<int>(i));
}

}  // namespace
}  // namespace dxfsxf
