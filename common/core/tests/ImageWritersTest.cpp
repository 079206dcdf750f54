// The image writers of common/core (PNG and BMP pictures, quantised BMP
// files) never write through a link at the name they write, nor at the name
// ".part" beside it, and keep a plain file of that name.
#include "common/core/ColourQuantizer.h"
#include "common/core/ImageFile.h"
#include "common/testing/PlantedLinks.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using ImageWritersTest = common::testing::OwnFolderTest;

bool SaveSmallPicture(const std::string& path)
{
    common::CImageFile image;
    return image.CreateImpl("", common::GetImageKind(path)) && image.Create(5, 4, 24) && image.SetPixelRGB(1, 1, 200, 30, 40) && image.SaveAs(path);
}

TEST_F(ImageWritersTest, EachWriterReplacesALinkAtItsNameAndKeepsFilesOfOtherNames)
{
    common::testing::ExpectWritersReplaceLinks({
        {"a PNG picture", "picture.png", SaveSmallPicture},
        {"a BMP picture", "picture.bmp", SaveSmallPicture},
        {"a quantised BMP file", "quantised.bmp",
         [](const std::string& path) {
             const std::vector<BYTE> pixels = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
             return bool(common::WriteQuantizedBmp(path, pixels.data(), 2, 2, 16, 1));
         }},
    });
}

} // namespace
