#include "app/Verdict.h"

#include "platform/TextUnits.h"

namespace dxfsxf {

namespace {
constexpr unsigned kFirstWindows11Build = 22000;

}  // namespace

WindowsGeneration GenerationOf(const WindowsVersion& version) {
    if (version.major < 10) return WindowsGeneration::BeforeTen;
    return version.build >= kFirstWindows11Build ? WindowsGeneration::Eleven : WindowsGeneration::Ten;
}

Verdict AfterRegistration(const RegistrationFacts& facts) {
    // "Always use this app" on the found program leaves Applications\<its name>: that choice is ours too.
    const bool otherChoice = facts.choice && LowerAscii(*facts.choice) != LowerAscii(facts.progId) && !facts.choiceIsFound;
    if (!otherChoice && facts.openerIsFound) return {};

    std::string now, why, currentName;
    if (otherChoice) {
        // The program, not the ProgID: "AppX…" or "Applications\x.exe" mean nothing to a user.
        now = facts.choiceName.empty() ? message::UnnamedApp()
                                       : message::ProgramNamed(facts.choiceName, facts.choiceProgram.value_or(""));
        currentName = facts.choiceName;
        why = message::ChoiceOutranks(facts.extension, facts.choiceName.empty() ? now : facts.choiceName);
    } else {
        now = message::ProgramNamed(facts.openerName, facts.opener);
        currentName = facts.openerName;
        why = facts.readBackCommand != facts.writtenCommand
                  ? message::CommandReadBackDiffers(facts.kindName, facts.readBackCommand.value_or("（なし）"))
                  : message::OtherSettingOutranks();
    }
    const std::string steps = message::Steps(facts.windows, facts.extension, currentName, facts.foundName);
    return {facts.windows == WindowsGeneration::BeforeTen ? Offer::OpenWithDialog : Offer::Settings,
            message::NotInForce(facts.windows, facts.kindName, now.empty() && facts.openerUnknown ? message::UnknownOpener() : now,
                                why, steps, facts.foundName, facts.setByPolicy),
            message::StepsByHand(facts.windows, facts.extension, steps)};
}

}  // namespace dxfsxf
