// The window's controls as the window logic sees them: a passive view it
// writes, addressed by the designer names of the controls, and which of
// them shows each kind of file and each program. It reads back only what
// the user chose (the option, the drive), never what it wrote.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/FileKind.h"
#include "app/OnePer.h"
#include "app/TargetProgram.h"

namespace dxfsxf {

// A control's number is fixed (its dialog item is 100 plus it, which a
// user's script may address): a new control takes the next free number.
enum class ControlId {
    Frame1 = 0,     // the search section
    Option1_0 = 1,  // target program 0 (verdal), selected at start
    Option1_1 = 2,  // target program 1 (QUINOR)
    Label5 = 3,     // caption of the drive list
    Drive1 = 4,     // the drive whose tree is searched
    Command1 = 5,   // search
    Label4 = 6,     // result: the found program's path
    Label2 = 7,     // caption of the version
    Label1 = 8,     // result: the found program's file version
    Frame2 = 9,     // the DXF section
    Command2 = 10,  // register the found program for DXF files
    Label6 = 11,    // result: the program that opens DXF files
    Frame3 = 12,    // the SFC section
    Command3 = 13,  // register the found program for SFC files
    Label7 = 14,    // result: the program that opens SFC files
    Command4 = 15,  // exit
};

// The controls of a kind of file: the field that shows what opens it, the
// button that registers the found program for it.
struct KindControls {
    ControlId resultLabel;
    ControlId registrationButton;
};

// Per kind of kFileKinds, in its order.
inline constexpr OnePer<KindControls, kFileKinds.size()> kKindControls{
    KindControls{ControlId::Label6, ControlId::Command2},
    KindControls{ControlId::Label7, ControlId::Command3},
};
constexpr const KindControls& ControlsOf(const FileKind& kind) { return kKindControls[IndexOf(kind)]; }

// Per program of kTargetPrograms, in its order: its option button, Option1 of its index.
inline constexpr OnePer<ControlId, kTargetPrograms.size()> kProgramOptions{ControlId::Option1_0, ControlId::Option1_1};

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kGrey{192, 192, 192};
inline constexpr Color kWhite{255, 255, 255};

class Controls {
public:
    virtual ~Controls() = default;

    virtual void SetCaption(ControlId id, std::string_view text) = 0;
    virtual void SetBackColor(ControlId id, Color color) = 0;
    virtual void SetEnabled(ControlId id, bool enabled) = 0;

    // Option1 is a group of option buttons; exactly one is selected.
    virtual bool OptionSelected(ControlId option) const = 0;

    // Drive1: the letter of the drive chosen (lower case), nothing where none
    // is; and selecting a path's drive.
    virtual std::optional<char> SelectedDrive() const = 0;
    virtual void SetDriveFromPath(std::string_view path) = 0;
};

}  // namespace dxfsxf
