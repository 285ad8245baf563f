// The office's default-associations policy, read as the program reads it:
// where Windows keeps it, what the association file says of an extension,
// and what is only a suggestion.
#include <windows.h>

#include <gtest/gtest.h>
#include <lm.h>

#include <functional>
#include <string>

#include "platform/win32/AnyLength.h"
#include "platform/win32/DefaultAppsPolicy.h"
#include "platform/win32/Utf.h"
#include "tests/support/Win32Files.h"
#include "tests/support/Win32Registry.h"

namespace dxfsxf::test {
namespace {

const std::string kListsDxf =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DefaultAssociations>\n"
    "  <Association Identifier=\".pdf\" ProgId=\"AcroExch.Document\" ApplicationName=\"Reader\" />\n"
    "  <Association Identifier=\".DXF\" ProgId=\"DXFfile\" ApplicationName=\"verdal\" />\n"
    "</DefaultAssociations>\n";
const std::string kSuggestsDxf =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DefaultAssociations>\n"
    "  <Association Identifier=\".dxf\" ProgId=\"DXFfile\" ApplicationName=\"verdal\" Suggested=\"true\" />\n"
    "</DefaultAssociations>\n";
const std::string kOnlyPdf =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DefaultAssociations>\n"
    "  <Association Identifier=\".pdf\" ProgId=\"AcroExch.Document\" ApplicationName=\"Reader\" />\n"
    "</DefaultAssociations>\n";

bool JoinedToADomain() {
    LPWSTR name = nullptr;
    NETSETUP_JOIN_STATUS status = NetSetupUnknownStatus;
    if (NetGetJoinInformation(nullptr, &name, &status) != NERR_Success) return false;
    NetApiBufferFree(name);
    return status == NetSetupDomainName;
}

TEST(DefaultAppsPolicy, WhatTheAssociationFileSaysOfAnExtension) {
    std::string utf16;
    for (const char c : kListsDxf) utf16 += {c, '\0'};
    const struct {
        const char* name;
        std::string file;
        PolicyOn onDxf;
    } cases[] = {
        {"listed, in another letter case", kListsDxf, PolicyOn::SetsIt},
        {"listed, the file in UTF-16", "\xFF\xFE" + utf16, PolicyOn::SetsIt},
        {"suggested only", kSuggestsDxf, PolicyOn::Suggested},
        {"not listed: only .pdf", kOnlyPdf, PolicyOn::Nothing},
        // Which of the two Windows applies is not documented.
        {"listed twice, set then suggested",
         "<DefaultAssociations><Association Identifier=\".dxf\" ProgId=\"A\" ApplicationName=\"a\" />"
         "<Association Identifier=\".dxf\" ProgId=\"B\" ApplicationName=\"b\" Suggested=\"true\" />"
         "</DefaultAssociations>",
         PolicyOn::MaySetIt},
        {"listed twice, suggested then set",
         "<DefaultAssociations><Association Identifier=\".dxf\" ProgId=\"B\" ApplicationName=\"b\" Suggested=\"true\" />"
         "<Association Identifier=\".dxf\" ProgId=\"A\" ApplicationName=\"a\" /></DefaultAssociations>",
         PolicyOn::MaySetIt},
        {"listed twice, set both times",
         "<DefaultAssociations><Association Identifier=\".dxf\" ProgId=\"A\" ApplicationName=\"a\" />"
         "<Association Identifier=\".DXF\" ProgId=\"B\" ApplicationName=\"b\" /></DefaultAssociations>",
         PolicyOn::SetsIt},
        {"not XML", "DXF=verdal", PolicyOn::MaySetIt},
        {"cut short", kListsDxf.substr(0, 60), PolicyOn::MaySetIt},
        {"a document type declaration, not followed",
         "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"http://example.invalid/\">]><DefaultAssociations/>",
         PolicyOn::MaySetIt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win32::AssociationIn(c.file, ".dxf"), c.onDxf);
    }
    EXPECT_EQ(win32::AssociationIn(kListsDxf, ".pdf"), PolicyOn::SetsIt);
    EXPECT_EQ(win32::AssociationIn(kListsDxf, ".sfc"), PolicyOn::Nothing);
}

// The device management's value (the file itself, in base64) wins over the
// Group Policy's (the file's path), which Windows applies on a PC joined to a
// domain only; a value that is no text, or empty, is no policy.
// The policy values this test wrote go when it ends, also after a failed assertion.
struct PoliciesGoAtTheEnd {
    ~PoliciesGoAtTheEnd() { RemoveDefaultAppsPolicies(); }
};

TEST(DefaultAppsPolicy, IsReadWhereWindowsKeepsIt) {
    DXFSXF_NEEDS_THE_POLICY_KEYS();
    const PoliciesGoAtTheEnd policiesGo;
    const std::wstring file = BinFolder() + L"\\policy-lists-dxf.xml";
    WriteFileBytes(file, kListsDxf);
    const PolicyOn groupPolicy = JoinedToADomain() ? PolicyOn::SetsIt : PolicyOn::Nothing;
    const DWORD zero = 0;
    const struct {
        const char* name;
        std::function<void()> set;
        PolicyOn onDxf;
    } cases[] = {
        {"none", [] {}, PolicyOn::Nothing},
        {"the device policy lists .dxf", [] { SetDefaultAppsPolicy(kDevicePolicyKey, Base64Of(kListsDxf)); },
         PolicyOn::SetsIt},
        {"the device policy lists .pdf only", [] { SetDefaultAppsPolicy(kDevicePolicyKey, Base64Of(kOnlyPdf)); },
         PolicyOn::Nothing},
        {"the device policy is no base64", [] { SetDefaultAppsPolicy(kDevicePolicyKey, L"not base64 at all!"); },
         PolicyOn::MaySetIt},
        {"the device policy wins",
         [&] {
             SetDefaultAppsPolicy(kDevicePolicyKey, Base64Of(kOnlyPdf));
             SetDefaultAppsPolicy(kGroupPolicyKey, file);
         },
         PolicyOn::Nothing},
        {"the Group Policy names a local file that lists .dxf", [&] { SetDefaultAppsPolicy(kGroupPolicyKey, file); },
         groupPolicy},
        {"the Group Policy names a share",
         [] { SetDefaultAppsPolicy(kGroupPolicyKey, L"\\\\server.invalid\\share\\assoc.xml"); },
         JoinedToADomain() ? PolicyOn::MaySetIt : PolicyOn::Nothing},
        {"a number 0",
         [&] {
             RegSetKeyValueW(HKEY_LOCAL_MACHINE, kDevicePolicyKey, kPolicyValue, REG_DWORD, &zero, sizeof zero);
             RegSetKeyValueW(HKEY_LOCAL_MACHINE, kGroupPolicyKey, kPolicyValue, REG_DWORD, &zero, sizeof zero);
         },
         PolicyOn::Nothing},
        {"empty texts",
         [] {
             SetDefaultAppsPolicy(kDevicePolicyKey, L"");
             SetDefaultAppsPolicy(kGroupPolicyKey, L"");
         },
         PolicyOn::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveDefaultAppsPolicies();
        c.set();
        EXPECT_EQ(win32::DefaultAppsPolicyFor(".dxf"), c.onDxf);
    }
    RemoveDefaultAppsPolicies();
    DeleteFileW(win32::AtAnyLength(file).c_str());
}

// The Group Policy as a PC joined to a domain reads it, and one in a
// workgroup: a local file is read, a share or a file that is not there may
// set the kind; in a workgroup, Windows applies none of them.
TEST(DefaultAppsPolicy, TheGroupPolicyAsADomainPCAndAWorkgroupPCReadIt) {
    DXFSXF_NEEDS_THE_POLICY_KEYS();
    const PoliciesGoAtTheEnd policiesGo;
    const std::wstring file = BinFolder() + L"\\policy-lists-dxf.xml";
    WriteFileBytes(file, kListsDxf);
    const std::wstring suggests = BinFolder() + L"\\policy-suggests-dxf.xml";
    WriteFileBytes(suggests, kSuggestsDxf);
    const struct {
        const char* name;
        std::wstring path;
        PolicyOn onADomain;
    } cases[] = {
        {"a local file that lists .dxf", file, PolicyOn::SetsIt},
        {"a local file that suggests .dxf", suggests, PolicyOn::Suggested},
        {"a share", L"\\\\server.invalid\\share\\assoc.xml", PolicyOn::MaySetIt},
        {"a local file that is not there", BinFolder() + L"\\no-such-policy.xml", PolicyOn::MaySetIt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveDefaultAppsPolicies();
        SetDefaultAppsPolicy(kGroupPolicyKey, c.path);
        EXPECT_EQ(win32::DefaultAppsPolicyFor(".dxf", [] { return true; }), c.onADomain);
        EXPECT_EQ(win32::DefaultAppsPolicyFor(".dxf", [] { return false; }), PolicyOn::Nothing);
    }
    RemoveDefaultAppsPolicies();
    DeleteFileW(win32::AtAnyLength(file).c_str());
    DeleteFileW(win32::AtAnyLength(suggests).c_str());
}

}  // namespace
}  // namespace dxfsxf::test
