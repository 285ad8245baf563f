// The shell's own code reads other programs' commands, and some commands
// end the process that asks (Wine's FindExecutable overruns its buffers on
// shapes no guard can list). Such questions are asked in a child: this same
// exe, started with kShellChildSwitch. Its death, its silence or a reply
// that is not one is no answer, and nothing else.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ShellQuestion.h"

namespace dxfsxf::win32 {

// How long a child may take to answer, past which it is ended: a child
// answers in about 100 ms under Wine 8 (measured, wineserver running), and
// a slow disk or a busy PC may take several times that.
inline constexpr std::uint64_t kShellChildDeadlineMilliseconds = 3000;

// The child's side. The arguments after the switch where the command line
// starts a child; nothing for any other command line.
std::optional<std::string> ShellChildArguments(std::wstring_view commandLine);
// Answers the question the arguments hold and writes the reply to standard
// output. Returns the child's exit code.
int RunShellChild(std::string_view arguments, const std::function<ShellReply(const ShellQuestion&)>& answer);

// The parent's side: starts program as a child with the question and waits
// for it at most the deadline; the child is ended then, and with this
// process. Nothing where it cannot start, dies, hangs or writes no reply.
std::optional<ShellReply> AskAChild(const std::wstring& program, const ShellQuestion& question,
                                    std::uint64_t deadlineMilliseconds);

// This exe's own path; empty where it cannot be had.
std::wstring OwnProgramPath();

}  // namespace dxfsxf::win32
