// The decision after a registration: is the registered program in force,
// and if not, why, what opens the kind now, and what はい offers. The facts
// are read once, then the decision is made from values alone; Messages
// words them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/FileKind.h"
#include "app/ShellProbe.h"
#include "platform/OsServices.h"

namespace dxfsxf {

// Which Windows the user has, as far as what to click differs.
enum class WindowsGeneration { BeforeTen, Ten, Eleven };

WindowsGeneration GenerationOf(const WindowsVersion& version);

// What the office's policy does on this Windows: Suggested is known from
// Windows 11 22H2 (build 22621) on; before, a listed kind is set at every
// sign-in whatever the file says.
PolicyOn PolicyOnThisWindows(PolicyOn policy, const WindowsVersion& version);

// Outside texts as read: raw, made printable only where a box shows them.
struct RegistrationFacts {
    std::string_view kindName;   // "DXF"
    std::string_view extension;  // ".dxf"
    std::string_view progId;     // "DXFfile"
    std::string found;           // the program registered
    std::string foundName;       // as Settings lists it
    std::string opener;          // what the probe names now; empty: none
    std::string openerName;
    bool openerIsFound = false;                // the probe names the program registered, as Windows compares file names
    bool openerUnknown = false;                // the probe could not tell: opener is empty, but not "none"
    std::optional<std::string> choice;         // the ProgID of the user's own choice, when there is one
    std::optional<std::string> choiceProgram;  // the program the shell resolves for it
    std::string choiceName;                    // as Settings names it; empty: it cannot be named
    std::string choiceShown;                   // what a field shows where its command names no program there
    bool choiceNamesNothing = false;           // its command is no text: nothing opens the kind
    bool choiceIsFound = false;                // that program is the one registered, as Windows compares file names
    std::string writtenCommand;
    std::optional<std::string> readBackCommand;  // what the shell reads for the ProgID
    bool readBackUnknown = false;                // the shell, asked in a child, gave no answer
    WindowsGeneration windows = WindowsGeneration::Ten;
    PolicyOn policy = PolicyOn::Nothing;  // what the office's policy does for the extension
};

enum class Offer {
    Nothing,         // in force: no box
    Settings,        // Windows 10 and 11: the default apps in Settings
    OpenWithDialog,  // before Windows 10
};

// Why the registered program is not the one in force.
enum class Reason {
    ChoiceOutranks,          // the user's own choice names another program
    CommandReadBackDiffers,  // the shell reads another command for the ProgID
    OtherSettingOutranks,    // something else of Windows'
};

// What opens the kind now, as the box names it.
enum class NowOpens {
    Program,         // nowName and nowPath, either of which may be empty
    UnnamedApp,      // a chosen app whose program cannot be named ("AppX…")
    Unknown,         // the probe could not tell
    AsTheFieldSays,  // the chosen app's command names no program there: nowShown, as a field says it
    Nothing,
};

struct Verdict {
    Offer offer = Offer::Nothing;
    Reason reason = Reason::OtherSettingOutranks;
    NowOpens now = NowOpens::Nothing;
    std::string nowName, nowPath;
    std::string currentName;  // the app Settings shows for the kind now; empty: none to name
    std::string nowShown;     // AsTheFieldSays
};

// What Windows says after program was registered for the kind with command;
// answer: the kind's probe since.
RegistrationFacts FactsAfterRegistration(OsServices& os, const FileKind& kind, const std::string& program,
                                         const std::string& command, const ProbeAnswer& answer);

Verdict AfterRegistration(const RegistrationFacts& facts);

}  // namespace dxfsxf
