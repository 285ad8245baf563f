#include <filesystem>
#include <fstream>
#include <map>

#include "platform/fake/FakeFiles.h"
#include "platform/fake/FakeOs.h"
#include "platform/fake/FakeToolkit.h"
#include "tests/contract/ContractWorld.h"
#include "tests/support/TempDir.h"

namespace dxfsxf::test {
namespace {

// The versions the fixture programs are built with.
const std::map<std::string, std::optional<FileVersion>> kFixtures = {
    {"fixture-3.51.0.0.exe", FileVersion{3u << 16 | 51u, 0}},
    {"fixture-32768.1.2.3.exe", FileVersion{32768u << 16 | 1u, 2u << 16 | 3u}},
    {"fixture-none.exe", std::nullopt},
};

class FakeWorld : public ContractWorld {
public:
    FakeWorld() { MakeFolder(Scratch()); }

    OsServices& os() override { return os_; }
    Toolkit& toolkit() override { return toolkit_; }
    std::string Scratch() override { return "t:\\scratch"; }
    std::string ScratchRoot() override { return "t:\\"; }

    void MakeFolder(const std::string& path) override {
        std::filesystem::create_directories(files_.HostPath(path));
    }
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
        if (const auto& version = kFixtures.at(fixture))
            os_.versions[fake::LowerAscii(destination)] = *version;
    }
    std::optional<std::string> ReadClassesDefault(const std::string& subKey) override {
        return os_.registry.ClassesDefault(subKey);
    }
    bool MergesUserClasses() override { return true; }
    void RemoveClassesKey(const std::string&) override {}  // the registry dies with the world

private:
    TempDir disk_;
    fake::FakeFiles files_{disk_.path()};
    fake::FakeOs os_{files_};
    fake::FakeToolkit toolkit_{files_};
};

}  // namespace

std::unique_ptr<ContractWorld> MakeWorld() { return std::make_unique<FakeWorld>(); }

}  // namespace dxfsxf::test
