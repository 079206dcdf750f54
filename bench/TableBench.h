// What the benchmarks of the table windows share: the steps of scrolling a
// table one line and repainting it, and of a text typed into a cell and the
// edit ended as the in-place editor ends it, each timed on its own; the
// median and the sum of such times; a program started once for all the
// benchmarks of its windows, its settings kept in the scratch folder, and
// the main that runs them on Qt's offscreen platform.
#pragma once
#include "common/ui/GridCtrl.h"
#include "common/ui/TableView.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestHook.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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

// A program started for the benchmarks, the message boxes answered without
// a window. beforeStart sets its program folder; closeModel closes the open
// model unmodified and clears its undo history.
template <class App> class BenchProgram {
  public:
    BenchProgram(const std::function<void(App&)>& beforeStart, std::function<void(App&)> closeModel)
        : m_closeModel(std::move(closeModel))
    {
        KeepSettingsHere();
        platform::TestHook::Get().Enable();
        m_app = std::make_unique<App>();
        beforeStart(*m_app);
        if (!m_app->InitInstance())
            std::abort();
        QApplication::processEvents();
    }
    ~BenchProgram()
    {
        Close();
        if (m_app->m_pMainWnd && m_app->m_pMainWnd->GetSafeHwnd())
            m_app->m_pMainWnd->DestroyWindow();
        QApplication::processEvents();
        m_app.reset();
        platform::TestHook::Get().Reset();
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    // Seconds to open the model in place of the open one, its tables filled.
    double Open(const std::string& path)
    {
        Close();
        const auto start = Clock::now();
        if (!m_app->OpenDocumentFile(path.c_str()))
            std::abort();
        QApplication::processEvents();
        return Seconds(start);
    }
    void Close()
    {
        m_closeModel(*m_app);
        QApplication::processEvents();
    }
    App& Get() { return *m_app; }

  private:
    std::unique_ptr<App> m_app;
    std::function<void(App&)> m_closeModel;
};

// Runs the registered benchmarks on the offscreen platform between start
// (the program starts) and stop (it quits).
inline int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& start,
                               const std::function<void()>& stop)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::Application app(argc, argv);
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
