// What the program asks the shell for when it opens Settings: read at the
// seam, since Wine shows no system box either way.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>

#include "platform/win32/Win32Os.h"

namespace dxfsxf::test {
namespace {

struct Recorded {
    std::wstring file, verb;
    ULONG mask = 0;
    int show = 0;
    int calls = 0;
    bool answer = true;
};
Recorded recorded;

bool Record(SHELLEXECUTEINFOW& request) {
    ++recorded.calls;
    recorded.file = request.lpFile ? request.lpFile : L"";
    recorded.verb = request.lpVerb ? request.lpVerb : L"";
    recorded.mask = request.fMask;
    recorded.show = request.nShow;
    return recorded.answer;
}

TEST(SettingsRequest, OpensTheDefaultAppsPageWithNoSystemBoxOnFailure) {
    for (const bool starts : {true, false}) {
        SCOPED_TRACE(starts ? "Settings starts" : "Settings cannot start");
        recorded = {};
        recorded.answer = starts;
        win32::Win32Os os(L"", &Record);

        EXPECT_EQ(os.OpenDefaultAppsSettings(), starts);

        EXPECT_EQ(recorded.calls, 1);
        EXPECT_EQ(recorded.file, L"ms-settings:defaultapps");
        EXPECT_EQ(recorded.verb, L"") << "the scheme's own default verb";
        EXPECT_TRUE(recorded.mask & SEE_MASK_FLAG_NO_UI) << "a failure must not show the system's own box";
        EXPECT_EQ(recorded.show, SW_SHOWNORMAL);
    }
}

}  // namespace
}  // namespace dxfsxf::test
