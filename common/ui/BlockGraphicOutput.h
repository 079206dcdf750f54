// The graphic output window of the block programs that number it alike
// (Gelmar and Novelk; resources/common/BlockOutputIds.h), over their engine
// (reached through the program's accessor) and their picture. What both
// answer alike lives here: the projection, the section window, the legend
// pane and the temperatures and fluxes shown, read from the picture; the
// perspective from the model's view angles and extent; the range dialogs,
// the line styles and the Image Size stored into the engine's settings; and
// the commands both have (the lines and fills of the View menu, the legend,
// the temperature profile and the dialog of its line). The program's window
// gives what differs: the ids it numbers for itself, its picture, the rules
// of its toggles and fills, the fields its lines are drawn with, where its
// changed parameters are flagged and where the profile line dialog starts.
#pragma once
#include "common/kernels/picture/PictureDisplay.h"
#include "common/kernels/picture/ProfileGraph.h"
#include "common/kernels/picture/ViewCamera.h"
#include "common/ui/DlgLineStyles.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgTempProfileLine.h"
#include "common/ui/EngineGraphicOutput.h"
#include "resources/common/BlockOutputIds.h"
#include "resources/common/BlockTextOutputIds.h"

#include <utility>

namespace common {

// The ids of the window's commands that each program numbers for itself.
struct BlockOutputOwnIds {
    // File's first command (Save Image or Save As); Print and Exit follow.
    UINT saveImage = 0;
    UINT imageSize = 0;
    UINT profileLine = 0;
    UINT profile = 0;
};

// The window's ids: the shared ones (the message of a file that cannot be
// written is the text output window's) and the program's own.
void TakeBlockOutputIds(GraphicOutputIds& ids, const BlockOutputOwnIds& own);

// The toggle and fill commands of the View menu, with the program's
// Temperature Profile command.
kernels::DisplayCommandIds BlockDisplayIds(UINT profile);

// The Temperature Profile Line Definition dialog over the line of a grid of
// n cells along x, y, z: its ends as the dialog numbers them (with R, C, L
// the odd numbers 2 i + 1, L counted from the top) and back, the dialog
// preset to the direction. False when cancelled (the line unchanged).
bool EditProfileLine(kernels::ProfileLine& line, const int n[3], bool rcl, int direction,
                     const ProfileLineLayout& layout, CWnd* parent);

template <class Engine, Engine& (*TheOutputEngine)(), class Picture>
class CBlockGraphicOutput : public CEngineGraphicOutput<Engine, TheOutputEngine> {
    using Base = CEngineGraphicOutput<Engine, TheOutputEngine>;
    using Fill = decltype(Picture::settings.fill);

  public:
    CBlockGraphicOutput(GraphicOutputSetup setup, CWnd* pParent)
        : Base(std::move(setup), pParent), m_blockCommands(BlockCommands(this->Setup().ids))
    {
    }

    Picture& ThePicture() { return m_picture; }
    int Projection() const override { return m_picture.projection; }

    // The line, legend and profile toggles and the fills, by the program's
    // rules.
    virtual void OnToggle(UINT id) = 0;
    virtual void OnFill(UINT id) = 0;
    // The profile line's dialog; an empty line ends the profile display.
    void OnProfileLine()
    {
        int n[3];
        this->GridCounts(n);
        kernels::ProfileLine& line = m_picture.profileLine;
        const bool rcl = this->Setup().rcl;
        const int direction = PrepareProfileLineDialog(line);
        if (!EditProfileLine(line, n, rcl, direction, this->Setup().profileLine[rcl ? 1 : 0], this))
            return;
        if (line.Empty() && m_picture.settings.profile) {
            m_picture.settings.profile = false;
            this->LayoutPanes();
        }
        this->InvalidatePicture();
    }

  protected:
    // The program's commands come first, then the ones both programs have.
    BOOL OnProgramCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override
    {
        return OnOwnCmdMsg(nID, nCode, pCmdUI) || m_blockCommands.Dispatch(this, nID, nCode, pCmdUI);
    }
    virtual BOOL OnOwnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) = 0;

    kernels::SectionView& Section() override { return m_picture.sectionView; }
    kernels::ViewAngles Angles() override { return ModelViewAngles(this->OutputEngine().model); }
    kernels::ViewExtent Extent() override { return ModelViewExtent(this->OutputEngine().model); }
    bool LegendShown() const override { return m_picture.settings.legend && !m_picture.settings.profile; }
    void ProjectPerspective() override
    {
        double forward[16];
        kernels::ForwardPictureMatrix(this->Camera(), Angles(), Extent(), SunShown(), forward);
        m_picture.SetViewMatrix(forward);
    }
    bool ShowsTemperatures() const override
    {
        const auto& s = m_picture.settings;
        return s.isothermalLines || s.fill == Fill::Temperatures || s.profile;
    }
    // A fill of absorbed solar fluxes, where the program's picture has one,
    // shows fluxes too.
    bool ShowsFluxes() const override
    {
        const auto& s = m_picture.settings;
        if constexpr (requires { Fill::AbsorbedSolarFluxes; }) {
            if (s.fill == Fill::AbsorbedSolarFluxes)
                return true;
        }
        return s.isofluxLines || s.fill == Fill::Isofluxes;
    }

    // The fields of the engine's settings the seven lines are drawn with,
    // and the flag that says the program's parameters are to be written.
    virtual LineStyleFields DrawnLineStyles() const = 0;
    virtual bool& ParametersChanged() const = 0;
    typename Base::LineStyleStore LineStyleStorage() const override
    {
        return {DrawnLineStyles(), KeyedLineStyleFields(this->OutputEngine().parameters),
                &ParametersChanged()};
    }
    void SetImageSize(const ImageSize& size, bool asDefault) override
    {
        Engine& e = this->OutputEngine();
        StoreImageSize(e.output, e.parameters, ParametersChanged(), size, asDefault);
    }

    // The range dialogs over the ranges of the settings the program's
    // OutputRangeSettings(engine) names and of its parameters.
    bool EditTemperatureRange() override
    {
        Engine& e = this->OutputEngine();
        const bool changed =
            EditKeyedTemperatureRange(this, this->Setup().temperatureRange, OutputRangeSettings(e),
                                      e.parameters, ParametersChanged(), e.host);
        m_temperatureRangeChanged = m_temperatureRangeChanged || changed;
        return changed;
    }
    bool EditHeatFluxRange() override
    {
        Engine& e = this->OutputEngine();
        return EditKeyedHeatFluxRange(this, this->Setup().heatFluxRange, OutputRangeSettings(e), e.parameters,
                                      ParametersChanged(), e.host);
    }
    // The Temperature Range dialog was confirmed since the window opened.
    bool TemperatureRangeChanged() const { return m_temperatureRangeChanged; }
    // The picture takes the ranges, the single value and the pens of the
    // program's settings again, borrowed settings given back first.
    void TakeModelRanges() override
    {
        this->GiveBackBorrowedSettings();
        const auto& r = OutputRangeSettings(this->OutputEngine());
        const LineStyleFields lines = DrawnLineStyles();
        const auto pen = [&lines](LineStyleIndex k) {
            return kernels::LinePen{static_cast<COLORREF>(*lines.colours[k]), *lines.widths[k]};
        };
        auto& s = m_picture.settings;
        s.temperature = {r.tmin, r.tmax, r.tin1, r.tin2, pen(kIsothermFirst), pen(kIsothermSecond)};
        s.flux = {r.qmin, r.qmax, r.qin1, r.qin2, pen(kIsofluxFirst), pen(kIsofluxSecond)};
        s.singleValue = r.tsin;
        s.singlePen = pen(kIsothermSingle);
        s.objectPen = pen(kObjectLines);
        s.gridPen = pen(kGridLines);
    }

    // What the profile line dialog starts from: a line never defined gets a
    // default, its ends are held within the grid; returns the direction.
    virtual int PrepareProfileLineDialog(kernels::ProfileLine& line) = 0;

    kernels::DisplayCommandIds DisplayIds() const { return BlockDisplayIds(this->Setup().ids.profile); }

    Picture m_picture;

  private:
    // The sun display, where the program's picture has one, looks at the
    // model from far away.
    bool SunShown() const
    {
        if constexpr (requires(const Picture& p) { p.settings.sunPosition; })
            return m_picture.settings.sunPosition;
        else
            return false;
    }

    static CommandMap BlockCommands(const GraphicOutputIds& ids)
    {
        using namespace block_output;
        using Self = CBlockGraphicOutput;
        return {
            OnCommandRange(ID_GRAPHIC_OBJECT_LINES, ID_GRAPHIC_ISOTHERMAL_LINES, &Self::OnToggle),
            OnCommandRange(ID_GRAPHIC_ISOFLUX_LINES, ID_GRAPHIC_ISOFLUX_LINES, &Self::OnToggle),
            OnCommandRange(ID_GRAPHIC_LEGEND, ID_GRAPHIC_LEGEND, &Self::OnToggle),
            OnCommandRange(ids.profile, ids.profile, &Self::OnToggle),
            OnCommandRange(ID_GRAPHIC_FILL_MATERIALS, ID_GRAPHIC_FILL_OFF, &Self::OnFill),
            ::OnCommand(ids.profileLine, &Self::OnProfileLine),
            OnUpdateRange(ids.saveImage, ID_GRAPHIC_LINE_STYLES, &Self::OnUpdateCommand),
            OnUpdateRange(ID_GRAPHIC_SECTION_RMIN, ID_GRAPHIC_ISOFLUX_LINES, &Self::OnUpdateCommand),
            OnUpdateRange(ids.profileLine, ids.profileLine, &Self::OnUpdateCommand),
            OnUpdateRange(ids.profile, ids.profile, &Self::OnUpdateCommand),
            OnUpdateRange(ids.imageSize, ids.imageSize, &Self::OnUpdateCommand),
        };
    }

    CommandMap m_blockCommands;
    bool m_temperatureRangeChanged = false;
};

} // namespace common
