#include <windows.h>

#include <atomic>
#include <stdexcept>

#include "platform/win32/Utf.h"
#include "platform/win32/Win32Os.h"
#include "platform/win32/Win32Toolkit.h"
#include "tests/contract/ContractWorld.h"
#include "tests/support/Win32Files.h"

namespace dxfsxf::test {
namespace {

using win32::ToUtf8;
using win32::ToWide;

// The folder the tests may fill: DXFSXF_SCRATCH (a spare drive) or the temporary folder.
std::wstring ScratchBase() {
    wchar_t base[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"DXFSXF_SCRATCH", base, MAX_PATH) == 0) GetTempPathW(MAX_PATH, base);
    std::wstring folder(base);
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

class Win32World : public ContractWorld {
public:
    Win32World() {
        static std::atomic<int> count{0};
        scratch_ = ScratchBase() + L"\\contract-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(++count);
        MakeFolder(ToUtf8(scratch_));
    }
    ~Win32World() override { RemoveTree(scratch_); }

    OsServices& os() override { return os_; }
    Toolkit& toolkit() override { return toolkit_; }
    std::string Scratch() override { return ToUtf8(scratch_); }
    std::string ScratchRoot() override { return ToUtf8(scratch_.substr(0, 3)); }

    void MakeFolder(const std::string& path) override { MakeFolders(ToWide(path)); }
    void WriteFile(const std::string& path, const std::string& content) override {
        WriteFileBytes(ToWide(path), content);
    }
    std::optional<std::string> ReadFile(const std::string& path) override { return ReadFileBytes(ToWide(path)); }
    void CopyFixture(const std::string& fixture, const std::string& destination) override {
        const std::wstring source = BinFolder() + L"\\" + ToWide(fixture);
        if (!CopyFileW(source.c_str(), ToWide(destination).c_str(), FALSE))
            throw std::runtime_error("cannot copy fixture " + fixture);
    }
    std::optional<std::string> ReadClassesDefault(const std::string& subKey) override {
        wchar_t value[1024] = {};
        DWORD size = sizeof value;
        if (RegGetValueW(HKEY_CLASSES_ROOT, ToWide(subKey).c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        return ToUtf8(value);
    }
    bool MergesUserClasses() override {
        return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr;
    }
    void RemoveClassesKey(const std::string& subKey) override {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, ToWide(subKey).c_str());
        RegDeleteKeyW(HKEY_CLASSES_ROOT, ToWide(subKey).c_str());
        const std::wstring perUser = L"Software\\Classes\\" + ToWide(subKey);
        RegDeleteTreeW(HKEY_CURRENT_USER, perUser.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, perUser.c_str());
    }

private:
    std::wstring scratch_;
    win32::Win32Os os_;
    win32::Win32Toolkit toolkit_{nullptr};
};

}  // namespace

std::unique_ptr<ContractWorld> MakeWorld() { return std::make_unique<Win32World>(); }

}  // namespace dxfsxf::test
