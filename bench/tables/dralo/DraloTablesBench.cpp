// Dralo's six tables (Measures, Colours, Borderline BCs, Distances, Border U
// Values, Graphic Report Definition) open while a pixel is drawn, in one
// run: a one-pixel Draw in the bitmap window of a 4000 x 2000 bitmap, the
// edit committed and the windows' refresh done, with all six tables open
// against the Colours table alone, whose focused row gives the pen's colour
// (target at most 1.5). Each figure is the median of its Draws. On Qt's
// xcb platform when there is a display, else offscreen.
// SUITE_BENCH_SMALL=1 takes 400 x 200.
#include "bench/BenchSupport.h"
#include "bench/TableBench.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/DraloApp.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/store/BitmapModel.h"
#include "platform/ui/Application.h"
#include "resources/dralo/DraloIds.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::Median;
using bench::Seconds;

// Eight layers of material across the bitmap with a column of squares in
// each: some dozens of colours and zones.
std::string WriteSection(int w, int h)
{
    dralo::BitmapModel m;
    dralo::AllocatePixels(m, w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int layer = x * 8 / w;
            const bool square = (y / 50) % 2 == 0 && (x % (w / 8)) > w / 32 && (x % (w / 8)) < w / 16;
            m.pixels[static_cast<std::size_t>(x + static_cast<std::int64_t>(y) * w)] =
                static_cast<std::uint8_t>(square ? 20 + (y / 100) % 20 : 1 + layer);
        }
    const std::string path = fs::absolute("section" + std::to_string(w) + ".bmp").string();
    if (!dralo::WriteModelBmp(m, path))
        std::abort();
    return path;
}

class Program : public bench::BenchProgram<dralo::CDraloApp> {
  public:
    Program()
        : BenchProgram(
              [](dralo::CDraloApp& app) {
                  const fs::path bin = fs::absolute("bin");
                  fs::create_directories(bin);
                  const fs::path examples = SUITE_EXAMPLES_DIR;
                  for (const char* name : {"Dralo.prm", "Dralo.drl", "Dralo.bmp", "MatColor.rgb", "Patterns.pat"})
                      fs::copy_file(examples / name, bin / name, fs::copy_options::overwrite_existing);
                  fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "resources/dralo/Dralo.str", bin / "Dralo.str",
                                fs::copy_options::overwrite_existing);
                  fs::copy(examples / "Materials", bin.parent_path() / "Materials",
                           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
                  app.programFolder = bin.string();
              },
              [](dralo::CDraloApp& app) {
                  if (dralo::CDraloDoc* doc = app.ActiveDraloDoc()) {
                      doc->SetModified(FALSE);
                      app.CloseActiveModel();
                  }
              })
    {
    }
    void Command(UINT id)
    {
        static_cast<CFrameWnd*>(Get().m_pMainWnd)->ExecuteCommand(id);
        QApplication::processEvents();
    }
};

// Draws of alternating pixels in colour 1, each committed and the windows
// refreshed; the seconds of each. Counts the Draws that set their pixel.
std::vector<double> Draws(Program& program, int count, int& drawn)
{
    dralo::CBitmapView& view = *program.Get().FindView<dralo::CBitmapView>();
    dralo::Viewport& v = view.View();
    view.SetTool(dralo::BitmapTool::Draw);
    QApplication::processEvents();
    std::vector<double> times;
    drawn = 0;
    for (int n = 0; n < count; ++n) {
        if (auto* colours = program.Get().FindView<dralo::CThermView>())
            colours->GoToCell(1, 2);
        QApplication::processEvents();
        CPoint at(v.clientW / 2, v.clientH / 2 + n);
        for (int k = 0; k < v.clientW / 2 && view.PixelColourAt(at) == 1; ++k)
            ++at.x;
        const auto start = Clock::now();
        view.SetPixelAt(at);
        view.CommitEdit();
        QApplication::processEvents();
        times.push_back(Seconds(start));
        drawn += view.PixelColourAt(at) == 1;
    }
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    setenv("QT_QPA_PLATFORM", display && *display ? "xcb" : "offscreen", 1);
    platform::Application qt(argc, argv);
    const bool small = bench::Small();
    const int w = small ? 400 : 4000, h = small ? 200 : 2000;
    const std::string section = WriteSection(w, h);
    {
        Program program;
        program.Get().m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
        QApplication::processEvents();
        program.Open(section);
        program.Command(dralo::ID_COLOURS);
        int drawnAlone = 0, drawnAll = 0;
        Draws(program, 3, drawnAlone);
        const double alone = Median(Draws(program, 21, drawnAlone));
        for (UINT id : {dralo::ID_MEASURES, dralo::ID_BORDERLINE_BCS, dralo::ID_DISTANCES, dralo::ID_BORDER_U_VALUES,
                        dralo::ID_GRAPHIC_REPORT})
            program.Command(id);
        Draws(program, 3, drawnAll);
        const double all = Median(Draws(program, 21, drawnAll));
        std::printf("\n%d x %d pixels\n", w, h);
        if (drawnAlone != 21 || drawnAll != 21)
            std::printf("only %d and %d of the 21 Draws set their pixel\n", drawnAlone, drawnAll);
        std::printf("One-pixel Draw, six tables open / Colours alone: %.2f (target at most 1.5; %.2f ms against "
                    "%.2f ms)\n",
                    all / alone, 1e3 * all, 1e3 * alone);
        program.Close();
    }
    return 0;
}
