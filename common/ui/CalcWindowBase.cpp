// The shared calculation window (see CalcWindowBase.h).
#include "common/ui/CalcWindowBase.h"

#include <cstdio>
#include <filesystem>

namespace common {

// activeBar goes to the progress base, which uses it for the bar; the work function is moved in
// and run later by RunInWindow.
CCalcWindowBase::CCalcWindowBase(UINT id, int range, EscLatch& latch, CProgressCtrl*& activeBar,
                                 const CalcWindowIds& ids, std::span<const UINT> symbolTexts,
                                 std::function<void()> work)
    : CProgressWindowBase(id, ids.bar, range, latch, activeBar), m_ids(ids), m_symbolTexts(symbolTexts),
      m_work(std::move(work))
{
}

void CCalcWindowBase::ShowLimits(const CalcWindowLimits& limits)
{
    SetNumber(m_ids.cyclesLimit, limits.cycles);
    SetNumber(m_ids.iterationsLimit, limits.iterations);
    SetFloat(m_ids.changeLimit, limits.change);
    SetFloat(m_ids.objectDivergenceLimit, limits.objectDivergence);
    SetFloat(m_ids.nodeDivergenceLimit, limits.nodeDivergence);
    // Only the cycle-change limit is tested for 0; the other limit fields are expected in every
    // window.
    if (m_ids.cycleChangeLimit != 0)
        SetFloat(m_ids.cycleChangeLimit, limits.cycleChange);
}

void CCalcWindowBase::SetCaption(const std::string& caption, const std::string& dataFilePath, const char* extension)
{
    // stem() drops the directory and the file's last extension, and the given extension is
    // appended instead. For example, caption "Calc", path "models/wall.dat" and extension ".txt"
    // give "Calc [wall.txt]".
    SetWindowText(caption + " [" + std::filesystem::path(dataFilePath).stem().string() + extension + "]");
}

void CCalcWindowBase::RunInWindow()
{
    // 80 is in tenths of a point, so 8 pt. The font is a member because the controls keep using it
    // after this call returns.
    m_font.CreatePointFont(80, "Arial Symbol1");
    for (UINT id : m_symbolTexts)
        if (CWnd* w = GetDlgItem(id)) {
            w->SetFont(&m_font);
            // UpdateWindow repaints the label at once, so it shows in the new font before the work
            // below runs on this thread.
            w->UpdateWindow();
        }
    // The window is registered before the work, so the engine host can reach the Show methods
    // during the run. It is taken away again afterwards.
    Register(true);
    // An empty work function is allowed: the window only registers and unregisters.
    if (m_work)
        m_work();
    Register(false);
}

void CCalcWindowBase::ShowNodeCount(long long nodes)
{
    SetNumber(m_ids.nodeCount, nodes);
}

void CCalcWindowBase::ShowViewFactorCount(long long pairs)
{
    SetNumber(m_ids.viewFactorCount, pairs);
}

void CCalcWindowBase::ShowCycle(int cycle)
{
    SetNumber(m_ids.cycle, cycle);
    // The iteration read-outs are emptied so a new cycle shows no values left from the previous
    // cycle before its first step.
    for (UINT id : {m_ids.iteration, m_ids.change, m_ids.objectDivergence, m_ids.nodeDivergence})
        SetReadOut(id, "");
}

std::string CCalcWindowBase::FormatReadOut(double value) const
{
    char text[32];
    // "%g" uses six significant digits and switches to exponent form for small or large values.
    // For example, 0.000012 gives "1.2e-05" and 0.5 gives "0.5"; 32 characters leave room for any
    // double.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void CCalcWindowBase::ShowIteration(const SolverReadouts& r)
{
    SetNumber(m_ids.iteration, r.steps);
    SetReadOut(m_ids.change, FormatReadOut(r.largestChange));
    SetReadOut(m_ids.objectDivergence, FormatReadOut(r.objectDivergence));
    SetReadOut(m_ids.nodeDivergence, FormatReadOut(r.nodeDivergence));
    // The change between cycles is written only where the window has that field (id not 0).
    if (m_ids.cycleChange != 0)
        SetReadOut(m_ids.cycleChange, FormatReadOut(r.cycleChange));
}

} // namespace common
