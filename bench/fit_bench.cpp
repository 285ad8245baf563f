// How long a result field takes to fit the longest outside texts (a path
// and 100,000 combining marks, a chain of joined emoji, 30,000 letters,
// 15,000 Japanese characters) into its three lines, measured with the
// system's own text extents: the repaint's worst case.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Text.h"
#include "bench/Median.h"
#include "platform/win32/Utf.h"
#include "ui/FitText.h"

namespace {
std::wstring Repeated(const std::wstring& piece, std::size_t times) {
    std::wstring text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}
}  // namespace

int wmain() {
    using namespace dxfsxf;
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS UI Gothic");
    SelectObject(dc, font);
    const auto width = [dc](std::wstring_view text) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const struct {
        const char* name;
        std::wstring text;
    } cases[] = {
        {"100,000 marks", L"D:\\a" + Repeated(L"\u0301", 100000)},
        {"10,000 joined emoji", L"D:\\" + Repeated(L"\U0001F468\u200D", 10000) + L"x.exe"},
        {"30,000 letters", L"D:\\" + std::wstring(30000, L'x') + L".exe"},
        {"15,000 Japanese characters", L"D:\\" + Repeated(L"設", 15000) + L".exe"},
    };
    constexpr double kBoundMilliseconds = 250;
    int status = 0;
    for (const auto& c : cases) {
        std::vector<double> rounds;
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            const std::wstring shown = win32::ToWide(Printable(win32::ToUtf8(c.text)));
            (void)FitText(shown, 300, 3, width);
            rounds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        const double median = Median(rounds);
        const bool ok = median <= kBoundMilliseconds;
        if (!ok) status = 1;
        std::printf("fit: a field of %s fitted in %.1f ms (bound %.0f ms) %s\n", c.name, median, kBoundMilliseconds,
                    ok ? "ok" : "PAST BOUND");
    }
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return status;
}
