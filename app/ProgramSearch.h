// The search for a target program on a drive: what its end says, and the
// progress shown while it runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Messages.h"
#include "app/TargetProgram.h"
#include "platform/OsServices.h"

namespace dxfsxf {

// The walk over the drive's tree; nothing is searched where no drive is chosen.
SearchResult SearchDrive(OsServices& os, std::optional<char> drive, const TargetProgram& target,
                         const SearchYield& yield);

// The box a search that ran to its end shows; none where it found the program.
std::optional<Box> BoxAfterSearch(std::optional<char> drive, const SearchResult& result, const TargetProgram& target);

// The progress text: it changes several times a second, never once per folder.
class SearchProgress {
public:
    explicit SearchProgress(std::uint64_t startMilliseconds) : last_(startMilliseconds) {}
    // The text to show now; none while the last one stands.
    std::optional<std::string> TextAt(std::uint64_t nowMilliseconds, std::size_t foldersSearched);

private:
    std::uint64_t last_;
};

}  // namespace dxfsxf
