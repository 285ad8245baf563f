// Times start-up: from process start until the program's window is visible.
// dxfsxf shows its window only once both association probes are done; the
// baseline is a minimal program that shows an empty window of the same size.
// Rounds alternate between the two; prints the medians and their ratio and
// exits 1 when the ratio is past its bound.
//   startup_bench DXFSXF_EXE BASELINE_EXE [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Median.h"

namespace {

constexpr double kBound = 1.25;

struct Search {
    DWORD processId;
    bool visible = false;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window)) {
        search->visible = true;
        return FALSE;
    }
    return TRUE;
}

// Seconds from CreateProcess until a visible window; negative when none came.
double TimeToWindow(const std::wstring& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + exe + L"\"";
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    double seconds = -1;
    const auto deadline = start + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        Search search{process.dwProcessId};
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
        if (search.visible) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench DXFSXF_EXE BASELINE_EXE [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 3 ? std::max(1, _wtoi(argv[3])) : 9;
    TimeToWindow(argv[1]);  // warm the caches for both
    TimeToWindow(argv[2]);
    std::vector<double> program, baseline;
    for (int round = 0; round < rounds; ++round) {
        const double a = TimeToWindow(round % 2 ? argv[2] : argv[1]);
        const double b = TimeToWindow(round % 2 ? argv[1] : argv[2]);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "startup_bench: a window did not appear\n");
            return 2;
        }
        program.push_back(round % 2 ? b : a);
        baseline.push_back(round % 2 ? a : b);
    }
    const double ratio = Median(program) / Median(baseline);
    std::printf("start-up: dxfsxf %.3f s, empty window %.3f s, ratio %.3f (bound %.2f) %s\n", Median(program),
                Median(baseline), ratio, kBound, ratio <= kBound ? "ok" : "PAST BOUND");
    return ratio <= kBound ? 0 : 1;
}
