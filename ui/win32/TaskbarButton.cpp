#include "ui/win32/TaskbarButton.h"

namespace dxfsxf::win32 {

void TaskbarButton::ShowBusy(HWND window, bool busy) {
    const TBPFLAG state = busy ? TBPF_INDETERMINATE : TBPF_NOPROGRESS;
    if (setState_) return setState_(window, state);
    if (!com_) {
        // Asked for once, at the first search: COM and the taskbar cost nothing at start-up.
        com_.emplace(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(list_.out()))) ||
            FAILED(list_->HrInit()))
            list_.reset();
    }
    if (list_) list_->SetProgressState(window, state);
}

}  // namespace dxfsxf::win32
