#include <windows.h>

#include <shlobj.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "platform/win32/AnyLength.h"
#include "platform/win32/Handles.h"
#include "platform/win32/ProbeFile.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32Os.h"
#include "tests/contract/ContractWorld.h"
#include "tests/support/StartProcess.h"
#include "tests/support/TestDrives.h"
#include "tests/support/TestSide.h"
#include "tests/support/Win32Files.h"
#include "tests/support/Win32Registry.h"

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

// What a run that was ended (killed, or CTest's time) left in the scratch
// folder: the folders of other runs of this program, which a later search
// of the drive would find. The contract programs run one at a time.
void RemoveEarlierRunsFolders() {
    const std::wstring ours = L"contract-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    WIN32_FIND_DATAW entry;
    std::vector<std::wstring> left;
    {
        const win32::FindHandle find(
            FindFirstFileW(win32::AtAnyLength(ScratchBase() + L"\\contract-*").c_str(), &entry));
        if (!find) return;
        do {
            const std::wstring name = entry.cFileName;
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !name.starts_with(ours)) left.push_back(name);
        } while (FindNextFileW(find.get(), &entry));
    }
    for (const std::wstring& name : left) RemoveTree(ScratchBase() + L"\\" + name);
}

std::optional<std::string> Utf8(const std::optional<std::wstring>& text) {
    if (!text) return std::nullopt;
    return ToUtf8(*text);
}

std::optional<std::string> Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    if (GetEnvironmentVariableW(name, value, MAX_PATH) == 0) return std::nullopt;
    return ToUtf8(value);
}

std::wstring UserChoiceKey(const std::string& extension, bool latest) {
    return kFileExtsKey + ToWide(extension) + (latest ? L"\\UserChoiceLatest" : L"\\UserChoice");
}

constexpr UINT kChangeMessage = WM_APP + 1;

// A message-only window that the shell tells of association changes.
class ChangeListener {
public:
    ChangeListener() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.lpszClassName = L"dxfsxf.ChangeListener";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                  nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        PIDLIST_ABSOLUTE desktop = nullptr;
        SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop);
        SHChangeNotifyEntry entry{desktop, TRUE};
        registration_ = SHChangeNotifyRegister(window_, SHCNRF_ShellLevel | SHCNRF_InterruptLevel | SHCNRF_NewDelivery,
                                               SHCNE_ASSOCCHANGED, kChangeMessage, 1, &entry);
        CoTaskMemFree(desktop);
        if (!registration_) throw std::runtime_error("SHChangeNotifyRegister failed");
    }
    ~ChangeListener() {
        SHChangeNotifyDeregister(registration_);
        DestroyWindow(window_);
    }
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;

    // Handles what arrives within the time given, then counts.
    int Seen(std::chrono::milliseconds wait) {
        const auto end = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < end) {
            MSG message;
            while (PeekMessageW(&message, window_, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            Sleep(10);
        }
        return seen_;
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kChangeMessage) {
            auto* self = reinterpret_cast<ChangeListener*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            PIDLIST_ABSOLUTE* pidls = nullptr;
            LONG event = 0;
            HANDLE lock = SHChangeNotification_Lock(reinterpret_cast<HANDLE>(wParam), static_cast<DWORD>(lParam),
                                                    &pidls, &event);
            if (lock) {
                if (event & SHCNE_ASSOCCHANGED) ++self->seen_;
                SHChangeNotification_Unlock(lock);
            }
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    ULONG registration_ = 0;
    int seen_ = 0;
};

class Win32World : public ContractWorld {
public:
    Win32World() {
        static std::atomic<int> count{0};
        if (count == 0) RemoveEarlierRunsFolders();
        scratch_ = ScratchBase() + L"\\contract-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(++count);
        MakeFolder(ToUtf8(scratch_));
    }
    ~Win32World() override {
        held_.clear();
        unreadable_.clear();
        RemoveTree(scratch_);
        vanished_.reset();
        for (const std::wstring& key : choices_) RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
        for (const std::wstring& name : variables_) SetEnvironmentVariableW(name.c_str(), nullptr);
        for (const std::wstring& name : winIni_) WriteProfileStringW(L"extensions", name.c_str(), nullptr);
    }

    OsServices& os() override { return os_; }
    bool UnderWine() override { return test::UnderWine(); }
    std::string Scratch() override { return ToUtf8(scratch_); }
    std::string ScratchRoot() override { return ToUtf8(scratch_.substr(0, 3)); }

    // Made by the test set-up, from the Linux side: Wine cannot make links.
    std::optional<std::string> LoopingTree() override { return Environment(L"DXFSXF_LOOPS"); }
    std::optional<std::string> UnmappedRoot() override { return Environment(L"DXFSXF_UNMAPPED"); }
    // V:, emptied; taken away as the side takes a drive away.
    std::optional<std::string> VanishingRoot() override {
        const auto root = Environment(L"DXFSXF_VANISHING");
        if (!root) return std::nullopt;
        EmptyFolder(ToWide(root->substr(0, 2)));
        return root;
    }
    void MakeDriveVanish() override { vanished_.emplace(L'V'); }
    void LetTimePass(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }

    std::optional<std::string> ShortNameOf(const std::string& path) override {
        wchar_t shortName[MAX_PATH] = {};
        const DWORD length = GetShortPathNameW(ToWide(path).c_str(), shortName, MAX_PATH);
        // Where the volume keeps no 8.3 names, Windows gives the long path back
        // (https://learn.microsoft.com/windows/win32/api/fileapi/nf-fileapi-getshortpathnamew).
        if (length == 0 || length >= MAX_PATH ||
            CompareStringOrdinal(shortName, -1, ToWide(path).c_str(), -1, TRUE) == CSTR_EQUAL)
            return std::nullopt;
        return ToUtf8(shortName);
    }
    std::optional<std::string> ScratchThroughAnotherLetter() override {
        const auto letter = Environment(L"DXFSXF_SAME_AS_SCRATCH");
        if (!letter) return std::nullopt;
        return *letter + Scratch().substr(3);
    }
    void MakeFolder(const std::string& path) override { MakeFolders(ToWide(path)); }
    void WriteFile(const std::string& path, const std::string& content) override {
        WriteFileBytes(ToWide(path), content);
    }
    std::optional<std::string> ReadFile(const std::string& path) override { return ReadFileBytes(ToWide(path)); }
    void CopyFixture(const std::string& fixture, const std::string& destination) override {
        if (fixture == "fixture-3.51.0.0-beyond-the-file.exe") {
            const auto program = ReadFileBytes(BinFolder() + L"\\fixture-3.51.0.0.exe");
            if (!program) throw std::runtime_error("cannot read fixture-3.51.0.0.exe");
            return WriteFileBytes(ToWide(destination), VersionBeyondTheFile(*program));
        }
        const std::wstring source = BinFolder() + L"\\" + ToWide(fixture);
        if (!CopyFileW(win32::AtAnyLength(source).c_str(), win32::AtAnyLength(ToWide(destination)).c_str(), FALSE))
            throw std::runtime_error("cannot copy fixture " + fixture);
    }
    std::optional<ShellLookup> ExecutableForInAChild(const std::string& document) override {
        const std::wstring found = ToWide(document) + L".found";
        DeleteFileW(win32::AtAnyLength(found).c_str());
        const std::wstring exe = BinFolder() + L"\\find_executable.exe";
        const win32::ProcessHandles child(StartProcess(exe, L"\"" + exe + L"\" \"" + ToWide(document) + L"\""));
        WaitForSingleObject(child.process.get(), 30000);
        DWORD code = 0;
        GetExitCodeProcess(child.process.get(), &code);
        // A process that died wrote nothing (Wine ends it with code 0).
        const auto executable = ReadFileBytes(found);
        DeleteFileW(win32::AtAnyLength(found).c_str());
        if (!executable) return std::nullopt;
        return ShellLookup{static_cast<long>(code), code > 32 ? *executable : std::string()};
    }
    void HoldOpenWithoutSharing(const std::string& path) override {
        held_.emplace_back(CreateFileW(win32::AtAnyLength(ToWide(path)).c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!held_.back()) throw std::runtime_error("cannot hold " + path);
    }
    void ListInWinIni(const std::string& extension, const std::string& entry) override {
        winIni_.push_back(ToWide(extension.substr(1)));
        if (!WriteProfileStringW(L"extensions", winIni_.back().c_str(), ToWide(entry).c_str()))
            throw std::runtime_error("cannot write win.ini");
    }
    void SetEnvironment(const std::string& name, const std::string& value) override {
        variables_.push_back(ToWide(name));
        SetEnvironmentVariableW(variables_.back().c_str(), ToWide(value).c_str());
    }
    std::optional<std::string> ReadClassesDefault(const std::string& subKey) override {
        return Utf8(ClassesDefault(ToWide(subKey)));
    }
    std::optional<std::string> ReadUserClassesDefault(const std::string& subKey) override {
        return Utf8(UserClassesDefault(ToWide(subKey)));
    }
    // Read here with the plain calls, not through the program's own reader.
    std::optional<RegistryValue> ReadRawClassesValue(const std::string& subKey, const std::string& name) override {
        win32::RegKey owned;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, ToWide(subKey).c_str(), 0, KEY_QUERY_VALUE, owned.out()) != ERROR_SUCCESS)
            return std::nullopt;
        const HKEY key = owned.get();
        const std::wstring valueName = ToWide(name);
        const wchar_t* named = valueName.empty() ? nullptr : valueName.c_str();
        RegistryValue raw;
        DWORD type = 0, size = 0;
        LSTATUS status = RegQueryValueExW(key, named, nullptr, &type, nullptr, &size);
        if (status == ERROR_SUCCESS && size > 0) {
            raw.bytes.resize(size);
            status = RegQueryValueExW(key, named, nullptr, &type, raw.bytes.data(), &size);
            raw.bytes.resize(size);
        }
        if (status != ERROR_SUCCESS) return std::nullopt;
        raw.type = type;
        return raw;
    }
    bool FindExecutableDiesOnAnOpenQuote() override { return test::UnderWine(); }
    bool MergesUserClasses() override { return !test::UnderWine(); }
    void RemoveClassesKey(const std::string& subKey) override { test::RemoveClassesKey(ToWide(subKey)); }
    void DenyReading(const std::string& subKey) override {
        unreadable_.push_back(std::make_unique<UnreadableClassesKey>(ToWide(subKey)));
    }
    void SetUserChoice(const std::string& extension, const std::string& progId, bool latest) override {
        const std::wstring key = UserChoiceKey(extension, latest);
        test::SetUserValue(key, L"ProgId", ToWide(progId));
        choices_.push_back(key.substr(0, key.rfind(L'\\')));
    }
    void SetUserChoiceNumber(const std::string& extension, bool latest) override {
        const std::wstring key = UserChoiceKey(extension, latest);
        const DWORD number = 1;
        if (RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"ProgId", REG_DWORD, &number, sizeof number) !=
            ERROR_SUCCESS)
            throw std::runtime_error("cannot write the user's choice");
        choices_.push_back(key.substr(0, key.rfind(L'\\')));
    }
    // Wine's shell ignores the user's choice.
    bool FollowsUserChoice() override { return MergesUserClasses(); }

    void ListenForAssociationChanges() override { listener_ = std::make_unique<ChangeListener>(); }
    int AssociationChangesSeen() override { return listener_ ? listener_->Seen(std::chrono::milliseconds(500)) : 0; }

private:
    std::vector<std::unique_ptr<UnreadableClassesKey>> unreadable_;
    std::vector<std::wstring> variables_;
    std::vector<std::wstring> winIni_;     // win.ini's [extensions] entries of the test's own
    std::vector<win32::FileHandle> held_;  // files held open without sharing
    std::wstring scratch_;
    // Questions of shapes not known to be safe go to the program's own child.
    win32::Win32Os os_{BinFolder() + L"\\dxfsxf.exe"};
    std::unique_ptr<ChangeListener> listener_;
    std::vector<std::wstring> choices_;  // FileExts keys of the test's own
    std::optional<DriveTakenAway> vanished_;
};

}  // namespace

std::unique_ptr<ContractWorld> MakeWorld() { return std::make_unique<Win32World>(); }

}  // namespace dxfsxf::test
