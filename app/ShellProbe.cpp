#include "app/ShellProbe.h"

#include <vector>

#include "app/Messages.h"
#include "platform/PatientChecks.h"
#include "platform/RuntimeError.h"
#include "platform/ShellCommand.h"

namespace dxfsxf {

namespace {

// A path from a drive's root ("D:\\...") or a share's ("\\\\server\\..."), as a
// command names an installed program; a bare name is looked up elsewhere.
bool IsFullPath(const std::string& path) {
    const char letter = path.empty() ? '\0' : static_cast<char>(path[0] | 0x20);
    return (path.size() >= 3 && letter >= 'a' && letter <= 'z' && path[1] == ':' && path[2] == '\\') ||
           path.starts_with("\\\\");
}

// A program as Windows starts it: a name without an extension that is no
// file is started with ".exe" added.
std::string ProgramAsStarted(OsServices& os, const std::string& program) {
    const auto name = program.rfind('\\') == std::string::npos ? 0 : program.rfind('\\') + 1;
    if (program.empty() || program.find('.', name) != std::string::npos || os.IsFile(program)) return program;
    return os.IsFile(program + ".exe") ? program + ".exe" : program;
}

}  // namespace

HeldProbe MakeProbeFile(OsServices& os, const std::string& windowsDirectory, const FileKind& kind) {
    std::string path = windowsDirectory + std::string(kind.probeFileName);
    ProbeFile file = os.CreateProbeFile(path);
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

bool SameProgram(OsServices& os, const std::string& a, const std::string& b) {
    const std::string startedA = ProgramAsStarted(os, a), startedB = ProgramAsStarted(os, b);
    return os.SameFile(startedA, startedB).value_or(os.SameFileName(startedA, startedB));
}

// Asks FindExecutable only where no command it may read would overrun its
// buffer or leave a quote open (Wine's never returns from either). Its
// answer, the shell's own, then the command's program: the first that is a
// file, and not the probe file itself, is what opens the kind. Where none
// is, the answer says why: a program that is not there, or none at all.
namespace {
// programsNamed: every program the shell and the command name, for the drives that did not answer.
ProbeAnswer AskedOfTheShell(OsServices& os, const std::string& ownDirectory, const FileKind& kind,
                            const std::string& probePath, std::vector<std::string>& programsNamed);
}  // namespace

// A program whose drive did not answer its check is not said to be missing:
// the answer names it as not answered.
ProbeAnswer ProgramThatOpens(OsServices& os, const std::string& ownDirectory, const FileKind& kind,
                             const std::string& probePath) {
    (void)os.TakeUnansweredDrives();  // an earlier probe's
    std::vector<std::string> named;
    const ProbeAnswer answer = AskedOfTheShell(os, ownDirectory, kind, probePath, named);
    const std::vector<std::string> silent = os.TakeUnansweredDrives();
    const bool found = !answer.program.empty() && answer.trouble != ProbeTrouble::MissingProgram;
    if (silent.empty() || found) return answer;
    for (const std::string& program : named)
        for (const std::string& drive : silent)
            if (!program.empty() && os.SameFileName(DriveOfPath(program), drive))
                return {program, ProbeTrouble::NoAnswer};
    return answer;
}

namespace {
ProbeAnswer AskedOfTheShell(OsServices& os, const std::string& ownDirectory, const FileKind& kind,
                            const std::string& probePath, std::vector<std::string>& programsNamed) {
    const std::string extension(kind.extensionKey);
    const ValueRead named = os.ClassesValue(ClassesHive::ClassesRoot, extension, "");
    if (named.status != kErrorSuccess) return {{}, ProbeTrouble::Unreadable};
    const bool mayAsk = FindExecutableMayBeAsked(os, extension);
    const ShellCommandRead read = CommandOfExtension(os, extension);
    if (read.status == ShellCommandRead::Status::Unreadable) return {{}, ProbeTrouble::Unreadable};
    // No command: the shell would name its bytes as text.
    if (read.status == ShellCommandRead::Status::NotText) return {};
    const bool hasCommand = read.status == ShellCommandRead::Status::Command;

    ProbeTrouble trouble = ProbeTrouble::None;
    std::vector<std::string> candidates;
    bool shellNamesNone = false;
    if (mayAsk) {
        const ShellLookup lookup = os.ExecutableFor(probePath, ownDirectory);
        // No association is an answer; any other failure says nothing of what opens the kind.
        if (lookup.code <= 32 && lookup.code != kShellNoAssociation) trouble = ProbeTrouble::CallFailed;
        shellNamesNone = lookup.executable.empty();
        candidates.push_back(lookup.executable);
    }
    // FindExecutable cuts an unquoted command at its first blank, and names
    // nothing for long arguments, where the shell itself starts the program.
    // With no key of the extension's and no choice of the user's, the shell
    // has no class to read: it is not asked (its answer costs a COM object).
    const bool shellHasAClass = os.ClassesKeyExists(ClassesHive::ClassesRoot, extension) ||
                                os.UserChoiceProgId(extension);
    candidates.push_back(shellHasAClass ? os.ShellProgramOf(extension).value_or("") : "");
    // The command's own program only where the shell named something that is no program.
    const std::string commandsProgram = hasCommand ? ProgramNamedBy(read.text) : "";
    if (!shellNamesNone) candidates.push_back(commandsProgram);
    programsNamed = candidates;
    programsNamed.push_back(commandsProgram);
    for (const std::string& candidate : candidates) {
        const std::string program = ProgramAsStarted(os, candidate);
        if (!program.empty() && os.IsFile(program) && !SameProgram(os, program, probePath)) return {program, trouble};
    }
    if (!hasCommand || shellNamesNone) return {{}, trouble};
    if (NamesNoProgram(commandsProgram) || !IsFullPath(commandsProgram) || os.IsFolder(commandsProgram) ||
        SameProgram(os, commandsProgram, probePath))
        return {{}, ProbeTrouble::BrokenCommand};
    return {commandsProgram, ProbeTrouble::MissingProgram};
}
}  // namespace

}  // namespace dxfsxf
