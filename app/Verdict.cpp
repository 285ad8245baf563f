#include "app/Verdict.h"

#include "platform/TextUnits.h"

namespace dxfsxf {

namespace {
constexpr unsigned kFirstWindows11Build = 22000;
constexpr unsigned kFirstBuildWithSuggestions = 22621;  // Windows 11 22H2
}  // namespace

WindowsGeneration GenerationOf(const WindowsVersion& version) {
    if (version.major < 10) return WindowsGeneration::BeforeTen;
    return version.build >= kFirstWindows11Build ? WindowsGeneration::Eleven : WindowsGeneration::Ten;
}

PolicyOn PolicyOnThisWindows(PolicyOn policy, const WindowsVersion& version) {
    const bool knowsSuggestions = version.major > 10 ||
                                  (version.major == 10 && version.build >= kFirstBuildWithSuggestions);
    return policy == PolicyOn::Suggested && !knowsSuggestions ? PolicyOn::SetsIt : policy;
}

Verdict AfterRegistration(const RegistrationFacts& facts) {
    // "Always use this app" on the found program leaves Applications\<its name>: that choice is ours too.
    const bool otherChoice = facts.choice && LowerAscii(*facts.choice) != LowerAscii(facts.progId) &&
                             !facts.choiceIsFound;
    if (!otherChoice && facts.openerIsFound) return {};

    Verdict verdict;
    verdict.offer = facts.windows == WindowsGeneration::BeforeTen ? Offer::OpenWithDialog : Offer::Settings;
    if (otherChoice) {
        // The program, not the ProgID: "AppX…" or "Applications\x.exe" mean nothing to a user.
        verdict.reason = Reason::ChoiceOutranks;
        verdict.now = facts.choiceName.empty() ? NowOpens::UnnamedApp : NowOpens::Program;
        verdict.nowName = verdict.currentName = facts.choiceName;
        verdict.nowPath = facts.choiceProgram.value_or("");
        return verdict;
    }
    verdict.reason = facts.readBackCommand != facts.writtenCommand ? Reason::CommandReadBackDiffers
                                                                   : Reason::OtherSettingOutranks;
    verdict.now = !facts.opener.empty() ? NowOpens::Program
                  : facts.openerUnknown ? NowOpens::Unknown
                                        : NowOpens::Nothing;
    verdict.nowName = verdict.currentName = facts.openerName;
    verdict.nowPath = facts.opener;
    return verdict;
}

}  // namespace dxfsxf
