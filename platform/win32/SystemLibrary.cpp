#include "platform/win32/SystemLibrary.h"

#include <utility>

#include "platform/RuntimeError.h"
#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

SystemLibrary::SystemLibrary(const wchar_t* name)
    : name_(name), module_(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}

FARPROC SystemLibrary::Address(const char* function) const {
    FARPROC address = module_ ? GetProcAddress(module_.get(), function) : nullptr;
    if (!address) throw RuntimeError(ToUtf8(name_) + " の " + function + " を読み込めません。");
    return address;
}

}  // namespace dxfsxf::win32
