// Which side the Windows-side tests run on: Wine, whose prefix the test
// scripts prepare, or Windows itself, where the test programs prepare what
// they need and leave nothing behind.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace dxfsxf::test {

// ntdll exports wine_get_version under Wine alone.
bool UnderWine();
// Whether this process holds an administrator's rights in full.
bool Elevated();

}  // namespace dxfsxf::test

// A case that Windows may not allow (no administrator's rights, a display at
// another scale): skipped there with the reason. Under Wine the test set-up
// gives every case what it needs, so there the same reason is a failure.
#define DXFSXF_NEEDS(condition, reason)                            \
    if (condition) {                                               \
    } else if (::dxfsxf::test::UnderWine())                        \
        FAIL() << "the Wine set-up should allow this: " << reason; \
    else                                                           \
        GTEST_SKIP() << reason
