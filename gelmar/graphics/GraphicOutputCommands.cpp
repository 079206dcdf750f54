// Gelmar's commands of the graphic output window: the table of its own
// commands, the enable and check rules of every command, the display
// toggles, the fills, the sun position and where the profile line starts.
#include "common/ui/DlgClipObject.h"
#include "gelmar/graphics/GraphicOutputDlg.h"
#include "gelmar/graphics/WindowRegistry.h"
#include "gelmar/graphics/core/TemperatureProfile.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/ModelStore.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

// The table is built once, on the first call, and shared by every window. Dispatch matches nID and
// nCode against it and runs the handler or the update rule; the result of Dispatch is returned as
// is.
BOOL CGraphicOutputDlg::OnOwnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The rotation handler covers ID_GRAPHIC_ROTATE_LEFT and the three ids after it. The first
    // update range covers every id from ID_GRAPHIC_SAVE_ANIMATION up to that last rotation id, and
    // the second every id from ID_GRAPHIC_FILL_SOLAR to ID_GRAPHIC_SHADOW, so their numeric order
    // decides which commands get OnUpdateCommand.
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
        OnCommandRange(ID_GRAPHIC_SHADOW, ID_GRAPHIC_SHADOW, &CGraphicOutputDlg::OnToggle),
        OnCommandRange(ID_GRAPHIC_FILL_SOLAR, ID_GRAPHIC_FILL_SOLAR, &CGraphicOutputDlg::OnFill),
        ::OnCommand(ID_GRAPHIC_SUN_POSITION, &CGraphicOutputDlg::OnSunPosition),
        OnUpdateRange(ID_GRAPHIC_SAVE_ANIMATION, ID_GRAPHIC_ROTATE_LEFT + 3,
                      &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_FILL_SOLAR, ID_GRAPHIC_SHADOW, &CGraphicOutputDlg::OnUpdateCommand),
        OnUpdateRange(ID_GRAPHIC_SUN_POSITION, ID_GRAPHIC_SUN_POSITION, &CGraphicOutputDlg::OnUpdateCommand),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI);
}

// ---- Update rules ----

// The lines and the fills: the sun display shows none.
bool CGraphicOutputDlg::FillRule(UINT id, bool& enable, int& check) const
{
    // base is false while the profile or the sun display is on. With the sun display on, every
    // display command claimed here is greyed out.
    const PictureSettings& s = m_picture.settings;
    const bool section = m_picture.projection != 0;
    bool base = !s.profile && !s.sunPosition;
    // The shared display commands come first: when the kernel claims the id it sets check, and
    // enable is then just base, whatever else holds.
    if (kernels::DisplayCommandState(DisplayIds(), id, s, section, TheEngine().run.solutionValid, base,
                                     check)) {
        enable = base;
        return true;
    }
    // The solar fill and the shadow also need the perspective (projection 0) and a run with solar
    // data. Any other id returns false so that SettingsRule gets its turn.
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
    // The sun and the profile displays exclude each other: each command of one is enabled only
    // while the other is off.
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
        // A profile needs a profile line; with an empty one the Profile command stays greyed out
        // even with the sun display off.
        enable = sunOff && !m_picture.profileLine.Empty();
        check = s.profile;
        return true;
    case ID_GRAPHIC_LEGEND:
        enable = profileOff;
        // The legend's check mark is cleared while the profile is shown, though the legend flag
        // itself is kept.
        check = s.legend && profileOff;
        return true;
    case ID_GRAPHIC_CLIP_OFF: {
        // Clip Off is checked exactly when the clip already covers the whole grid, and is then
        // disabled, since there is nothing to switch off.
        const bool whole = common::ClipIsWholeGrid(TheEngine().model);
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

// The rules are tried in a fixed order: ViewCommandState, then FillRule, then SettingsRule. The
// first one that claims the id sets the state. An id none of them claims keeps the default set
// here, with check -1 (no check mark).
void CGraphicOutputDlg::CommandState(UINT id, bool& enable, int& check) const
{
    // The profile rule of the commands without one of their own (the
    // exports, the time steps, the rotation, Numbers, Clip Object, Image
    // Size); Exit is always enabled.
    enable = !m_picture.settings.profile || id == ID_GRAPHIC_EXIT;
    check = -1;
    // The sun display shows the perspective in a window of its own.
    const bool sun = m_picture.settings.sunPosition;
    // The sun display flag is passed for both members of the braced argument.
    if (!ViewCommandState(id, {sun, sun}, enable, check) && !FillRule(id, enable, check))
        SettingsRule(id, enable, check);
}

// ---- View ----

void CGraphicOutputDlg::OnToggle(UINT id)
{
    PictureSettings& s = m_picture.settings;
    if (id == ID_GRAPHIC_SHADOW)
        s.shadow = !s.shadow;
    else if (kernels::ToggleDisplay(DisplayIds(), id, s) == kernels::DisplayToggled::Panes)
        LayoutPanes();
    InvalidatePicture();
}

void CGraphicOutputDlg::OnFill(UINT id)
{
    // The solar fill is not among the shared display ids, so it is mapped here; every other fill
    // id is translated by the kernel.
    m_picture.settings.fill = id == ID_GRAPHIC_FILL_SOLAR
                                  ? FillMode::AbsorbedSolarFluxes
                                  : kernels::FillOfCommand<FillMode>(DisplayIds(), id);
    InvalidatePicture();
}

void CGraphicOutputDlg::OnSunPosition()
{
    // Switching the sun display on forces the perspective, replaces the Patterns fill with
    // Materials, zooms to the whole model and resets the mouse mode to 0. Switching it off leaves
    // all of these as they are.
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

int CGraphicOutputDlg::PrepareProfileLineDialog(ProfileLine& line)
{
    // The profile line dialog starts from whatever PrepareProfileLine makes of the line against
    // the engine's model.
    return PrepareProfileLine(line, TheEngine().model);
}

} // namespace gelmar
