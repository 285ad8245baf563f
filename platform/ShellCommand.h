// The program an open command starts, read as the shell reads it: the
// quoted first token, or the text up to the first blank.
#pragma once

#include <string>
#include <string_view>

namespace dxfsxf {

inline std::string ProgramOfCommand(std::string_view command) {
    if (!command.empty() && command.front() == '"') {
        const auto close = command.find('"', 1);
        return std::string(command.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    return std::string(command.substr(0, command.find(' ')));
}

}  // namespace dxfsxf
