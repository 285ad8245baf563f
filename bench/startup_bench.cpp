// Times start-up: from process start until the program's window is visible.
// dxfsxf shows its window only once both association probes are done. Each
// step is measured against the one below it:
// - dxfsxf against its own window shown without the program's logic: what
//   the logic (single-copy check, probes) adds;
// - that window against a window of the same 16 controls, bare, under the
//   same manifest: what the layout, font, drive list and icon add;
// - dxfsxf against an empty window of the same size, as a reference.
// Rounds rotate the order of the four; prints the medians and the ratios and
// exits 1 when a bounded ratio is past its bound.
//   startup_bench DXFSXF_EXE WINDOW_ONLY_EXE BARE_CONTROLS_EXE EMPTY_WINDOW_EXE [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Median.h"
#include "platform/win32/Handles.h"
#include "tests/support/ProcessWindows.h"

namespace {

constexpr double kLogicBound = 1.10;
constexpr double kWindowBound = 1.20;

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
    const dxfsxf::win32::ProcessHandles owned(process);
    double seconds = -1;
    const auto deadline = start + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!dxfsxf::test::WindowsOf(process.dwProcessId, nullptr).empty()) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    return seconds;
}

// The median of the rounds' ratios, each round timing both programs next to each other.
bool Report(const char* what, const std::vector<double>& over, const std::vector<double>& under, double bound) {
    const PairedRatios ratios = RatiosOfRounds(over, under);
    const bool ok = ratios.median <= bound;
    std::printf("start-up: %s ratio of the rounds %.3f (rounds %.3f to %.3f; bound %.2f) %s\n", what, ratios.median,
                ratios.lowest, ratios.highest, bound, ok ? "ok" : "PAST BOUND");
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: startup_bench DXFSXF_EXE WINDOW_ONLY_EXE BARE_CONTROLS_EXE EMPTY_WINDOW_EXE [ROUNDS]\n");
        return 2;
    }
    constexpr int kPrograms = 4;  // dxfsxf, its window alone, the bare controls, the empty window
    const int rounds = argc > 5 ? std::max(1, _wtoi(argv[5])) : 9;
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
    const double program = Median(seconds[0]), windowOnly = Median(seconds[1]), bare = Median(seconds[2]),
                 empty = Median(seconds[3]);
    std::printf("start-up: dxfsxf %.3f s, its window alone %.3f s, bare controls %.3f s, empty window %.3f s\n",
                program, windowOnly, bare, empty);
    bool ok = Report("dxfsxf / its window alone (the logic)", seconds[0], seconds[1], kLogicBound);
    ok = Report("its window alone / bare controls (layout, font, drives, icon)", seconds[1], seconds[2],
                kWindowBound) &&
         ok;
    std::printf("start-up: dxfsxf / empty window ratio of the rounds %.3f (no bound)\n",
                RatiosOfRounds(seconds[0], seconds[3]).median);
    return ok ? 0 : 1;
}
