#include "ui/FitText.h"

#include <algorithm>

#include "platform/TextUnits.h"

namespace dxfsxf {

namespace {

// Where the text may be cut, in UTF-16 units: before each cluster by the one
// rule of every cut (ClusterBreaks), and at its end.
std::vector<std::size_t> CutPlaces(std::wstring_view text) {
    std::vector<std::size_t> places;
    ClusterBreaks breaks;
    for (std::size_t at = 0, length = 1; at < text.size(); at += length)
        if (breaks.StartsBefore(Utf16CodePointAt(text, at, length))) places.push_back(at);
    places.push_back(text.size());
    return places;
}

// The last place to cut at or before index.
std::size_t BackToCharacterStart(const std::vector<std::size_t>& places, std::size_t index) {
    return *(std::upper_bound(places.begin(), places.end(), index) - 1);
}

// The longest run of whole clusters from start that fits, at least one
// cluster. Measured in runs that double until one is too wide, so that a
// line costs what it holds, not what the rest of the text does.
std::size_t FittingEnd(std::wstring_view text, const std::vector<std::size_t>& places, std::size_t start, int maxWidth,
                       const TextWidth& width) {
    std::size_t low = start + 1, run = 16, high = std::min(text.size(), start + run);
    while (high < text.size() && width(text.substr(start, high - start)) <= maxWidth) {
        low = high;
        run *= 2;
        high = std::min(text.size(), start + run);
    }
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (width(text.substr(start, mid - start)) <= maxWidth)
            low = mid;
        else
            high = mid - 1;
    }
    const std::size_t end = BackToCharacterStart(places, low);
    return end > start ? end : *std::upper_bound(places.begin(), places.end(), start);
}

std::wstring WithMiddleElided(std::wstring_view text, std::size_t kept, std::size_t nameLength) {
    const std::vector<std::size_t> places = CutPlaces(text);
    const std::size_t tail = EndKeptOfMiddleCut(kept, nameLength);
    const std::size_t head = BackToCharacterStart(places, kept - tail);
    const std::size_t tailStart = BackToCharacterStart(places, text.size() - tail);
    std::wstring result(text.substr(0, head));
    result += kEllipsis;
    result += text.substr(tailStart);
    return result;
}

}  // namespace

std::vector<std::wstring> WrapText(std::wstring_view text, int maxWidth, const TextWidth& width,
                                   std::size_t mostLines) {
    const std::vector<std::size_t> places = CutPlaces(text);
    std::vector<std::wstring> lines;
    for (std::size_t start = 0; start < text.size() && lines.size() < mostLines;) {
        const std::size_t end = FittingEnd(text, places, start, maxWidth, width);
        lines.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::vector<std::wstring> FitText(std::wstring_view text, int maxWidth, int maxLines, const TextWidth& width) {
    // One line more than the box holds says that it does not fit: the rest is not laid out.
    const std::size_t most = static_cast<std::size_t>(std::max(maxLines, 1));
    auto lines = WrapText(text, maxWidth, width, most + 1);
    if (lines.size() <= most) return lines;

    const std::size_t slash = text.rfind(L'\\');
    const std::size_t nameLength = slash == std::wstring_view::npos ? 0 : text.size() - slash;
    std::size_t low = 0, high = text.size() - 1;
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (WrapText(WithMiddleElided(text, mid, nameLength), maxWidth, width, most + 1).size() <= most)
            low = mid;
        else
            high = mid - 1;
    }
    return WrapText(WithMiddleElided(text, low, nameLength), maxWidth, width, most);
}

}  // namespace dxfsxf
