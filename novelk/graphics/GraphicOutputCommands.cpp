// Novelk's commands of the graphic output window: the table of its own
// commands, the enable and check rules of every command, the display
// toggles, the fills, where the profile line starts and the heat-flow
// increments.
#include "common/ui/DlgClipObject.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/graphics/GraphicOutputDlg.h"
#include "novelk/model/Engine.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

BOOL CGraphicOutputDlg::OnOwnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommandRange(ID_GRAPHIC_HEAT_FLOW_LINES, ID_GRAPHIC_HEAT_FLOW_LINES, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_FILL_HEAT_FLOWS, ID_GRAPHIC_FILL_HEAT_FLOWS, &CGraphicOutputDlg::OnFill),
        OnCommandRange(ID_GRAPHIC_FILL_AREAS, ID_GRAPHIC_FILL_AREAS, &CGraphicOutputDlg::OnFill),
        ::OnCommand(ID_GRAPHIC_HEAT_FLOW_INCREMENTS, &CGraphicOutputDlg::OnHeatFlowIncrements),
        OnUpdateRange(ID_GRAPHIC_HEAT_FLOW_LINES, ID_GRAPHIC_HEAT_FLOW_INCREMENTS,
                      &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_FILL_AREAS, ID_GRAPHIC_FILL_AREAS, &CGraphicOutputDlg::OnUpdateCommand),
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
    if (kernels::DisplayCommandState(DisplayIds(), id, s, section, results, enable, check))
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
        enable = enable && !common::ClipIsWholeGrid(TheEngine().model);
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
    if (kernels::ToggleDisplay(DisplayIds(), toggled, m_picture.settings) == kernels::DisplayToggled::Panes)
        LayoutPanes();
    InvalidatePicture();
}

void CGraphicOutputDlg::OnFill(UINT id)
{
    // The heat-flow fill is the isoflux fill of a two-dimensional model.
    const UINT filled = id == ID_GRAPHIC_FILL_HEAT_FLOWS ? ID_GRAPHIC_FILL_ISOFLUXES : id;
    m_picture.settings.fill = id == ID_GRAPHIC_FILL_AREAS
                                  ? FillMode::Areas
                                  : kernels::FillOfCommand<FillMode>(DisplayIds(), filled);
    InvalidatePicture();
}

int CGraphicOutputDlg::PrepareProfileLineDialog(kernels::ProfileLine& line)
{
    return PrepareProfileLineDefinition(line, TheEngine().model);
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
