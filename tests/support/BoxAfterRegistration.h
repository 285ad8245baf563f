// The box after a registration for DXF (of m:\CAD\verdal.exe unless said), as the message
// that words it is given it: the facts it names and the verdict, written
// out. The form's tests say which box through it; MessagesTest holds the
// wording whole.
#pragma once

#include <optional>
#include <string>

#include "app/Messages.h"
#include "app/Text.h"
#include "app/Verdict.h"

namespace dxfsxf::test {

inline constexpr char kFoundVerdal[] = "m:\\CAD\\verdal.exe";

struct AfterRegistrationSaid {
    Verdict verdict;
    WindowsGeneration windows = WindowsGeneration::Ten;
    PolicyOn policy = PolicyOn::Nothing;
    std::string foundName = "verdal.exe";
    std::optional<std::string> readBack{};  // none: the command written
    std::string found = kFoundVerdal;
};

inline RegistrationFacts FactsOf(const AfterRegistrationSaid& said) {
    RegistrationFacts facts;
    facts.kindName = "DXF";
    facts.extension = ".dxf";
    facts.progId = "DXFfile";
    facts.found = said.found;
    facts.foundName = said.foundName;
    facts.writtenCommand = BuildOpenCommand(said.found);
    facts.readBackCommand = said.readBack ? said.readBack : facts.writtenCommand;
    facts.windows = said.windows;
    facts.policy = said.policy;
    return facts;
}

// The box that asks whether to open Settings or the Open-with dialog.
inline std::string NotInForceBox(const AfterRegistrationSaid& said) {
    return message::NotInForce(FactsOf(said), said.verdict);
}
// The steps' own box, where neither could start.
inline std::string ByHandBox(const AfterRegistrationSaid& said) {
    return message::StepsByHand(FactsOf(said), said.verdict);
}

// The user's own choice names another program.
inline Verdict Chosen(std::string name, std::string path, Offer offer = Offer::Settings,
                      NowOpens now = NowOpens::Program) {
    return {.offer = offer,
            .reason = Reason::ChoiceOutranks,
            .now = now,
            .nowName = name,
            .nowPath = path,
            .currentName = name,
            .nowShown = {}};
}
// The user's own choice, whose command names no program there: as a field says it.
inline Verdict AsTheFieldSays(std::string shown) {
    return {.offer = Offer::Settings,
            .reason = Reason::ChoiceOutranks,
            .now = NowOpens::AsTheFieldSays,
            .nowName = {},
            .nowPath = {},
            .currentName = {},
            .nowShown = shown};
}
// Something else of Windows' keeps another program, or none, in force.
inline Verdict InForceInstead(Reason reason, NowOpens now, std::string name = {}, std::string path = {}) {
    return {.offer = Offer::Settings,
            .reason = reason,
            .now = now,
            .nowName = name,
            .nowPath = path,
            .currentName = name,
            .nowShown = {}};
}

}  // namespace dxfsxf::test
