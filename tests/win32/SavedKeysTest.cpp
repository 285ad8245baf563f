// The keys a run changes on a Windows PC come back as they were: each with
// its values and subkeys, a key that was not there goes again, and a copy
// left by a run that was broken off is put back before the next run saves.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Win32Registry.h"

namespace dxfsxf::test {
namespace {

constexpr wchar_t kUnder[] = L"Software\\dxfsxf-tests\\saved-by-a-test";
constexpr const wchar_t* kKeys[] = {L"DxfsxfTest.Kept", L"DxfsxfTest.Absent"};
constexpr const wchar_t* kExtensions[] = {L".dxfsxfkept"};

void Write(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    ASSERT_EQ(RegSetKeyValueW(root, key.c_str(), name, REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

class SavedKeysTest : public testing::Test {
protected:
    void SetUp() override {
        TearDown();
        for (HKEY root : Roots()) {
            Write(root, kept_, nullptr, L"kept");
            Write(root, kept_ + L"\\shell\\open\\command", nullptr, L"\"M:\\kept.exe\" \"%1\"");
        }
        Write(HKEY_CURRENT_USER, extension_ + L"\\OpenWithProgids", L"DxfsxfTest.Kept", L"");
    }
    void TearDown() override {
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
            for (const wchar_t* key : kKeys) RemoveKey(root, kClassesKey + std::wstring(key));
        RemoveKey(HKEY_CURRENT_USER, extension_);
        RemoveKey(HKEY_CURRENT_USER, kUnder);
    }
    // The user's classes, and the machine's where this process may change them.
    std::vector<HKEY> Roots() const {
        if (MayWriteMachineKeys()) return {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
        return {HKEY_CURRENT_USER};
    }
    void ExpectAsBefore() const {
        for (HKEY root : Roots()) {
            SCOPED_TRACE(root == HKEY_CURRENT_USER ? "the user's classes" : "the machine's classes");
            EXPECT_EQ(KeyValue(root, kept_), L"kept");
            EXPECT_EQ(KeyValue(root, kept_ + L"\\shell\\open\\command"), L"\"M:\\kept.exe\" \"%1\"");
            EXPECT_FALSE(KeyThere(root, absent_)) << "a key that was not there stays away";
        }
        EXPECT_EQ(KeyValue(HKEY_CURRENT_USER, extension_ + L"\\OpenWithProgids", L"DxfsxfTest.Kept"), L"");
        EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, extension_ + L"\\UserChoice"));
        EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, kUnder)) << "no copy is left";
    }

    const std::wstring kept_ = kClassesKey + std::wstring(kKeys[0]);
    const std::wstring absent_ = kClassesKey + std::wstring(kKeys[1]);
    const std::wstring extension_ = kFileExtsKey + std::wstring(kExtensions[0]);
};

TEST_F(SavedKeysTest, WhatARunChangesComesBack) {
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a value changed",
         [&] {
             for (HKEY root : Roots()) Write(root, kept_, nullptr, L"changed");
         }},
        {"a key removed",
         [&] {
             for (HKEY root : Roots()) RemoveKey(root, kept_);
         }},
        {"a subkey added",
         [&] {
             for (HKEY root : Roots()) Write(root, kept_ + L"\\shell\\edit\\command", nullptr, L"x");
         }},
        {"a key made that was not there",
         [&] {
             for (HKEY root : Roots()) Write(root, absent_ + L"\\shell\\open\\command", nullptr, L"x");
         }},
        {"a choice made for the extension",
         [&] { Write(HKEY_CURRENT_USER, extension_ + L"\\UserChoice", L"ProgId", L"DxfsxfTest.Kept"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SavedKeys saved(kUnder);
        saved.Save(kKeys, kExtensions);
        c.change();
        saved.PutBack();
        ExpectAsBefore();
    }
}

TEST_F(SavedKeysTest, ARunBrokenOffIsPutBackBeforeTheNextSaves) {
    SavedKeys(kUnder).Save(kKeys, kExtensions);
    for (HKEY root : Roots()) Write(root, kept_, nullptr, L"left by a run that did not end");
    Write(HKEY_CURRENT_USER, extension_ + L"\\UserChoice", L"ProgId", L"DxfsxfTest.Kept");

    SavedKeys next(kUnder);
    next.Save(kKeys, kExtensions);
    EXPECT_EQ(KeyValue(HKEY_CURRENT_USER, kept_), L"kept") << "put back as the next run starts";
    next.PutBack();
    ExpectAsBefore();
}

TEST_F(SavedKeysTest, CopiesSavedOnlyInPartAreNotPutBack) {
    // A save that ended before it was complete changed nothing: its copy is stale.
    Write(HKEY_CURRENT_USER, std::wstring(kUnder) + L"\\user classes\\keys\\DxfsxfTest.Kept", nullptr, L"stale");
    const DWORD kept = 1;
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, (std::wstring(kUnder) + L"\\user classes").c_str(), L"DxfsxfTest.Kept",
                              REG_DWORD, &kept, sizeof kept),
              ERROR_SUCCESS);
    SavedKeys saved(kUnder);
    saved.Save(kKeys, kExtensions);
    EXPECT_EQ(KeyValue(HKEY_CURRENT_USER, kept_), L"kept");
    saved.PutBack();
    ExpectAsBefore();
}

}  // namespace
}  // namespace dxfsxf::test
