#include <windows.h>

#include <algorithm>
#include <optional>

#include "platform/DrivePath.h"
#include "platform/Worker.h"
#include "ui/win32/DriveList.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MainWindowParts.h"

// The drive list: its entries and their letters, the labels read on workers,
// and the drive chosen.
namespace dxfsxf::win32 {

using namespace main_window;

// The window keeps each entry's letter, in the list's order: the text is
// only what the user reads.
void MainWindow::FillDriveList() {
    HWND drives = Item(ControlId::Drive1);
    for (const DriveListEntry& entry : DriveEntries())
        if (SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str())) >= 0)
            driveLetters_.push_back(entry.letter);
}

// Each drive's label or remote name is read on a worker of its own: a share
// that does not answer, or a disk spinning up, holds its worker alone. The
// window takes each answer as it comes; where no worker starts, it reads here.
void MainWindow::LabelDrives() {
    for (const char letter : driveLetters_) {
        HWND window = window_;
        const bool started = StartWorker([window, letter] {
            auto text = NamedDriveEntry(letter);
            if (!text) return;
            auto* named = new std::wstring(std::move(*text));
            if (!PostMessageW(window, kDriveNamedMessage, static_cast<WPARAM>(letter), reinterpret_cast<LPARAM>(named)))
                delete named;  // the window is gone
        });
        if (!started)
            if (const auto text = NamedDriveEntry(letter)) NameDrive(letter, *text);
    }
}

// The drive's entry gets its name in place: its letter, and the selection, stay.
void MainWindow::NameDrive(char letter, const std::wstring& text) {
    const auto entry = std::find(driveLetters_.begin(), driveLetters_.end(), letter);
    if (entry == driveLetters_.end()) return;
    const auto index = static_cast<WPARAM>(entry - driveLetters_.begin());
    HWND drives = Item(ControlId::Drive1);
    const LRESULT selected = SendMessageW(drives, CB_GETCURSEL, 0, 0);
    SendMessageW(drives, CB_DELETESTRING, index, 0);
    if (SendMessageW(drives, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str())) !=
        static_cast<LRESULT>(index))
        driveLetters_.erase(entry);  // the entry is gone: so is its letter
    if (selected != CB_ERR) SendMessageW(drives, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

std::optional<char> MainWindow::SelectedDrive() const {
    const LRESULT selected = SendMessageW(Item(ControlId::Drive1), CB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= driveLetters_.size()) return std::nullopt;
    return driveLetters_[static_cast<std::size_t>(selected)];
}

void MainWindow::SetDriveFromPath(std::string_view path) {
    const std::optional<char> letter = DriveLetterOf(path);
    if (!letter) return;
    const auto entry = std::find(driveLetters_.begin(), driveLetters_.end(), *letter);
    if (entry != driveLetters_.end())
        SendMessageW(Item(ControlId::Drive1), CB_SETCURSEL, static_cast<WPARAM>(entry - driveLetters_.begin()), 0);
}

}  // namespace dxfsxf::win32
