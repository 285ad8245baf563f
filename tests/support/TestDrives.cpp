#include <windows.h>

#include "tests/support/TestDrives.h"

#include <winioctl.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/win32/AnyLength.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Utf.h"
#include "tests/support/TestSide.h"
#include "tests/support/Win32Files.h"

namespace dxfsxf::test {
namespace {

using win32::ToUtf8;

// Each letter and its folder in the build tree, as wine-setup.sh lays them out.
struct TestDrive {
    wchar_t letter;
    const wchar_t* folder;
};
constexpr TestDrive kTestDrives[] = {
    {L'T', L"t"},      {L'M', L"m"}, {L'L', L"l"},        {L'N', L"no-such-drive"},
    {L'S', L"search"}, {L'U', L"t"}, {L'V', L"v\\drive"}, {L'W', L"w\\drive"},
};
// What the tests read of them (tests/wine/wine-env.sh sets the same under Wine).
constexpr const wchar_t* kVariables[][2] = {
    {L"DXFSXF_SCRATCH", L"T:\\"},         {L"DXFSXF_LOOPS", L"L:\\loops"}, {L"DXFSXF_UNMAPPED", L"N:\\"},
    {L"DXFSXF_SAME_AS_SCRATCH", L"U:\\"}, {L"DXFSXF_VANISHING", L"V:\\"},
};
// Under Wine, the folder above V:'s and W:'s, which a test renames to take the drive away.
struct WineHost {
    wchar_t letter;
    const wchar_t* variable;
};
constexpr WineHost kWineHosts[] = {{L'V', L"DXFSXF_VANISHING_HOST"}, {L'W', L"DXFSXF_VANISHING_TREE_HOST"}};
constexpr wchar_t kMarker[] = L".dxfsxf-test-drive";

std::wstring DrivesFolder() {
    const std::wstring written = BinFolder() + L"\\..\\test-drives";
    wchar_t full[MAX_PATH] = {};
    if (GetFullPathNameW(written.c_str(), MAX_PATH, full, nullptr) == 0) return written;
    return full;
}

std::wstring Target(const TestDrive& drive) { return DrivesFolder() + L"\\" + drive.folder; }
std::wstring TargetOf(wchar_t letter) {
    for (const TestDrive& drive : kTestDrives)
        if (drive.letter == letter) return Target(drive);
    throw std::logic_error("no test drive " + std::string(1, static_cast<char>(letter)) + ":");
}
std::wstring DeviceName(wchar_t letter) { return std::wstring(1, letter) + L":"; }

// What the letter leads to in this session (\??\C:\...); empty where nothing.
std::wstring Mapped(wchar_t letter) {
    wchar_t target[1024] = {};
    if (QueryDosDeviceW(DeviceName(letter).c_str(), target, 1024) == 0) return L"";
    return target;
}

bool Define(wchar_t letter, const std::wstring& target) {
    return DefineDosDeviceW(DDD_NO_BROADCAST_SYSTEM, DeviceName(letter).c_str(), target.c_str()) != FALSE;
}
void Undefine(wchar_t letter, const std::wstring& target) {
    DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE | DDD_NO_BROADCAST_SYSTEM,
                     DeviceName(letter).c_str(), target.c_str());
}

}  // namespace

// The layout of REPARSE_DATA_BUFFER's MountPointReparseBuffer:
// https://learn.microsoft.com/windows-hardware/drivers/ddi/ntifs/ns-ntifs-_reparse_data_buffer
void MakeJunction(const std::wstring& link, const std::wstring& target) {
    if (FileExists(link)) return;
    if (!CreateDirectoryW(win32::AtAnyLength(link).c_str(), nullptr))
        throw std::runtime_error("cannot make " + ToUtf8(link));
    const std::wstring substitute = L"\\??\\" + target;
    const auto bytes = [](const std::wstring& text) { return static_cast<WORD>(text.size() * sizeof(wchar_t)); };
    std::vector<WORD> names;  // the substitute name, its NUL, the print name, its NUL
    names.insert(names.end(), substitute.begin(), substitute.end());
    names.push_back(0);
    names.insert(names.end(), target.begin(), target.end());
    names.push_back(0);
    const WORD header[] = {0, bytes(substitute), static_cast<WORD>(bytes(substitute) + sizeof(wchar_t)), bytes(target)};
    const auto dataLength = static_cast<DWORD>(sizeof header + names.size() * sizeof(WORD));
    std::vector<BYTE> buffer(8 + dataLength);
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    std::memcpy(buffer.data(), &tag, sizeof tag);
    const WORD length = static_cast<WORD>(dataLength);
    std::memcpy(buffer.data() + 4, &length, sizeof length);
    std::memcpy(buffer.data() + 8, header, sizeof header);
    std::memcpy(buffer.data() + 8 + sizeof header, names.data(), names.size() * sizeof(WORD));
    const win32::FileHandle folder(CreateFileW(win32::AtAnyLength(link).c_str(), GENERIC_WRITE, 0, nullptr,
                                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                               nullptr));
    DWORD returned = 0;
    if (!folder || !DeviceIoControl(folder.get(), FSCTL_SET_REPARSE_POINT, buffer.data(),
                                    static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr))
        throw std::runtime_error("cannot make the junction " + ToUtf8(link) + ": error " +
                                 std::to_string(GetLastError()));
}

namespace {

void MakeEmptyFile(const std::wstring& path) {
    if (!FileExists(path)) WriteFileBytes(path, "");
}

wchar_t Digit(int value) { return static_cast<wchar_t>(L'0' + value); }
std::wstring Padded(int value, std::size_t width) {
    const std::wstring text = std::to_wstring(value);
    return std::wstring(width - text.size(), L'0') + text;
}

// What wine-setup.sh and bench/make-tree.sh put in the folders, made once.
void FillFolders() {
    const std::wstring root = DrivesFolder();
    for (const wchar_t* letter : {L"t", L"m", L"l"}) {
        MakeFolders(root + L"\\" + letter);
        MakeEmptyFile(root + L"\\" + letter + L"\\" + kMarker);
    }
    const std::wstring loops = root + L"\\l\\loops";
    for (const wchar_t* folder : {L"a", L"b", L"c"}) MakeFolders(loops + L"\\" + folder);
    MakeJunction(loops + L"\\a\\back", loops);
    MakeJunction(loops + L"\\b\\back", loops);
    MakeEmptyFile(loops + L"\\c\\QUINOR.exe");
    MakeFolders(root + L"\\v\\drive");
    // W:: 20,000 empty folders, to keep a search busy while the drive is taken away.
    const std::wstring wide = root + L"\\w\\drive\\tree";
    if (!FileExists(wide + L"\\49\\99\\3"))
        for (int top = 0; top < 50; ++top)
            for (int middle = 0; middle < 100; ++middle)
                for (int leaf = 0; leaf < 4; ++leaf)
                    MakeFolders(wide + L"\\" + Padded(top, 2) + L"\\" + Padded(middle, 2) + L"\\" + Digit(leaf));
    // S:: 5,000 folders of 20 files, none of them a CAD program.
    const std::wstring tree = root + L"\\search\\tree";
    if (!FileExists(tree + L"\\.complete")) {
        for (int top = 1; top <= 50; ++top)
            for (int set = 1; set <= 100; ++set) {
                const std::wstring folder = tree + L"\\project " + Padded(top, 2) + L"\\drawing set " + Padded(set, 3);
                MakeFolders(folder);
                for (int part = 1; part <= 20; ++part) MakeEmptyFile(folder + L"\\part" + Padded(part, 2) + L".dxf");
            }
        WriteFileBytes(tree + L"\\.complete", "");
    }
}

BOOL WINAPI OnBreak(DWORD) {
    RemoveTestDrives();
    return FALSE;  // and end as Windows ends a program on Ctrl+C
}

}  // namespace

void PrepareTestDrives() {
    if (UnderWine()) return;
    const std::wstring ours = L"\\??\\" + DrivesFolder();
    for (const TestDrive& drive : kTestDrives) {
        const std::wstring now = Mapped(drive.letter);
        if (now.empty()) continue;
        // Left by a run that did not end: ours to take back.
        if (now.starts_with(ours + L"\\")) {
            Undefine(drive.letter, now.substr(4));
            continue;
        }
        throw std::runtime_error("drive " + ToUtf8(DeviceName(drive.letter)) + " is in use (" + ToUtf8(now) +
                                 "): the tests need T: M: L: N: S: U: V: and W: free");
    }
    FillFolders();
    SetConsoleCtrlHandler(&OnBreak, TRUE);
    for (const TestDrive& drive : kTestDrives)
        if (!Define(drive.letter, Target(drive)))
            throw std::runtime_error("cannot map " + ToUtf8(DeviceName(drive.letter)) + ": error " +
                                     std::to_string(GetLastError()));
    for (const auto& [name, value] : kVariables) SetEnvironmentVariableW(name, value);
}

void RemoveTestDrives() {
    if (UnderWine()) return;
    for (const TestDrive& drive : kTestDrives) Undefine(drive.letter, Target(drive));
}

DriveTakenAway::DriveTakenAway(wchar_t letter) : letter_(letter) {
    if (!UnderWine()) {
        Undefine(letter_, TargetOf(letter_));
        return;
    }
    for (const WineHost& wine : kWineHosts) {
        wchar_t host[MAX_PATH] = {};
        if (wine.letter == letter_ && GetEnvironmentVariableW(wine.variable, host, MAX_PATH) != 0) host_ = host;
    }
    if (host_.empty()) throw std::runtime_error("no drive " + ToUtf8(DeviceName(letter_)) + " to take away");
    if (!MoveFileW(win32::AtAnyLength(host_).c_str(), win32::AtAnyLength(host_ + L".gone").c_str()))
        throw std::runtime_error("cannot take " + ToUtf8(DeviceName(letter_)) + " away: error " +
                                 std::to_string(GetLastError()));
}

DriveTakenAway::~DriveTakenAway() {
    if (!UnderWine()) {
        (void)Define(letter_, TargetOf(letter_));
        return;
    }
    MoveFileW(win32::AtAnyLength(host_ + L".gone").c_str(), win32::AtAnyLength(host_).c_str());
}

}  // namespace dxfsxf::test
