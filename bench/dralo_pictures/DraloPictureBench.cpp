// Dralo's graphic output on a section of 2000 x 1000 pixels of two materials
// whose result files ("tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx") the
// benchmark writes: a regular mesh of two triangles a 2 x 2 pixel cell
// (1,000,000 triangles, 501,501 points) under a smooth temperature field.
// Reported in one run, each time the shortest of three:
//  (a) Fill Temperatures with isotherms and object lines, 1600 x 1200, at
//      total view, against reading the result files (ReadResults): target
//      at most 0.5;
//  (b) the same zoomed to 1/100 of the area against (a): at most 0.2;
//  (c) the status text of one point (the temperature under it) against (a):
//      at most 0.001 (the read-out's grid built once, reported apart);
// and the peak memory while drawing (a) beyond the memory before it against
// the results' own arrays: at most 1.25.
// SUITE_BENCH_SMALL=1 takes 200 x 100 pixels (10,000 triangles).
#include "bench/BenchSupport.h"
#include "common/kernels/picture/PictureCanvas.h"
#include "common/kernels/picture/PictureOutputRules.h"
#include "common/kernels/picture/Raster.h"
#include "dralo/graphics/core/ResultPicture.h"
#include "dralo/graphics/core/TemperatureReadout.h"
#include "dralo/model/mesh/MeshFile.h"
#include "dralo/model/results/MeshResults.h"
#include "dralo/model/results/ResultOwner.h"
#include "dralo/model/store/BitmapModel.h"
#include "dralo/model/store/BoundaryEdges.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double Shortest(const std::function<void()>& work)
{
    double best = 1e30;
    for (int n = 0; n < 3; ++n) {
        const auto start = Clock::now();
        work();
        best = std::min(best, Seconds(start));
    }
    return best;
}

// Two materials side by side, a band of a third across the middle.
void MakeSection(dralo::BitmapModel& m, int w, int h)
{
    dralo::LoadMaterialColours(m);
    dralo::AllocatePixels(m, w, h, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m.pixels[static_cast<std::size_t>(x + static_cast<std::int64_t>(y) * w)] =
                static_cast<std::uint8_t>(y > h * 2 / 5 && y < h * 3 / 5 ? 3 : x < w / 2 ? 1 : 2);
    dralo::BuildColourBoundaryEdges(m);
    m.display.tmin = 0;
    m.display.tmax = 20;
    m.display.tin1 = 0.5f;
    m.display.tin2 = 2.5f;
}

double Temperature(double x, double y, int w, int h)
{
    return 20.0 * (1.0 - x / w) + 1.5 * std::sin(6.0 * y / h) * std::sin(3.14159 * x / w);
}

// The result files of a regular mesh over the section: points every 2
// pixels (32 units of 1/16 pixel), two triangles a cell; each with the
// record by which the outputs take it as the model's.
void WriteResultFiles(const dralo::BitmapModel& m)
{
    const int w = m.width, h = m.height, nx = w / 2 + 1, ny = h / 2 + 1;
    const long points = static_cast<long>(nx) * ny, triangles = 2L * (nx - 1) * (ny - 1);
    auto index = [nx](int i, int j) { return static_cast<long>(j) * nx + i + 1; };
    std::ofstream tri("tmp.tri", std::ios::binary), sol("tmp.sol", std::ios::binary),
        flw("tmp.flw", std::ios::binary), flx("tmp.flx", std::ios::binary);
    const std::string head = "D " + std::to_string(points) + " " + std::to_string(triangles) + " 0 0\r\n";
    const std::string meshRecord = dralo::MeshSourceFingerprint(m);
    const std::string owner = dralo::ResultsFingerprint(dralo::CalculationFingerprint(m), meshRecord);
    tri << "S " << 16 * w << " " << 16 * h << " 16\r\nF " << meshRecord << "\r\n" << head;
    sol << dralo::ResultOwnerLine(m, owner, dralo::kSolutionFormat) << "\r\n"
        << head << "R " << points << " 1e-05 0.001 0.01\r\n";
    flw << dralo::ResultOwnerLine(m, owner, dralo::kFlowFormat) << "\r\n" << head;
    flx << dralo::ResultOwnerLine(m, owner, dralo::kFluxFormat) << "\r\n"
        << "D " << points << "\r\n";
    char line[96];
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            tri << "P " << index(i, j) << " " << 32 * i << " " << 32 * j << "\r\n";
            std::snprintf(line, sizeof line, "N %.10f\r\n", Temperature(2.0 * i, 2.0 * j, w, h));
            sol << line;
            flx << "N 35.1\r\n";
        }
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            const int colour = m.pixels[static_cast<std::size_t>(2 * i + static_cast<std::int64_t>(2 * j) * w)];
            tri << "T " << colour << " " << index(i, j) << " " << index(i + 1, j) << " " << index(i + 1, j + 1)
                << "\r\n";
            tri << "T " << colour << " " << index(i, j) << " " << index(i + 1, j + 1) << " " << index(i, j + 1)
                << "\r\n";
            // The flow function grows along y, as a heat flow along x gives it.
            std::snprintf(line, sizeof line, "T %g %g %g\r\n", 0.1 * j, 0.1 * j, 0.1 * (j + 1));
            flw << line;
            std::snprintf(line, sizeof line, "T %g %g %g\r\n", 0.1 * j, 0.1 * (j + 1), 0.1 * (j + 1));
            flw << line;
        }
}

} // namespace

int main()
{
    const bool small = bench::Small();
    const int w = small ? 200 : 2000, h = small ? 100 : 1000;
    dralo::BitmapModel model;
    MakeSection(model, w, h);
    bench::Note("writing the result files");
    WriteResultFiles(model);

    common::ColourScale scale;
    for (int k = 0; k <= 20; ++k)
        scale.entries.push_back({static_cast<std::uint8_t>(k * 12), 0, static_cast<std::uint8_t>(240 - k * 12)});
    const common::CPatternList patterns;
    dralo::PictureOptions options;
    options.fill = dralo::kFillTemp;
    options.isotherms = true;
    options.objectLines = true;

    bench::Note("reading them");
    dralo::MeshResults results;
    const long beforeResults = bench::ProcStatus("VmRSS");
    const double read = Shortest([&] { dralo::ReadResults(model, common::RunFolder::Current(), results); });
    const double resultsBytes = static_cast<double>(results.points.capacity() * sizeof(dralo::ResultPoint) +
                                                    results.triangles.capacity() * sizeof(dralo::ResultTriangle));

    const kernels::PicturePanes panes = kernels::LayoutPicturePanes(1600, 1200, options.LegendShown());
    auto draw = [&](dralo::PictureView view) {
        kernels::MemoryRaster raster(1600, 1200);
        kernels::PictureCanvas canvas(raster.View());
        dralo::DrawResultPicture(canvas, {model, results, scale, patterns}, options, view, panes, 10);
    };
    bench::Note("drawing");
    const long beforeDrawing = bench::ProcStatus("VmRSS");
    bench::ResetPeakMemory();
    const dralo::PictureView total{w / 2.0, h / 2.0, w / 2.0, h / 2.0, true};
    const double whole = Shortest([&] { draw(total); });
    const long peak = bench::ProcStatus("VmHWM");
    const dralo::PictureView zoomed{w * 0.3, h * 0.6, w / 20.0, h / 20.0, false};
    const double part = Shortest([&] { draw(zoomed); });

    bench::Note("reading out temperatures");
    const auto gridStart = Clock::now();
    const dralo::TemperatureReadout readout(model, results);
    const double grid = Seconds(gridStart);
    const int probes = 100000;
    std::size_t characters = 0;
    const double texts = Shortest([&] {
        for (std::int64_t n = 0; n < probes; ++n) {
            const double x = 16.0 * static_cast<double>((n * 7919) % (w * 10)) / 10.0;
            const double y = 16.0 * static_cast<double>((n * 104729) % (h * 10)) / 10.0;
            characters += readout.TextAt(x, y, 2).size();
        }
    });
    std::printf("\n%d x %d pixels, %zu triangles, %zu points (%zu characters read out)\n", w, h,
                results.triangles.size(), results.points.size(), characters);
    std::printf("(a) total-view picture / reading the results:  %.3f (target at most 0.5; %.0f ms against %.0f ms)\n",
                whole / read, 1e3 * whole, 1e3 * read);
    std::printf("(b) 1/100 of the area / total view:            %.3f (target at most 0.2)\n", part / whole);
    std::printf("(c) status text of a point / total view:       %.6f (target at most 0.001; the grid built once in "
                "%.0f ms)\n",
                texts / probes / whole, 1e3 * grid);
    std::printf("Peak memory drawing (a) / the results' own:    %.2f (target at most 1.25; %.1f MB beyond the %.1f MB "
                "resident before, results %.1f MB, %.1f MB resident before reading)\n",
                (peak - beforeDrawing) / resultsBytes, (peak - beforeDrawing) / 1e6, beforeDrawing / 1e6,
                resultsBytes / 1e6, beforeResults / 1e6);
    return 0;
}
