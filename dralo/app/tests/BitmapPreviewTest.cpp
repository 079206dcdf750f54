// File Open's bitmap preview: an 8-bit bitmap keeps its proportions and
// stands centred (100 x 50 in a 100 x 100 area paints rows 25-74 only), a
// data file shows the bitmap its "bmpf" names, a 24-bit bitmap or a file
// without a picture leaves the area white, the picture is read once per
// file; Import Bitmap pastes a file at the corner chosen in Bitmap Origin,
// the model's paths unchanged.
#include "AppFixture.h"

#include "dralo/app/BitmapPreviewFileDlg.h"
#include "dralo/app/core/BitmapPreview.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/store/Statistics.h"
#include "platform/core/Dib.h"
#include "platform/ui/DC.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <filesystem>
#include <functional>

namespace dralo::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A w x h model bitmap of colour 1 (red), written as the program writes them.
void WriteRedBitmap(const std::string& path, int w, int h)
{
    BitmapModel b;
    AllocatePixels(b, w, h, 1);
    b.colours[1].red = 255;
    b.colours[1].green = 0;
    b.colours[1].blue = 0;
    ASSERT_TRUE(WriteModelBmp(b, path));
}

class BitmapPreviewTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&m_dc, 100, 100));
        m_dc.SelectObject(&m_bitmap);
    }
    // The rows of the 100 x 100 area with a red pixel in their middle.
    std::vector<int> RedRows(CBitmapPreview& preview, const std::string& selected)
    {
        m_dc.FillSolidRect(0, 0, 100, 100, RGB(0, 0, 0));
        preview.Paint(&m_dc, CRect(0, 0, 100, 100), selected);
        std::vector<int> rows;
        for (int y = 0; y < 100; ++y) {
            if (m_dc.GetPixel(50, y) == kRed)
                rows.push_back(y);
            else
                EXPECT_EQ(m_dc.GetPixel(50, y), kWhite) << y;
        }
        return rows;
    }
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> r;
        for (int y = from; y <= to; ++y)
            r.push_back(y);
        return r;
    }
    CDC m_dc;
    CBitmap m_bitmap;
};

TEST_F(BitmapPreviewTest, AnEightBitBitmapKeepsItsProportionsAndAnyOtherFileLeavesWhite)
{
    const std::string wide = m_work + "/wide.bmp", tall = m_work + "/tall.bmp", deep = m_work + "/deep.bmp";
    WriteRedBitmap(wide, 100, 50);
    WriteRedBitmap(tall, 20, 100);
    ASSERT_TRUE(platform::WriteDIB(deep, platform::DibCreate(24, 100, 50).get()));
    WriteBytes(m_work + "/model.drl", "titl=a model\nbmpf=wide\n");
    WriteBytes(m_work + "/bare.drl", "titl=no bitmap\n");
    CBitmapPreview preview;
    EXPECT_EQ(RedRows(preview, wide), Range(25, 74));
    EXPECT_EQ(RedRows(preview, m_work + "/model.drl"), Range(25, 74));
    EXPECT_EQ(RedRows(preview, tall), Range(0, 99));
    EXPECT_TRUE(RedRows(preview, deep).empty());
    EXPECT_TRUE(RedRows(preview, m_work + "/bare.drl").empty());
    EXPECT_TRUE(RedRows(preview, m_work + "/missing.bmp").empty());
    // The tall one stands in columns 40-59.
    preview.Paint(&m_dc, CRect(0, 0, 100, 100), tall);
    EXPECT_EQ(m_dc.GetPixel(39, 50), kWhite);
    EXPECT_EQ(m_dc.GetPixel(40, 50), kRed);
    EXPECT_EQ(m_dc.GetPixel(59, 50), kRed);
    EXPECT_EQ(m_dc.GetPixel(60, 50), kWhite);
    // The picture is read once per file: painted again, the file gone.
    preview.Paint(&m_dc, CRect(0, 0, 100, 100), wide);
    std::filesystem::remove(wide);
    EXPECT_EQ(RedRows(preview, wide), Range(25, 74));
}

TEST(BitmapPreviewRulesTest, TheAreaKeepsTheBitmapsProportions)
{
    struct Case {
        int w, h;
        PreviewArea expected;
    } cases[] = {
        {100, 50, {0, 25, 100, 75}}, {50, 100, {25, 0, 75, 100}}, {100, 100, {0, 0, 100, 100}},
        {300, 100, {0, 33, 100, 67}}, {0, 50, {0, 0, 100, 100}},  {100, 0, {0, 0, 100, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPreviewArea({0, 0, 100, 100}, c.w, c.h), c.expected) << c.w << " x " << c.h;
    EXPECT_EQ(PreviewBitmapPath("/a/b.BMP"), "/a/b.BMP");
}

TEST_F(BitmapPreviewTest, ImportPastesAtTheCornerChosenAndKeepsTheModelsPaths)
{
    StartWithWall();
    const BitmapModel& m = TheEngine().model;
    const std::string data = m.dataFilePath, bitmap = m.bitmapPath;

    // A 4 x 3 red bitmap with its bottom right corner on pixel (10, 5).
    const std::string piece = m_work + "/piece.bmp";
    WriteRedBitmap(piece, 4, 3);
    platform::TestHook::Get().PushFileDialogAnswer({piece});
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.SetDlgItemText(IDC_BO_X, "10");
        d.SetDlgItemText(IDC_BO_Y, "5");
        d.CheckRadioButton(IDC_BO_POSITION, IDC_BO_POSITION + 3, IDC_BO_POSITION + 3);
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(CommandEnabled(ID_IMPORT_BITMAP));
    const auto before = m.pixels;
    Command(ID_IMPORT_BITMAP);
    EXPECT_TRUE(Messages().empty());
    int changed = 0;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(x + m.width * y);
            const bool inside = x >= 7 && x <= 10 && y >= 3 && y <= 5;
            EXPECT_EQ(m.pixels[i], inside ? 1 : before[i]) << x << ", " << y;
            changed += m.pixels[i] != before[i];
        }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(TheEngine().session.importCorner, 3);
    EXPECT_EQ(m.bitmapPath, bitmap);
    EXPECT_EQ(m.dataFilePath, data);
    ASSERT_NE(TheEngine().history.Current(), nullptr);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoPixels);
    // The corner is offered again.
    platform::TestHook::Get().PushFileDialogAnswer({piece});
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_BO_POSITION + 3));
        d.ClickButton(IDCANCEL);
    });
    Command(ID_IMPORT_BITMAP);
}

} // namespace
} // namespace dralo::test
