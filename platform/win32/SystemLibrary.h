// A DLL loaded from the system folder only, never from beside the exe, so a
// planted version.dll or dbghelp.dll in the user's Downloads is not run.
#pragma once

#include <windows.h>

#include "platform/win32/Handles.h"

namespace dxfsxf::win32 {

class SystemLibrary {
public:
    explicit SystemLibrary(const wchar_t* name);

    // The function of that name; throws RuntimeError when the DLL or the
    // function is missing.
    template <typename Function>
    Function* Get(const char* function) const {
        return reinterpret_cast<Function*>(reinterpret_cast<void*>(Address(function)));
    }

private:
    FARPROC Address(const char* function) const;

    const wchar_t* name_;
    Module module_;
};

}  // namespace dxfsxf::win32
