// What the tests of every program need of files: writing and reading small
// files whole, little-endian numbers in them, and a scratch folder of the running test's own to work in.
// Header-only; used by the tests, never by a program.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace common::testing {

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The little-endian 32-bit number at the byte offset.
inline std::uint32_t U32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t k = 4; k-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(at + k));
    return v;
}

// Makes a new, empty folder named after the running test ("Suite.Test")
// below the current folder and makes it current; returns the folder that
// was current, for the test to return to. Tests run in parallel, and
// engines remove temporary files of their working folder.
inline std::filesystem::path EnterOwnFolder()
{
    const std::filesystem::path home = std::filesystem::current_path();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path own = home / (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(own);
    std::filesystem::create_directories(own);
    std::filesystem::current_path(own);
    return home;
}

// A test that works in a new, empty folder of its own (EnterOwnFolder) and
// goes back to the folder it started in.
class OwnFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = EnterOwnFolder(); }
    void TearDown() override { std::filesystem::current_path(m_home); }

  private:
    std::filesystem::path m_home;
};

// While it lives, every write of a file's bytes fails, as on a full disk:
// the process may write files of no size at all (or of no more than the
// bytes given: a disk with the room of a small file only). A test uses it
// to show that a failed write keeps the file that was there.
class FailingWrites {
  public:
    // Every write that makes a file larger than `bytes` fails.
    explicit FailingWrites(rlim_t bytes = 0)
    {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit none = m_limit;
        none.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &none);
        // A write past the limit fails with EFBIG instead of ending the process.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FailingWrites()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

  private:
    rlimit m_limit{};
    void (*m_signal)(int) = SIG_DFL;
};

// The text with its first `from` replaced by `to`; a text without `from`
// fails the test and comes back as it was.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

#ifdef SUITE_EXAMPLES_DIR
// The bytes of the file examples/<name>.
inline std::string ExampleFile(const std::string& name)
{
    return ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + name);
}
#endif

// The arguments of an exec or a spawn: a pointer to each of `words`, which
// must outlive them, then the null that ends them.
inline std::vector<char*> ExecArguments(std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    return argv;
}

} // namespace common::testing
