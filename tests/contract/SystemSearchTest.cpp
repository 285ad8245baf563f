// Windows only: the program's own walk finds the same first match as the
// system's SearchTreeForFileW, on trees where that call stays within its
// buffer (every path within 260 characters).
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/Utf.h"
#include "tests/contract/ContractWorld.h"

namespace dxfsxf::test {
namespace {

using win32::ToUtf8;
using win32::ToWide;

std::optional<std::string> SystemSearch(const std::string& root, const std::string& name) {
    static const HMODULE dbghelp = LoadLibraryExW(L"dbghelp.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    using SearchFn = BOOL WINAPI(PCWSTR, PCWSTR, PWSTR);
    auto* search = reinterpret_cast<SearchFn*>(reinterpret_cast<void*>(GetProcAddress(dbghelp, "SearchTreeForFileW")));
    if (!search) throw std::runtime_error("SearchTreeForFileW not found");
    wchar_t buffer[MAX_PATH + 1] = {};
    if (!search(ToWide(root).c_str(), ToWide(name).c_str(), buffer) || buffer[0] == L'\0') return std::nullopt;
    return ToUtf8(buffer);
}

TEST(SystemSearch, TheWalkFindsWhatSearchTreeForFileFinds) {
    auto world = MakeWorld();
    const std::string root = world->Scratch() + "\\copies";
    const char* copies[] = {
        "\\図面 データ\\2024 年度\\verdal.exe",
        "\\CAD Soft\\verdal 3\\bin\\verdal.exe",
        "\\ベルダル\\VERDAL.EXE",
        "\\a b c\\d\\e f\\g\\verdal.exe",
        "\\verdal.exe",
        "\\ツール\\QUINOR.exe",
        "\\空のフォルダ\\verdal.exe.bak",
    };
    for (const char* copy : copies) {
        const std::string path = root + copy;
        world->MakeFolder(path.substr(0, path.rfind('\\')));
        world->WriteFile(path, "MZ");
    }
    const struct {
        std::string under;  // below the copies' root
        const char* name;
    } cases[] = {
        {"", "verdal.exe"},           {"", "QUINOR.exe"},        {"", "VERDAL.exe"},
        {"\\CAD Soft", "verdal.exe"}, {"\\a b c", "verdal.exe"}, {"\\空のフォルダ", "verdal.exe"},
    };
    for (const auto& c : cases) {
        const std::string searched = root + c.under + "\\";
        SCOPED_TRACE(searched + " " + c.name);
        const auto expected = SystemSearch(searched, c.name);
        EXPECT_EQ(Found(world->os().SearchTree(searched, c.name, {})), expected);
    }
}

}  // namespace
}  // namespace dxfsxf::test
