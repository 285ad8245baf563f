// The test drives: T: and M: to fill; L: with links that lead back up; N: onto
// a folder that is not there; S: the search tree; U: onto T:'s folder; V: and
// W: to take away. Under Wine tests/wine/wine-setup.sh maps them (Wine's
// DefineDosDeviceW maps nothing); on Windows the test program maps them for
// its own session, in the build tree, and takes them away when it ends.
#pragma once

#include <string>

namespace dxfsxf::test {

// Maps the drives where the side needs it; a letter already in use for
// something else is refused, with its name. Every test program calls it first.
void PrepareTestDrives();
// Takes the drives away again; also when the run is broken off with Ctrl+C.
void RemoveTestDrives();

// A junction (a mount point) at link, leading to target, as Windows' own
// profile folders have them; needs no rights, unlike a symbolic link.
// Throws where it cannot be made.
void MakeJunction(const std::wstring& link, const std::wstring& target);

// V: or W: taken away, as a removed mapping or a pulled-out disk, until this ends.
class DriveTakenAway {
public:
    explicit DriveTakenAway(wchar_t letter);
    ~DriveTakenAway();
    DriveTakenAway(const DriveTakenAway&) = delete;
    DriveTakenAway& operator=(const DriveTakenAway&) = delete;

private:
    wchar_t letter_;
    std::wstring host_;  // under Wine: the folder above the drive's, renamed while away
};

}  // namespace dxfsxf::test
