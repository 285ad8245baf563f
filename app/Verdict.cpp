#include "app/Verdict.h"

#include "platform/ShellCommand.h"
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

namespace {
// A program as Settings lists it: its file description, else its file name.
std::string NameAsListed(OsServices& os, const std::string& program) {
    if (program.empty()) return {};
    if (auto description = os.FileDescriptionOf(program)) return *description;
    return program.substr(program.rfind('\\') + 1);
}
}  // namespace

RegistrationFacts FactsAfterRegistration(OsServices& os, const FileKind& kind, const std::string& program,
                                         const std::string& command, const ProbeAnswer& answer) {
    RegistrationFacts facts;
    facts.kindName = kind.name;
    facts.extension = kind.extensionKey;
    facts.progId = kind.progId;
    facts.found = program;
    const bool named = answer.trouble == ProbeTrouble::None || answer.trouble == ProbeTrouble::CallFailed;
    facts.opener = named ? answer.program : "";
    facts.openerUnknown = answer.trouble != ProbeTrouble::None;
    facts.choice = os.UserChoiceProgId(std::string(kind.extensionKey));
    const WindowsVersion windows = os.WindowsVersionNumber();
    facts.windows = GenerationOf(windows);
    facts.policy = PolicyOnThisWindows(os.DefaultAppsPolicyFor(std::string(kind.extensionKey)), windows);
    facts.foundName = NameAsListed(os, program);
    facts.openerName = NameAsListed(os, facts.opener);
    facts.openerIsFound = !facts.opener.empty() && SameProgram(os, facts.opener, facts.found);
    if (facts.choice) {
        // Named by the field's own rule: a command that names no program is said to, never shown as one.
        const ProbeAnswer chosen = ProgramOfClass(os, *facts.choice);
        // A program that is not there, or whose drive did not answer, is still the one chosen.
        if (!chosen.program.empty()) {
            facts.choiceProgram = chosen.program;
            facts.choiceIsFound = SameProgram(os, chosen.program, program);
            facts.choiceName = NameAsListed(os, chosen.program);
        } else if (constexpr std::string_view kApplications = "applications\\";
                   chosen.trouble == ProbeTrouble::None && LowerAscii(*facts.choice).starts_with(kApplications)) {
            // "Always use this app" on a program whose command is gone: its file name is all there is.
            facts.choiceName = facts.choice->substr(kApplications.size());
        } else if (chosen.trouble != ProbeTrouble::None) {
            facts.choiceShown = AnswerShown(chosen);
        } else {
            // A command that is no text names nothing, as the field says; no command at all is an app's.
            facts.choiceNamesNothing = CommandTheShellReads(os, *facts.choice).status ==
                                       ShellCommandRead::Status::NotText;
        }
    }
    facts.writtenCommand = command;
    const ShellText readBack = os.ShellCommandOf(std::string(kind.progId));
    facts.readBackCommand = readBack.text;
    facts.readBackUnknown = !readBack.answered;
    return facts;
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
        verdict.now = facts.choiceNamesNothing     ? NowOpens::Nothing
                      : !facts.choiceShown.empty() ? NowOpens::AsTheFieldSays
                      : facts.choiceName.empty()   ? NowOpens::UnnamedApp
                                                   : NowOpens::Program;
        verdict.nowShown = facts.choiceShown;
        verdict.nowName = verdict.currentName = facts.choiceName;
        verdict.nowPath = facts.choiceProgram.value_or("");
        return verdict;
    }
    verdict.reason = !facts.readBackUnknown && facts.readBackCommand != facts.writtenCommand
                         ? Reason::CommandReadBackDiffers
                         : Reason::OtherSettingOutranks;
    verdict.now = !facts.opener.empty() ? NowOpens::Program
                  : facts.openerUnknown ? NowOpens::Unknown
                                        : NowOpens::Nothing;
    verdict.nowName = verdict.currentName = facts.openerName;
    verdict.nowPath = facts.opener;
    return verdict;
}

}  // namespace dxfsxf
