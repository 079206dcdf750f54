#include "platform/core/Memory.h"

#include "common/testing/MemoryLimitRun.h"
#include "platform/core/PackedDib.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The mounts of the layouts: version 1 with the memory controller beside
// others (the hybrid layout adds version 2 under "unified"), version 2 alone.
const char* const kV1Mounts = "31 22 0:28 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
                              "32 31 0:29 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
                              "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime shared:9 - cgroup cgroup rw,memory\n";
const char* const kUnifiedMount = "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
const char* const kV2Mount = "30 22 0:27 / /sys/fs/cgroup rw,nosuid,nodev - cgroup2 cgroup2 rw,nsdelegate\n";

constexpr std::uint64_t kMB = 1000000;

struct GroupCase {
    const char* what;
    std::string cgroup;    // proc/self/cgroup
    std::string mountinfo; // proc/self/mountinfo
    std::vector<std::pair<std::string, std::string>> files; // control files under the root, and their text
    std::uint64_t left;
};

std::vector<GroupCase> GroupCases()
{
    const std::string v1Lines = "4:memory:/user/run\n2:cpu:/\n0::/user/run\n";
    const std::string v1 = "sys/fs/cgroup/memory/user/run/";
    return {
        {"version 1: the limit less the usage",
         v1Lines,
         kV1Mounts,
         {{v1 + "memory.limit_in_bytes", "1000000000\n"},
          {v1 + "memory.usage_in_bytes", "300000000\n"},
          // A version-2 file where the version-2 line would lead: no memory controller there.
          {"sys/fs/cgroup/user/run/memory.max", "1000\n"}},
         700 * kMB},
        {"version 1: the inactive file cache is the kernel's to take back",
         v1Lines,
         kV1Mounts,
         {{v1 + "memory.limit_in_bytes", "1000000000\n"},
          {v1 + "memory.usage_in_bytes", "900000000\n"},
          {v1 + "memory.stat", "cache 700000000\ninactive_file 1\ntotal_inactive_file 500000000\n"}},
         600 * kMB},
        {"version 1: the page-rounded no-limit value is no limit",
         v1Lines,
         kV1Mounts,
         {{v1 + "memory.limit_in_bytes", "9223372036854771712\n"}, {v1 + "memory.usage_in_bytes", "300000000\n"}},
         platform::kNoMemoryLimit},
        {"version 1: a parent's lower limit binds",
         v1Lines,
         kV1Mounts,
         {{v1 + "memory.limit_in_bytes", "2000000000\n"},
          {v1 + "memory.usage_in_bytes", "100000000\n"},
          {"sys/fs/cgroup/memory/user/memory.limit_in_bytes", "500000000\n"},
          {"sys/fs/cgroup/memory/user/memory.usage_in_bytes", "200000000\n"},
          {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"}},
         300 * kMB},
        {"version 1: usage above the limit leaves nothing",
         v1Lines,
         kV1Mounts,
         {{v1 + "memory.limit_in_bytes", "100000000\n"}, {v1 + "memory.usage_in_bytes", "150000000\n"}},
         0},
        {"version 1 in a container: the mount's root is the group itself",
         "4:memory:/docker/abc\n0::/\n",
         "35 31 0:32 /docker/abc /sys/fs/cgroup/memory ro,relatime - cgroup cgroup rw,memory\n",
         {{"sys/fs/cgroup/memory/memory.limit_in_bytes", "800000000\n"},
          {"sys/fs/cgroup/memory/memory.usage_in_bytes", "200000000\n"}},
         600 * kMB},
        {"version 2: memory.max less memory.current",
         "0::/user.slice/run\n",
         kV2Mount,
         {{"sys/fs/cgroup/user.slice/run/memory.max", "2000000000\n"},
          {"sys/fs/cgroup/user.slice/run/memory.current", "500000000\n"},
          {"sys/fs/cgroup/user.slice/run/memory.stat", "anon 400000000\ninactive_file 100000000\n"}},
         1600 * kMB},
        {"version 2: no limit",
         "0::/user.slice/run\n",
         kV2Mount,
         {{"sys/fs/cgroup/user.slice/run/memory.max", "max\n"},
          {"sys/fs/cgroup/user.slice/run/memory.current", "500000000\n"}},
         platform::kNoMemoryLimit},
        {"version 2: a parent's lower limit binds",
         "0::/user.slice/run\n",
         kV2Mount,
         {{"sys/fs/cgroup/user.slice/run/memory.max", "max\n"},
          {"sys/fs/cgroup/user.slice/run/memory.current", "500000000\n"},
          {"sys/fs/cgroup/user.slice/memory.max", "900000000\n"},
          {"sys/fs/cgroup/user.slice/memory.current", "600000000\n"}},
         300 * kMB},
        {"version 2: usage above the limit leaves nothing",
         "0::/run\n",
         kV2Mount,
         {{"sys/fs/cgroup/run/memory.max", "100000000\n"}, {"sys/fs/cgroup/run/memory.current", "100000001\n"}},
         0},
        {"hybrid: version 2 holds the memory controller, under another folder",
         "2:cpu:/\n1:name=systemd:/user/run\n0::/user/run\n",
         std::string(kV1Mounts) + kUnifiedMount,
         {{"sys/fs/cgroup/unified/user/run/memory.max", "400000000\n"},
          {"sys/fs/cgroup/unified/user/run/memory.current", "100000000\n"}},
         300 * kMB},
        {"a mount point with a blank, as mountinfo escapes it",
         "0::/run\n",
         "30 22 0:27 / /sys/fs/c\\040group rw - cgroup2 cgroup2 rw\n",
         {{"sys/fs/c group/run/memory.max", "100000000\n"}, {"sys/fs/c group/run/memory.current", "40000000\n"}},
         60 * kMB},
        {"no memory controller and no version-2 line: nothing limits",
         "2:cpu:/\n",
         kV1Mounts,
         {},
         platform::kNoMemoryLimit},
    };
}

void PutGroupFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ControlGroupMemoryTest, TheGroupsLimitLessItsUsageInEveryLayout)
{
    int n = 0;
    for (const GroupCase& c : GroupCases()) {
        SCOPED_TRACE(c.what);
        // The made-up system of the case, in a folder of the test's own.
        const fs::path root = fs::current_path() / "control_groups" / std::to_string(n++);
        fs::remove_all(root);
        PutGroupFile(root / "proc/self/cgroup", c.cgroup);
        PutGroupFile(root / "proc/self/mountinfo", c.mountinfo);
        for (const auto& [file, text] : c.files)
            PutGroupFile(root / file, text);
        EXPECT_EQ(platform::ControlGroupMemoryLeft(root.string()), c.left);
        // The root given with a closing slash reads the same files.
        EXPECT_EQ(platform::ControlGroupMemoryLeft(root.string() + "/"), c.left);
    }
}

TEST(ControlGroupMemoryTest, AnEmptySystemHasNoLimit)
{
    const fs::path root = fs::current_path() / "control_groups" / "empty";
    fs::remove_all(root);
    fs::create_directories(root);
    EXPECT_EQ(platform::ControlGroupMemoryLeft(root.string()), platform::kNoMemoryLimit);
}

using MemoryLeftTest = common::testing::OwnFolderTest;

// The programs' memory checks read the group the root names: a made-up
// system's limit binds them as a real group's would.
TEST_F(MemoryLeftTest, TheChecksReadTheGroupOfTheRootSet)
{
    {
        const common::testing::MadeUpGroupLimit limit(1u << 20);
        EXPECT_LE(platform::AvailableMemory(), 1u << 20);
        // A bitmap's bits are held against it before they are made: 3 MB here.
        EXPECT_EQ(platform::PackedDib::Allocate(1000, 1000, 24, 0), nullptr);
    }
    EXPECT_GT(platform::AvailableMemory(), 1u << 20);
    EXPECT_NE(platform::PackedDib::Allocate(1000, 1000, 24, 0), nullptr);
}

// What a program keeps (for its windows to draw) is left by every check:
// the memory it fills against every limit, the address space its threads
// reserve without filling it only against an address-space limit, which
// this process has none of.
TEST_F(MemoryLeftTest, TheChecksLeaveWhatTheProgramKeeps)
{
    rlimit addressLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &addressLimit), 0);
    if (addressLimit.rlim_cur != RLIM_INFINITY)
        GTEST_SKIP() << "the tests run under an address-space limit";
    const common::testing::MadeUpGroupLimit limit(100u << 20);
    platform::KeepMemory({10u << 20, 1u << 30});
    const std::uint64_t kept = platform::AvailableMemory();
    // A bitmap's 3 MB fit into 100 MB, not into the 2 MB left beside 98 MB kept.
    platform::KeepMemory({98u << 20, 0});
    const bool dibBesideMost = platform::PackedDib::Allocate(1000, 1000, 24, 0) != nullptr;
    platform::KeepMemory({});
    EXPECT_EQ(kept, 90u << 20);
    EXPECT_FALSE(dibBesideMost);
    EXPECT_EQ(platform::AvailableMemory(), 100u << 20);
}

} // namespace
