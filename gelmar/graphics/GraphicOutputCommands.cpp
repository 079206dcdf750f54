// Gelmar's commands of the graphic output window: the command table, the
// enable and check rules of every command, the display toggles, the fills,
// the sun position and the profile line.
#include "common/ui/DlgClipObject.h"
#include "common/ui/DlgTempProfileLine.h"
#include "gelmar/graphics/GraphicOutputDlg.h"
#include "gelmar/graphics/WindowRegistry.h"
#include "gelmar/graphics/core/TemperatureProfile.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/ModelStore.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

namespace {

// The toggle and fill commands the block programs share.
constexpr kernels::DisplayCommandIds kDisplayIds = {ID_GRAPHIC_OBJECT_LINES, ID_GRAPHIC_ISOFLUX_LINES,
                                                    ID_GRAPHIC_LEGEND, ID_GRAPHIC_PROFILE,
                                                    ID_GRAPHIC_FILL_MATERIALS};

} // namespace

BOOL CGraphicOutputDlg::OnProgramCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_GRAPHIC_SAVE_ANIMATION, &CGraphicOutputDlg::OnSaveAnimationImages),
        ::OnCommand(ID_GRAPHIC_WRITE_AVI, &CGraphicOutputDlg::OnWriteAviFile),
        ::OnCommand(ID_GRAPHIC_FIRST_STEP, &CGraphicOutputDlg::OnFirstTimeStep),
        ::OnCommand(ID_GRAPHIC_NEXT_STEP, &CGraphicOutputDlg::OnNextTimeStep),
        ::OnCommand(ID_GRAPHIC_PREVIOUS_STEP, &CGraphicOutputDlg::OnPreviousTimeStep),
        ::OnCommand(ID_GRAPHIC_GO_TO, &CGraphicOutputDlg::OnGoTo),
        ::OnCommand(ID_GRAPHIC_PLAY, &CGraphicOutputDlg::OnPlay),
        OnCommandRange(ID_GRAPHIC_ROTATE_LEFT, ID_GRAPHIC_ROTATE_LEFT + 3,
                       &CGraphicOutputDlg::OnRotateContinuous),
        OnCommandRange(ID_GRAPHIC_OBJECT_LINES, ID_GRAPHIC_ISOTHERMAL_LINES, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_ISOFLUX_LINES, ID_GRAPHIC_ISOFLUX_LINES, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_SHADOW, ID_GRAPHIC_SHADOW, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_PROFILE, ID_GRAPHIC_PROFILE, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_LEGEND, ID_GRAPHIC_LEGEND, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_FILL_MATERIALS, ID_GRAPHIC_FILL_OFF, &CGraphicOutputDlg::OnFill),
        OnCommandRange(ID_GRAPHIC_FILL_SOLAR, ID_GRAPHIC_FILL_SOLAR, &CGraphicOutputDlg::OnFill),
        ::OnCommand(ID_GRAPHIC_SUN_POSITION, &CGraphicOutputDlg::OnSunPosition),
        ::OnCommand(ID_GRAPHIC_PROFILE_LINE, &CGraphicOutputDlg::OnProfileLine),
        OnUpdateRange(ID_GRAPHIC_SAVE_IMAGE, ID_GRAPHIC_LINE_STYLES, &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_SECTION_RMIN, ID_GRAPHIC_ISOFLUX_LINES, &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_SAVE_ANIMATION, ID_GRAPHIC_ROTATE_LEFT + 3,
                      &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_FILL_SOLAR, ID_GRAPHIC_SHADOW, &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_SUN_POSITION, ID_GRAPHIC_PROFILE, &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_IMAGE_SIZE, ID_GRAPHIC_IMAGE_SIZE, &CGraphicOutputDlg::OnUpdateCommand),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI);
}

// ---- Update rules ----

// The lines and the fills: the sun display shows none.
bool CGraphicOutputDlg::FillRule(UINT id, bool& enable, int& check) const
{
    const PictureSettings& s = m_picture.settings;
    const bool section = m_picture.projection != 0;
    bool base = !s.profile && !s.sunPosition;
    if (kernels::DisplayCommandState(kDisplayIds, id, s, section, TheEngine().run.solutionValid, base, check)) {
        enable = base;
        return true;
    }
    const bool solar = TheEngine().run.solar.solar;
    switch (id) {
    case ID_GRAPHIC_FILL_SOLAR:
        enable = base && !section && solar;
        check = s.fill == FillMode::AbsorbedSolarFluxes;
        return true;
    case ID_GRAPHIC_SHADOW:
        enable = base && !section && solar;
        check = s.shadow;
        return true;
    default:
        return false;
    }
}

// The sun, the profile, the legend, the clip and the settings dialogs.
bool CGraphicOutputDlg::SettingsRule(UINT id, bool& enable, int& check) const
{
    const ModelStore& m = TheEngine().model;
    const PictureSettings& s = m_picture.settings;
    const bool profileOff = !s.profile, sunOff = !s.sunPosition;
    switch (id) {
    case ID_GRAPHIC_SUN_POSITION:
        enable = profileOff;
        check = s.sunPosition;
        return true;
    case ID_GRAPHIC_PROFILE_LINE:
        enable = sunOff;
        return true;
    case ID_GRAPHIC_PROFILE:
        enable = sunOff && !m_picture.profileLine.Empty();
        check = s.profile;
        return true;
    case ID_GRAPHIC_LEGEND:
        enable = profileOff;
        check = s.legend && profileOff;
        return true;
    case ID_GRAPHIC_CLIP_OFF: {
        const bool whole = common::ClipIsWholeGrid(m);
        enable = profileOff && !whole;
        check = whole;
        return true;
    }
    case ID_GRAPHIC_TEMPERATURE_RANGE:
        enable = sunOff;
        return true;
    case ID_GRAPHIC_HEAT_FLUX_RANGE:
    case ID_GRAPHIC_LINE_STYLES:
        enable = profileOff && sunOff;
        return true;
    default:
        return false;
    }
}

void CGraphicOutputDlg::CommandState(UINT id, bool& enable, int& check) const
{
    // The profile rule of the commands without one of their own (the
    // exports, the time steps, the rotation, Numbers, Clip Object, Image
    // Size); Exit is always enabled.
    enable = !m_picture.settings.profile || id == ID_GRAPHIC_EXIT;
    check = -1;
    // The sun display shows the perspective in a window of its own.
    const bool sun = m_picture.settings.sunPosition;
    if (!ViewCommandState(id, {sun, sun}, enable, check) && !FillRule(id, enable, check))
        SettingsRule(id, enable, check);
}

// ---- View ----

void CGraphicOutputDlg::OnToggle(UINT id)
{
    PictureSettings& s = m_picture.settings;
    if (id == ID_GRAPHIC_SHADOW)
        s.shadow = !s.shadow;
    else if (kernels::ToggleDisplay(kDisplayIds, id, s) == kernels::DisplayToggled::Panes)
        LayoutPanes();
    InvalidatePicture();
}

void CGraphicOutputDlg::OnFill(UINT id)
{
    m_picture.settings.fill = id == ID_GRAPHIC_FILL_SOLAR ? FillMode::AbsorbedSolarFluxes
                                                          : kernels::FillOfCommand<FillMode>(kDisplayIds, id);
    InvalidatePicture();
}

void CGraphicOutputDlg::OnSunPosition()
{
    PictureSettings& s = m_picture.settings;
    s.sunPosition = !s.sunPosition;
    if (s.sunPosition) {
        m_picture.projection = 0;
        if (s.fill == FillMode::Patterns)
            s.fill = FillMode::Materials;
        kernels::ZoomTotal(Camera(), Angles(), m_mouseMode);
        m_mouseMode = 0;
    }
    InvalidatePicture();
}

namespace {

// A grid index as the R/C/L line dialog numbers it: 2i + 1, the L values
// counted from the top; and back.
int ProfileIndexToRcl(const ModelStore& m, int axis, int index)
{
    return axis == 2 ? 2 * (m.axes[2].n - index) + 1 : 2 * index + 1;
}

int ProfileRclToIndex(const ModelStore& m, int axis, int number)
{
    return axis == 2 ? m.axes[2].n - number / 2 : number / 2;
}

} // namespace

void CGraphicOutputDlg::OnProfileLine()
{
    const ModelStore& m = TheEngine().model;
    const int n[3] = {m.axes[0].n, m.axes[1].n, m.axes[2].n};
    const bool rcl = Setup().rcl;
    common::CDlgTempProfileLine dlg(n, rcl, this);
    ProfileLine& line = m_picture.profileLine;
    // A default line along x when none was set; the ends within the grid.
    dlg.m_direction = PrepareProfileLine(line, m);
    const int a[3] = {line.a.i, line.a.j, line.a.k}, b[3] = {line.b.i, line.b.j, line.b.k};
    for (int k = 0; k < 3; ++k) {
        dlg.m_from[k] = rcl ? ProfileIndexToRcl(m, k, a[k]) : a[k];
        dlg.m_to[k] = rcl ? ProfileIndexToRcl(m, k, b[k]) : b[k];
    }
    if (dlg.DoModal() != IDOK)
        return;
    int from[3], to[3];
    for (int k = 0; k < 3; ++k) {
        from[k] = rcl ? ProfileRclToIndex(m, k, dlg.m_from[k]) : dlg.m_from[k];
        to[k] = rcl ? ProfileRclToIndex(m, k, dlg.m_to[k]) : dlg.m_to[k];
    }
    line.a = {from[0], from[1], from[2]};
    line.b = {to[0], to[1], to[2]};
    if (line.Empty() && m_picture.settings.profile) {
        m_picture.settings.profile = false;
        LayoutPanes();
    }
    InvalidatePicture();
}

} // namespace gelmar
