#include "platform/win32/TreeSearch.h"

#include "platform/win32/Handles.h"

#include <windows.h>

#include "platform/TextUnits.h"

namespace dxfsxf::win32 {

namespace {

// Yield well within the 50 ms promised; GetTickCount64 moves in steps of up to 16 ms.
constexpr ULONGLONG kYieldEveryMilliseconds = 25;

bool IsDotOrDotDot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// A symbolic link or junction may lead back up the tree. Wine reports its
// links with no tag, so an unknown tag counts as a link too.
bool IsLinkToFolder(const WIN32_FIND_DATAW& entry) {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    return entry.dwReserved0 == 0 || IsReparseTagNameSurrogate(entry.dwReserved0);
}

using Status = SearchResult::Status;

class Walk {
public:
    Walk(const std::wstring& root, const std::wstring& fileName, const SearchYield& yield)
        : root_(root), fileName_(fileName), yield_(yield) {}

    // path: the folder, ending in a backslash; it is restored before returning.
    bool Folder(std::wstring& path) {
        ++folders_;
        if (!KeepGoing()) return false;
        const std::size_t length = path.size();
        path += L'*';
        WIN32_FIND_DATAW entry;
        const FindHandle find(FindFirstFileExW(path.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                               FIND_FIRST_EX_LARGE_FETCH));
        path.resize(length);
        if (!find) return CannotList(GetLastError(), folders_ == 1);
        do {
            if (IsDotOrDotDot(entry.cFileName)) continue;
            const std::size_t nameLength = wcslen(entry.cFileName);
            // Nothing longer than a path may be is reported, nor is anything below it.
            if (length + nameLength > kMaxPathLength) continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (IsLinkToFolder(entry) || length + nameLength + 1 >= kMaxPathLength) continue;
                path.append(entry.cFileName, nameLength).push_back(L'\\');
                if (Folder(path)) return true;
                path.resize(length);
                if (status_) return false;
            } else if (nameLength == fileName_.size() &&
                       CompareStringOrdinal(entry.cFileName, static_cast<int>(nameLength), fileName_.c_str(),
                                            static_cast<int>(fileName_.size()), TRUE) == CSTR_EQUAL) {
                path.append(entry.cFileName, nameLength);
                return true;
            }
            if (!KeepGoing()) return false;
        } while (FindNextFileW(find.get(), &entry));
        const DWORD error = GetLastError();
        return error == ERROR_NO_MORE_FILES ? false : CannotList(error, false);
    }

    std::optional<Status> status() const { return status_; }

private:
    // A folder it may not read is passed over; a drive that cannot be read
    // (its mapping gone, its disk taken out) ends the walk. An empty drive
    // root lists nothing at all, not even "." and "..".
    bool CannotList(DWORD error, bool isRoot) {
        if (isRoot) {
            if (error == ERROR_ACCESS_DENIED)
                status_ = Status::Denied;
            else if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES)
                status_ = Status::Unreadable;
        } else if (GetFileAttributesW(root_.c_str()) == INVALID_FILE_ATTRIBUTES) {
            status_ = Status::Unreadable;
        }
        return false;
    }

    bool KeepGoing() {
        if (status_) return false;
        // The first folder yields at once, then every kYieldEveryMilliseconds.
        const ULONGLONG now = GetTickCount64();
        if (yielded_ && now - lastYield_ < kYieldEveryMilliseconds) return true;
        // Counted from the start of the pass: a long pass is followed by the next one soon.
        yielded_ = true;
        lastYield_ = now;
        if (yield_ && !yield_(folders_)) status_ = Status::Stopped;
        return !status_;
    }

    const std::wstring& root_;
    const std::wstring& fileName_;
    const SearchYield& yield_;
    bool yielded_ = false;
    ULONGLONG lastYield_ = 0;
    std::size_t folders_ = 0;
    std::optional<Status> status_;
};

}  // namespace

WalkResult SearchTreeForFile(const std::wstring& root, const std::wstring& fileName, const SearchYield& yield) {
    std::wstring path = root;
    if (path.empty()) return {Status::Unreadable, {}};
    if (path.back() != L'\\') path += L'\\';
    const std::wstring start = path;
    Walk walk(start, fileName, yield);
    if (walk.Folder(path)) return {Status::Found, path};
    return {walk.status().value_or(Status::NotFound), {}};
}

}  // namespace dxfsxf::win32
