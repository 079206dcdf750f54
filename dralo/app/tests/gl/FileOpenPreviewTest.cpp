// File Open and New Bitmap as the program opens them, on a real display: a
// click on the data file, or on the bitmap, puts the bitmap in the dialog's
// picture, each of its pixels where the preview puts it and with its
// proportions kept, also once the dialog is made larger, on a display of
// any scale (the executable's scaled run).
#include "AppFixture.h"

#include "common/testing/ScaledFrames.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace dralo::test {
namespace {

// The dialog opens for real (the hook's scripted answers would keep it
// shut); its picture is taken with the file clicked, before and after the
// dialog is made larger.
class FileOpenPreviewTest : public WallCopyFixture {
  protected:
    void TearDown() override
    {
        platform::TestHook::Get().Enable(true);
        WallCopyFixture::TearDown();
    }
    static void Settle()
    {
        for (int n = 0; n < 8; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Runs the command; in the file dialog it opens, clicks the file and
    // keeps the dialog's picture as it opened and grown, then cancels.
    std::vector<QImage> PicturesOf(UINT command, const std::string& file)
    {
        std::vector<QImage> pictures;
        QTimer::singleShot(0, [&pictures, file] { Act(pictures, file, 200); });
        platform::TestHook::Get().Enable(false);
        Command(command);
        platform::TestHook::Get().Enable(true);
        return pictures;
    }
    static void Act(std::vector<QImage>& pictures, const std::string& file, int tries)
    {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!files && tries > 0) {
            QTimer::singleShot(25, [&pictures, file, tries] { Act(pictures, file, tries - 1); });
            return;
        }
        ASSERT_NE(files, nullptr);
        // The folder is listed as it is read: the file is clicked once it shows.
        const QString name = QString::fromStdString(std::filesystem::path(file).filename().string());
        bool clicked = false;
        for (int n = 0; n < 400 && !clicked; ++n) {
            Settle();
            clicked = ClickOn(files, name);
        }
        EXPECT_TRUE(clicked) << "the list never showed " << file;
        Settle();
        pictures.push_back(files->grab().toImage());
        files->resize(files->size() + QSize(300, 200));
        Settle();
        pictures.push_back(files->grab().toImage());
        files->reject();
    }
    // Clicks the named file in the dialog's list as a user does; false
    // while the list does not show it.
    static bool ClickOn(QFileDialog* files, const QString& name)
    {
        for (QAbstractItemView* view : files->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible() || !view->model())
                continue;
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row) {
                const QModelIndex item = view->model()->index(row, 0, root);
                if (item.data().toString() != name)
                    continue;
                view->scrollTo(item);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(item).center());
                return true;
            }
        }
        return false;
    }
};

// Whether the picture holds the bitmap: the part in the bitmap's colours is
// no smaller than the bitmap, keeps its proportions (within two logical
// pixels of the fitted side, which the preview cuts to whole pixels at
// either end), and shows each of the bitmap's pixels in that pixel's colour
// where it falls.
::testing::AssertionResult HoldsTheBitmap(const QImage& picture, const QImage& bitmap)
{
    const auto rgb = [](QRgb c) { return c | 0xFF000000u; };
    std::set<QRgb> colours;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            colours.insert(rgb(bitmap.pixel(x, y)));
    QRect shown;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (colours.count(rgb(picture.pixel(x, y))))
                shown |= QRect(x, y, 1, 1);
    const double ratio = picture.devicePixelRatio();
    if (shown.width() < bitmap.width() * ratio || shown.height() < bitmap.height() * ratio)
        return ::testing::AssertionFailure() << "the bitmap's colours cover " << shown.width() << " x "
                                             << shown.height() << " pixels of the picture";
    if (std::abs(shown.width() * bitmap.height() - shown.height() * bitmap.width()) >
        2 * ratio * std::max(bitmap.width(), bitmap.height()))
        return ::testing::AssertionFailure() << "shown " << shown.width() << " x " << shown.height();
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const int px = shown.left() + static_cast<int>((x + 0.5) * shown.width() / bitmap.width());
            const int py = shown.top() + static_cast<int>((y + 0.5) * shown.height() / bitmap.height());
            if (rgb(picture.pixel(px, py)) != rgb(bitmap.pixel(x, y)))
                return ::testing::AssertionFailure() << "bitmap pixel " << x << ", " << y << " at " << px << ", "
                                                     << py << " of the picture is not its colour";
        }
    return ::testing::AssertionSuccess();
}

TEST_F(FileOpenPreviewTest, FileOpenAndNewBitmapShowTheClickedFilesBitmap)
{
    const std::string bitmapFile = m_work + "/wall.bmp";
    // The bitmap as Qt's own reader sees it.
    const QImage bitmap(QString::fromStdString(bitmapFile));
    ASSERT_EQ(bitmap.size(), QSize(56, 40));
    const struct {
        UINT command;
        std::string file;
    } cases[] = {{ID_FILE_OPEN, m_wall}, {ID_NEW_BITMAP, bitmapFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<QImage> pictures = PicturesOf(c.command, c.file);
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_TRUE(common::testing::DrawsAtTheRunsScale(pictures[0].devicePixelRatio()));
        EXPECT_TRUE(HoldsTheBitmap(pictures[0], bitmap)) << "as the dialog opened";
        EXPECT_TRUE(HoldsTheBitmap(pictures[1], bitmap)) << "made larger";
        // Cancelled: no model opened.
        EXPECT_EQ(Doc(), nullptr);
    }
}

} // namespace
} // namespace dralo::test
