// The same cases against the fakes and against Windows: the fakes must
// behave as the real shell, registry, file system and version reader do.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/contract/ContractWorld.h"
#include "tests/support/TextCase.h"
#include "tests/support/Utf16.h"

namespace dxfsxf::test {
namespace {

constexpr long kShellFileNotFound = 2;
constexpr long kShellNoAssociation = 31;

class Contract : public testing::Test {
protected:
    void TearDown() override {
        for (const auto& key : keys_) world_->RemoveClassesKey(key);
    }

    // A class key the test writes; removed again afterwards.
    std::string Key(const std::string& key) {
        keys_.push_back(key);
        return key;
    }

    std::unique_ptr<ContractWorld> world_ = MakeWorld();
    std::vector<std::string> keys_;
};

// Writes an association the way the program does and asks the shell for a
// document of that extension; returns what the shell names.
ShellLookup RegisterAndLookUp(ContractWorld& world, ClassesHive hive, const std::string& extension,
                              const std::string& progId, const std::string& program) {
    const std::string command = "\"" + program + "\" \"%1\"";
    const std::string commandKey = progId + "\\shell\\open\\command";
    EXPECT_EQ(world.os().SetClassesValue(hive, extension, "", progId), kErrorSuccess);
    EXPECT_EQ(world.os().SetClassesValue(hive, commandKey, "", command), kErrorSuccess);
    EXPECT_EQ(world.ReadClassesDefault(extension), progId);
    EXPECT_EQ(world.ReadClassesDefault(commandKey), command);
    const std::string document = world.Scratch() + "\\DXFDUMTEST" + extension;
    world.WriteFile(document, "");
    return world.os().ExecutableFor(document, world.Scratch());
}

TEST_F(Contract, ShellFindsTheProgramOfAWrittenAssociation) {
    const struct {
        const char* extension;
        const char* progId;
        const char* folder;
    } cases[] = {
        {".dxfsxfa", "DxfsxfTest.A", "CAD Tools"},
        {".dxfsxfb", "DxfsxfTest.B", "図面 ツール"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        const std::string program = world_->Scratch() + "\\" + c.folder + "\\verdal.exe";
        world_->MakeFolder(world_->Scratch() + "\\" + c.folder);
        world_->CopyFixture("fixture-none.exe", program);
        const ShellLookup found =
            RegisterAndLookUp(*world_, ClassesHive::ClassesRoot, Key(c.extension), Key(c.progId), program);
        EXPECT_GT(found.code, 32);
        EXPECT_EQ(Lower(found.executable), Lower(program));
    }
}

TEST_F(Contract, UsersOwnClassesAreWrittenUnderTheUsersHive) {
    const std::string extension = Key(".dxfsxfc"), progId = Key("DxfsxfTest.C");
    const std::string commandKey = progId + "\\shell\\open\\command";
    const std::string program = world_->Scratch() + "\\図面\\verdal.exe";
    world_->MakeFolder(world_->Scratch() + "\\図面");
    world_->CopyFixture("fixture-none.exe", program);
    const std::string command = "\"" + program + "\" \"%1\"";
    ASSERT_EQ(world_->os().SetClassesValue(ClassesHive::CurrentUserClasses, extension, "", progId), kErrorSuccess);
    ASSERT_EQ(world_->os().SetClassesValue(ClassesHive::CurrentUserClasses, commandKey, "", command), kErrorSuccess);
    EXPECT_EQ(world_->ReadUserClassesDefault(extension), progId);
    EXPECT_EQ(world_->ReadUserClassesDefault(commandKey), command);

    // Wine keeps HKEY_CURRENT_USER\Software\Classes out of HKEY_CLASSES_ROOT; Windows and the fakes merge it.
    if (!world_->MergesUserClasses()) return;
    const std::string document = world_->Scratch() + "\\DXFDUMTEST" + extension;
    world_->WriteFile(document, "");
    const ShellLookup found = world_->os().ExecutableFor(document, world_->Scratch());
    EXPECT_GT(found.code, 32);
    EXPECT_EQ(Lower(found.executable), Lower(program));
}

// REG_SZ as the shell and regedit read it: UTF-16, the byte count with the NUL.
TEST_F(Contract, DefaultValuesAreStoredWithTheirTerminatingNul) {
    const std::string values[] = {"DxfsxfTest.Raw", "\"M:\\図面 ツール\\verdal.exe\" \"%1\"", ""};
    int number = 0;
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        const std::string key = Key("DxfsxfTest.Raw" + std::to_string(++number));
        ASSERT_EQ(world_->os().SetClassesValue(ClassesHive::ClassesRoot, key, "", value), kErrorSuccess);
        const auto raw = world_->ReadRawClassesValue(key, "");
        ASSERT_TRUE(raw.has_value());
        EXPECT_EQ(raw->type, kRegSz);
        const std::u16string units = Utf16(value);
        ASSERT_EQ(raw->bytes.size(), (units.size() + 1) * 2);
        EXPECT_EQ(raw->bytes[raw->bytes.size() - 2], 0);
        EXPECT_EQ(raw->bytes[raw->bytes.size() - 1], 0);
        for (std::size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(raw->bytes[2 * i] | raw->bytes[2 * i + 1] << 8, units[i]) << "at " << i;
    }
}

// The Open-with list: an empty value named after the ProgID.
TEST_F(Contract, ANamedEmptyValueIsStoredAsOneNul) {
    const std::string key = Key(".dxfsxfw") + "\\OpenWithProgids";
    ASSERT_EQ(world_->os().SetClassesValue(ClassesHive::ClassesRoot, key, "DxfsxfTest.W", ""), kErrorSuccess);
    const auto raw = world_->ReadRawClassesValue(key, "DxfsxfTest.W");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->type, kRegSz);
    EXPECT_EQ(raw->bytes, (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(world_->ReadRawClassesValue(Key(".dxfsxfw"), ""), std::nullopt) << "the extension's default stays unset";
}

TEST_F(Contract, ClassesDefaultReadsWhatWasWritten) {
    const std::string key = Key("DxfsxfTest.Read") + "\\shell\\open\\command";
    const std::string command = "\"M:\\図面 ツール\\other.exe\" \"%1\"";
    ASSERT_EQ(world_->os().SetClassesValue(ClassesHive::ClassesRoot, key, "", command), kErrorSuccess);
    EXPECT_EQ(world_->os().ClassesDefault(key), command);
    EXPECT_EQ(world_->os().ClassesDefault(Key("DxfsxfTest.Missing")), std::nullopt);
}

// The user's choice, as Windows 8 and later keep it: read, and (on Windows) what the shell follows.
TEST_F(Contract, TheUsersChoiceOutranksTheClasses) {
    const std::string extension = Key(".dxfsxfu");
    const std::string chosen = world_->Scratch() + "\\chosen.exe", registered = world_->Scratch() + "\\verdal.exe";
    world_->CopyFixture("fixture-none.exe", chosen);
    world_->CopyFixture("fixture-none.exe", registered);
    world_->os().SetClassesValue(ClassesHive::ClassesRoot, Key("DxfsxfTest.Chosen") + "\\shell\\open\\command", "",
                                 "\"" + chosen + "\" \"%1\"");
    EXPECT_EQ(world_->os().UserChoiceProgId(extension), std::nullopt);
    world_->SetUserChoice(extension, "DxfsxfTest.Older", false);
    EXPECT_EQ(world_->os().UserChoiceProgId(extension), "DxfsxfTest.Older");
    world_->SetUserChoice(extension, "DxfsxfTest.Chosen", true);
    EXPECT_EQ(world_->os().UserChoiceProgId(extension), "DxfsxfTest.Chosen") << "UserChoiceLatest comes first";

    const ShellLookup found = RegisterAndLookUp(*world_, ClassesHive::ClassesRoot, extension, Key("DxfsxfTest.U"),
                                                registered);
    if (!world_->FollowsUserChoice()) return;  // Wine's shell ignores the user's choice
    EXPECT_GT(found.code, 32);
    EXPECT_EQ(Lower(found.executable), Lower(chosen));
}

TEST_F(Contract, TheShellHearsOfChangedAssociations) {
    world_->ListenForAssociationChanges();
    EXPECT_EQ(world_->AssociationChangesSeen(), 0);
    world_->os().NotifyAssociationsChanged();
    EXPECT_EQ(world_->AssociationChangesSeen(), 1);
}

TEST_F(Contract, ShellNamesNoProgram) {
    const std::string withProgIdOnly = Key(".dxfsxfp");
    ASSERT_EQ(world_->os().SetClassesValue(ClassesHive::ClassesRoot, withProgIdOnly, "",
                                             Key("DxfsxfTest.NoCommand")),
              kErrorSuccess);
    const struct {
        const char* name;
        bool create;
        long code;
    } cases[] = {
        {"drawing.dxfsxfnone", true, kShellNoAssociation},
        {"drawing.dxfsxfp", true, kShellNoAssociation},  // ProgID without a command
        {"missing.dxfsxfnone", false, kShellFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string document = world_->Scratch() + "\\" + c.name;
        if (c.create) world_->WriteFile(document, "");
        const ShellLookup found = world_->os().ExecutableFor(document, world_->Scratch());
        EXPECT_EQ(found.code, c.code);
        EXPECT_EQ(found.executable, "");
    }
}

TEST_F(Contract, ProbeFileIsCreatedEmptyAndRemoved) {
    const std::string probe = world_->Scratch() + "\\DXFDUMTEST.DXF";
    const FileOpenResult opened = world_->OpenReadWrite(probe);
    EXPECT_TRUE(opened.ok) << opened.error;
    EXPECT_TRUE(opened.created);
    EXPECT_EQ(world_->ReadFile(probe), "");
    EXPECT_TRUE(world_->RemoveFile(probe).ok);
    EXPECT_EQ(world_->ReadFile(probe), std::nullopt);
    EXPECT_FALSE(world_->RemoveFile(probe).ok) << "a second removal fails";
}

TEST_F(Contract, FileThatWasThereKeepsItsContent) {
    const std::string probe = world_->Scratch() + "\\DXFDUMTEST.SFC";
    world_->WriteFile(probe, "ISO-10303-21;\r\n");
    const FileOpenResult opened = world_->OpenReadWrite(probe);
    EXPECT_TRUE(opened.ok) << opened.error;
    EXPECT_FALSE(opened.created);
    EXPECT_EQ(world_->ReadFile(probe), "ISO-10303-21;\r\n");
}

TEST_F(Contract, FileInAMissingFolderCannotBeOpened) {
    const FileOpenResult opened =
        world_->OpenReadWrite(world_->Scratch() + "\\no such folder\\DXFDUMTEST.DXF");
    EXPECT_FALSE(opened.ok);
    EXPECT_FALSE(opened.error.empty());
}

TEST_F(Contract, TreeSearchFindsTheFileWhereverItLies) {
    const struct {
        const char* folder;  // under the case's own root
        const char* onDisk;
        const char* searched;
    } cases[] = {
        {"Program Files\\CAD Soft 3", "verdal.exe", "verdal.exe"},
        {"図面\\ベルダル", "QUINOR.exe", "QUINOR.exe"},
        {"upper", "VERDAL.EXE", "verdal.exe"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string root = world_->Scratch() + "\\case " + std::to_string(++number);
        world_->MakeFolder(root + "\\" + c.folder);
        world_->MakeFolder(root + "\\empty folder");
        const std::string placed = root + "\\" + c.folder + "\\" + c.onDisk;
        world_->WriteFile(placed, "MZ");
        world_->WriteFile(placed + ".txt", "");
        const auto found = world_->os().SearchTree(root + "\\", c.searched, {});
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(Lower(*found), Lower(placed));
    }
}

TEST_F(Contract, TreeSearchStartsWithTheRootAsGiven) {
    world_->MakeFolder(world_->Scratch() + "\\deep\\er");
    world_->WriteFile(world_->Scratch() + "\\deep\\er\\QUINOR.exe", "MZ");
    const auto found = world_->os().SearchTree(world_->ScratchRoot(), "QUINOR.exe", {});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->substr(0, 3), world_->ScratchRoot());
    EXPECT_EQ(Lower(*found), Lower(world_->Scratch() + "\\deep\\er\\QUINOR.exe"));
}

TEST_F(Contract, TreeSearchFindsNothing) {
    world_->MakeFolder(world_->Scratch() + "\\empty");
    world_->WriteFile(world_->Scratch() + "\\empty\\verdal.exe.txt", "");
    EXPECT_EQ(world_->os().SearchTree(world_->Scratch() + "\\", "verdal.exe", {}), std::nullopt);
}

// A path this long no 260-character buffer holds: it is neither reported nor searched below.
TEST_F(Contract, TreeSearchPassesOverWhatNoPathBufferHolds) {
    enum class Finds { Nothing, TheShortCopy, TheLongOne };
    const struct {
        const char* name;
        const char* folderName;  // repeated until the path is long enough; none: one folder, padded
        std::size_t length;      // of the file's full path, in UTF-16 units
        Finds finds;
    } cases[] = {
        {"a path of 300 characters", "ロングフォルダ名", 300, Finds::Nothing},
        {"a path of 300 characters beside a short one", "long folder", 300, Finds::TheShortCopy},
        {"300 nested folders", "d", 300 * 2, Finds::Nothing},
        {"a file that ends past 260 characters in a folder that does not", nullptr, 261, Finds::Nothing},
        {"a file of exactly 260 characters", nullptr, 260, Finds::TheLongOne},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = world_->Scratch() + "\\long " + std::to_string(++number);
        std::string folder = root;
        if (c.folderName) {
            while (Utf16(folder + "\\verdal.exe").size() < c.length) folder += std::string("\\") + c.folderName;
        } else {
            folder += "\\" + std::string(c.length - Utf16(root + "\\\\verdal.exe").size(), 'x');
        }
        world_->MakeFolder(folder);
        const std::string placed = folder + "\\verdal.exe";
        world_->WriteFile(placed, "MZ");
        ASSERT_EQ(world_->ReadFile(placed), "MZ") << "the fixture could not be made";
        ASSERT_GE(Utf16(placed).size(), c.length);
        const std::string shortPath = root + "\\short\\verdal.exe";
        if (c.finds == Finds::TheShortCopy) {
            world_->MakeFolder(root + "\\short");
            world_->WriteFile(shortPath, "MZ");
        }
        const auto found = world_->os().SearchTree(root + "\\", "verdal.exe", {});
        switch (c.finds) {
            case Finds::Nothing: EXPECT_EQ(found, std::nullopt); break;
            case Finds::TheShortCopy: EXPECT_EQ(found, shortPath); break;
            case Finds::TheLongOne: EXPECT_EQ(found, placed); break;
        }
    }
}

TEST_F(Contract, TreeSearchDoesNotFollowLinksThatLoop) {
    const auto loops = world_->LoopingTree();
    if (!loops) GTEST_SKIP() << "no tree with looping links was prepared";
    // Following both links would double the folders at every level.
    std::size_t folders = 0;
    const auto bounded = [&](std::size_t searched) {
        folders = searched;
        return searched < 10000;
    };
    EXPECT_EQ(world_->os().SearchTree(*loops + "\\", "verdal.exe", bounded), std::nullopt);
    EXPECT_LT(folders, 10u) << "the walk went round the links";
    const auto found = world_->os().SearchTree(*loops + "\\", "QUINOR.exe", bounded);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(Lower(*found), Lower(*loops + "\\c\\QUINOR.exe"));
}

TEST_F(Contract, TreeSearchOfADriveMappedToNothingFindsNothing) {
    const auto root = world_->UnmappedRoot();
    if (!root) GTEST_SKIP() << "no drive mapped to nothing was prepared";
    EXPECT_EQ(world_->os().SearchTree(*root, "verdal.exe", {}), std::nullopt);
}

// The walk yields from its first folder on, counting the folders, and stops when told.
TEST_F(Contract, TreeSearchStopsWhenItsYieldSaysSo) {
    const std::string root = world_->Scratch() + "\\stop";
    world_->MakeFolder(root + "\\a\\b\\c\\d\\e");
    world_->WriteFile(root + "\\a\\b\\c\\d\\e\\verdal.exe", "MZ");
    std::vector<std::size_t> counts;
    const auto found = world_->os().SearchTree(root + "\\", "verdal.exe", [&](std::size_t folders) {
        counts.push_back(folders);
        world_->LetTimePass(30);  // as a pump pass may take
        return counts.size() < 3;
    });
    EXPECT_EQ(found, std::nullopt);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_GE(counts[0], 1u);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
}

TEST_F(Contract, VersionOfTheFixturePrograms) {
    const struct {
        const char* fixture;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> words;
    } cases[] = {
        {"fixture-3.51.0.0.exe", std::pair{3u << 16 | 51u, 0u}},
        {"fixture-32768.1.2.3.exe", std::pair{32768u << 16 | 1u, 2u << 16 | 3u}},
        {"fixture-none.exe", std::nullopt},
        {"fixture-raw-3.51.0.0.exe", std::pair{3u << 16 | 51u, 0u}},  // the same bytes as the two below, but sound
        {"fixture-no-signature.exe", std::nullopt},
        {"fixture-short-record.exe", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string placed = world_->Scratch() + "\\バージョン " + c.fixture;
        world_->CopyFixture(c.fixture, placed);
        const auto version = world_->os().FileVersionOf(placed);
        ASSERT_EQ(version.has_value(), c.words.has_value());
        if (!version) continue;
        EXPECT_EQ(version->fileVersionMS, c.words->first);
        EXPECT_EQ(version->fileVersionLS, c.words->second);
    }
}

TEST_F(Contract, VersionOfAFileThatIsNoProgram) {
    const std::string text = world_->Scratch() + "\\verdal.exe";
    world_->WriteFile(text, "not a program");
    EXPECT_EQ(world_->os().FileVersionOf(text), std::nullopt);
}

}  // namespace
}  // namespace dxfsxf::test
