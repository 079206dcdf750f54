// What the benchmarks of the table windows share: the steps of scrolling a
// table one line and repainting it, and of a text typed into a cell and the
// edit ended as the in-place editor ends it, each timed on its own; the
// median and the sum of such times; the main of a benchmark of a program's
// windows that runs on Qt's offscreen platform with the program started
// once for all its benchmarks, its settings kept in the scratch folder.
#pragma once
#include "common/ui/GridCtrl.h"
#include "common/ui/TableView.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double Median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

inline double Sum(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v)
        s += x;
    return s;
}

// Steps of scrolling one line and repainting a table, timed one by one.
inline void Scroll(common::CTableView& table, int steps, std::vector<double>& times)
{
    common::CGridCtrl& grid = *table.GetGrid();
    for (int i = 0; i < steps; ++i) {
        const auto start = Clock::now();
        if (grid.GetScrollPos32(SB_VERT) >= grid.GetScrollMax(SB_VERT))
            grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
        else
            grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        grid.Invalidate();
        grid.UpdateWindow();
        times.push_back(Seconds(start));
    }
}

// Two texts typed in turn into a cell of the first row, each edit ended as
// the in-place editor ends it.
inline void Edit(common::CTableView& table, int col, const char* a, const char* b, int edits,
                 std::vector<double>& times)
{
    common::CGridCtrl& grid = *table.GetGrid();
    for (int i = 0; i < edits; ++i) {
        table.SetGridFocus(1, col);
        grid.SetItemText(1, col, i % 2 ? a : b);
        grid.m_bModified = TRUE;
        QApplication::processEvents();
        const auto start = Clock::now();
        grid.SendMessageToParent(1, col, common::GVN_ENDEDIT);
        QApplication::processEvents();
        times.push_back(Seconds(start));
    }
}

// The program's settings and data go to folders of the scratch folder.
inline void KeepSettingsHere()
{
    setenv("XDG_CONFIG_HOME", std::filesystem::absolute("config").c_str(), 1);
    setenv("XDG_DATA_HOME", std::filesystem::absolute("data").c_str(), 1);
}

// Runs the registered benchmarks on the offscreen platform between start
// (the program starts) and stop (it quits).
inline int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& start,
                               const std::function<void()>& stop)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    start();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stop();
    return 0;
}

} // namespace bench
