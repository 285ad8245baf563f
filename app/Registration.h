// What a registration writes for a kind, in the order that never leaves the
// kind without a working opener, and the way back when a write is refused:
// every value written put back as it was, every key made taken away where
// it holds nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/FileKind.h"
#include "app/Messages.h"
#include "app/TargetProgram.h"
#include "platform/OsServices.h"

namespace dxfsxf {

struct RegistrationResult {
    struct Failure {
        std::string where;  // the key, as regedit names it
        long status;        // the Win32 error
        bool reading;       // the value there could not be read, so nothing was written over it
    };
    std::optional<Failure> failure;
    bool restored = true;  // after a failure: every value written was put back
};

// Why the found program may not be written for the kind at the click; none
// where it may.
struct Refusal {
    Box box;
    bool disallow = false;                 // the program changed since the search: the kind's button is disabled
    std::optional<std::string> version{};  // the version text read now, where it no longer allows the kind
};
[[nodiscard]] std::optional<Refusal> RefusalBeforeWriting(OsServices& os, const std::string& program,
                                                          const TargetProgram& target, const FileKind& kind);

// Writes the kind's open command, then the extension's default, then the
// Open-with list; where the machine's classes refuse a new key, the user's
// own classes take the value.
[[nodiscard]] RegistrationResult WriteRegistration(OsServices& os, const FileKind& kind, const std::string& command);

// The path of a key of a hive, as regedit names it.
std::string ClassesPath(ClassesHive hive, const std::string& key);

}  // namespace dxfsxf
