// The File Open dialog's preview on a real OpenGL context, as the user sees
// it: what it reads as the dialog opens and what its pixels show for each
// file under the cursor.
#include "GlFixture.h"
#include "gelmar/app/FileDialogs.h"
#include "gelmar/graphics/PreviewWnd.h"
#include "platform/core/StringTable.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

namespace gelmar::test {
namespace {

class FileDialogsTest : public GlViewTest {
  protected:
    // The scripted answers would keep the file dialog from opening: the
    // dialog opens for real and the action runs on it once it is up, then
    // cancels it.
    void WhenOpen(std::function<void(QFileDialog*)> action)
    {
        platform::TestHook::Get().Enable(false);
        QTimer::singleShot(0, [action] { Act(action, 40); });
    }
    static void Act(const std::function<void(QFileDialog*)>& action, int tries)
    {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!files && tries > 0) {
            QTimer::singleShot(25, [action, tries] { Act(action, tries - 1); });
            return;
        }
        EXPECT_NE(files, nullptr);
        if (!files)
            return;
        action(files);
        files->reject();
    }
    // Pixels of the picture that are not the white of the background.
    static int DrawnPixels(const QImage& image)
    {
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return drawn;
    }
};

// After a bitmap was imported the data-file path names that bitmap: the
// preview reads nothing until a file is selected, a file it cannot read
// leaves it white without a message (never the picture of the file before),
// and GELMAR and NOVELK files preview.
TEST_F(FileDialogsTest, PreviewReadsNothingAtOpeningAndSaysNothingOfAFileItCannotRead)
{
    const std::string work = ScratchFolder() + "/work/";
    const std::string bitmap = work + "frame.bmp", glm = CopyWall("a.glm"), nvk = work + "wall.nvk";
    WriteFile(bitmap, ReadFile(std::string(SUITE_EXAMPLES_DIR) + "/frame.bmp"));
    WriteFile(nvk, ReadFile(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk"));
    TheEngine().model.dataFilePath = bitmap;
    std::vector<std::string> boxes;
    // Any message box that opens is recorded and closed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(box->text().toStdString());
            box->accept();
        }
    });
    closer.start(10);
    std::string pathAtOpening = "not seen";
    std::vector<int> blocks, drawn;
    const std::string filter = platform::LoadString(IDS_GELMAR_FILTER);
    CPreviewFileDlg dlg(TRUE, "glm", (work + "*.glm").c_str(), OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        filter.c_str());
    WhenOpen([&](QFileDialog* files) {
        auto* preview = dynamic_cast<CPreviewWnd*>(dlg.m_pPreview);
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview->m_hRC, nullptr) << "no OpenGL context";
        Settle();
        pathAtOpening = TheEngine().model.dataFilePath;
        blocks.push_back(preview->PreviewModel().blocks.count);
        drawn.push_back(DrawnPixels(platform::GrabOpenGLFrame(preview)));
        // Each unreadable file comes after a drawn one, whose picture must go.
        for (const std::string& path : {glm, bitmap, nvk, work + "missing.glm"}) {
            emit files->currentChanged(QString::fromStdString(path));
            preview->Invalidate();
            Settle();
            blocks.push_back(preview->PreviewModel().blocks.count);
            drawn.push_back(DrawnPixels(platform::GrabOpenGLFrame(preview)));
        }
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    closer.stop();
    platform::TestHook::Get().Enable(true);
    // Nothing read at the opening; the model of each file that reads.
    EXPECT_EQ(pathAtOpening, "");
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0], 0);
    EXPECT_EQ(blocks[1], 3);
    EXPECT_GT(blocks[3], 0);
    // The pixels: white at the opening and for the bitmap and the missing
    // file, the model drawn for the two models.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0], 0);
    EXPECT_GT(drawn[1], 100);
    EXPECT_EQ(drawn[2], 0);
    EXPECT_GT(drawn[3], 100);
    EXPECT_EQ(drawn[4], 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(TheEngine().model.dataFilePath, bitmap);
}

} // namespace
} // namespace gelmar::test
