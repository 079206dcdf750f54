// The progress window base (see ProgressWindowBase.h).
#include "common/ui/ProgressWindowBase.h"

#include "platform/ui/App.h"
#include "platform/ui/Gdi.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <string>

namespace common {

CProgressWindowBase::CProgressWindowBase(UINT id, UINT progressId, int range, EscLatch& latch,
                                         CProgressCtrl*& activeBar)
    : CDialog(id), m_latch(latch), m_activeBar(activeBar), m_progressId(progressId), m_range(range)
{
}

void CProgressWindowBase::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, m_progressId, m_progress);
}

void CProgressWindowBase::OnCancel()
{
    if (!m_running)
        CDialog::OnCancel();
}

// The read-outs are looked up once a run: finding a dialog item walks all
// the dialog's widgets, and a solve writes four read-outs at every
// iteration.
CWnd* CProgressWindowBase::ReadOutItem(UINT id)
{
    if (!m_running)
        return GetDlgItem(id);
    const auto found = m_readOuts.find(id);
    if (found != m_readOuts.end())
        return found->second;
    return m_readOuts[id] = GetDlgItem(id);
}

void CProgressWindowBase::SetReadOut(UINT id, std::string_view text)
{
    CWnd* w = ReadOutItem(id);
    if (!w)
        return;
    w->SetWindowText(std::string(text));
    // During the run the Esc check's pump paints the read-outs (at most
    // every 50 ms): painting each one at once, at every iteration of a
    // solve, took longer than the solve itself.
    if (!m_running)
        w->UpdateWindow();
}

void CProgressWindowBase::SetNumber(UINT id, long long value)
{
    SetReadOut(id, std::to_string(value));
}

void CProgressWindowBase::SetFloat(UINT id, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    SetReadOut(id, text);
}

void CProgressWindowBase::OnPaint()
{
    CPaintDC dc(this);
    if (m_started)
        return;
    m_started = true;
    CWaitCursor wait;
    m_progress.SetRange32(0, m_range);
    m_progress.SetStep(1);
    m_progress.StepIt();
    m_progress.SetPos(0);
    m_activeBar = &m_progress;
    // The engine steps the bar at every Esc check: it is painted with the
    // events the check pumps, as the read-outs are.
    m_progress.SetPaintWithEvents(true);
    m_latch.BeginRun();
    m_latch.running = true;
    m_running = true;
    RunInWindow();
    m_running = false;
    m_readOuts.clear();
    m_progress.SetPaintWithEvents(false);
    m_latch.running = false;
    // An Esc of the run ends with it: the work after the window (results
    // read back when a model opens) does not take it for its own.
    m_latch.escLatched = false;
    m_activeBar = nullptr;
    PostMessage(WM_CLOSE);
}

BOOL CProgressWindowBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The widest read-outs: a duration "dddd:hh:mm:ss" and a small float
    // ("-7.88257e-08"), with a space to keep it off its neighbour.
    if (QWidget* dialog = GetWidget())
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().isEmpty()) {
                const QFontMetrics metrics(label->font());
                label->setMinimumWidth(std::max(metrics.horizontalAdvance("0000:00:00:00 "),
                                                metrics.horizontalAdvance("-7.88257e-08 ")));
            }
    return TRUE;
}

} // namespace common
