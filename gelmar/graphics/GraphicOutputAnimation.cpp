// Gelmar's graphic output over time: the walk through the saved time steps,
// Go To, Play, the continuous rotation, the image series and the AVI file.
#include "common/core/ErrorCode.h"
#include "common/core/FramePalette.h"
#include "common/ui/EscLatch.h"
#include "common/ui/SeriesFiles.h"
#include "gelmar/graphics/DlgGoTo.h"
#include "gelmar/graphics/GraphicOutputDlg.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/graphics/WindowRegistry.h"
#include "gelmar/graphics/core/GraphicOutputRules.h"
#include "gelmar/graphics/core/ViewModel.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/calc/StepFiles.h"
#include "gelmar/model/solar/SolarFiles.h"
#include "gelmar/model/solar/SunPosition.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "resources/gelmar/GelmarIds.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <vector>

namespace gelmar {

namespace {

// The AVI frame-rate dialog (167): 1 to 30 frames per second.
class CDlgWriteAvi : public CDialog {
  public:
    explicit CDlgWriteAvi(CWnd* pParent) : CDialog(IDD_WRITE_AVI, pParent) {}
    int m_framesPerSecond = 2;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_AVI_FRAMES_PER_SECOND, m_framesPerSecond);
        DDV_MinMaxInt(pDX, m_framesPerSecond, 1, 30);
    }
};

// The compression of the AVI frames (12040): "RLE8" or "Uncompressed".
class CDlgAviCompression : public CDialog {
  public:
    explicit CDlgAviCompression(CWnd* pParent) : CDialog(IDD_AVI_COMPRESSION, pParent) {}
    int m_index = 0;
    BOOL OnInitDialog() override
    {
        if (auto* box = dynamic_cast<CComboBox*>(GetDlgItem(IDC_AVI_COMPRESSOR))) {
            box->AddString("RLE8");
            box->AddString("Uncompressed");
            // A list as wide as the caption: the window manager's title bar,
            // with its icon and buttons, then shows the caption whole.
            QFont bold = box->GetWidget()->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            box->GetWidget()->setMinimumWidth(
                metrics.horizontalAdvance(QString::fromStdString(GetWindowText())) + 5 * metrics.height());
        }
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_CBIndex(pDX, IDC_AVI_COMPRESSOR, m_index); }
};

// The saved results of the model's transient calculation.
SavedTimes ModelSavedTimes()
{
    Engine& e = TheEngine();
    return {e.model.timeStep, e.model.saveFrequency, e.model.calcDuration};
}

// A loop that draws until Esc (Play, the continuous rotation, the exports):
// the program's host latches the Esc key for it and the window holds other
// input off meanwhile. The Esc that ended it is spent with it: the stop flag
// and the latch are clear for the pictures after it.
class EscLoop {
  public:
    EscLoop(EngineHost& host, bool& looping, bool& stop) : m_looping(looping), m_stop(stop)
    {
        m_looping = true;
        m_stop = false;
        if (&host == &TheRegistry().GetHost()) {
            common::EscLatch& latch = TheRegistry().GetEscLatch();
            latch.BeginRun();
            latch.running = true;
            m_app = true;
        }
    }
    ~EscLoop()
    {
        if (m_app) {
            common::EscLatch& latch = TheRegistry().GetEscLatch();
            latch.running = false;
            latch.escLatched = false;
        }
        m_looping = false;
        m_stop = false;
    }
    EscLoop(const EscLoop&) = delete;
    EscLoop& operator=(const EscLoop&) = delete;

  private:
    bool& m_looping;
    bool& m_stop;
    bool m_app = false;
};

} // namespace

// ---- Time steps ----

void CGraphicOutputDlg::LoadResults()
{
    Engine& e = TheEngine();
    try {
        LoadStepResults(e.model, e.run);
        ReadSolarFluxFile(e.model, e.run, *m_host, e.run.calcTime);
        UpdateSunPosition(e.model, e.run.sun, e.run.calcTime);
    } catch (const common::EngineException&) {
        // The previous results stay.
    }
    Refresh();
}

void CGraphicOutputDlg::OnFirstTimeStep()
{
    TheEngine().run.calcTime = 0;
    LoadResults();
}

void CGraphicOutputDlg::OnNextTimeStep()
{
    StepSavedTime(NextSavedTime);
}

void CGraphicOutputDlg::OnPreviousTimeStep()
{
    StepSavedTime(PreviousSavedTime);
}

// The run's time goes to the saved time the rule gives and its results are
// loaded; a model without saved times to walk keeps its time.
void CGraphicOutputDlg::StepSavedTime(long long (*rule)(long long, const SavedTimes&))
{
    Engine& e = TheEngine();
    const SavedTimes times = ModelSavedTimes();
    if (!times.Walkable())
        return;
    e.run.calcTime = static_cast<std::int32_t>(rule(e.run.calcTime, times));
    LoadResults();
}

void CGraphicOutputDlg::OnGoTo()
{
    Engine& e = TheEngine();
    CDlgGoTo dlg(e.run.calcTime, this);
    if (dlg.DoModal() != IDOK)
        return;
    // The results shown are those of a saved step, and the time shown is
    // that step's.
    e.run.calcTime = static_cast<std::int32_t>(
        SavedTimeAtOrBefore(std::clamp<long long>(dlg.m_seconds, 0, INT32_MAX), ModelSavedTimes()));
    LoadResults();
}

void CGraphicOutputDlg::OnPlay()
{
    Engine& e = TheEngine();
    const SavedTimes times = ModelSavedTimes();
    if (!times.Walkable())
        return;
    EscLoop loop(*m_host, m_looping, m_stop);
    LoadResults();
    while (!m_stop && common::ErrorCode() == 0) {
        e.run.calcTime = static_cast<std::int32_t>(NextSavedTime(e.run.calcTime, times));
        LoadResults();
        // Also where nothing is drawn (a window without a size).
        if (m_host->EscPressed())
            m_stop = true;
    }
}

void CGraphicOutputDlg::OnRotateContinuous(UINT id)
{
    const int key = static_cast<int>(id - ID_GRAPHIC_ROTATE_LEFT);
    const float s = DragMode() ? 5.0f : -5.0f;
    const kernels::ViewAngles angles = ModelViewAngles(TheEngine().model);
    EscLoop loop(*m_host, m_looping, m_stop);
    while (!m_stop && common::ErrorCode() == 0) {
        switch (key) {
        case 0:
            angles.azimuth -= s;
            break;
        case 1:
            angles.azimuth += s;
            break;
        case 2:
            angles.altitude += s;
            break;
        default:
            angles.altitude -= s;
            break;
        }
        NormaliseViewAngles(angles);
        Refresh();
        if (m_host->EscPressed())
            m_stop = true;
    }
}

// ---- Image series and AVI files ----

// The frames of the saved times until Esc, each loaded and written; then
// the time of the last frame written and its results, after the file's
// closing.
void CGraphicOutputDlg::RunFrames(const SavedTimes& times, const std::function<bool(int)>& write,
                                  const std::function<void()>& close)
{
    Engine& e = TheEngine();
    FrameLoopResult result;
    {
        EscLoop loop(*m_host, m_looping, m_stop);
        result = RunFrameLoop(
            times, e.run.calcTime,
            [&](long long time) {
                e.run.calcTime = static_cast<std::int32_t>(time);
                LoadResults();
                return !m_stop && common::ErrorCode() == 0;
            },
            write);
    }
    if (close)
        close();
    e.run.calcTime = static_cast<std::int32_t>(result.lastTime);
    LoadResults();
}

// The file of a series over the saved times, offered with the name of the
// shared output path; empty without saved times to walk or when cancelled.
std::string CGraphicOutputDlg::ChooseSeriesPath(const char* extension, UINT filterId)
{
    if (!ModelSavedTimes().Walkable())
        return {};
    const std::filesystem::path shared(OutputSavePath());
    return ChooseSavePath(extension, filterId, (shared.parent_path() / shared.stem()).string());
}

void CGraphicOutputDlg::OnSaveAnimationImages()
{
    Engine& e = TheEngine();
    namespace fs = std::filesystem;
    const std::string chosen = ChooseSeriesPath("png", IDS_IMAGE_FILTER);
    // The frames take the chosen name's kind: a name of none writes none.
    if (chosen.empty() || RefusePictureName(chosen))
        return;
    const SavedTimes times = ModelSavedTimes();
    const fs::path p(chosen);
    std::string folder = p.parent_path().string();
    if (!folder.empty())
        folder += fs::path::preferred_separator;
    const std::string name = p.stem().string(), extension = p.extension().string();
    // What stands at the frames' names is looked at before the first is
    // written: the user's files there are replaced only after one question.
    std::vector<std::string> frames;
    for (long long i = 0; i < AnimationFrameCount(times); ++i)
        frames.push_back(AnimationImagePath(folder, name, static_cast<int>(i), extension));
    if (!common::MayWriteSeries(
            frames, [this](const std::string& path, const platform::FileSave& why) { ReportWriteFailed(path, why); }))
        return;
    // The frame that Esc interrupts is still written as far as it was drawn;
    // the loop stops before the next one, the window at that frame's time.
    RunFrames(times, [&](int index) {
        const std::string path = AnimationImagePath(folder, name, index, extension);
        OutputSavePath() = path;
        return RenderToImageFile(path, e.output.imgw, e.output.imgh, true) == FileResult::Written;
    });
}

bool CGraphicOutputDlg::WriteFrame(platform::AviWriter& avi, common::FramePalette& palette, int width,
                                   int height)
{
    Engine& e = TheEngine();
    m_rendering = true;
    CBitmap bitmap;
    const RenderResult r = Render(width, height, e.output.imgf, RGB(223, 223, 223), bitmap);
    LayoutPanes();
    m_rendering = false;
    if (r != RenderResult::Drawn)
        return false;
    switch (WriteAviFrame(avi, palette, bitmap)) {
    case platform::AviWriter::FrameResult::Written:
        return true;
    case platform::AviWriter::FrameResult::TooLarge:
        AfxMessageBox(platform::LoadString(IDS_AVI_SIZE_LIMIT), MB_ICONEXCLAMATION);
        return false;
    default:
        ReportWriteFailed(OutputSavePath(), avi.Outcome());
        return false;
    }
}

void CGraphicOutputDlg::OnWriteAviFile()
{
    Engine& e = TheEngine();
    const std::string path = ChooseSeriesPath("avi", IDS_AVI_FILTER);
    if (path.empty())
        return;
    const SavedTimes times = ModelSavedTimes();
    CDlgWriteAvi rate(this);
    rate.m_framesPerSecond = TheWindows().graphicOutput.framesPerSecond;
    if (rate.DoModal() != IDOK)
        return;
    TheWindows().graphicOutput.framesPerSecond = rate.m_framesPerSecond;
    CDlgAviCompression compression(this);
    compression.m_index =
        TheWindows().graphicOutput.compression == platform::AviCompression::Uncompressed ? 1 : 0;
    if (compression.DoModal() != IDOK)
        return;
    TheWindows().graphicOutput.compression =
        compression.m_index == 1 ? platform::AviCompression::Uncompressed : platform::AviCompression::Rle8;
    const int w = e.output.imgw, h = e.output.imgh;
    platform::AviWriter avi;
    if (!avi.Open(path, {w, h, TheWindows().graphicOutput.framesPerSecond,
                         TheWindows().graphicOutput.compression})) {
        ReportWriteFailed(path, avi.Outcome());
        return;
    }
    m_picture.settings.legend = true;
    LayoutPanes();
    common::FramePalette palette;
    RunFrames(
        times, [&](int) { return WriteFrame(avi, palette, w, h); },
        [&] {
            if (!avi.Close())
                ReportWriteFailed(path, avi.Outcome());
        });
}

} // namespace gelmar
