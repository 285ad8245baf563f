// The test drives of tests/support/test-drives.txt. Under Wine
// tests/wine/wine-setup.sh maps them (Wine's DefineDosDeviceW maps nothing);
// on Windows the test program maps them for its own session, in the build
// tree, and takes them away when it ends.
#pragma once

#include <string>
#include <vector>

namespace dxfsxf::test {

// Maps the drives where the side needs it; a letter already in use for
// something else is refused, with its name. Every test program calls it first.
void PrepareTestDrives();
// Takes the drives away again; also when the run is broken off with Ctrl+C.
void RemoveTestDrives();

// Each folder, file and link the table fills, as its drive shows it
// (S:\\tree\\project 01\\...).
std::vector<std::wstring> FilledPlaces();

// A junction (a mount point) at link, leading to target, as Windows' own
// profile folders have them; needs no rights, unlike a symbolic link.
// Throws where it cannot be made.
void MakeJunction(const std::wstring& link, const std::wstring& target);

// A drive taken away, as a removed mapping or a pulled-out disk, until this
// ends; under Wine, one whose folder lies one folder down (V: and W:).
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
