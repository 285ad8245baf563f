#include <windows.h>

#include "tests/support/TestDrives.h"

#include <winioctl.h>

#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "TestDrivesTable.h"
#include "platform/win32/AnyLength.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Utf.h"
#include "tests/support/TestSide.h"
#include "tests/support/Win32Files.h"

namespace dxfsxf::test {
namespace {

using win32::ToUtf8;
using win32::ToWide;

// The rows of tests/support/test-drives.txt, which the Wine scripts read too.
struct Row {
    std::wstring kind;
    std::wstring rest;
};
std::vector<Row> Rows() {
    std::vector<Row> rows;
    std::wistringstream table(ToWide(kTestDrivesTable));
    for (std::wstring line; std::getline(table, line);) {
        std::wistringstream words(line);
        Row row;
        words >> row.kind >> std::ws;
        std::getline(words, row.rest);
        if (!row.kind.empty() && row.kind[0] != L'#') rows.push_back(row);
    }
    return rows;
}

struct TestDrive {
    wchar_t letter;
    std::wstring folder;
    std::wstring variable;  // NAME=VALUE, or empty
};
std::vector<TestDrive> Drives() {
    std::vector<TestDrive> drives;
    for (const Row& row : Rows()) {
        if (row.kind != L"drive") continue;
        std::wistringstream words(row.rest);
        std::wstring letter;
        TestDrive drive;
        words >> letter >> drive.folder >> drive.variable;
        drive.letter = letter.at(0);
        drives.push_back(drive);
    }
    return drives;
}
std::string Letters() {
    std::string letters;
    for (const TestDrive& drive : Drives())
        letters += std::string(letters.empty() ? "" : " ") + char(drive.letter) + ":";
    return letters;
}

constexpr wchar_t kFilled[] = L".filled";

// Under Wine, where wine-setup.sh made them; on Windows in the build tree.
std::wstring DrivesFolder() {
    wchar_t wine[MAX_PATH] = {};
    if (UnderWine() && GetEnvironmentVariableW(L"DXFSXF_TEST_DRIVES", wine, MAX_PATH) != 0) return wine;
    const std::wstring written = BinFolder() + L"\\..\\test-drives";
    wchar_t full[MAX_PATH] = {};
    if (GetFullPathNameW(written.c_str(), MAX_PATH, full, nullptr) == 0) return written;
    return full;
}

std::wstring Target(const TestDrive& drive) { return DrivesFolder() + L"\\" + drive.folder; }
std::wstring TargetOf(wchar_t letter) {
    for (const TestDrive& drive : Drives())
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

// Each path a place of the table with {FROM..TO} stands for.
std::vector<std::wstring> Expanded(const std::wstring& place) {
    const std::size_t open = place.find(L'{');
    if (open == std::wstring::npos) return {place};
    const std::size_t dots = place.find(L"..", open);
    const std::size_t close = place.find(L'}', open);
    const std::wstring from = place.substr(open + 1, dots - open - 1);
    const int to = std::stoi(place.substr(dots + 2, close - dots - 2));
    std::vector<std::wstring> paths;
    for (int number = std::stoi(from); number <= to; ++number) {
        std::wstring text = std::to_wstring(number);
        text.insert(0, from.size() > text.size() ? from.size() - text.size() : 0, L'0');
        for (std::wstring& path : Expanded(place.substr(0, open) + text + place.substr(close + 1)))
            paths.push_back(std::move(path));
    }
    return paths;
}

std::wstring Above(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }

// Fills the folders as the table says, once for each table.
void FillFolders() {
    const std::wstring root = DrivesFolder();
    const std::wstring filled = root + L"\\" + kFilled;
    if (ReadFileBytes(filled) == std::string(kTestDrivesTable)) return;
    for (const Row& row : Rows()) {
        if (row.kind == L"folder")
            for (const std::wstring& path : Expanded(row.rest)) MakeFolders(root + L"\\" + path);
        if (row.kind == L"file") {
            std::wstring made;  // the folder made last: the files of one folder come together
            for (const std::wstring& path : Expanded(row.rest)) {
                const std::wstring file = root + L"\\" + path;
                if (Above(file) != made) MakeFolders(made = Above(file));
                if (!FileExists(file)) WriteFileBytes(file, "");
            }
        }
        if (row.kind == L"link") {
            std::wistringstream words(row.rest);
            std::wstring target, link;
            words >> target >> std::ws;
            std::getline(words, link);
            MakeFolders(Above(root + L"\\" + link));
            MakeJunction(root + L"\\" + link, root + L"\\" + target);
        }
    }
    WriteFileBytes(filled, kTestDrivesTable);
}

// A place of the table as the drive that leads to it shows it.
std::wstring OnItsDrive(const std::wstring& place) {
    const std::vector<TestDrive> drives = Drives();
    const TestDrive* best = nullptr;
    for (const TestDrive& drive : drives)
        if ((place + L"\\").starts_with(drive.folder + L"\\") && (!best || drive.folder.size() > best->folder.size()))
            best = &drive;
    if (!best) throw std::logic_error("no test drive leads to " + ToUtf8(place));
    const std::wstring below = place.substr(best->folder.size());
    return DeviceName(best->letter) + (below.empty() ? L"\\" : below);
}

BOOL WINAPI OnBreak(DWORD) {
    RemoveTestDrives();
    return FALSE;  // and end as Windows ends a program on Ctrl+C
}

}  // namespace

void PrepareTestDrives() {
    if (UnderWine()) return;
    const std::wstring ours = L"\\??\\" + DrivesFolder();
    const std::vector<TestDrive> drives = Drives();
    for (const TestDrive& drive : drives) {
        const std::wstring now = Mapped(drive.letter);
        if (now.empty()) continue;
        // Left by a run that did not end: ours to take back.
        if (now.starts_with(ours + L"\\")) {
            Undefine(drive.letter, now.substr(4));
            continue;
        }
        throw std::runtime_error("drive " + ToUtf8(DeviceName(drive.letter)) + " is in use (" + ToUtf8(now) +
                                 "): the tests need " + Letters() + " free");
    }
    FillFolders();
    SetConsoleCtrlHandler(&OnBreak, TRUE);
    for (const TestDrive& drive : drives)
        if (!Define(drive.letter, Target(drive)))
            throw std::runtime_error("cannot map " + ToUtf8(DeviceName(drive.letter)) + ": error " +
                                     std::to_string(GetLastError()));
    for (const TestDrive& drive : drives) {
        const std::size_t equals = drive.variable.find(L'=');
        if (equals != std::wstring::npos)
            SetEnvironmentVariableW(drive.variable.substr(0, equals).c_str(),
                                    drive.variable.substr(equals + 1).c_str());
    }
}

std::vector<std::wstring> FilledPlaces() {
    std::vector<std::wstring> places;
    for (const Row& row : Rows()) {
        std::wstring place = row.rest;
        if (row.kind == L"link") {
            std::wistringstream words(row.rest);
            words >> place >> std::ws;
            std::getline(words, place);
        } else if (row.kind != L"folder" && row.kind != L"file") {
            continue;
        }
        for (const std::wstring& path : Expanded(place)) places.push_back(OnItsDrive(path));
    }
    return places;
}

void RemoveTestDrives() {
    if (UnderWine()) return;
    for (const TestDrive& drive : Drives()) Undefine(drive.letter, Target(drive));
}

DriveTakenAway::DriveTakenAway(wchar_t letter) : letter_(letter) {
    if (!UnderWine()) {
        Undefine(letter_, TargetOf(letter_));
        return;
    }
    // The folder above the drive's, which no handle of a search holds open.
    const std::wstring target = TargetOf(letter_);
    if (target.rfind(L'\\') <= DrivesFolder().size())
        throw std::runtime_error("drive " + ToUtf8(DeviceName(letter_)) + " is not one folder down");
    host_ = Above(target);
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
