// Dralo's bitmap window on the xcb platform (a virtual X server under
// xvfb-run; without a display it says so and ends), in one run:
// (a) a frame after Zoom Total of a 20000 x 10000 pixel section with some
//     hundred zones against the same frame of a 2000 x 1000 section drawn
//     alike (target at most 2);
// (b) the repaint after a one-pixel Draw, the edit committed, against a
//     frame after a pan, both in a zoomed view of the large section (target
//     at most 3);
// the view's own memory per bitmap pixel: the growth of the resident memory
// over the drawing of the frames (target under one byte).
// A frame is a WM_PAINT and the read-back of the frame drawn, which waits
// for the drawing to finish; each figure is the median of its frames.
// SUITE_BENCH_SMALL=1 takes 2000 x 1000 against 200 x 100.
#include "bench/BenchSupport.h"
#include "bench/TableBench.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/DraloApp.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/store/BitmapModel.h"
#include "platform/ui/Application.h"
#include "platform/ui/OpenGL.h"
#include "resources/dralo/DraloIds.h"

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::Median;
using bench::Seconds;

// Layers across the section and 300 rectangles and discs of material, some
// overlapping: a few hundred zones, as the bitmap benchmark draws them.
std::string WriteSection(int w, int h)
{
    dralo::BitmapModel m;
    dralo::AllocatePixels(m, w, h, 0);
    std::mt19937 rng(2024);
    for (int layer = 0; layer < 8; ++layer) {
        const int x0 = layer * w / 8;
        for (int y = 0; y < h; ++y)
            std::fill(m.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w + x0,
                      m.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w + x0 + w / 16,
                      static_cast<std::uint8_t>(1 + layer));
    }
    for (int shape = 0; shape < 300; ++shape) {
        const int cx = static_cast<int>(rng() % w), cy = static_cast<int>(rng() % h);
        const int r = 5 + static_cast<int>(rng() % (w / 60));
        const auto colour = static_cast<std::uint8_t>(10 + rng() % 200);
        const bool disc = shape % 2 == 0;
        for (int y = std::max(0, cy - r); y < std::min(h, cy + r); ++y)
            for (int x = std::max(0, cx - r); x < std::min(w, cx + r); ++x)
                if (!disc || (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r)
                    m.pixels[static_cast<std::size_t>(x + static_cast<std::int64_t>(y) * w)] = colour;
    }
    for (int c = 0; c < dralo::kColourCount; ++c) {
        dralo::ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        r.red = static_cast<std::uint8_t>(37 * c), r.green = static_cast<std::uint8_t>(91 * c);
        r.blue = static_cast<std::uint8_t>(53 * c);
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
    dralo::CBitmapView* View() { return Get().FindView<dralo::CBitmapView>(); }
};

void Settle()
{
    for (int n = 0; n < 8; ++n)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A frame drawn and read back: its seconds.
double Frame(dralo::CBitmapView& view)
{
    const auto start = Clock::now();
    view.Invalidate(FALSE);
    view.UpdateWindow();
    const QImage frame = platform::GrabOpenGLFrame(&view);
    const double t = Seconds(start);
    if (frame.isNull())
        std::abort();
    return t;
}

double TotalViewFrames(Program& program, int frames)
{
    dralo::CBitmapView& view = *program.View();
    std::vector<double> times;
    for (int n = 0; n < frames; ++n) {
        view.ZoomOut();
        view.ZoomTotal();
        times.push_back(Frame(view));
    }
    return Median(times);
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("no X display: run under xvfb-run\n");
        return 0;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    platform::Application qt(argc, argv);
    const bool small = bench::Small();
    const int w = small ? 2000 : 20000, h = small ? 1000 : 10000;
    const std::string large = WriteSection(w, h), reference = WriteSection(w / 10, h / 10);
    {
        Program program;
        program.Get().m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
        Settle();

        // (a) total view of the reference section, then of the large one.
        program.Open(reference);
        Settle();
        Frame(*program.View());
        const double referenceFrame = TotalViewFrames(program, 9);
        program.Open(large);
        Settle();
        const long before = bench::ProcStatus("VmRSS");
        Frame(*program.View());
        const double largeFrame = TotalViewFrames(program, 9);
        const long grown = bench::ProcStatus("VmRSS") - before;

        // (b) zoomed in to a tenth of the width; the pen on the Colours
        // table's colour 1.
        dralo::CBitmapView& view = *program.View();
        dralo::Viewport& v = view.View();
        v.ZoomWindow(v.clientW / 2 - v.clientW / 20, v.clientH / 2 - v.clientH / 20, v.clientW / 2 + v.clientW / 20,
                     v.clientH / 2 + v.clientH / 20);
        static_cast<CFrameWnd*>(program.Get().m_pMainWnd)->ExecuteCommand(dralo::ID_COLOURS);
        Settle();
        if (auto* colours = program.Get().FindView<dralo::CThermView>())
            colours->GoToCell(1, 2);
        view.SetTool(dralo::BitmapTool::Draw);
        Settle();
        // Each Draw sets a pixel of another colour than the pen's, the
        // pixel the view maps the point to.
        const dralo::BitmapModel& m = dralo::TheEngine().model;
        std::vector<double> pans, draws;
        int drawn = 0;
        for (int n = 0; n < 9; ++n) {
            v.PanBy(n % 2 ? 3 : -3, 0);
            pans.push_back(Frame(view));
            CPoint at(v.clientW / 2, v.clientH / 2);
            for (int k = 0; k < v.clientW / 2 && view.PixelColourAt(at) == 1; ++k)
                ++at.x;
            const auto start = Clock::now();
            view.SetPixelAt(at);
            view.CommitEdit();
            draws.push_back(Seconds(start) + Frame(view));
            drawn += view.PixelColourAt(at) == 1;
        }
        if (drawn != 9 || m.width != w)
            std::printf("only %d of the 9 Draws set a pixel\n", drawn);
        std::printf("\n%d x %d pixels against %d x %d, client %d x %d\n", w, h, w / 10, h / 10, v.clientW, v.clientH);
        std::printf("(a) total-view frame, large / reference:  %.2f (target at most 2; %.1f ms against %.1f ms)\n",
                    largeFrame / referenceFrame, 1e3 * largeFrame, 1e3 * referenceFrame);
        std::printf("(b) one-pixel Draw repaint / pan frame:    %.2f (target at most 3; %.1f ms against %.1f ms)\n",
                    Median(draws) / Median(pans), 1e3 * Median(draws), 1e3 * Median(pans));
        std::printf("View's memory per bitmap pixel:           %.3f bytes (target under 1)\n",
                    static_cast<double>(std::max(0L, grown)) / (static_cast<double>(w) * h));
        program.Close();
    }
    return 0;
}
