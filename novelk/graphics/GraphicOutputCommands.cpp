// Novelk's commands of the graphic output window: the command table, the
// enable and check rules of every command, the display toggles, the fills,
// the profile line and the heat-flow increments.
#include "common/ui/DlgClipObject.h"
#include "common/ui/DlgTempProfileLine.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/graphics/GraphicOutputDlg.h"
#include "novelk/model/Engine.h"
#include "resources/novelk/GraphicOutputLayouts.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

namespace {

// The toggle and fill commands the block programs share.
constexpr kernels::DisplayCommandIds kDisplayIds = {ID_GRAPHIC_OBJECT_LINES, ID_GRAPHIC_ISOFLUX_LINES,
                                                    ID_GRAPHIC_LEGEND, ID_GRAPHIC_PROFILE,
                                                    ID_GRAPHIC_FILL_MATERIALS};

} // namespace

BOOL CGraphicOutputDlg::OnProgramCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommandRange(ID_GRAPHIC_OBJECT_LINES, ID_GRAPHIC_ISOTHERMAL_LINES, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_ISOFLUX_LINES, ID_GRAPHIC_ISOFLUX_LINES, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_HEAT_FLOW_LINES, ID_GRAPHIC_HEAT_FLOW_LINES, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_PROFILE, ID_GRAPHIC_PROFILE, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_LEGEND, ID_GRAPHIC_LEGEND, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_FILL_MATERIALS, ID_GRAPHIC_FILL_OFF, &CGraphicOutputDlg::OnFill),
        OnCommandRange(ID_GRAPHIC_FILL_HEAT_FLOWS, ID_GRAPHIC_FILL_HEAT_FLOWS, &CGraphicOutputDlg::OnFill),
        OnCommandRange(ID_GRAPHIC_FILL_AREAS, ID_GRAPHIC_FILL_AREAS, &CGraphicOutputDlg::OnFill),
        ::OnCommand(ID_GRAPHIC_PROFILE_LINE, &CGraphicOutputDlg::OnProfileLine),
        ::OnCommand(ID_GRAPHIC_HEAT_FLOW_INCREMENTS, &CGraphicOutputDlg::OnHeatFlowIncrements),
        OnUpdateRange(ID_GRAPHIC_SAVE_AS, ID_GRAPHIC_LINE_STYLES, &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_SECTION_RMIN, ID_GRAPHIC_ISOFLUX_LINES, &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_HEAT_FLOW_LINES, ID_GRAPHIC_HEAT_FLOW_INCREMENTS,
                      &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_IMAGE_SIZE, ID_GRAPHIC_FILL_AREAS, &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_PROFILE_LINE, ID_GRAPHIC_PROFILE, &CGraphicOutputDlg::OnUpdateCommand),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI);
}

// ---- Update rules ----

// The lines and the fills; the heat flows of a two-dimensional grid are its
// isofluxes, in sections too.
bool CGraphicOutputDlg::FlowRule(UINT id, bool& enable, int& check) const
{
    const PictureSettings& s = m_picture.settings;
    const bool section = m_picture.projection != 0;
    const bool results = ResultsLoaded();
    if (kernels::DisplayCommandState(kDisplayIds, id, s, section, results, enable, check))
        return true;
    switch (id) {
    case ID_GRAPHIC_HEAT_FLOW_LINES:
        enable = enable && results;
        check = s.isofluxLines;
        return true;
    case ID_GRAPHIC_FILL_HEAT_FLOWS:
        enable = enable && results;
        check = s.fill == FillMode::Isofluxes;
        return true;
    case ID_GRAPHIC_FILL_AREAS:
        enable = enable && !section;
        check = s.fill == FillMode::Areas;
        return true;
    default:
        return false;
    }
}

// The profile, the legend, the clip and the settings dialogs.
bool CGraphicOutputDlg::SettingsRule(UINT id, bool& enable, int& check) const
{
    const ModelStore& m = TheEngine().model;
    const PictureSettings& s = m_picture.settings;
    switch (id) {
    case ID_GRAPHIC_SAVE_AS:
    case ID_GRAPHIC_PRINT:
    case ID_GRAPHIC_EXIT:
    case ID_GRAPHIC_PROFILE_LINE:
    case ID_GRAPHIC_TEMPERATURE_RANGE:
    case ID_GRAPHIC_IMAGE_SIZE:
        enable = true;
        return true;
    case ID_GRAPHIC_PROFILE:
        enable = ResultsLoaded() && !m_picture.profileLine.Empty();
        check = s.profile;
        return true;
    case ID_GRAPHIC_LEGEND:
        check = s.legend;
        return true;
    case ID_GRAPHIC_CLIP_OFF:
        enable = enable && !common::ClipIsWholeGrid(m);
        return true;
    default:
        return false;
    }
}

void CGraphicOutputDlg::CommandState(UINT id, bool& enable, int& check) const
{
    // Everything else waits while the profile is shown.
    enable = !m_picture.settings.profile;
    check = -1;
    if (!SettingsRule(id, enable, check) && !ViewCommandState(id, {}, enable, check))
        FlowRule(id, enable, check);
}

// ---- View ----

void CGraphicOutputDlg::OnToggle(UINT id)
{
    // The heat-flow lines are the isoflux lines of a two-dimensional model.
    const UINT toggled = id == ID_GRAPHIC_HEAT_FLOW_LINES ? ID_GRAPHIC_ISOFLUX_LINES : id;
    if (kernels::ToggleDisplay(kDisplayIds, toggled, m_picture.settings) == kernels::DisplayToggled::Panes)
        LayoutPanes();
    InvalidatePicture();
}

void CGraphicOutputDlg::OnFill(UINT id)
{
    // The heat-flow fill is the isoflux fill of a two-dimensional model.
    const UINT filled = id == ID_GRAPHIC_FILL_HEAT_FLOWS ? ID_GRAPHIC_FILL_ISOFLUXES : id;
    m_picture.settings.fill =
        id == ID_GRAPHIC_FILL_AREAS ? FillMode::Areas : kernels::FillOfCommand<FillMode>(kDisplayIds, filled);
    InvalidatePicture();
}

void CGraphicOutputDlg::OnProfileLine()
{
    const ModelStore& m = TheEngine().model;
    const int n[3] = {m.axes[0].n, m.axes[1].n, m.axes[2].n};
    const bool rcl = Setup().rcl;
    common::CDlgTempProfileLine dlg(n, rcl, ProfileLineLayout(rcl), this);
    kernels::ProfileLine& line = m_picture.profileLine;
    dlg.m_direction = PrepareProfileLineDefinition(line, m);
    const int a[3] = {line.a.i, line.a.j, line.a.k}, b[3] = {line.b.i, line.b.j, line.b.k};
    for (int k = 0; k < 3; ++k) {
        dlg.m_from[k] = rcl ? IndexToRcl(m, k, a[k]) : a[k];
        dlg.m_to[k] = rcl ? IndexToRcl(m, k, b[k]) : b[k];
    }
    if (dlg.DoModal() != IDOK)
        return;
    int from[3], to[3];
    for (int k = 0; k < 3; ++k) {
        from[k] = rcl ? RclToIndex(m, k, dlg.m_from[k]) : dlg.m_from[k];
        to[k] = rcl ? RclToIndex(m, k, dlg.m_to[k]) : dlg.m_to[k];
    }
    line.a = {from[0], from[1], from[2]};
    line.b = {to[0], to[1], to[2]};
    if (line.Empty() && m_picture.settings.profile) {
        m_picture.settings.profile = false;
        LayoutPanes();
    }
    InvalidatePicture(false);
}

void CGraphicOutputDlg::OnHeatFlowIncrements()
{
    // The heat-flow increments are the heat-flux range's two increments.
    if (!EditHeatFlowIncrements())
        return;
    TakeModelRanges();
    if (ShowsFluxes())
        InvalidatePicture();
}

} // namespace novelk
