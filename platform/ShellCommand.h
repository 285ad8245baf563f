// The program an open command starts, read as the shell reads it: the
// quoted first token, or the text up to the first blank.
#pragma once

#include <string>
#include <string_view>

#include "platform/TextUnits.h"

namespace dxfsxf {

inline std::string ProgramOfCommand(std::string_view command) {
    if (!command.empty() && command.front() == '"') {
        const auto close = command.find('"', 1);
        return std::string(command.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    return std::string(command.substr(0, command.find(' ')));
}

// Whether a command's program opens a double quotation mark and never
// closes it: Wine's FindExecutable never returns from one (its stack
// overflows), while one left open after the program is no harm.
inline bool ProgramQuoteNeverCloses(std::string_view command) {
    return command.starts_with('"') && command.find('"', 1) == std::string_view::npos;
}

// Whether FindExecutable may be asked about a kind whose command names this
// program (after expansion): its buffer of MAX_PATH characters must hold the
// path as the command quotes it and the NUL. Wine's overruns its stack past that.
inline constexpr std::size_t kLongestShellProgramPath = kMaxPathLength - 2 - 1;
inline bool FitsFindExecutable(std::string_view programPath) {
    return Utf16Length(programPath) <= kLongestShellProgramPath;
}

}  // namespace dxfsxf
