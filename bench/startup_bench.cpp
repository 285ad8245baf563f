// Times start-up: from process start until the program's window is visible.
// dxfsxf shows its window only once both association probes are done; the
// baseline is a minimal program that shows an empty window of the same size.
// The window alone (dxfsxf's window without its logic) is timed beside them as
// a reference: it tells what the controls cost apart from the program's work.
// Rounds rotate the order of the three; prints the medians and the ratios and
// exits 1 when dxfsxf's ratio is past its bound.
//   startup_bench DXFSXF_EXE WINDOW_ONLY_EXE BASELINE_EXE [ROUNDS]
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
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_bench DXFSXF_EXE WINDOW_ONLY_EXE BASELINE_EXE [ROUNDS]\n");
        return 2;
    }
    constexpr int kPrograms = 3;  // dxfsxf, the window alone, the empty window
    const int rounds = argc > 4 ? std::max(1, _wtoi(argv[4])) : 9;
    for (int program = 0; program < kPrograms; ++program) TimeToWindow(argv[1 + program]);  // warm the caches
    std::vector<double> seconds[kPrograms];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < kPrograms; ++turn) {
            const int program = (round + turn) % kPrograms;
            const double time = TimeToWindow(argv[1 + program]);
            if (time < 0) {
                std::fprintf(stderr, "startup_bench: a window did not appear\n");
                return 2;
            }
            seconds[program].push_back(time);
        }
    }
    const double program = Median(seconds[0]), windowOnly = Median(seconds[1]), baseline = Median(seconds[2]);
    const double ratio = program / baseline;
    std::printf("start-up: dxfsxf %.3f s, empty window %.3f s, ratio %.3f (bound %.2f) %s\n", program, baseline,
                ratio, kBound, ratio <= kBound ? "ok" : "PAST BOUND");
    std::printf("start-up reference: dxfsxf's window alone %.3f s, ratio %.3f to the empty window (no bound)\n",
                windowOnly, windowOnly / baseline);
    return ratio <= kBound ? 0 : 1;
}
