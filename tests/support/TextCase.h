// ASCII lower case, as Windows compares file and key names in the tests.
#pragma once

#include <algorithm>
#include <string>

namespace dxfsxf::test {

template <typename Char>
std::basic_string<Char> Lower(std::basic_string<Char> text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](Char c) { return c >= Char('A') && c <= Char('Z') ? Char(c - 'A' + 'a') : c; });
    return text;
}

inline std::string Lower(const char* text) { return Lower(std::string(text)); }
inline std::wstring Lower(const wchar_t* text) { return Lower(std::wstring(text)); }

}  // namespace dxfsxf::test
