#include "app/ShellProbe.h"

#include <functional>
#include <optional>
#include <vector>

#include "app/Captions.h"
#include "app/Messages.h"
#include "app/Text.h"
#include "platform/DrivePath.h"
#include "platform/RuntimeError.h"
#include "platform/ShellCommand.h"

namespace dxfsxf {

namespace {

// A path from a drive's root ("D:\\...") or a share's ("\\\\server\\..."), as a
// command names an installed program; a bare name is looked up elsewhere.
bool IsFullPath(const std::string& path) { return StartsAtADrivesRoot(path) || path.starts_with("\\\\"); }

}  // namespace

ProbeFile MakeProbeFile(OsServices& os, const std::string& windowsDirectory, const FileKind& kind) {
    std::string path = windowsDirectory + std::string(kind.probeFileName);
    ProbeCreation file = os.CreateProbeFile(path);
    if (!file.ok) {
        // A standard user may not create files in the Windows directory.
        std::string temp = os.TempFolder();
        if (temp.empty()) throw RuntimeError(file.error + "\n" + std::string(message::kNoTempFolder));
        if (temp.back() == '\\') temp.pop_back();
        path = temp + std::string(kind.probeFileName);
        file = os.CreateProbeFile(path);
        if (!file.ok) throw RuntimeError(file.folder ? message::ProbeFolderInTheWay(path) : file.error);
    }
    return {std::move(file), path};
}

namespace {
// What the shell and the command name for a kind or a class, in the order
// they are taken: the first that is a file, and not the probe file itself,
// is what opens it. Where none is, the answer says why: a program that is
// not there, a shell that gave no answer, or none at all.
struct Named {
    std::optional<ProbeAnswer> early;  // decided before any program is looked at
    std::vector<std::string> candidates;
    std::string commandsProgram;
    bool hasCommand = false;
    bool shellNamesNone = false;  // FindExecutable answered, and named nothing
    bool silent = false;          // the shell, asked in a child, gave no answer
    ProbeTrouble trouble = ProbeTrouble::None;
};

Named Early(ProbeAnswer answer) {
    Named named;
    named.early = std::move(answer);
    return named;
}

// The command as the shell reads it: an unreadable key or a command that is
// no text decides at once (the shell would name the bytes as text).
Named FromCommand(const ShellCommandRead& read) {
    Named named;
    if (read.status == ShellCommandRead::Status::Unreadable) named.early = ProbeAnswer{{}, ProbeTrouble::Unreadable};
    if (read.status == ShellCommandRead::Status::NotText) named.early = ProbeAnswer{};
    named.hasCommand = read.status == ShellCommandRead::Status::Command;
    named.commandsProgram = named.hasCommand ? ProgramNamedBy(read.text) : "";
    return named;
}

void AddShellsOwn(Named& named, const ShellText& own) {
    named.silent = named.silent || !own.answered;
    named.candidates.push_back(own.text.value_or(""));
}

// FindExecutable's answer, the shell's own, then the command's program.
Named NamedForKind(OsServices& os, const std::string& ownDirectory, const FileKind& kind,
                   const std::string& probePath) {
    const std::string extension(kind.extensionKey);
    if (os.ClassesValue(ClassesHive::ClassesRoot, extension, "").status != kErrorSuccess)
        return Early({{}, ProbeTrouble::Unreadable});
    Named named = FromCommand(CommandOfExtension(os, extension));
    if (named.early) return named;
    const ShellLookup lookup = os.ExecutableFor(probePath, ownDirectory);
    named.silent = lookup.code == kShellNoAnswer;
    // No association is an answer; any other failure says nothing of what opens the kind.
    if (!named.silent && lookup.code <= 32 && lookup.code != kShellNoAssociation)
        named.trouble = ProbeTrouble::CallFailed;
    // Of a command not known to be safe, the call's "none" is not taken over the command's own reading.
    named.shellNamesNone = !named.silent && !lookup.askedInAChild && lookup.executable.empty();
    named.candidates.push_back(lookup.executable);
    // FindExecutable cuts an unquoted command at its first blank, and names
    // nothing for long arguments, where the shell itself starts the program.
    // With no key of the extension's and no choice of the user's, the shell
    // has no class to read: it is not asked (its answer costs a COM object).
    const bool shellHasAClass = os.ClassesKeyExists(ClassesHive::ClassesRoot, extension) ||
                                os.UserChoiceProgId(extension);
    AddShellsOwn(named, shellHasAClass ? os.ShellProgramOf(extension) : ShellText{});
    // The command's own program only where the shell named something that is no program.
    if (!named.shellNamesNone) named.candidates.push_back(named.commandsProgram);
    return named;
}

// The shell's own answer for the class, then the command's program.
Named NamedForClass(OsServices& os, const std::string& progId) {
    Named named = FromCommand(CommandTheShellReads(os, progId));
    if (named.early) return named;
    if (!named.hasCommand) return Early({});
    AddShellsOwn(named, os.ShellProgramOf(progId));
    named.candidates.push_back(named.commandsProgram);
    return named;
}

ProbeAnswer Decided(OsServices& os, const Named& named, const std::string& probePath) {
    if (named.early) return *named.early;
    const auto isTheProbe = [&](const std::string& program) {
        return !probePath.empty() && SameProgram(os, program, probePath);
    };
    for (const std::string& candidate : named.candidates) {
        const std::string program = ProgramAsStarted(os, candidate);
        if (!program.empty() && os.IsFile(program) && !isTheProbe(program)) return {program, named.trouble};
    }
    if (!named.hasCommand || named.shellNamesNone)
        return {{}, named.silent ? ProbeTrouble::ShellSilent : named.trouble};
    const std::string& program = named.commandsProgram;
    if (NamesNoProgram(program) || !IsFullPath(program) || os.IsFolder(program) || isTheProbe(program))
        return {{}, ProbeTrouble::BrokenCommand};
    return {program, ProbeTrouble::MissingProgram};
}

// A program whose drive did not answer its check is not said to be missing:
// the answer names it as not answered.
ProbeAnswer DecidedWithTheDrives(OsServices& os, const std::function<Named()>& name, const std::string& probePath) {
    (void)os.TakeUnansweredDrives();  // an earlier probe's
    const Named named = name();
    const ProbeAnswer answer = Decided(os, named, probePath);
    const std::vector<std::string> silent = os.TakeUnansweredDrives();
    const bool found = !answer.program.empty() && answer.trouble != ProbeTrouble::MissingProgram;
    if (silent.empty() || found) return answer;
    std::vector<std::string> programs = named.candidates;
    programs.push_back(named.commandsProgram);
    for (const std::string& program : programs)
        for (const std::string& drive : silent)
            if (!program.empty() && os.SameFileName(DriveOfPath(program), drive))
                return {program, ProbeTrouble::NoAnswer};
    return answer;
}
}  // namespace

ProbeAnswer ProgramThatOpens(OsServices& os, const std::string& ownDirectory, const FileKind& kind,
                             const std::string& probePath) {
    return DecidedWithTheDrives(
        os, [&] { return NamedForKind(os, ownDirectory, kind, probePath); }, probePath);
}

ProbeAnswer ProgramOfClass(OsServices& os, const std::string& progId) {
    return DecidedWithTheDrives(
        os, [&] { return NamedForClass(os, progId); }, "");
}

std::string AnswerShown(const ProbeAnswer& answer) {
    switch (answer.trouble) {
        case ProbeTrouble::Unreadable: return std::string(kUnreadableShown);
        case ProbeTrouble::ShellSilent: return std::string(kShellSilentShown);
        case ProbeTrouble::BrokenCommand: return std::string(kBrokenCommandShown);
        case ProbeTrouble::MissingProgram: return std::string(kMissingProgramShown) + Printable(answer.program);
        case ProbeTrouble::NoAnswer: return std::string(kNoAnswerShown) + Printable(answer.program);
        case ProbeTrouble::None:
        case ProbeTrouble::CallFailed: break;
    }
    return Printable(answer.program);
}

}  // namespace dxfsxf
