#include "ui/FitText.h"

#include <algorithm>

#include "platform/TextUnits.h"

namespace dxfsxf {

namespace {

bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The character that starts at index, and the index of the one before it.
char32_t CharacterAt(std::wstring_view text, std::size_t index) {
    if (IsHighSurrogate(text[index]) && index + 1 < text.size() && IsLowSurrogate(text[index + 1]))
        return 0x10000 + ((static_cast<char32_t>(text[index]) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
    return static_cast<char32_t>(text[index]);
}
std::size_t PreviousStart(std::wstring_view text, std::size_t index) {
    return index >= 2 && IsLowSurrogate(text[index - 1]) && IsHighSurrogate(text[index - 2]) ? index - 2 : index - 1;
}

// Never split what a reader sees as one character: a surrogate pair, a
// character and its marks or joined characters, a flag's pair.
std::size_t BackToCharacterStart(std::wstring_view text, std::size_t index) {
    while (index > 0 && index < text.size()) {
        if (IsLowSurrogate(text[index]) && IsHighSurrogate(text[index - 1])) {
            --index;
            continue;
        }
        const std::size_t previous = PreviousStart(text, index);
        const char32_t c = CharacterAt(text, index);
        std::size_t regionals = 0;  // the regional indicators just before, where they matter
        for (std::size_t at = index;
             IsRegionalIndicator(c) && at > 0 && IsRegionalIndicator(CharacterAt(text, PreviousStart(text, at)));
             at = PreviousStart(text, at))
            ++regionals;
        if (MayBreakBetween(CharacterAt(text, previous), c, regionals)) break;
        index = previous;
    }
    return index;
}

// The longest prefix of text that fits, at least one character.
std::size_t FittingPrefix(std::wstring_view text, int maxWidth, const TextWidth& width) {
    std::size_t low = 1, high = text.size();
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (width(text.substr(0, mid)) <= maxWidth)
            low = mid;
        else
            high = mid - 1;
    }
    std::size_t length = BackToCharacterStart(text, low);
    if (length == 0) length = (text.size() > 1 && IsLowSurrogate(text[1])) ? 2 : 1;
    return length;
}

std::wstring WithMiddleElided(std::wstring_view text, std::size_t kept, std::size_t nameLength) {
    const std::size_t tail = EndKeptOfMiddleCut(kept, nameLength);
    const std::size_t head = BackToCharacterStart(text, kept - tail);
    const std::size_t tailStart = BackToCharacterStart(text, text.size() - tail);
    std::wstring result(text.substr(0, head));
    result += kEllipsis;
    result += text.substr(tailStart);
    return result;
}

}  // namespace

std::vector<std::wstring> WrapText(std::wstring_view text, int maxWidth, const TextWidth& width) {
    std::vector<std::wstring> lines;
    while (!text.empty()) {
        const std::size_t length = FittingPrefix(text, maxWidth, width);
        lines.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

std::vector<std::wstring> FitText(std::wstring_view text, int maxWidth, int maxLines, const TextWidth& width) {
    auto lines = WrapText(text, maxWidth, width);
    if (static_cast<int>(lines.size()) <= std::max(maxLines, 1)) return lines;

    const std::size_t slash = text.rfind(L'\\');
    const std::size_t nameLength = slash == std::wstring_view::npos ? 0 : text.size() - slash;
    std::size_t low = 0, high = text.size() - 1;
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (static_cast<int>(WrapText(WithMiddleElided(text, mid, nameLength), maxWidth, width).size()) <=
            std::max(maxLines, 1))
            low = mid;
        else
            high = mid - 1;
    }
    return WrapText(WithMiddleElided(text, low, nameLength), maxWidth, width);
}

}  // namespace dxfsxf
