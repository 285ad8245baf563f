// The decision after a registration: is the registered program in force, and
// if not, what the user is told and what はい offers. A value, made from what
// the window logic read; its texts are in Messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/Messages.h"
#include "platform/OsServices.h"

namespace dxfsxf {

WindowsGeneration GenerationOf(const WindowsVersion& version);

struct RegistrationFacts {
    std::string_view kindName;   // "DXF"
    std::string_view extension;  // ".dxf"
    std::string_view progId;     // "DXFfile"
    std::string found;           // the program registered
    std::string foundName;       // as Settings lists it
    std::string opener;          // what the probe names now; empty: none
    std::string openerName;
    std::optional<std::string> choice;         // the ProgID of the user's own choice, when there is one
    std::optional<std::string> choiceProgram;  // the program the shell resolves for it
    bool choiceIsFound = false;  // that program is the one registered, as Windows compares file names
    bool openerIsFound = false;  // the probe names the program registered, as Windows compares file names
    std::string choiceName;
    std::string writtenCommand;
    std::optional<std::string> readBackCommand;  // what the shell reads for the ProgID
    WindowsGeneration windows = WindowsGeneration::Ten;
    bool setByPolicy = false;  // the PC's administrator sets the default apps at each sign-in
    bool openerUnknown = false;  // the probe's call failed: opener is empty, but not "none"
};

enum class Offer {
    Nothing,         // in force: no box
    Settings,        // Windows 10 and 11: the default apps in Settings
    OpenWithDialog,  // before Windows 10
};

struct Verdict {
    Offer offer = Offer::Nothing;
    std::string prompt;       // the question, はい / いいえ
    std::string stepsByHand;  // shown when what はい offers cannot start
};

Verdict AfterRegistration(const RegistrationFacts& facts);

}  // namespace dxfsxf
