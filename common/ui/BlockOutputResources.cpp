// The resources Gelmar's and Novelk's graphic output windows share (see
// BlockOutputResources.h).
#include "common/ui/BlockOutputResources.h"

#include "common/ui/GraphicOutputResources.h"
#include "resources/common/BlockOutputIds.h"

namespace common {

std::vector<platform::MenuItem> BlockOutputProjectionItems(bool rcl)
{
    using namespace block_output;
    // The section commands start at the R or the X id depending on the naming.
    return GraphicOutputProjectionItems(ID_GRAPHIC_PERSPECTIVE,
                                        rcl ? ID_GRAPHIC_SECTION_RMIN : ID_GRAPHIC_SECTION_XMIN, rcl);
}

platform::MenuItem BlockOutputZoomMenu()
{
    using namespace block_output;
    // The zoom menu's third entry is "Numbers...".
    return GraphicOutputZoomMenu(ID_GRAPHIC_ROTATE, ID_GRAPHIC_PAN, "&Numbers...");
}

std::vector<platform::MenuItem> BlockOutputLineAndFillItems(const kernels::DisplayCommandIds& ids)
{
    // The three line ids are assumed consecutive from firstLines and the five fills consecutive
    // from firstFill; the entry with no text and id 0 sits between lines and fills.
    return {{"Obje&ct Lines", ids.firstLines},
            {"&Grid Lines", ids.firstLines + 1},
            {"&Isothermal Lines", ids.firstLines + 2},
            {"Isoflu&x Lines", ids.isofluxLines},
            {"", 0},
            {"Fill &Materials", ids.firstFill},
            {"Fill &Patterns", ids.firstFill + 1},
            {"Fill &BCs", ids.firstFill + 2},
            {"Fill &Temperatures", ids.firstFill + 3},
            {"Fill Iso&fluxes", ids.firstFill + 4}};
}

platform::MenuItem BlockOutputClipMenu()
{
    using namespace block_output;
    // A Clip submenu with two commands, Clip Object and Clip Off.
    return {"&Clip", 0, {{"&Clip Object...", ID_GRAPHIC_CLIP_OBJECT}, {"Clip &Off", ID_GRAPHIC_CLIP_OFF}}};
}

platform::MenuItem BlockOutputSettingsMenu(const platform::MenuItem& flux, UINT imageSize)
{
    using namespace block_output;
    // The flux range item is supplied by the caller and placed second; Image Size uses the
    // program's own id.
    return {"&Settings",
            0,
            {{"&Temperature Range...", ID_GRAPHIC_TEMPERATURE_RANGE},
             flux,
             {"&Line Styles...", ID_GRAPHIC_LINE_STYLES},
             {"Image &Size...", imageSize}}};
}

void RegisterBlockOutputWindow(platform::Resources& r, UINT saveImage)
{
    using namespace block_output;
    RegisterGraphicOutputDialog(r, IDD_GRAPHIC_OUTPUT, IDC_GRAPHIC_VIEW);
    // The Ctrl keys start from the program's Save Image id, beside the shared rotate and pan
    // commands.
    RegisterGraphicOutputKeys(r, IDR_GRAPHIC_OUTPUT_ACCEL,
                              GraphicOutputCtrlKeys(saveImage, ID_GRAPHIC_ROTATE, ID_GRAPHIC_PAN),
                              ID_GRAPHIC_KEY_LEFT);
}

void RegisterBlockOutputDialogs(platform::Resources& r, const GraphicOutputSetup& layouts)
{
    // One template per dialog, each built from the layout in the setup.
    r.AddDialog(RangeDialogTemplate(layouts.temperatureRange));
    r.AddDialog(RangeDialogTemplate(layouts.heatFluxRange));
    r.AddDialog(LineStylesDialogTemplate(layouts.lineStyles));
    r.AddDialog(ImageSizeDialogTemplate(layouts.imageSize));
    r.AddDialog(ZoomNumbers2DDialogTemplate(layouts.sectionNumbers));
    // Both the X/Y/Z and the R/C/L variants are registered, since the naming in use is chosen
    // later from the setup.
    for (bool rcl : {false, true}) {
        r.AddDialog(
            ClipObjectDialogTemplate(rcl, layouts.ids.clipObjectDialog, layouts.ids.clipObjectFirstField));
        // Index 1 holds the R/C/L layout, matching the one OnProfileLine picks.
        r.AddDialog(TempProfileLineDialogTemplate(rcl, layouts.profileLine[rcl ? 1 : 0]));
    }
}

} // namespace common
