// The shell's answer for a kind: a real, empty file of the kind is made, and
// the shell is asked which program opens it. The answer is kept raw; the
// form decides what a field shows from it.
#pragma once

#include <string>

#include "app/FileKind.h"
#include "platform/OsServices.h"

namespace dxfsxf {

// NoAnswer: a check of the program's path was not answered (its drive, a
// share, did not answer in the time the window could wait). ShellSilent:
// the shell, asked in a child, gave no answer, and nothing else names a program.
enum class ProbeTrouble { None, CallFailed, Unreadable, BrokenCommand, MissingProgram, NoAnswer, ShellSilent };

struct ProbeAnswer {
    std::string program;  // as the shell names it, or the missing one; empty: none
    ProbeTrouble trouble = ProbeTrouble::None;
};

// The kind's probe file, held while it is asked about: in the Windows
// directory, else in the temporary folder. It goes when let go, and with the
// process if the program dies; one that was there before is the user's and
// stays. Throws RuntimeError with what the box says where none can be made.
struct [[nodiscard]] ProbeFile {
    ProbeCreation file;
    std::string path;
};
ProbeFile MakeProbeFile(OsServices& os, const std::string& windowsDirectory, const FileKind& kind);

// What opens the kind, asked with its probe file; ownDirectory: where the
// program runs from, as FindExecutable is given it.
ProbeAnswer ProgramThatOpens(OsServices& os, const std::string& ownDirectory, const FileKind& kind,
                             const std::string& probePath);

// What opens a class (the user's choice's ProgID), by the rule the probe
// follows where FindExecutable is not asked: the shell's own answer, then
// the command's program.
ProbeAnswer ProgramOfClass(OsServices& os, const std::string& progId);

// What a result field shows for an answer: the program, or why there is none.
std::string AnswerShown(const ProbeAnswer& answer);

}  // namespace dxfsxf
