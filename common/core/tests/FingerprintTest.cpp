/*
 * Checks Fingerprint against known 64-bit FNV-1a values, then checks which inputs it must tell
 * apart. Text pieces split at different points must differ even when their bytes join to the same
 * string. Zero and negative zero must match. An int and an int64_t of equal value must match. The
 * order of Add calls must change the value.
 */
#include "common/core/Fingerprint.h"

#include <gtest/gtest.h>

namespace {

TEST(FingerprintTest, IsSixtyFourBitFnv1aOverTheBytes)
{
    // The published FNV-1a 64 values of "" and "a".
    EXPECT_EQ(common::Fingerprint().Hex(), "cbf29ce484222325");
    EXPECT_EQ(common::Fingerprint().AddBytes("a", 1).Value(), 0xaf63dc4c8601ec8cull);
}

TEST(FingerprintTest, TellsApartWhatDiffersAndOnlyThat)
{
    // Joins two pieces with AddText. Test 147 passes only if each piece's end counts toward the
    // value, because "ab"+"c" and "a"+"bc" give the same bytes.
    auto text = [](std::string_view a, std::string_view b) {
        return common::Fingerprint().AddText(a).AddText(b).Value();
    };
    EXPECT_NE(text("ab", "c"), text("a", "bc"));
    EXPECT_EQ(text("ab", "c"), text("ab", "c"));
    EXPECT_EQ(common::Fingerprint().Add(0.0).Value(), common::Fingerprint().Add(-0.0).Value());
    EXPECT_NE(common::Fingerprint().Add(0.05).Value(), common::Fingerprint().Add(0.1).Value());
    EXPECT_EQ(common::Fingerprint().Add(3).Value(), common::Fingerprint().Add(std::int64_t{3}).Value());
    EXPECT_NE(common::Fingerprint().Add(1).Add(2).Value(), common::Fingerprint().Add(2).Add(1).Value());
}

} // namespace
