// The window logic on fakes: a C: drive with a Windows directory and a
// temporary folder, an M: drive for searches, an empty registry.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Formdxfsxf.h"
#include "platform/fake/FakeControls.h"
#include "platform/fake/FakeFiles.h"
#include "platform/fake/FakeOs.h"
#include "platform/fake/FakeToolkit.h"
#include "tests/support/TempDir.h"

namespace dxfsxf::test {

struct FormBench {
    FormBench() {
        for (const char* folder : {"C:\\WINDOWS", "C:\\TEMP", "M:\\"})
            std::filesystem::create_directories(files.HostPath(folder));
    }

    // A file on the fake disks, with its folders; returns its Windows path.
    std::string MakeFile(const std::string& windowsPath, const std::string& content = "") {
        const auto host = files.HostPath(windowsPath);
        std::filesystem::create_directories(host.parent_path());
        std::ofstream(host, std::ios::binary) << content;
        return windowsPath;
    }

    std::string ReadFile(const std::string& windowsPath) {
        std::ifstream in(files.HostPath(windowsPath), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The class and its command, and the program a sound quoted command
    // names placed on the disk, as an installed program is.
    void Associate(const std::string& extension, const std::string& progId, const std::string& command) {
        AssociateMissing(extension, progId, command);
        const auto close = command.find('"', 1);
        if (command.starts_with('"') && close != std::string::npos && close > 1 &&
            command.substr(1, close - 1).find('%') == std::string::npos)
            MakeFile(command.substr(1, close - 1), "MZ");
    }
    // The class and its command, and nothing placed.
    void AssociateMissing(const std::string& extension, const std::string& progId, const std::string& command) {
        os.registry.Put(fake::FakeRegistry::Hive::MachineClasses, extension, progId);
        os.registry.Put(fake::FakeRegistry::Hive::MachineClasses, progId + "\\shell\\open\\command", command);
    }

    // A found program: the file on M: and its version resource, if any.
    std::string PlaceProgram(const std::string& windowsPath, std::optional<FileVersion> version) {
        MakeFile(windowsPath, "MZ");
        if (version) os.versions[LowerAscii(windowsPath)] = *version;
        return windowsPath;
    }

    TempDir disk;
    fake::FakeFiles files{disk.path()};
    fake::CallLog log;
    fake::FakeOs os{files, &log};
    fake::FakeToolkit toolkit{&log, &os};
    fake::FakeControls controls;
    Formdxfsxf form{os, toolkit, controls};
};

inline FileVersion Version(unsigned major, unsigned minor, unsigned build, unsigned revision) {
    return {major << 16 | minor, build << 16 | revision};
}

}  // namespace dxfsxf::test
