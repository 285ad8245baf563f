#include "ui/win32/RunGuarded.h"

#include "app/Messages.h"
#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

void ShowFatalError(HWND owner, const std::string& what) {
    const std::wstring text = ToWide(message::Fatal(what));
    MessageBoxW(owner, text.c_str(), L"dxfsxf", MB_OK | MB_ICONERROR);
    ExitProcess(1);
}

}  // namespace dxfsxf::win32
