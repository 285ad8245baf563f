// The Windows-side test programs' entry point: wide, as every program of the
// build, with the test drives of the side they run on.
#include <windows.h>

#include <gtest/gtest.h>

#include <exception>

#include "tests/support/TestDrives.h"

namespace {

class TestDrives : public testing::Environment {
public:
    void SetUp() override {
        try {
            dxfsxf::test::PrepareTestDrives();
        } catch (const std::exception& failure) {
            FAIL() << failure.what();
        }
    }
    // Also after a failed test: gtest ends every environment it began.
    void TearDown() override { dxfsxf::test::RemoveTestDrives(); }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // As dxfsxf.exe's manifest says: per-monitor aware, so that the tests see
    // the display's real DPI and rectangles, not the 96 of an unaware program.
    if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new TestDrives);
    return RUN_ALL_TESTS();
}
