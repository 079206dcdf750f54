// The graphic output window's series on a calculated wall: Save Animation
// Images writes one file per saved time and asks once about the user's files
// at the frames' names, an AVI file read back by ffprobe, and a series that
// Esc stops keeps the interrupted frame.
#include "GraphicOutputFixture.h"
#include "gelmar/graphics/GraphicOutputDlg.h"

#include "common/core/ErrorCode.h"
#include "common/testing/OutputDialogChecks.h"
#include "common/testing/OutputWindowChecks.h"
#include "common/testing/TestFiles.h"
#include "common/testing/WindowScripts.h"
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgTempProfileLine.h"
#include "common/ui/DlgZoomNumbers2D.h"
#include "common/ui/SetAsDefaultDialog.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/tests/AppFixture.h"
#include "gelmar/graphics/GraphView.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/graphics/TextOutputDlg.h"
#include "gelmar/graphics/core/GraphicOutputRules.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/files/ParameterFile.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "platform/core/Folders.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace gelmar::test {
namespace {

namespace fs = std::filesystem;

TEST_F(GraphicOutputTest, SaveAnimationImagesWritesOneFilePerSavedTime)
{
    Calculate(1800);
    TheEngine().output.imgw = 120;
    TheEngine().output.imgh = 80;
    const std::string folder = ScratchFolder() + "/anim/";
    fs::create_directories(folder);
    Open([&](CGraphicOutputDlg& dlg) {
        platform::TestHook::Get().PushFileDialogAnswer({folder + "run.png"});
        Command(dlg, ID_GRAPHIC_SAVE_ANIMATION);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            QImage read(QString::fromStdString(folder + "run000" + std::to_string(i) + ".png"));
            ASSERT_FALSE(read.isNull());
            EXPECT_EQ(read.width(), 120);
        }
        EXPECT_FALSE(fs::exists(folder + "run0004.png"));
        EXPECT_EQ(TheEngine().run.calcTime, 1800);
        // A name of neither kind: one word, before any frame, and no frame.
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushFileDialogAnswer({folder + "run.jpg"});
        Command(dlg, ID_GRAPHIC_SAVE_ANIMATION);
        EXPECT_EQ(Messages(), std::vector<std::string>{"run.jpg is neither a .bmp nor a .png name"});
        EXPECT_FALSE(fs::exists(folder + "run0000.jpg"));
    });
}

// The user's files at the names of an animation's frames: the series asks
// once before its first frame, No the default, and writes nothing then; Yes
// writes every frame. A folder at a frame's name refuses the series before
// its first frame. Nothing there: no question.
TEST_F(GraphicOutputTest, AnimationFramesBesideTheUsersFilesAskOnceBeforeTheFirst)
{
    struct Case {
        const char* what;
        std::vector<std::string> userFiles; // frames 0 to 3 are 0000 to 0003
        bool folderAtFrame2;
        std::optional<int> answer; // none: the question's default
        bool written;
    };
    const Case cases[] = {
        {"the user's files, No", {"anim0001.png", "anim0002.png"}, false, std::nullopt, false},
        {"the user's files, Yes", {"anim0001.png", "anim0002.png"}, false, IDYES, true},
        {"a folder at a frame", {}, true, std::nullopt, false},
        {"nothing there", {}, false, std::nullopt, true},
    };
    Calculate(1800);
    TheEngine().output.imgw = 64;
    TheEngine().output.imgh = 40;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = ScratchFolder() + "/frames" + std::to_string(n++) + "/";
        fs::create_directories(folder);
        for (const std::string& user : c.userFiles)
            WriteFile(folder + user, "the user's own " + user);
        if (c.folderAtFrame2)
            fs::create_directory(folder + "anim0002.png");
        // The name chosen is no frame's; nothing stands there.
        platform::TestHook::Get().PushFileDialogAnswer({folder + "anim.png"});
        if (c.answer)
            platform::TestHook::Get().PushMessageBoxAnswer(*c.answer);
        platform::TestHook::Get().ClearMessages();
        Open([&](CGraphicOutputDlg& dlg) { Command(dlg, ID_GRAPHIC_SAVE_ANIMATION); });
        const std::vector<platform::ShownMessage> said = platform::TestHook::Get().Messages();
        if (!c.userFiles.empty()) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0].text, "These files already exist:\n" + folder + "anim0001.png\n" + folder +
                                        "anim0002.png\nDo you want to replace them?");
            EXPECT_EQ(said[0].style & MB_DEFBUTTON2, UINT(MB_DEFBUTTON2));
        } else if (c.folderAtFrame2) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].text.find(folder + "anim0002.png"), std::string::npos) << said[0].text;
            EXPECT_NE(said[0].text.find("folder has its name"), std::string::npos) << said[0].text;
        } else {
            EXPECT_TRUE(said.empty()) << said.front().text;
        }
        for (int i = 0; i < 4; ++i) {
            const std::string frame = "anim000" + std::to_string(i) + ".png";
            const bool user = std::find(c.userFiles.begin(), c.userFiles.end(), frame) != c.userFiles.end();
            if (c.written) {
                EXPECT_FALSE(QImage(QString::fromStdString(folder + frame)).isNull()) << frame;
            } else if (user) {
                EXPECT_EQ(ReadFile(folder + frame), "the user's own " + frame);
            } else if (!(c.folderAtFrame2 && i == 2)) {
                EXPECT_FALSE(fs::exists(folder + frame)) << frame;
            }
        }
        EXPECT_FALSE(fs::exists(folder + "anim0004.png"));
        EXPECT_FALSE(fs::exists(folder + "anim.png"));
    }
}

TEST_F(GraphicOutputTest, AnAviFileHoldsOneFramePerSavedTime)
{
    if (std::system("ffprobe -version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffprobe is not installed (scripts/deps.sh installs it)";
    Calculate(1800);
    TheEngine().output.imgw = 160;
    TheEngine().output.imgh = 100;
    const std::string path = ScratchFolder() + "/heat.avi";
    TheWindows().graphicOutput.display.legend = false;
    Open([&](CGraphicOutputDlg& dlg) {
        platform::TestHook::Get().PushFileDialogAnswer({path});
        // Frame rate 5, then the compressor (uncompressed).
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            d.SetDlgItemText(IDC_AVI_FRAMES_PER_SECOND, "5");
            d.OnOK();
        });
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            if (auto* box = dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_AVI_COMPRESSOR)))
                box->SetCurSel(1);
            d.OnOK();
        });
        Command(dlg, ID_GRAPHIC_WRITE_AVI);
        // The legend is on for the export and stays on.
        EXPECT_TRUE(dlg.ThePicture().settings.legend);
        EXPECT_EQ(TheEngine().run.calcTime, 1800);
    });
    EXPECT_EQ(TheWindows().graphicOutput.framesPerSecond, 5);
    const std::string out = ScratchFolder() + "/probe.txt";
    ASSERT_EQ(std::system(("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                           "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of "
                           "default=noprint_wrappers=1 " +
                           path + " > " + out)
                              .c_str()),
              0);
    const std::string probe = ReadFile(out);
    EXPECT_NE(probe.find("codec_name=rawvideo"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=160"), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=100"), std::string::npos) << probe;
    EXPECT_NE(probe.find("r_frame_rate=5/1"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=4"), std::string::npos) << probe;
    EXPECT_FALSE(fs::exists("tmp.bmp"));
}

// Answers Esc while the results of the given time are drawn.
class EscAtTime : public NullEngineHost {
  public:
    explicit EscAtTime(int time) : m_time(time) {}
    bool EscPressed() override { return TheEngine().run.calcTime == m_time; }

  private:
    int m_time;
};

// Answers Esc when the condition says so.
class EscWhile : public NullEngineHost {
  public:
    explicit EscWhile(std::function<bool()> condition) : m_condition(std::move(condition)) {}
    bool EscPressed() override { return m_condition(); }

  private:
    std::function<bool()> m_condition;
};

// Esc while the fourth image (1800 s) is drawn: that image is still written,
// as far as it was drawn, and the series ends there; the window stays at the
// time of the last image.
TEST_F(GraphicOutputTest, AnimationImagesStoppedByEscKeepTheInterruptedFrame)
{
    Calculate(3000);
    TheEngine().output.imgw = 64;
    TheEngine().output.imgh = 40;
    const std::string folder = ScratchFolder() + "/stopped/";
    fs::create_directories(folder);
    Open([&](CGraphicOutputDlg& dlg) {
        platform::TestHook::Get().PushFileDialogAnswer({folder + "run.png"});
        // Esc while the image of 1800 s is drawn: at that time the window
        // first draws its own picture, then the image.
        // One press only.
        int firstAt1800 = -1;
        bool pressed = false;
        EscWhile host([&] {
            if (pressed || TheEngine().run.calcTime != 1800)
                return false;
            if (firstAt1800 < 0)
                firstAt1800 = dlg.PicturesDrawn();
            pressed = dlg.PicturesDrawn() > firstAt1800;
            return pressed;
        });
        dlg.UseHost(host);
        Command(dlg, ID_GRAPHIC_SAVE_ANIMATION);
        dlg.UseHost(TheAppHost());
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(fs::exists(folder + "run000" + std::to_string(i) + ".png")) << i;
        EXPECT_FALSE(fs::exists(folder + "run0004.png"));
        EXPECT_EQ(TheEngine().run.calcTime, 1800);
        EXPECT_FALSE(dlg.StopFlag());
    });
}

TEST_F(GraphicOutputTest, AnAviStoppedByEscDuringTheFourthFrameHoldsThreeFrames)
{
    Calculate(3000);
    TheEngine().output.imgw = 64;
    TheEngine().output.imgh = 40;
    const std::string path = ScratchFolder() + "/stopped.avi";
    Open([&](CGraphicOutputDlg& dlg) {
        platform::TestHook::Get().PushFileDialogAnswer({path});
        platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.OnOK(); });
        platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.OnOK(); });
        // Esc comes while the fourth frame (1800 s) is drawn.
        EscAtTime host(1800);
        dlg.UseHost(host);
        Command(dlg, ID_GRAPHIC_WRITE_AVI);
        dlg.UseHost(TheAppHost());
        EXPECT_EQ(TheEngine().run.calcTime, 1200);
        EXPECT_FALSE(dlg.StopFlag());
    });
    const std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 64u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(common::testing::U32At(bytes, 4) + 8, bytes.size());
    EXPECT_EQ(common::testing::U32At(bytes, 48), 3u); // the main header's frame count
    if (std::system("ffprobe -version > /dev/null 2>&1") == 0) {
        const std::string out = ScratchFolder() + "/stopped.txt";
        ASSERT_EQ(std::system(("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                               "stream=nb_read_frames -of csv=p=0 " + path + " > " + out).c_str()),
                  0);
        EXPECT_EQ(ReadFile(out).substr(0, 1), "3");
    }
}

} // namespace
} // namespace gelmar::test
