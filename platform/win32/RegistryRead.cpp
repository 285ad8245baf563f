#include "platform/win32/RegistryRead.h"

#include "platform/win32/Handles.h"

namespace dxfsxf::win32 {

ValueRead ReadValue(HKEY root, const std::wstring& subKey, const std::wstring& name) {
    RegKey key;
    const LSTATUS opened = RegOpenKeyExW(root, subKey.c_str(), 0, KEY_QUERY_VALUE, key.out());
    if (opened == ERROR_FILE_NOT_FOUND) return {};
    if (opened != ERROR_SUCCESS) return {opened, std::nullopt};
    RegistryValue value;
    for (;;) {
        DWORD type = 0, size = static_cast<DWORD>(value.bytes.size());
        const LSTATUS status = RegQueryValueExW(key.get(), name.empty() ? nullptr : name.c_str(), nullptr, &type,
                                                value.bytes.empty() ? nullptr : value.bytes.data(), &size);
        if (status == ERROR_SUCCESS && size <= value.bytes.size()) {
            value.type = type;
            value.bytes.resize(size);
            return {kErrorSuccess, value};
        }
        if (status == ERROR_FILE_NOT_FOUND) return {};
        // The first call, or the value grew meanwhile: ask again with room for it.
        if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) return {status, std::nullopt};
        value.bytes.resize(size);
    }
}

}  // namespace dxfsxf::win32
