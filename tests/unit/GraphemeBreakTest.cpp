// Unicode's own conformance file for extended grapheme clusters, every line
// of it, against the one rule every cut follows; read from Debian's
// unicode-data package (scripts/install-deps.sh installs it), of the
// Unicode version platform/GraphemeTable.h was generated from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/GraphemeTable.h"
#include "platform/TextUnits.h"

namespace dxfsxf::test {
namespace {

std::string UnicodeFolder() {
    const char* folder = std::getenv("DXFSXF_UNICODE_DIR");
    return folder ? folder : "/usr/share/unicode";
}

TEST(GraphemeBreak, EveryLineOfUnicodesTestFilePasses) {
    const std::string path = UnicodeFolder() + "/auxiliary/GraphemeBreakTest.txt";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path << " is missing: install Debian's unicode-data (scripts/install-deps.sh)";
    std::string line;
    std::getline(file, line);
    EXPECT_NE(line.find(std::string("GraphemeBreakTest-") + grapheme::kUnicodeVersion), std::string::npos)
        << "the test file is of another Unicode version than the table: " << line;
    int cases = 0, failed = 0, number = 1;
    while (std::getline(file, line)) {
        ++number;
        const std::string rule = line.substr(0, line.find('#'));
        if (rule.find_first_not_of(" \t") == std::string::npos) continue;
        std::istringstream words(rule);
        std::string word;
        std::vector<std::pair<char32_t, bool>> expected;  // each character, and whether a cluster starts before it
        bool breakBefore = true;
        while (words >> word) {
            if (word == "÷" || word == "×")
                breakBefore = word == "÷";
            else
                expected.emplace_back(static_cast<char32_t>(std::stoul(word, nullptr, 16)), breakBefore);
        }
        ++cases;
        ClusterBreaks breaks;
        bool same = true;
        for (const auto& [c, starts] : expected) same = breaks.StartsBefore(c) == starts && same;
        if (!same) {
            ++failed;
            ADD_FAILURE() << "line " << number << ": " << line;
        }
    }
    EXPECT_EQ(failed, 0);
    EXPECT_GE(cases, 600) << "fewer lines than Unicode 15.0's 602";
}

}  // namespace
}  // namespace dxfsxf::test
