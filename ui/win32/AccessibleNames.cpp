// The GUIDs of oleacc.h defined here, so that oleacc.dll is loaded by COM
// only, from the path Windows registered for it, and never with the exe.
#include <windows.h>
#include <initguid.h>

#include "ui/win32/AccessibleNames.h"

#include <oleacc.h>

namespace dxfsxf::win32 {

bool AccessibleNames::Ready() {
    if (!com_) {
        com_.emplace(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                    reinterpret_cast<void**>(services_.out()))))
            services_.reset();
    }
    return static_cast<bool>(services_);
}

void AccessibleNames::Give(HWND control, const std::wstring& name) {
    HRESULT given = E_FAIL;
    if (calls_.give)
        given = calls_.give(control, name.c_str());
    else if (Ready())
        given = services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                          name.c_str());
    if (SUCCEEDED(given)) named_.push_back(control);
}

void AccessibleNames::ClearAll() {
    for (HWND control : named_) {
        if (calls_.clear)
            calls_.clear(control);
        else if (services_)
            services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &PROPID_ACC_NAME, 1);
    }
    named_.clear();
    services_.reset();
}

}  // namespace dxfsxf::win32
