/*
 * Keeps the drive list's selection as an index into drives, which SelectedDrive reads back and
 * SetDriveFromPath moves.
 */
#include "platform/fake/FakeControls.h"

#include "platform/DrivePath.h"

namespace dxfsxf::fake {

const FakeControls::State& FakeControls::StateOf(ControlId id) const {
    static const State untouched;
    const auto it = state_.find(id);
    return it == state_.end() ? untouched : it->second;
}

std::optional<char> FakeControls::SelectedDrive() const {
    if (selectedDrive < 0 || selectedDrive >= static_cast<int>(drives.size())) return std::nullopt;
    return drives[selectedDrive].letter;
}

// A path without a drive letter, or one no entry has, keeps the old selection; of two equal
// entries the last wins.
void FakeControls::SetDriveFromPath(std::string_view path) {
    const std::optional<char> letter = DriveLetterOf(path);
    if (!letter) return;
    for (std::size_t i = 0; i < drives.size(); ++i)
        if (drives[i].letter == letter) selectedDrive = static_cast<int>(i);
}

}  // namespace dxfsxf::fake
