#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "platform/TextUnits.h"
#include "platform/fake/FakeFiles.h"
#include "platform/fake/FakeOs.h"
#include "tests/contract/ContractWorld.h"
#include "tests/support/TempDir.h"

namespace dxfsxf::test {
namespace {

// The versions the fixture programs are built with.
const std::map<std::string, std::optional<FileVersion>> kFixtures = {
    {"fixture-3.51.0.0.exe", FileVersion{3u << 16 | 51u, 0}},
    {"fixture-32768.1.2.3.exe", FileVersion{32768u << 16 | 1u, 2u << 16 | 3u}},
    {"fixture-shift-jis.exe", FileVersion{3u << 16 | 51u, 0}},
    {"fixture-none.exe", std::nullopt},
    {"fixture-raw-3.51.0.0.exe", FileVersion{3u << 16 | 51u, 0}},
    {"fixture-no-signature.exe", std::nullopt},
    {"fixture-short-record.exe", std::nullopt},
    {"fixture-3.51.0.0-beyond-the-file.exe", std::nullopt},
};

using Hive = fake::FakeRegistry::Hive;

class FakeWorld : public ContractWorld {
public:
    FakeWorld() { MakeFolder(Scratch()); }

    OsServices& os() override { return os_; }
    bool UnderWine() override { return false; }
    std::string Scratch() override { return "t:\\scratch"; }
    std::string ScratchRoot() override { return "t:\\"; }

    std::optional<std::string> LoopingTree() override {
        const std::string root = "t:\\loops";
        for (const char* folder : {"\\a", "\\b", "\\c"}) MakeFolder(root + folder);
        for (const char* link : {"\\a\\back", "\\b\\back"})
            std::filesystem::create_directory_symlink("..", files_.HostPath(root + link));
        WriteFile(root + "\\c\\QUINOR.exe", "MZ");
        return root;
    }
    std::optional<std::string> UnmappedRoot() override { return "n:\\"; }
    std::optional<std::string> VanishingRoot() override {
        MakeFolder("v:\\");
        return "v:\\";
    }
    void MakeDriveVanish() override { std::filesystem::remove_all(files_.HostPath("v:\\")); }
    void LetTimePass(int) override {}  // the fake walk yields once a folder, whatever the time

    // The fake keeps one short name a folder of this name would get.
    std::optional<std::string> ShortNameOf(const std::string& path) override {
        const auto slash = path.rfind('\\');
        const std::string shortName = path.substr(0, slash + 1) + "SHORT~1";
        files_.AddOtherName(shortName, path);
        return shortName;
    }
    std::optional<std::string> ScratchThroughAnotherLetter() override {
        files_.AddOtherName("u:\\", "t:\\");
        return "u:" + Scratch().substr(2);
    }
    void MakeFolder(const std::string& path) override { std::filesystem::create_directories(files_.HostPath(path)); }
    void WriteFile(const std::string& path, const std::string& content) override {
        std::ofstream(files_.HostPath(path), std::ios::binary) << content;
    }
    std::optional<std::string> ReadFile(const std::string& path) override {
        std::ifstream in(files_.HostPath(path), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void CopyFixture(const std::string& fixture, const std::string& destination) override {
        WriteFile(destination, "MZ");
        if (const auto& version = kFixtures.at(fixture)) {
            os_.versions[LowerAscii(destination)] = *version;
            // The fixtures built from a resource script carry their description.
            if (fixture.find("raw") == std::string::npos)
                os_.descriptions[LowerAscii(destination)] = fixture == "fixture-shift-jis.exe" ? "Verdal CAD 932"
                                                                                               : "dxfsxf test fixture";
        }
    }
    // The fake throws where Wine's call overruns its stack.
    std::optional<ShellLookup> ExecutableForInAChild(const std::string& document) override {
        try {
            return os_.ExecutableForHere(document, Scratch());
        } catch (const std::length_error&) {
            return std::nullopt;
        }
    }
    void SetEnvironment(const std::string& name, const std::string& value) override {
        os_.environment[LowerAscii(name)] = value;
    }
    std::optional<std::string> ReadClassesDefault(const std::string& subKey) override {
        return os_.registry.ClassesDefault(subKey);
    }
    std::optional<std::string> ReadUserClassesDefault(const std::string& subKey) override {
        return os_.registry.Read(Hive::UserClasses, subKey);
    }
    std::optional<RegistryValue> ReadRawClassesValue(const std::string& subKey, const std::string& name) override {
        return os_.registry.Value(ClassesHive::ClassesRoot, subKey, name);
    }
    bool FindExecutableDiesOnAnOpenQuote() override { return true; }
    bool MergesUserClasses() override { return true; }
    void SetUserChoice(const std::string& extension, const std::string& progId, bool latest) override {
        (latest ? os_.userChoiceLatest : os_.userChoice)[LowerAscii(extension)] = progId;
    }
    // The fake keeps texts only: a number is no choice, as Windows reads it.
    void HoldOpenWithoutSharing(const std::string& path) override { os_.heldWithoutSharing.insert(LowerAscii(path)); }
    void ListInWinIni(const std::string& extension, const std::string& entry) override {
        if (!entry.empty()) os_.winIniExtensions.insert(LowerAscii(extension));
    }
    void SetUserChoiceNumber(const std::string& extension, bool latest) override {
        (latest ? os_.userChoiceLatest : os_.userChoice).erase(LowerAscii(extension));
    }
    bool FollowsUserChoice() override { return true; }
    void RemoveClassesKey(const std::string&) override {}  // the registry dies with the world
    void DenyReading(const std::string& subKey) override { os_.registry.unreadableKeys.insert(LowerAscii(subKey)); }

    void ListenForAssociationChanges() override { listenedFrom_ = os_.associationNotifications; }
    int AssociationChangesSeen() override { return os_.associationNotifications - listenedFrom_; }

private:
    TempDir disk_;
    fake::FakeFiles files_{disk_.path()};
    fake::FakeOs os_{files_};
    int listenedFrom_ = 0;
};

}  // namespace

std::unique_ptr<ContractWorld> MakeWorld() { return std::make_unique<FakeWorld>(); }

}  // namespace dxfsxf::test
