// Starts a test's child process.
#pragma once

#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/win32/Utf.h"

namespace dxfsxf::test {

// Wine now and then refuses to create a process at all (seen a few times in
// a hundred runs), before any of the child runs: once more, said in the
// output, then the reason.
inline PROCESS_INFORMATION StartProcess(const std::wstring& exe, std::wstring commandLine,
                                        const wchar_t* folder = nullptr) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    const auto start = [&] {
        return CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                              &started) != FALSE;
    };
    if (!start()) {
        std::fprintf(stderr, "StartProcess: Wine refused to start %s (error %lu); once more\n",
                     win32::ToUtf8(exe).c_str(), GetLastError());
        Sleep(500);
        if (!start())
            throw std::runtime_error("cannot start " + win32::ToUtf8(exe) + ": error " +
                                     std::to_string(GetLastError()));
    }
    return started;
}

}  // namespace dxfsxf::test
