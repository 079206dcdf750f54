// A Save of the model with its bitmap keeps the old bitmap under a hidden
// second name until the data file is in place; where that name cannot be
// removed at the end (the system made the old file immutable meanwhile),
// the model is saved and the message names the hidden file and where it
// lies, never leaving it without a word.
#include "common/testing/FileAttributes.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/tests/ModelFixture.h"
#include "platform/core/FileSet.h"

#include <filesystem>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

// The old bitmap's hidden names, made immutable as the data file is put in place.
common::testing::FileFlags* g_flags = nullptr;
std::vector<std::string> g_immutable;
void MakeTheOldBitmapImmutable(const char* step, const std::string& path)
{
    if (std::string(step) == "put in place" && path.ends_with("wall.drl"))
        g_immutable = common::testing::SetFlagOfHiddenOldFiles(fs::path(path).parent_path().string(),
                                                               FS_IMMUTABLE_FL, *g_flags);
}

using DraloSaveHiddenNameTest = ModelTest;

TEST_F(DraloSaveHiddenNameTest, AHiddenNameTheSaveCannotRemoveIsNamed)
{
    if (const std::string why = common::testing::FileFlagsRefused("probe"); !why.empty())
        GTEST_SKIP() << why;
    const fs::path folder = fs::current_path() / "pair";
    fs::create_directories(folder);
    for (const char* name : {"wall.drl", "wall.bmp"})
        WriteBytes((folder / name).string(), common::testing::ExampleFile(name));
    DxfImportState dxf{"."};
    ASSERT_TRUE(OpenModelFile(s, engine.startup, (folder / "wall.drl").string(), dxf,
                              common::WorkFolder::CurrentFolder()));
    const std::string oldBitmap = ReadBytes((folder / "wall.bmp").string());
    g_immutable.clear();
    common::testing::FileFlags flags; // cleared again at the end
    g_flags = &flags;
    host.messages.clear();
    platform::SetFileSetStepHook(MakeTheOldBitmapImmutable);
    const bool saved = SaveModelFiles(s, engine.startup.colours);
    platform::SetFileSetStepHook(nullptr);
    EXPECT_TRUE(saved);
    ASSERT_EQ(g_immutable.size(), 1u);
    EXPECT_EQ(ReadBytes(g_immutable[0]), oldBitmap);
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Saved: " + (folder / "wall.drl").string() + "\nThe file that was at " +
                                       (folder / "wall.bmp").string() +
                                       " kept a second, hidden name while the Save went on, and that name could "
                                       "not be removed (the file is immutable: the system lets no one change, "
                                       "replace or remove it): it lies at " +
                                       g_immutable[0] + ". Remove it."});
}

} // namespace
} // namespace dralo::test
