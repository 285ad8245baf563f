// An error the window logic does not handle: the run time shows it in a
// message box and ends the program. Thrown by the logic and by the system
// code beneath it alike.
#pragma once

#include <stdexcept>

namespace dxfsxf {

class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace dxfsxf
