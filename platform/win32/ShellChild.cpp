#include "platform/win32/ShellChild.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/TextUnits.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

namespace {
// The command line after its program: the quoted first token, or the text up
// to the first blank, as CreateProcess splits it.
std::wstring_view AfterProgram(std::wstring_view commandLine) {
    std::size_t at = 0;
    if (commandLine.starts_with(L'"')) {
        const auto close = commandLine.find(L'"', 1);
        at = close == std::wstring_view::npos ? commandLine.size() : close + 1;
    } else {
        at = std::min(commandLine.find_first_of(L" \t"), commandLine.size());
    }
    return TrimmedStart(commandLine.substr(at), L" \t");
}

bool WriteAll(HANDLE to, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(to, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Whatever the pipe holds now, without waiting: a child ended (or a process it
// started holding the pipe open) must not keep the reader.
std::string WhatThePipeHolds(HANDLE pipe) {
    std::string held;
    for (;;) {
        DWORD waiting = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0) return held;
        if (held.size() + waiting > kLongestReply + 1) waiting = static_cast<DWORD>(kLongestReply + 1 - held.size());
        const std::size_t had = held.size();
        held.resize(had + waiting);
        DWORD read = 0;
        if (!ReadFile(pipe, held.data() + had, waiting, &read, nullptr)) read = 0;
        held.resize(had + read);
        if (read == 0 || held.size() > kLongestReply) return held;
    }
}

// A job that ends its processes when its last handle goes, as when this
// process ends; none where the system refuses one (a job this one is in may
// not allow it, before Windows 8).
KernelHandle JobThatEndsItsProcesses() {
    KernelHandle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE |
                                              JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    if (job && !SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
        job.reset();
    return job;
}
}  // namespace

std::optional<std::string> ShellChildArguments(std::wstring_view commandLine) {
    const std::wstring_view rest = AfterProgram(commandLine);
    const std::wstring switchText(kShellChildSwitch.begin(), kShellChildSwitch.end());
    if (!rest.starts_with(switchText)) return std::nullopt;
    const std::wstring_view after = rest.substr(switchText.size());
    if (!after.empty() && after.front() != L' ') return std::nullopt;
    return ToUtf8(after.empty() ? after : after.substr(1));
}

int RunShellChild(std::string_view arguments, const std::function<ShellReply(const ShellQuestion&)>& answer) {
    // A death is an answer of its own: no box for it, no debugger started.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    const auto question = QuestionFrom(arguments);
    if (!question) return 2;
    const std::string reply = ReplyText(answer(*question));
    return WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), reply) ? 0 : 1;
}

std::optional<ShellReply> AskAChild(const std::wstring& program, const ShellQuestion& question,
                                    std::uint64_t deadlineMilliseconds) {
    if (program.empty()) return std::nullopt;
    std::wstring commandLine = L"\"" + program + L"\" " + ToWide(std::string(kShellChildSwitch)) + L" " +
                               ToWide(ArgumentsOf(question));
    // CreateProcess takes at most 32,767 characters with the NUL.
    if (commandLine.size() >= 32767) return std::nullopt;

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    KernelHandle readEnd, writeEnd;
    if (!CreatePipe(readEnd.out(), writeEnd.out(), &inherited, static_cast<DWORD>(kLongestReply + 1)) ||
        !SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0))
        return std::nullopt;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd.get();
    PROCESS_INFORMATION started{};
    const auto start = [&] {
        return CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                              CREATE_SUSPENDED | CREATE_NO_WINDOW | CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                              &startup, &started) != FALSE;
    };
    // Wine now and then refuses a process before any of it runs: once more.
    if (!start() && !start()) return std::nullopt;
    const ProcessHandles child(started);
    writeEnd.reset();  // the child's alone now: its end ends the pipe

    const KernelHandle job = JobThatEndsItsProcesses();
    if (job) AssignProcessToJobObject(job.get(), child.process.get());
    ResumeThread(child.thread.get());

    const bool ended = WaitForSingleObject(child.process.get(), static_cast<DWORD>(deadlineMilliseconds)) ==
                       WAIT_OBJECT_0;
    if (!ended) {
        TerminateProcess(child.process.get(), 1);
        return std::nullopt;
    }
    return ReplyFrom(WhatThePipeHolds(readEnd.get()));
}

std::wstring OwnProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

}  // namespace dxfsxf::win32
