#include <windows.h>

#include "platform/win32/DefaultAppsPolicy.h"

#include <lm.h>
#include <shlwapi.h>
#include <wincrypt.h>
#include <xmllite.h>

#include <exception>
#include <optional>

#include "platform/DrivePath.h"
#include "platform/win32/AnyLength.h"
#include "platform/win32/DriveMayWait.h"
#include "platform/win32/Handles.h"
#include "platform/win32/RegistryRead.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

namespace {

constexpr wchar_t kGroupPolicy[] = L"SOFTWARE\\Policies\\Microsoft\\Windows\\System";
// Where current Windows keeps the device management's value: not a documented interface.
constexpr wchar_t kDevicePolicy[] = L"SOFTWARE\\Microsoft\\PolicyManager\\current\\device\\ApplicationDefaults";
constexpr wchar_t kValue[] = L"DefaultAssociationsConfiguration";
// IID_IXmlReader as xmllite.h declares it, which no import library defines for MinGW.
constexpr GUID kXmlReaderId = {0x7279fc81, 0x709d, 0x4095, {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};
// A local association file is small; a larger one is no such file.
constexpr DWORD kLargestFile = 4 * 1024 * 1024;

// The policy's text; nothing where it is missing, empty or no text. A value
// that cannot be read may hold a policy.
struct PolicyRead {
    bool failed = false;
    std::optional<std::wstring> text;
};
PolicyRead PolicyText(const wchar_t* key) {
    const ValueRead read = ReadValue(HKEY_LOCAL_MACHINE, key, kValue);
    if (read.status != kErrorSuccess) return {true, std::nullopt};
    const auto text = read.value ? TextOf(*read.value) : std::nullopt;
    if (!text || text->empty()) return {};
    return {false, ToWide(*text)};
}

}  // namespace

bool JoinedToADomain() {
    try {
        using JoinFn = NET_API_STATUS NET_API_FUNCTION(LPCWSTR, LPWSTR*, PNETSETUP_JOIN_STATUS);
        using FreeFn = NET_API_STATUS NET_API_FUNCTION(LPVOID);
        const SystemLibrary netapi(L"netapi32.dll");
        LPWSTR name = nullptr;
        NETSETUP_JOIN_STATUS status = NetSetupUnknownStatus;
        if (netapi.Get<JoinFn>("NetGetJoinInformation")(nullptr, &name, &status) != NERR_Success) return true;
        netapi.Get<FreeFn>("NetApiBufferFree")(name);
        return status == NetSetupDomainName;
    } catch (const std::exception&) {
        return true;
    }
}

namespace {

// A file on a drive of this PC that answers at once; a share may not.
bool LocalFile(const std::wstring& path) { return StartsAtADrivesRoot(path) && !DriveMayWait(ToUtf8(path)); }

std::optional<std::string> FileBytes(const std::wstring& path) {
    const FileHandle file(CreateFileW(AtAnyLength(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > kLargestFile) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> Base64Decoded(const std::wstring& text) {
    DWORD size = 0;
    if (!CryptStringToBinaryW(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, nullptr, &size,
                              nullptr, nullptr))
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!CryptStringToBinaryW(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64,
                              reinterpret_cast<BYTE*>(bytes.data()), &size, nullptr, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

std::wstring Attribute(IXmlReader& reader, const wchar_t* name) {
    const wchar_t* value = nullptr;
    if (reader.MoveToAttributeByName(name, nullptr) != S_OK || FAILED(reader.GetValue(&value, nullptr)) || !value)
        return {};
    return value;
}

}  // namespace

PolicyOn AssociationIn(const std::string& bytes, const std::string& extension) {
    try {
        using CreateFn = HRESULT WINAPI(REFIID, void**, IMalloc*);
        const SystemLibrary xmllite(L"xmllite.dll");
        ComPtr<IXmlReader> reader;
        if (FAILED(xmllite.Get<CreateFn>("CreateXmlReader")(kXmlReaderId, reinterpret_cast<void**>(reader.out()),
                                                            nullptr)))
            return PolicyOn::MaySetIt;
        ComPtr<IStream> stream;
        *stream.out() = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        if (!stream || FAILED(reader->SetInput(stream.get()))) return PolicyOn::MaySetIt;
        // No DTD: the file is data, and a crafted one must not make the reader fetch or expand anything.
        reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
        const std::wstring wanted = ToWide(extension);
        PolicyOn found = PolicyOn::Nothing;
        bool both = false;            // listed as set and as suggested
        bool isAssociations = false;  // the root is DefaultAssociations
        XmlNodeType type{};
        HRESULT read = S_OK;
        while ((read = reader->Read(&type)) == S_OK) {
            const wchar_t* name = nullptr;
            if (type != XmlNodeType_Element || FAILED(reader->GetLocalName(&name, nullptr))) continue;
            if (CompareStringOrdinal(name, -1, L"DefaultAssociations", -1, TRUE) == CSTR_EQUAL) isAssociations = true;
            if (CompareStringOrdinal(name, -1, L"Association", -1, TRUE) != CSTR_EQUAL) continue;
            const std::wstring identifier = Attribute(*reader.get(), L"Identifier");
            if (CompareStringOrdinal(identifier.c_str(), -1, wanted.c_str(), -1, TRUE) != CSTR_EQUAL) continue;
            const std::wstring suggested = Attribute(*reader.get(), L"Suggested");
            const PolicyOn listed = CompareStringOrdinal(suggested.c_str(), -1, L"true", -1, TRUE) == CSTR_EQUAL
                                        ? PolicyOn::Suggested
                                        : PolicyOn::SetsIt;
            both = both || (found != PolicyOn::Nothing && found != listed);
            found = listed;
        }
        // A file that does not parse to its end, or is no association file, may say anything of the extension.
        if (read != S_FALSE || !isAssociations) return PolicyOn::MaySetIt;
        return both ? PolicyOn::MaySetIt : found;
    } catch (const std::exception&) {
        return PolicyOn::MaySetIt;
    }
}

PolicyOn DefaultAppsPolicyFor(const std::string& extension, JoinedFn joined) {
    const PolicyRead device = PolicyText(kDevicePolicy);
    if (device.failed) return PolicyOn::MaySetIt;
    if (device.text) {
        const auto bytes = Base64Decoded(*device.text);
        return bytes ? AssociationIn(*bytes, extension) : PolicyOn::MaySetIt;
    }
    const PolicyRead file = PolicyText(kGroupPolicy);
    if ((!file.failed && !file.text) || !joined()) return PolicyOn::Nothing;
    // Read at once or not at all: a share that does not answer must not stop the box.
    if (file.failed || !LocalFile(*file.text)) return PolicyOn::MaySetIt;
    const auto bytes = FileBytes(*file.text);
    return bytes ? AssociationIn(*bytes, extension) : PolicyOn::MaySetIt;
}

}  // namespace dxfsxf::win32
