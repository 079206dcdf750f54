// The commands of Parven's graphic output window and their enable and
// check rules, and the settings it keeps in the model and the engine: the
// shown stage, fills and lines, the projection's rules, the clip range, the
// ranges, line styles and image size.
#include "common/kernels/picture/PictureDisplay.h"
#include "common/kernels/picture/SectionView.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgZoomNumbers3D.h"
#include "parven/app/AppEngineHost.h"
#include "parven/graphics/GraphView.h"
#include "parven/app/OpenWindows.h"
#include "parven/graphics/output/GraphicOutputDlg.h"
#include "parven/model/mesh/CellCorners.h"
#include "parven/model/store/CoordinateText.h"
#include "resources/parven/GraphicOutputIds.h"
#include "resources/parven/GraphicOutputLayouts.h"
#include "resources/parven/ZoomNumbersLayout.h"

#include <array>

namespace parven {

namespace {

// The fill of each fill command.
constexpr std::array<std::pair<UINT, int>, 6> kFills = {{{ID_GRAPHIC_FILL_MATERIALS, kFillMaterials},
                                                           {ID_GRAPHIC_FILL_PATTERNS, kFillPatterns},
                                                           {ID_GRAPHIC_FILL_BCS, kFillBcs},
                                                           {ID_GRAPHIC_FILL_TEMPERATURES, kFillTemperatures},
                                                           {ID_GRAPHIC_FILL_ISOFLUXES, kFillIsofluxes},
                                                           {ID_GRAPHIC_FILL_OFF, kFillOff}}};

// The line and fill commands the block programs share (Parven has no
// profile).
constexpr kernels::DisplayCommandIds kDisplayIds = {ID_GRAPHIC_OBJECT_LINES, ID_GRAPHIC_ISOFLUX_LINES,
                                                    ID_GRAPHIC_LEGEND, 0, ID_GRAPHIC_FILL_MATERIALS};

// Of the five toggle commands, each maps to its own flag in the picture state, and any other id
// gives null; OnToggle and PictureRule use that null to tell a toggle from any other command.
bool* ToggleOf(PictureState& s, UINT id)
{
    switch (id) {
    case ID_GRAPHIC_OBJECT_LINES: return &s.objectLines;
    case ID_GRAPHIC_GRID_LINES: return &s.gridLines;
    case ID_GRAPHIC_ISOTHERMAL_LINES: return &s.isotherms;
    case ID_GRAPHIC_ISOFLUX_LINES: return &s.isofluxes;
    case ID_GRAPHIC_LEGEND: return &s.legend;
    default: return nullptr;
    }
}

// The clip counts as full only when, on every axis, it runs from node 0 to that axis's n; for
// example, an axis with n = 3 is full only with clipLo 0 and clipHi 3, and one narrower axis is
// enough to return false.
bool FullClip(const ShapeModel& m)
{
    for (int a = 0; a < 3; ++a)
        if (m.clipLo[a] != 0 || m.clipHi[a] != m.axes[static_cast<std::size_t>(a)].n)
            return false;
    return true;
}

} // namespace

BOOL CGraphicOutputDlg::OnProgramCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The static map is built on the first call and shared by every window; the two update ranges
    // send the enable and check state of all listed commands to OnUpdateCommand.
    static const CommandMap map = {
        ::OnCommand(ID_GRAPHIC_SAVE_AS, &CGraphicOutputDlg::OnSaveAs),
        OnCommandRange(ID_GRAPHIC_SHOW_BLOCKS, ID_GRAPHIC_SHOW_FIT, &CGraphicOutputDlg::OnShowStage),
        OnCommandRange(ID_GRAPHIC_OBJECT_LINES, ID_GRAPHIC_ISOTHERMAL_LINES, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_ISOFLUX_LINES, ID_GRAPHIC_ISOFLUX_LINES, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_LEGEND, ID_GRAPHIC_LEGEND, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_FILL_MATERIALS, ID_GRAPHIC_FILL_OFF, &CGraphicOutputDlg::OnFill),
        OnUpdateRange(ID_GRAPHIC_SAVE_AS, ID_GRAPHIC_STATUS_PANE, &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_SHOW_BLOCKS, ID_GRAPHIC_IMAGE_SIZE, &CGraphicOutputDlg::OnUpdateCommand),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI);
}

// The stage is the mesh's fill stage, which the 3D view shows as well.
void CGraphicOutputDlg::OnShowStage(UINT id)
{
    int& stage = TheEngine().mesh.fillStage;
    // The stage is the command's offset from ID_GRAPHIC_SHOW_BLOCKS plus one, so Show Blocks gives
    // 1, the next command in the range 2 and the one after it 3.
    stage = static_cast<int>(id - ID_GRAPHIC_SHOW_BLOCKS) + 1;
    // The blocks stage has only the perspective, so the projection goes back to 0 and the patterns
    // fill, which the perspective does not draw, becomes materials, as SetProjection(0) would do.
    if (stage == 1) {
        m_state.projection = 0;
        if (m_state.fill == kFillPatterns)
            m_state.fill = kFillMaterials;
    }
    InvalidatePicture();
}

void CGraphicOutputDlg::OnToggle(UINT id)
{
    if (bool* flag = ToggleOf(m_state, id)) {
        *flag = !*flag;
        // The legend takes its own pane, so the panes are laid out again before the redraw; only
        // the legend toggle passes true to InvalidatePicture.
        if (id == ID_GRAPHIC_LEGEND)
            LayoutPanes();
        InvalidatePicture(id == ID_GRAPHIC_LEGEND);
    }
}

void CGraphicOutputDlg::OnFill(UINT id)
{
    // An id that no fill command matches leaves the fill as it was, but the picture is still
    // redrawn.
    for (const auto& [command, fill] : kFills)
        if (command == id)
            m_state.fill = fill;
    InvalidatePicture();
}

void CGraphicOutputDlg::SetProjection(int projection)
{
    m_state.projection = projection;
    // Projection 0 is the perspective, which swaps patterns for materials; any section projection
    // turns the boundary condition and isoflux fills off. The method does not redraw the picture
    // itself.
    if (projection == 0) {
        if (m_state.fill == kFillPatterns)
            m_state.fill = kFillMaterials;
    } else if (m_state.fill == kFillBcs || m_state.fill == kFillIsofluxes) {
        // Sections draw neither boundary conditions nor heat fluxes.
        m_state.fill = kFillOff;
    }
}

void CGraphicOutputDlg::ResetSectionWindow()
{
    const ShapeModel& m = TheEngine().model;
    // The clip's lowest and highest node indices become model positions, laid out as x min, x max,
    // y min, y max, z min, z max for the section window.
    const Point3 lo = RegularNodePosition(m, m.clipLo[0], m.clipLo[1], m.clipLo[2]);
    const Point3 hi = RegularNodePosition(m, m.clipHi[0], m.clipHi[1], m.clipHi[2]);
    const float clip[6] = {float(lo.x), float(hi.x), float(lo.y), float(hi.y), float(lo.z), float(hi.z)};
    // Only projections 1 to 6 are sections; for any other value the section window stays as it
    // was.
    if (m_state.projection >= 1 && m_state.projection <= 6)
        m_state.section.SetSectionFullWindow(m_state.projection, clip);
}

bool CGraphicOutputDlg::ResultsPresent() const
{
    const RunState& run = TheEngine().run;
    // Results count only when the run flags them and there is at least one node temperature.
    return run.resultsPresent && !run.nodeTemperatures.empty();
}

void CGraphicOutputDlg::CommandState(UINT id, bool& enable, int& check) const
{
    // Every command starts enabled with check -1; a rule below changes them only for the ids it
    // knows, and view commands are settled first by ViewCommandState.
    enable = true;
    check = -1;
    // The blocks stage shows the perspective only.
    if (!ViewCommandState(id, {TheEngine().mesh.fillStage == 1, false}, enable, check))
        PictureRule(id, enable, check);
}

// The shown stage, lines, fills, legend and clip.
bool CGraphicOutputDlg::PictureRule(UINT id, bool& enable, int& check) const
{
    const Engine& e = TheEngine();
    const bool perspective = m_state.projection == 0;
    const bool results = ResultsPresent();
    const int stage = e.mesh.fillStage;
    kernels::DisplayNeeds needs;
    // For the shared line, legend and fill commands, enable comes from whether a section is shown
    // and whether results exist; the check below is set independently of it.
    if (kernels::StandardDisplayNeeds(kDisplayIds, id, needs))
        enable = needs.MetBy(!perspective, results);
    for (const auto& [command, fill] : kFills)
        if (command == id) {
            check = m_state.fill == fill;
            return true;
        }
    // The cast only lets the shared lookup run on the const state; the flag is read, never
    // written, here.
    if (const bool* flag = ToggleOf(const_cast<PictureState&>(m_state), id)) {
        check = *flag;
        return true;
    }
    switch (id) {
    case ID_GRAPHIC_SHOW_BLOCKS:
        // Going back to blocks needs another stage to be current, nofb other than 1, and surface
        // triangles to show.
        enable = stage != 1 && e.model.settings.nofb != 1 && !e.mesh.surface.triangles.empty();
        check = stage == 1;
        return true;
    case ID_GRAPHIC_SHOW_GRID: enable = e.mesh.fill.Present() && stage != 2, check = stage == 2; return true;
    case ID_GRAPHIC_SHOW_FIT: enable = e.mesh.nodes.Present() && stage != 3, check = stage == 3; return true;
    // Clip Off is enabled only while some axis is clipped and checked only when none is.
    case ID_GRAPHIC_CLIP_OFF: enable = !FullClip(e.model), check = FullClip(e.model); return true;
    default: return false;
    }
}

// ---- Clip, ranges, styles and image size ----

common::ClipBox CGraphicOutputDlg::ClipRange() const
{
    return common::ModelClipBox(TheEngine().model);
}

void CGraphicOutputDlg::GridCounts(int n[3]) const
{
    common::ModelGridCounts(TheEngine().model, n);
}

void CGraphicOutputDlg::SetClipRange(const common::ClipBox& box)
{
    common::SetModelClipBox(TheEngine().model, box);
}

void CGraphicOutputDlg::ClipChanged()
{
    // A section's window is fitted again to the new clip, the open 3D view rebuilds its model, and
    // every view is updated.
    if (m_state.projection != 0)
        ResetSectionWindow();
    if (CGraphView* view = TheWindows().graphView)
        view->UpdateModel();
    m_host->UpdateAllViews();
}

bool CGraphicOutputDlg::EditTemperatureRange()
{
    return EditModelTemperatureRange(this);
}

// OK keeps the single value too, not only Set As Default.
bool EditModelTemperatureRange(CWnd* parent)
{
    // The window's resources are registered first, because the range dialog's layout comes from
    // them.
    RegisterGraphicOutputResources();
    Engine& e = TheEngine();
    // The range goes into the model settings; the parameters and their changed flag are passed so
    // that Set As Default can store it there as well.
    return common::EditKeyedTemperatureRange(parent, TemperatureRangeLayout(), e.model.settings, e.parameters,
                                             e.parametersChanged, e.host);
}

bool CGraphicOutputDlg::EditHeatFluxRange()
{
    Engine& e = TheEngine();
    return common::EditKeyedHeatFluxRange(this, HeatFluxRangeLayout(), e.model.settings, e.parameters,
                                          e.parametersChanged, e.host);
}

bool CGraphicOutputDlg::ShowsTemperatures() const
{
    // Temperatures are shown by the isotherm lines or by the temperature fill, either one being
    // enough.
    return m_state.isotherms || m_state.fill == kFillTemperatures;
}

bool CGraphicOutputDlg::ShowsFluxes() const
{
    return m_state.isofluxes || m_state.fill == kFillIsofluxes;
}

// OK keeps all seven, the single value's line among them; Set As Default
// makes them the program's defaults as well.
common::CGraphicOutputShell::LineStyleStore CGraphicOutputDlg::LineStyleStorage() const
{
    Engine& e = TheEngine();
    // The first field set is the model's lines, kept on OK; the second is the parameters, with the
    // changed flag that Set As Default raises.
    return {common::KeyedLineStyleFields(e.model.lines), common::KeyedLineStyleFields(e.parameters),
            &e.parametersChanged};
}

common::ImageSize CGraphicOutputDlg::GetImageSize() const
{
    return common::SettingsImageSize(TheEngine().output);
}

void CGraphicOutputDlg::SetImageSize(const common::ImageSize& size, bool asDefault)
{
    Engine& e = TheEngine();
    // With asDefault the size is stored in the parameters too, and their changed flag is set.
    common::StoreImageSize(e.output, e.parameters, e.parametersChanged, size, asDefault);
}

void CGraphicOutputDlg::EditCameraNumbers()
{
    // The numbers are edited against the model's view angles and box extent, labelled with the
    // model's grid unit.
    common::EditZoomNumbers(this, m_state.camera, Angles(), Extent(),
                            FormatGridUnitLabel(TheEngine().model.settings), ZoomNumbersLayout());
}

} // namespace parven
