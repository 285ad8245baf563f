// Times a whole search of a drive tree: the program's own tree search against
// a bare SearchTreeForFileW call on the same tree, alternately, and prints
// the medians and their ratio. Exits 1 when the ratio is past its bound.
//   search_bench ROOT [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Median.h"

#include "platform/win32/Utf.h"
#include "platform/win32/Win32Os.h"

namespace {

constexpr double kBound = 1.10;
constexpr wchar_t kMissingName[] = L"dxfsxf-benchmark-no-such-file.exe";

template <typename Search>
double Seconds(Search&& search) {
    const auto start = std::chrono::steady_clock::now();
    search();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: search_bench ROOT [ROUNDS]\n");
        return 2;
    }
    const std::wstring root = argv[1];
    const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;

    dxfsxf::win32::Win32Os os;
    const std::string rootUtf8 = dxfsxf::win32::ToUtf8(root);
    const std::string name = dxfsxf::win32::ToUtf8(kMissingName);
    const auto program = [&] { os.SearchTree(rootUtf8, name); };

    HMODULE dbghelp = LoadLibraryExW(L"dbghelp.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    using SearchFn = BOOL WINAPI(PCWSTR, PCWSTR, PWSTR);
    auto* search = reinterpret_cast<SearchFn*>(reinterpret_cast<void*>(GetProcAddress(dbghelp, "SearchTreeForFileW")));
    if (!search) {
        std::fprintf(stderr, "search_bench: SearchTreeForFileW not found\n");
        return 2;
    }
    const auto bare = [&] {
        wchar_t buffer[MAX_PATH + 1] = {};
        search(root.c_str(), kMissingName, buffer);
    };

    program();  // warm the file system caches for both
    bare();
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
    const double ratio = Median(programTimes) / Median(bareTimes);
    std::printf("search: program %.3f s, bare SearchTreeForFileW %.3f s, ratio %.3f (bound %.2f) %s\n",
                Median(programTimes), Median(bareTimes), ratio, kBound, ratio <= kBound ? "ok" : "PAST BOUND");
    return ratio <= kBound ? 0 : 1;
}
