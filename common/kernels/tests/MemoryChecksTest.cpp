// The kernels' arrays whose size grows with the square of what a model or a
// file gives (a view-factor file's matrices, the node matrix's couplings of
// a cavity whose faces all see each other) are held against the memory left
// before they are made: under a control group's limit that only the checks
// see, they fail with std::bad_alloc, which the engines report as "Not
// enough memory"; with the memory there, the same work is done.
#include "common/kernels/SymmetricMatrix.h"
#include "common/kernels/SymmetricPattern.h"
#include "common/kernels/ViewFactorFile.h"
#include "common/kernels/ViewFactorZone.h"
#include "common/testing/MemoryLimitRun.h"

#include <new>
#include <utility>
#include <vector>

namespace {

using MemoryChecksTest = common::testing::OwnFolderTest;
using kernels::Index;

constexpr std::uint64_t kLimit = 1u << 20;

TEST_F(MemoryChecksTest, AViewFactorFileWhoseMatricesDoNotFitIsNotTaken)
{
    // One zone of 1000 faces: a file of some 100 kB whose matrix takes 4 MB.
    std::vector<kernels::ViewFactorFileFace> faces(1000);
    for (std::size_t f = 0; f < faces.size(); ++f) {
        faces[f].zoneColour = 9;
        faces[f].ownerColour = 2;
        faces[f].area = 1;
        faces[f].geometry.lo = {float(f), 0, 0};
        faces[f].geometry.hi = {float(f) + 1, 1, 0};
    }
    const kernels::ViewFactorZoneOut zone{faces, {}};
    const kernels::ViewFactorFileFormat format;
    ASSERT_FALSE(kernels::WriteViewFactorFile("tmp.vwf", {&zone, 1}, format).has_value());
    kernels::ViewFactorFileData data;
    {
        const common::testing::MadeUpGroupLimit limit(kLimit);
        EXPECT_THROW(kernels::ReadViewFactorFile("tmp.vwf", format, data), std::bad_alloc);
    }
    ASSERT_EQ(kernels::ReadViewFactorFile("tmp.vwf", format, data).status, kernels::ViewFactorReadStatus::Read);
    ASSERT_EQ(data.zones.size(), 1u);
    EXPECT_EQ(data.zones[0].matrix.size(), kernels::PackedSize(1000));
}

TEST_F(MemoryChecksTest, ThePatternAndValuesOfACavitysCouplingsAreMadeOnlyWhenTheyFit)
{
    // 1500 rows, every pair coupled: 1.1 M lower elements, some 13 MB of
    // pattern and 9 MB of values.
    const Index rows = 1500;
    const auto allPairs = [](auto&& link) {
        for (Index a = 1; a < rows; ++a)
            for (Index b = 0; b < a; ++b)
                link(a, b);
    };
    const auto build = [&] { return kernels::BuildSymmetricPattern(rows, rows, allPairs, {}); };
    {
        const common::testing::MadeUpGroupLimit limit(kLimit);
        EXPECT_THROW(build(), std::bad_alloc);
    }
    const kernels::SymmetricPattern pattern = build();
    ASSERT_EQ(pattern.LowerCount(), rows * (rows - 1) / 2);
    {
        const common::testing::MadeUpGroupLimit limit(kLimit);
        EXPECT_THROW(kernels::SymmetricMatrix matrix(pattern), std::bad_alloc);
    }
    const kernels::SymmetricMatrix matrix(pattern);
    EXPECT_EQ(matrix.Lower().size(), static_cast<std::size_t>(pattern.LowerCount()));
}

} // namespace
