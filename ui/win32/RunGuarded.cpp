#include "ui/win32/RunGuarded.h"

#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

void ShowFatalError(HWND owner, const std::string& what) {
    const std::wstring text = L"エラーが発生したため、dxfsxf を終了します。\n\n" + ToWide(what);
    MessageBoxW(owner, text.c_str(), L"dxfsxf", MB_OK | MB_ICONERROR);
    ExitProcess(1);
}

}  // namespace dxfsxf::win32
