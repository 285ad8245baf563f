// Names that screen readers read where a control's caption alone does not
// tell it from another, kept for the control by Windows' accessibility
// (an annotation of oleacc's).
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/Handles.h"

namespace dxfsxf::win32 {

class AccessibleNames {
public:
    // What oleacc is told; the tests read it at this seam, since Wine's oleacc keeps no names.
    struct Calls {
        HRESULT (*give)(HWND control, const wchar_t* name) = nullptr;
        HRESULT (*clear)(HWND control) = nullptr;
    };
    AccessibleNames() = default;
    explicit AccessibleNames(Calls calls) : calls_(calls) {}
    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;

    // Where oleacc refuses, the control is read by its caption, as it would
    // be without a name: nothing the user does fails for it.
    void Give(HWND control, const std::wstring& name);
    // Before the controls go, since a later window may get the same handle.
    void ClearAll();

private:
    bool Ready();

    Calls calls_{};
    std::optional<ComScope> com_;  // made at the first name, before the services, which go first
    ComPtr<IAccPropServices> services_;
    std::vector<HWND> named_;
};

}  // namespace dxfsxf::win32
