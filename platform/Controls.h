// The window's controls as the window logic sees them: a passive view it
// writes, addressed by the designer names of the controls. It reads back
// only what the user chose (the option, the drive), never what it wrote.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dxfsxf {

enum class ControlId {
    Frame1,     // the search section
    Option1_0,  // target program 0 (verdal), selected at start
    Option1_1,  // target program 1 (QUINOR)
    Label5,     // caption of the drive list
    Drive1,     // the drive whose tree is searched
    Command1,   // search
    Label4,     // result: the found program's path
    Label2,     // caption of the version
    Label1,     // result: the found program's file version
    Frame2,     // the DXF section
    Command2,   // register the found program for DXF files
    Label6,     // result: the program that opens DXF files
    Frame3,     // the SFC section
    Command3,   // register the found program for SFC files
    Label7,     // result: the program that opens SFC files
    Command4,   // exit
};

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
