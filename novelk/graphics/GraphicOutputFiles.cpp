// Novelk's graphic output window: where its picture leaves the screen: image
// files (Save As, PNG or an 8-bit BMP of 236 colours by the image format),
// the printed page through the 3D view's print loop (the grey scale on a
// printer of two colours) and Make Report's figures of the graphic report
// definition.
#include "novelk/graphics/GraphicOutputDlg.h"

#include "common/core/ErrorCode.h"
#include "common/core/ReportFiles.h"
#include "common/core/TempFiles.h"
#include "common/kernels/picture/PictureOutputRules.h"
#include "common/ui/PictureImages.h"
#include "common/ui/PictureRender.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/files/ColourFiles.h"
#include "novelk/model/store/Errors.h"
#include "platform/ui/DC.h"

#include <filesystem>
#include <string>
#include <vector>

namespace novelk {

namespace {

constexpr int kBmpColours = 236;

// The window's fill mode of each fill kind of a report record.
constexpr FillMode kReportFills[8] = {FillMode::Off,          FillMode::Materials, FillMode::Patterns,
                                      FillMode::BCs,          FillMode::Temperatures, FillMode::Isofluxes,
                                      FillMode::Isofluxes,    FillMode::Areas};

// A fill kind outside 0..7, such as -1 or 8, gives Off instead of reading past the table. Kinds 5
// and 6 both map to Isofluxes.
FillMode ReportFill(int kind)
{
    return kind >= 0 && kind < 8 ? kReportFills[kind] : FillMode::Off;
}

// A record whose picture shows results: isotherms, isoflux lines, the
// Temperatures or the Isofluxes fill.
bool NeedsResults(const GraphicReportEntry& g)
{
    // The fill goes through ReportFill, so an out-of-range kind never counts as a results fill.
    const FillMode fill = ReportFill(g.fill);
    return (g.flags & (kReportIsotherms | kReportIsoflux)) || fill == FillMode::Temperatures ||
           fill == FillMode::Isofluxes;
}

} // namespace

bool CGraphicOutputDlg::SavesBmp() const
{
    // Image format setting 1 selects BMP; any other value selects PNG, both here and in every
    // extension chosen below.
    return TheEngine().output.imgt == 1;
}

std::string CGraphicOutputDlg::FigureName(const std::string& folder) const
{
    // The existence test is passed in so that FigureFileName can check its candidate names against
    // files already on disk.
    return kernels::FigureFileName(
        folder, [](const std::string& p) { return std::filesystem::exists(p); }, SavesBmp() ? ".bmp" : ".png");
}

platform::FileSave CGraphicOutputDlg::WriteImage(const std::string& path, const CBitmap& bitmap) const
{
    // The colour count is passed on every save, whatever format the path names.
    return common::WriteImageFile(path, bitmap, kBmpColours);
}

void CGraphicOutputDlg::RunPrintLoop()
{
    if (CGraphView* view = TheWindows().graphView)
        view->StartPrint(this);
}

RenderResult CGraphicOutputDlg::DrawPrintedPicture(CDC* pDC)
{
    common::ColourScale grey;
    // A null DC, or a device reporting any colour count but two, keeps the normal colour scale.
    bool twoColours = pDC && pDC->GetDeviceCaps(NUMCOLORS) == 2;
    if (twoColours) {
        try {
            // If the grey scale fails to load, the user is told and printing goes on in colour
            // instead of stopping.
            LoadColourScale(static_cast<CNovelkApp*>(AfxGetApp())->programFolder, true, grey);
        } catch (const EngineError& error) {
            m_host->Tell(error.Message());
            twoColours = false;
        }
    }
    m_printScale = twoColours ? &grey : nullptr;
    const RenderResult r = common::PrintRenderedPicture(
        pDC, LegendShown(), [this](const RenderRequest& request, CBitmap& bitmap) {
            // Each render request sizes the panes from its own width and height. The camera is
            // fitted to the picture pane, not the whole page, before drawing.
            const common::OutputPanes panes = PanesOf(request.width, request.height);
            PrepareCamera(panes.picture.Width(), panes.picture.Height());
            return DrawPicture(request, bitmap);
        });
    m_printScale = nullptr;
    return r;
}

std::vector<std::string> CGraphicOutputDlg::MakeGraphicReport(common::ReportFiles& files)
{
    std::vector<std::string> written;
    Engine& e = TheEngine();
    OutputSettings& o = e.model.output;
    // Every setting the loop changes is kept here and restored after the loop, including when the
    // loop ends early by break.
    const PictureSettings keptSettings = m_picture.settings;
    const int keptProjection = m_picture.projection;
    const kernels::SectionView keptSection = m_picture.sectionView;
    kernels::ViewCamera& camera = Camera();
    const kernels::ViewCamera keptCamera = camera;
    const float keptAngles[2] = {o.viewAzimuth, o.viewAltitude};

    const kernels::ViewExtent extent = Extent();
    // One whole-view camera with a 60-degree angle, focused on the extent's centre, is set once
    // for all figures.
    camera.m_totalView = 1;
    camera.m_viewAngle = 60.0f;
    std::copy(extent.centre, extent.centre + 3, camera.m_focus);
    const std::string base = common::PathWithoutExtension(e.model.dataFilePath);
    const common::ImageSize size = GetImageSize();
    // Entries are numbered from 1, and the number is appended to the data file's base path. For
    // example, with wall.nvk and PNG output, entry 3 is written to wall3.png.
    for (int n = 1; n <= kGraphicReportEntries; ++n) {
        const GraphicReportEntry& g = e.model.report.graphicReport[static_cast<std::size_t>(n - 1)];
        // An entry is skipped if it lacks the create flag, or if it shows results while none are
        // loaded.
        if (!(g.flags & kReportCreate) || (NeedsResults(g) && !ResultsLoaded()))
            continue;
        PictureSettings& s = m_picture.settings;
        s.objectLines = g.flags & kReportObjectLines;
        s.gridLines = g.flags & kReportGridLines;
        s.isothermalLines = g.flags & kReportIsotherms;
        s.isofluxLines = g.flags & kReportIsoflux;
        s.legend = g.flags & kReportLegend;
        s.profile = false;
        s.fill = ReportFill(g.fill);
        m_picture.projection = static_cast<int>(g.projection);
        // An azimuth of 1000 or more keeps the current view angles. Otherwise azimuth and altitude
        // are taken together.
        if (g.azimuth < 1000.0f) {
            o.viewAzimuth = g.azimuth;
            o.viewAltitude = g.altitude;
        }
        if (m_picture.projection != 0)
            ResetSectionWindow();
        const std::string path = base + std::to_string(n) + (SavesBmp() ? ".bmp" : ".png");
        // A path refused by MayWrite skips only this entry.
        if (!files.MayWrite(path))
            continue;
        const FileResult result = RenderToImageFile(path, size.width, size.height);
        // NoBitmap ends the whole report. Any other result except Written skips just this figure
        // and records nothing.
        if (result == FileResult::NoBitmap)
            break;
        if (result == FileResult::Written) {
            files.Written(path);
            written.push_back(path);
        }
    }

    m_picture.settings = keptSettings;
    m_picture.projection = keptProjection;
    m_picture.sectionView = keptSection;
    camera = keptCamera;
    o.viewAzimuth = keptAngles[0];
    o.viewAltitude = keptAngles[1];
    return written;
}

} // namespace novelk
