// The File Open preview follows the file under the cursor through the
// data-file path and gives the path back when the dialog closes; the Batch
// Calculation dialog starts with "Start" and returns every file chosen.
#include "gelmar/app/FileDialogs.h"

#include "AppFixture.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/graphics/PreviewWnd.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

namespace gelmar::test {
namespace {

class FileDialogsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start());
    }
    // The scripted answers would keep the file dialog from opening: the
    // dialog opens for real and the action runs on it once it is up, then
    // cancels it.
    void WhenOpen(std::function<void(QFileDialog*)> action)
    {
        platform::TestHook::Get().Enable(false);
        QTimer::singleShot(0, [action] { Act(action, 40); });
    }
    // Where the platform has no OpenGL the preview says so as the dialog
    // opens: that box is closed first, then the dialog waited for.
    static void Act(const std::function<void(QFileDialog*)>& action, int tries)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->accept();
        if (!qobject_cast<QFileDialog*>(modal) && tries > 0) {
            QTimer::singleShot(25, [action, tries] { Act(action, tries - 1); });
            return;
        }
        auto* files = qobject_cast<QFileDialog*>(modal);
        EXPECT_NE(files, nullptr);
        if (!files)
            return;
        action(files);
        files->reject();
    }
};

TEST_F(FileDialogsTest, PreviewFollowsTheFileUnderTheCursorAndThePathComesBack)
{
    const std::string a = CopyWall("a.glm"), b = CopyWall("b.glm");
    TheEngine().model.dataFilePath = "/before/model.glm";
    std::vector<std::string> previewed;
    bool previewShown = false;
    const std::string filter = platform::LoadString(IDS_GELMAR_FILTER);
    CPreviewFileDlg dlg(TRUE, "glm", (ScratchFolder() + "/work/*.glm").c_str(),
                        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter.c_str());
    WhenOpen([&](QFileDialog* files) {
        previewShown = dlg.m_pPreview && dlg.m_pPreview->IsWindowVisible();
        for (const std::string& path : {a, b}) {
            // The cursor moves onto the file in the list.
            emit files->currentChanged(QString::fromStdString(path));
            previewed.push_back(TheEngine().model.dataFilePath);
        }
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(previewed, (std::vector<std::string>{a, b}));
    EXPECT_EQ(TheEngine().model.dataFilePath, "/before/model.glm");
    EXPECT_EQ(dlg.m_pPreview, nullptr);
}

// After a bitmap was imported the data-file path names that bitmap: the
// preview reads nothing until a file is selected, a file it cannot read
// leaves it white without a message, and GELMAR and NOVELK files preview.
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
    std::vector<int> blocks;
    const std::string filter = platform::LoadString(IDS_GELMAR_FILTER);
    CPreviewFileDlg dlg(TRUE, "glm", (work + "*.glm").c_str(), OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        filter.c_str());
    WhenOpen([&](QFileDialog* files) {
        auto* preview = dynamic_cast<CPreviewWnd*>(dlg.m_pPreview);
        ASSERT_NE(preview, nullptr);
        preview->UpdateWindow();
        pathAtOpening = TheEngine().model.dataFilePath;
        blocks.push_back(preview->PreviewModel().blocks.count);
        for (const std::string& path : {glm, bitmap, nvk, work + "missing.glm"}) {
            emit files->currentChanged(QString::fromStdString(path));
            preview->UpdateWindow();
            blocks.push_back(preview->PreviewModel().blocks.count);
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
    // Only a box that says OpenGL is missing may have opened.
    for (const std::string& box : boxes)
        EXPECT_EQ(box.find("Syntax error"), std::string::npos) << box;
    EXPECT_EQ(TheEngine().model.dataFilePath, bitmap);
}

TEST_F(FileDialogsTest, BatchDialogStartsAndReturnsManyFiles)
{
    std::string accept, title;
    WhenOpen([&](QFileDialog* files) {
        accept = files->labelText(QFileDialog::Accept).toStdString();
        title = files->windowTitle().toStdString();
    });
    CDlgFileBatch dlg(TRUE, "glm", "*.glm", OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY);
    dlg.DoModal();
    platform::TestHook::Get().Enable(true);
    EXPECT_EQ(accept, "Start");
    EXPECT_EQ(title, "Batch Calculation");

    std::vector<std::string> many;
    for (int i = 0; i < 200; ++i)
        many.push_back(ScratchFolder() + "/work/model" + std::to_string(i) + ".glm");
    platform::TestHook::Get().PushFileDialogAnswer(many);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathNames(), many);
}

} // namespace
} // namespace gelmar::test
