// The platform's file writers (the settings file, BMP files, AVI files)
// never write through a link at the name they write, nor at the name
// ".part" beside it, and keep a plain file of that name.
#include "common/testing/PlantedLinks.h"
#include "platform/core/AviWriter.h"
#include "platform/core/Dib.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using FileWritersTest = common::testing::OwnFolderTest;

TEST_F(FileWritersTest, EachWriterReplacesALinkAtItsNameAndKeepsFilesOfOtherNames)
{
    common::testing::ExpectWritersReplaceLinks({
        {"the settings file", "settings.ini",
         [](const std::string& path) {
             platform::IniFile ini;
             ini.SetString("Recent", "File1", "wall.glm");
             return ini.Save(path);
         }},
        {"a BMP file", "picture.bmp",
         [](const std::string& path) {
             const std::unique_ptr<platform::PackedDib> dib = platform::DibCreate(8, 4, 3);
             return bool(platform::WriteDIB(path, dib.get()));
         }},
        {"an AVI file", "film.avi",
         [](const std::string& path) {
             platform::AviWriter avi;
             if (!avi.Open(path, {4, 3, 1, platform::AviCompression::Uncompressed}))
                 return false;
             const std::vector<BYTE> frame(12, 1);
             return avi.WriteFrame(frame.data()) == platform::AviWriter::FrameResult::Written && avi.Close();
         }},
    });
}

} // namespace
