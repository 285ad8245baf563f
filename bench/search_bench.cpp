// The search benchmark, two figures on the same tree:
// - the program's whole search (its own walk, yielding to an event pump
//   every few tens of milliseconds as the window does) against a bare
//   SearchTreeForFileW call, alternately: the median of the rounds' ratios,
//   bound 0.85 (the walk lists ahead on four workers), with their spread;
// - with DXFSXF_EXE: the longest time dxfsxf's window takes to answer a
//   message while it searches the tree's drive, measured from this process,
//   which sends one every 50 ms; bound 250 ms. Also reported, with no bound,
//   for each further drive given (one folder of 100,000 files, where a walk
//   that yields only between folders would stall): Wine reads a whole
//   folder in its first directory call, some 200 to 300 ms there, which no
//   yield can split.
// Prints the figures and exits 1 when one is past its bound.
//   search_bench ROOT [ROUNDS [DXFSXF_EXE [DRIVE...]]]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/Median.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32Os.h"
#include "tests/support/ProcessWindows.h"
#include "ui/ControlTable.h"

namespace {

using namespace std::chrono_literals;
using dxfsxf::test::WindowOf;

// The walk makes the same directory calls per folder as the system's search,
// so the ratio sits at 1.0 and wavers by a few hundredths on a shared machine.
constexpr double kRatioBound = 0.85;
constexpr long kAnswerBoundMilliseconds = 250;
constexpr wchar_t kMissingName[] = L"dxfsxf-benchmark-no-such-file.exe";

template <typename Search>
double Seconds(Search&& search) {
    const auto start = std::chrono::steady_clock::now();
    search();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One pump pass, as the window's search makes at each yield.
bool PumpOnce(std::size_t) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    return true;
}

bool WalkAgainstSystemSearch(const std::wstring& root, int rounds) {
    dxfsxf::win32::Win32Os os(L"");
    const std::string rootUtf8 = dxfsxf::win32::ToUtf8(root);
    const std::string name = dxfsxf::win32::ToUtf8(kMissingName);
    const auto program = [&] { os.SearchTree(rootUtf8, name, &PumpOnce); };

    HMODULE dbghelp = LoadLibraryExW(L"dbghelp.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    using SearchFn = BOOL WINAPI(PCWSTR, PCWSTR, PWSTR);
    auto* search = reinterpret_cast<SearchFn*>(reinterpret_cast<void*>(GetProcAddress(dbghelp, "SearchTreeForFileW")));
    if (!search) {
        std::fprintf(stderr, "search_bench: SearchTreeForFileW not found\n");
        return false;
    }
    const auto bare = [&] {
        wchar_t buffer[MAX_PATH + 1] = {};
        search(root.c_str(), kMissingName, buffer);
    };

    program();  // warm the file system caches for both
    bare();
    // Each round times both, next to each other, so that a slower spell of
    // the machine weighs on both sides of the round's ratio alike.
    std::vector<double> programTimes, bareTimes;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            programTimes.push_back(Seconds(program));
            bareTimes.push_back(Seconds(bare));
        } else {
            bareTimes.push_back(Seconds(bare));
            programTimes.push_back(Seconds(program));
        }
    }
    const PairedRatios ratios = RatiosOfRounds(programTimes, bareTimes);
    const bool ok = ratios.median <= kRatioBound;
    std::printf("search: program %.3f s, bare SearchTreeForFileW %.3f s, ratio of the rounds %.3f "
                "(rounds %.3f to %.3f; bound %.2f) %s\n",
                Median(programTimes), Median(bareTimes), ratios.median, ratios.lowest, ratios.highest, kRatioBound,
                ok ? "ok" : "PAST BOUND");
    return ok;
}

// Starts dxfsxf, searches the drive of root and sends the window a message every 50 ms until the search ends.
bool AnswerTimeWhileSearching(const std::wstring& exe, wchar_t drive, bool bounded) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "search_bench: cannot start dxfsxf\n");
        return false;
    }
    const dxfsxf::win32::ProcessHandles owned(process);
    HWND window = nullptr;
    for (int wait = 0; wait < 400 && !(window = WindowOf(process.dwProcessId, L"dxfsxf.Formdxfsxf")); ++wait)
        std::this_thread::sleep_for(50ms);
    bool ok = false;
    if (window) {
        const wchar_t prefix[] = {drive, L':', L'\0'};
        SendMessageW(GetDlgItem(window, dxfsxf::DialogItemId(dxfsxf::ControlId::Drive1)), CB_SELECTSTRING,
                     static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix));
        HWND search = GetDlgItem(window, dxfsxf::DialogItemId(dxfsxf::ControlId::Command1));
        std::atomic<bool> done{false};
        std::thread click([&] {
            SendMessageW(search, BM_CLICK, 0, 0);  // returns once the not-found box is dismissed
            done = true;
        });
        long slowest = 0;
        int sent = 0;
        HWND box = nullptr;
        const auto end = std::chrono::steady_clock::now() + 300s;
        while (!(box = WindowOf(process.dwProcessId, L"#32770")) && std::chrono::steady_clock::now() < end) {
            const auto start = std::chrono::steady_clock::now();
            DWORD_PTR result = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                    start);
            slowest = std::max<long>(slowest, static_cast<long>(took.count()));
            ++sent;
            std::this_thread::sleep_for(50ms);
        }
        if (box) SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        for (int wait = 0; wait < 100 && !done; ++wait) std::this_thread::sleep_for(50ms);
        ok = box && (!bounded || slowest <= kAnswerBoundMilliseconds);
        if (bounded)
            std::printf(
                "search: longest answer of the window while searching %lc: %ld ms over %d messages (bound %ld ms) %s\n",
                static_cast<wint_t>(drive), slowest, sent, kAnswerBoundMilliseconds, ok ? "ok" : "PAST BOUND");
        else
            std::printf(
                "search: longest answer of the window while searching %lc: %ld ms over %d messages (no bound)\n",
                static_cast<wint_t>(drive), slowest, sent);
        TerminateProcess(process.hProcess, 0);
        click.join();
    } else {
        std::fprintf(stderr, "search_bench: no dxfsxf window\n");
        TerminateProcess(process.hProcess, 0);
    }
    WaitForSingleObject(process.hProcess, 10000);
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: search_bench ROOT [ROUNDS [DXFSXF_EXE]]\n");
        return 2;
    }
    const std::wstring root = argv[1];
    const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
    bool ok = WalkAgainstSystemSearch(root, rounds);
    if (argc > 3) ok = AnswerTimeWhileSearching(argv[3], root[0], true) && ok;
    for (int drive = 4; drive < argc; ++drive) ok = AnswerTimeWhileSearching(argv[3], argv[drive][0], false) && ok;
    return ok ? 0 : 1;
}
