#include "ui/win32/TaskbarButton.h"

namespace dxfsxf::win32 {

TaskbarButton::~TaskbarButton() {
    if (list_) list_->Release();
}

void TaskbarButton::ShowBusy(HWND window, bool busy) {
    const TBPFLAG state = busy ? TBPF_INDETERMINATE : TBPF_NOPROGRESS;
    if (setState_) return setState_(window, state);
    if (!tried_) {
        tried_ = true;
        // Asked for once, at the first search: COM and the taskbar cost nothing at start-up.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&list_))) ||
            FAILED(list_->HrInit())) {
            if (list_) list_->Release();
            list_ = nullptr;
        }
    }
    if (list_) list_->SetProgressState(window, state);
}

}  // namespace dxfsxf::win32
