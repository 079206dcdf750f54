// The graphic output window's resources: dialog 12003 (the View and Legend
// panes), menu 147 with the toolbar of the same number, accelerators 149
// (Ctrl+P among them, as the menu shows it), and the shared dialogs it opens
// under Parven's numbers: Temperature Range 130, Flux Range 12004, Line
// Styles 12005, Image Size 12006, Clip Object 12008, Section Zoom Numbers 150
// (the perspective's Zoom Numbers keep the shared dialog's number, as the
// 3D views have it).
#include "common/ui/GraphicOutputResources.h"

#include "common/ui/BlockOutputResources.h"
#include "common/ui/DlgClipObject.h"
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgLineStyles.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgZoomNumbers2D.h"
#include "common/ui/DlgZoomNumbers3D.h"
#include "platform/ui/Resources.h"
#include "resources/parven/GraphicOutputIds.h"
#include "resources/parven/GraphicOutputLayouts.h"
#include "resources/parven/ZoomNumbersLayout.h"

namespace parven {

namespace {

using platform::MenuItem;

// Builds menu 147 from seven pull-downs: File, Show, Projection, the shared zoom menu, View, Clip
// and Settings. The shortcuts after the tabs are text only; the keys come from the table in
// RegisterGraphicOutputResources.
platform::MenuTemplate GraphicMenu()
{
    // An item with empty text and id 0 serves as the separator, and File and View both reuse it.
    const MenuItem separator{"", 0};
    std::vector<MenuItem> view = common::BlockOutputLineAndFillItems(
        {ID_GRAPHIC_OBJECT_LINES, ID_GRAPHIC_ISOFLUX_LINES, ID_GRAPHIC_LEGEND, 0, ID_GRAPHIC_FILL_MATERIALS});
    // These are appended after the shared line and fill items, so Legend is the last entry of the
    // View menu.
    view.insert(view.end(), {{"Fill &Off", ID_GRAPHIC_FILL_OFF}, separator, {"&Legend", ID_GRAPHIC_LEGEND}});
    // Projection gets the first of the six section ids: 32950 for Xmin through 32955 for Zmax.
    return {IDR_GRAPHIC_OUTPUT,
            {{"&File",
              0,
              {{"&Save As...\tCtrl+S", ID_GRAPHIC_SAVE_AS},
               {"&Print...\tCtrl+P", ID_GRAPHIC_PRINT},
               separator,
               {"E&xit", ID_GRAPHIC_EXIT}}},
             {"&Show",
              0,
              {{"Show &Blocks\tCtrl+2", ID_GRAPHIC_SHOW_BLOCKS},
               {"Show &Grid\tCtrl+3", ID_GRAPHIC_SHOW_GRID},
               {"Show &Fit\tCtrl+4", ID_GRAPHIC_SHOW_FIT}}},
             {"&Projection", 0,
              common::GraphicOutputProjectionItems(ID_GRAPHIC_PERSPECTIVE, ID_GRAPHIC_SECTION_XMIN, false)},
             common::GraphicOutputZoomMenu(ID_GRAPHIC_ROTATE, ID_GRAPHIC_PAN, "Zoom &Numbers..."),
             {"&View", 0, view},
             {"&Clip", 0, {{"&Clip Object...", ID_GRAPHIC_CLIP_OBJECT}, {"Clip &Off", ID_GRAPHIC_CLIP_OFF}}},
             {"&Settings",
              0,
              {{"&Temperature Range...", ID_GRAPHIC_TEMPERATURE_RANGE},
               {"&Heat Flux Range...", ID_GRAPHIC_HEAT_FLUX_RANGE},
               {"&Line Styles...", ID_GRAPHIC_LINE_STYLES},
               {"Image &Size...", ID_GRAPHIC_IMAGE_SIZE}}}}};
}

} // namespace

void RegisterGraphicOutputResources()
{
    auto& r = platform::Resources::Get();
    // Dialog 12003 is registered together with the id of its view pane.
    common::RegisterGraphicOutputDialog(r, IDD_GRAPHIC_OUTPUT, IDC_GRAPHIC_VIEW);
    r.AddMenu(GraphicMenu());
    // S, P, 2, 3 and 4 go to the Save As, Print and Show commands whose menu labels name them. The
    // last argument is the first of the four arrow-key ids, 32899 to 32902 for Left, Right, Up and
    // Down.
    common::RegisterGraphicOutputKeys(r, IDR_GRAPHIC_OUTPUT_ACCEL,
                                      {{'R', ID_GRAPHIC_ROTATE},
                                       {'S', ID_GRAPHIC_SAVE_AS},
                                       {'P', ID_GRAPHIC_PRINT},
                                       {'2', ID_GRAPHIC_SHOW_BLOCKS},
                                       {'3', ID_GRAPHIC_SHOW_GRID},
                                       {'4', ID_GRAPHIC_SHOW_FIT},
                                       {'A', ID_GRAPHIC_ZOOM_TOTAL},
                                       {'Z', ID_GRAPHIC_ZOOM_IN},
                                       {'U', ID_GRAPHIC_ZOOM_OUT},
                                       {'M', ID_GRAPHIC_PAN},
                                       {'E', ID_GRAPHIC_PREVIOUS_VIEW},
                                       {'W', ID_GRAPHIC_ZOOM_WINDOW}},
                                      ID_GRAPHIC_KEY_LEFT);
    // The toolbar takes the menu's number, 147. Its buttons are built from Save As and Print, then
    // Rotate and Pan, then Perspective and Legend, and its image strip is built into the program.
    common::RegisterGraphicOutputToolBar(
        r, {IDR_GRAPHIC_OUTPUT},
        common::GraphicOutputButtons({ID_GRAPHIC_SAVE_AS, ID_GRAPHIC_PRINT}, ID_GRAPHIC_ROTATE,
                                     ID_GRAPHIC_PAN, {ID_GRAPHIC_PERSPECTIVE, ID_GRAPHIC_LEGEND}),
        ":/parven/GraphicToolBar.xpm");
    // The range, line-style and image-size templates come from the layouts in
    // GraphicOutputLayouts.h, the same ones the window opens these dialogs with, so the control
    // ids in template and window agree.
    r.AddDialog(common::RangeDialogTemplate(parven::TemperatureRangeLayout()));
    // The flux range layout sets the accepted values to 0 through 1e9.
    r.AddDialog(common::RangeDialogTemplate(parven::HeatFluxRangeLayout()));
    r.AddDialog(common::LineStylesDialogTemplate(parven::LineStylesLayout()));
    r.AddDialog(common::ImageSizeDialogTemplate(parven::ImageSizeLayout()));
    // Clip Object's six fields take consecutive ids, from 1003 for Xmin to 1008 for Zmax.
    r.AddDialog(common::ClipObjectDialogTemplate(false, IDD_CLIP_OBJECT, IDC_CLIP_OBJECT_FIRST));
    // The 2D section dialog uses a default layout with only its number set to 150. The 3D dialog
    // below takes the shared layout and keeps its number.
    common::ZoomNumbersLayout numbers;
    numbers.dialog = IDD_SECTION_ZOOM_NUMBERS;
    r.AddDialog(common::ZoomNumbers2DDialogTemplate(numbers));
    r.AddDialog(common::ZoomNumbers3DDialogTemplate(ZoomNumbersLayout()));
}

} // namespace parven
