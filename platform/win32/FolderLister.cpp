#include <windows.h>

#include "platform/win32/FolderLister.h"

#include "platform/win32/AnyLength.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));
const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

bool IsDotOrDotDot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// Wine reports its links with no tag, so an unknown tag counts as a link too.
bool IsLinkToFolder(const WIN32_FIND_DATAW& entry) {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    return entry.dwReserved0 == 0 || IsReparseTagNameSurrogate(entry.dwReserved0);
}

Listing CannotOpen(DWORD error) {
    if (error == ERROR_ACCESS_DENIED) return Listing::Denied;
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES ? Listing::Empty : Listing::Failed;
}

}  // namespace

Listing Win32FolderLister::List(std::u16string folder, const std::function<bool(const FolderEntry&)>& each) {
    folder += u'*';
    WIN32_FIND_DATAW entry;
    const FindHandle find(FindFirstFileExW(AtAnyLength(Wide(folder)).c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find) return CannotOpen(GetLastError());
    do {
        if (IsDotOrDotDot(entry.cFileName)) continue;
        const bool isFolder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        const FolderEntry given{reinterpret_cast<const char16_t*>(entry.cFileName), isFolder,
                                isFolder && IsLinkToFolder(entry)};
        if (!each(given)) return Listing::Listed;
    } while (FindNextFileW(find.get(), &entry));
    return GetLastError() == ERROR_NO_MORE_FILES ? Listing::Listed : Listing::BrokeOff;
}

bool Win32FolderLister::IsThere(const std::u16string& root) {
    return GetFileAttributesW(AtAnyLength(Wide(root)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FolderLister::SameName(std::u16string_view a, std::u16string_view b) {
    return SameNameAsWindowsCompares(a, b);
}

std::uint64_t Win32FolderLister::Milliseconds() { return GetTickCount64(); }

namespace {
class WindowSignal : public WakeSignal {
public:
    WindowSignal() : event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    void Wake() override { SetEvent(event_.get()); }
    void WaitAWhile(std::uint64_t milliseconds) override {
        HANDLE event = event_.get();
        // Without an event (none could be made) the wait still returns on a message or at its time.
        MsgWaitForMultipleObjectsEx(event ? 1 : 0, event ? &event : nullptr, static_cast<DWORD>(milliseconds),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }

private:
    KernelHandle event_;
};
}  // namespace

std::shared_ptr<WakeSignal> WindowWakeSignal() { return std::make_shared<WindowSignal>(); }

std::shared_ptr<WakeSignal> Win32FolderLister::NewWakeSignal() { return WindowWakeSignal(); }

}  // namespace dxfsxf::win32
