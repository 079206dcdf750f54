// The shared output windows with the test program behind them: the text
// window shows and saves the listing of the linear field at the grid's
// nodes, the graphic window saves the filler's picture of the model. The
// saved RTF file is read back for its header and the listing's rows (their
// temperatures worked out by hand), the saved PNG file through libpng for
// its size and its pixels, which are the picture of the same camera.
#include "common/blockui/tests/gl/TestBlockProgram.h"
#include "common/core/ListingWriter.h"
#include "common/kernels/picture/Raster.h"
#include "common/kernels/picture/ViewCamera.h"
#include "common/testing/OutputShellSetup.h"
#include "common/testing/TestFiles.h"
#include "common/ui/GraphicOutputShell.h"
#include "common/ui/PictureImages.h"
#include "common/ui/PictureRender.h"
#include "common/ui/TextOutputShell.h"

#include "platform/core/StringTable.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>

namespace common::blocktest {
namespace {

using platform::Ctl;
namespace fs = std::filesystem;

using namespace common::testing;

// ---- The listing: x, y, z and the field's temperature at every node ----

class CFieldListingWindow : public CTextOutputShell {
  public:
    // The model is held by reference, so it must outlive the window; the listing is built from it
    // again each time WriteListing runs.
    CFieldListingWindow(const TestModel& model, std::string* savePath)
        : CTextOutputShell(Setup(savePath)), m_model(model)
    {
    }
    // The shell's first command, which the test runs to save the listing through the file dialog.
    static constexpr UINT kSaveAs = ShellCommand(0);

  protected:
    // Writes a title, an underlined header and one row per grid node, then hands back the document
    // the writer built.
    CRtfDocument WriteListing(const ListingHandOver& handOver) override
    {
        ListingWriter out(handOver);
        out.Title("Node temperatures");
        out.Underlined("  x [m]   y [m]   z [m]   T [C]");
        // Nodes sit on grid lines, so each axis runs from 0 to Count inclusive; with 3 x 2 x 1
        // meshes that is 4 x 3 x 2 = 24 rows, x changing fastest, then y, then z.
        for (int k = 0; k <= m_model.Count(2); ++k)
            for (int j = 0; j <= m_model.Count(1); ++j)
                for (int i = 0; i <= m_model.Count(0); ++i) {
                    // Example: i = 2, j = 1, k = 0 give x = 1 + 0.5 = 1.5, y = 1, z = 0, and Field
                    // = 20 - 6 + 2 + 0 = 16, the second of kRows.
                    const double x = m_model.Line(0, i), y = m_model.Line(1, j), z = m_model.Line(2, k);
                    char row[96];
                    // The coordinates keep three places; the asterisk takes the temperature's
                    // places from m_decimals, so SetDecimals changes only the T column.
                    std::snprintf(row, sizeof row, "%7.3f %7.3f %7.3f %7.*f", x, y, z, m_decimals.temperature,
                                  Field(x, y, z));
                    out.Row(row);
                }
        // Finish is called only when the hand-over tests true.
        if (handOver)
            out.Finish();
        return std::move(out.Document());
    }
    TextDecimals Decimals() const override { return m_decimals; }
    // The second argument is ignored; the new places show on the next WriteListing.
    void SetDecimals(const TextDecimals& d, bool) override { m_decimals = d; }
    bool ListingUsesDecimals() const override { return true; }

  private:
    static TextOutputSetup Setup(std::string* savePath)
    {
        // The shell gets the caller's string pointer; after DoModal the tests read the saved
        // file's path from it.
        return TestTextOutputSetup(savePath, "blocks");
    }

    const TestModel& m_model;
    TextDecimals m_decimals;
};

// ---- The picture: the filler's perspective of the model's faces ----

class CModelPictureWindow : public CGraphicOutputShell {
  public:
    CModelPictureWindow(const TestModel& model, std::string* savePath)
        : CGraphicOutputShell(Setup(savePath)), m_model(model), m_faces(model.VisibleFaces())
    {
        // ResetView puts the camera at its start; the mouse mode it writes is not kept.
        int mouseMode = 0;
        kernels::ResetView(m_camera, mouseMode, true);
    }
    static constexpr UINT kSaveImage = ShellCommand(0);
    // The saved picture has this width and height whatever the window's size; the second test
    // checks the PNG against 240 x 180.
    static constexpr ImageSize kImage{240, 180, 10};

    // The picture matrix of a picture of width x height pixels.
    kernels::PictureMatrix MatrixOf(int width, int height)
    {
        // The camera takes the picture's size before the forward matrix is built, so the matrix
        // fits that size; the last size asked for stays in the camera.
        m_camera.m_cx = width, m_camera.m_cy = height;
        double forward[16];
        kernels::ForwardPictureMatrix(m_camera, Angles(), m_model.Extent(), false, forward);
        kernels::PictureMatrix matrix;
        matrix.SetForward(forward);
        return matrix;
    }
    const std::vector<kernels::BlockFacePiece>& Faces() const { return m_faces; }
    int Projection() const override { return 0; }
    kernels::SectionView& Section() override { return m_section; }

  protected:
    BOOL OnProgramCmdMsg(UINT, int, CCmdUI*) override { return FALSE; }
    void SetProjection(int) override {}
    kernels::ViewCamera& Camera() override { return m_camera; }
    kernels::ViewAngles Angles() override { return {m_azimuth, m_altitude}; }
    kernels::ViewExtent Extent() override { return m_model.Extent(); }
    bool DragMode() const override { return true; }
    bool LegendShown() const override { return false; }
    // The whole client area is the picture pane and the legend pane is empty, in step with
    // LegendShown returning false.
    OutputPanes PanesOf(int width, int height) const override { return {CRect(0, 0, width, height), CRect()}; }
    void ProjectPerspective() override {}
    RenderResult DrawPicture(const RenderRequest& request, CBitmap& bitmap) override
    {
        // The shell supplies a raster for the pane and the faces are filled into it at the pane's
        // size; the third rectangle is not used.
        return RenderPictureBitmap(request, bitmap, [this](kernels::RasterView raster, const CRect& pane, const CRect&) {
            FillModelPicture(m_model, m_faces, MatrixOf(pane.Width(), pane.Height()), raster);
            return DrawnPicture{};
        });
    }
    RenderResult DrawPrintedPicture(CDC*) override { return RenderResult::Drawn; }
    void GiveBackBorrowedSettings() override {}
    bool ReadoutAt(CPoint, std::string&) override { return false; }
    void ResetSectionWindow() override {}
    void EditCameraNumbers() override {}
    ClipBox ClipRange() const override { return {{0, 0, 0}, {3, 2, 1}}; }
    void GridCounts(int n[3]) const override
    {
        for (int a = 0; a < 3; ++a)
            n[a] = m_model.Count(a);
    }
    void SetClipRange(const ClipBox&) override {}
    void ClipChanged() override {}
    bool EditTemperatureRange() override { return false; }
    bool EditHeatFluxRange() override { return false; }
    void TakeModelRanges() override {}
    bool ShowsTemperatures() const override { return false; }
    bool ShowsFluxes() const override { return false; }
    LineStyleStore LineStyleStorage() const override { return {}; }
    ImageSize GetImageSize() const override { return kImage; }
    void SetImageSize(const ImageSize&, bool) override {}
    // Fixes the suggested file name, which the test's Fig001.png follows.
    std::string FigureName(const std::string&) const override { return "Fig001"; }
    platform::FileSave WriteImage(const std::string& path, const CBitmap& bitmap) const override
    {
        return WriteImageFile(path, bitmap);
    }
    void RunPrintLoop() override {}

  private:
    static GraphicOutputSetup Setup(std::string* savePath)
    {
        return TestGraphicOutputSetup(savePath, "blocks");
    }

    const TestModel& m_model;
    std::vector<kernels::BlockFacePiece> m_faces;
    kernels::ViewCamera m_camera;
    kernels::SectionView m_section;
    float m_azimuth = 30.0f, m_altitude = 30.0f;
};

class ModelOutputTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Each test runs in a folder of its own; the old current path is kept for TearDown.
        m_home = common::testing::EnterOwnFolder();
        // The hook is cleared before it is enabled, so scripts, answers and messages of an earlier
        // test do not carry over.
        platform::TestHook::Get().Reset();
        platform::TestHook::Get().Enable();
        AddOutputShellResources();
    }
    void TearDown() override
    {
        platform::TestHook::Get().Reset();
        // Restored after the hook is cleared, so later tests start from the same folder.
        fs::current_path(m_home);
    }
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const auto& m : platform::TestHook::Get().Messages())
            texts.push_back(m.text);
        return texts;
    }

    // A fresh model for each test, since the windows hold it by reference.
    TestModel model = TestModel::Make();
    fs::path m_home;
};

// The field 20 - 4x + 2y + z/2 at three nodes, worked out by hand.
constexpr const char* kRows[] = {
    "  0.000   0.000   0.000   20.00",
    "  1.500   1.000   0.000   16.00",
    "  3.000   2.000   1.000   12.50",
};

TEST_F(ModelOutputTest, TheTextWindowShowsTheListingAndSavesItAsRtf)
{
    std::string savePath;
    CFieldListingWindow window(model, &savePath);
    const fs::path path = fs::current_path() / "field.rtf";
    // The script runs inside DoModal once the dialog is up: it checks the shown text, queues the
    // path the file dialog will answer, saves and closes.
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& w = static_cast<CFieldListingWindow&>(d);
        EXPECT_EQ(w.GetWindowText(), "TEST - Output [blocks.tst]");
        const std::string shown = w.RichEdit().GetPlainText();
        EXPECT_NE(shown.find("Node temperatures"), std::string::npos);
        for (const char* row : kRows)
            EXPECT_NE(shown.find(row), std::string::npos) << row;

        // The answer is queued before the command, which opens the file dialog.
        platform::TestHook::Get().PushFileDialogAnswer({path.string()});
        ASSERT_TRUE(w.ExecuteCommand(CFieldListingWindow::kSaveAs));
        w.EndDialog(IDOK);
    });
    window.DoModal();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(savePath, path.string());
    const std::string rtf = ReadBytes(path.string());
    // rfind from position 0 can only match at the start, so this checks that the file begins with
    // the RTF header.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf.substr(0, 40);
    // Trailing line ends are skipped so that the closing brace is looked for at the true end of
    // the text.
    const std::size_t last = rtf.find_last_not_of("\r\n");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(rtf[last], '}');
    EXPECT_NE(rtf.find("Node temperatures"), std::string::npos);
    for (const char* row : kRows)
        EXPECT_NE(rtf.find(row), std::string::npos) << row;
}

TEST_F(ModelOutputTest, TheGraphicWindowSavesThePictureAsPngAtTheImageSize)
{
    std::string savePath;
    CModelPictureWindow window(model, &savePath);
    const fs::path path = fs::current_path() / "Fig001.png";
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& w = static_cast<CModelPictureWindow&>(d);
        // The window is made 400 x 300, unlike the 240 x 180 image, and WM_SIZE lays it out at
        // that size, so a file of kImage's size shows that the save does not take the window's
        // size.
        w.GetWidget()->resize(400, 300);
        w.SendMessage(WM_SIZE);
        platform::TestHook::Get().PushFileDialogAnswer({path.string()});
        ASSERT_TRUE(w.ExecuteCommand(CModelPictureWindow::kSaveImage));
        w.EndDialog(IDOK);
    });
    window.DoModal();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(savePath, path.string());

    png_image image{};
    // The simplified libpng API needs the version set before reading.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.string().c_str())) << image.message;
    EXPECT_EQ(image.width, static_cast<png_uint_32>(CModelPictureWindow::kImage.width));
    EXPECT_EQ(image.height, static_cast<png_uint_32>(CModelPictureWindow::kImage.height));
    // Three bytes per pixel, red, green and blue, with no alpha.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 packs rows at width x 3 bytes, which the indexing below relies on.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;

    // The file holds the picture of the window's camera at that size.
    const int width = CModelPictureWindow::kImage.width, height = CModelPictureWindow::kImage.height;
    kernels::MemoryRaster expected(width, height);
    // The window's own camera and faces at the image size, so the expected picture is the one the
    // save should have drawn.
    FillModelPicture(model, window.Faces(), window.MatrixOf(width, height), expected.View());
    // More than a tenth of the 43200 pixels, 4320, must be coloured, so the comparison cannot pass
    // on two white pictures.
    ASSERT_GT(width * height - expected.Count(kernels::kWhite), width * height / 10);
    int differ = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const png_byte* p = &pixels[3 * (static_cast<std::size_t>(y) * width + x)];
            // RGB packs the file's bytes into the same form as the raster's colours, so each pixel
            // compares as one value; the bool adds 0 or 1.
            differ += RGB(p[0], p[1], p[2]) != expected.At(x, y);
        }
    EXPECT_EQ(differ, 0);
}

} // namespace
} // namespace common::blocktest
