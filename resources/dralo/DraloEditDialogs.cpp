// The templates of Dralo's editing and settings dialogs: Zoom Numbers,
// Split Zones, Bitmap Size, Insert/Delete Pixel Band, Crop Bitmap Borders,
// Set Reduced Heat Transfer, Bitmap Origin, EN 10077 Settings, Fill Line
// Drawing, New Colour, Resize Pixel and Definition Hard Material; and the
// child area of File Open with the bitmap preview's place.
#include "common/ui/DialogTemplates.h"
#include "common/ui/DlgZoomNumbers2D.h"
#include "platform/ui/Resources.h"
#include "resources/dralo/DraloIds.h"

#include <utility>

namespace dralo {

using common::TplCheck;
using common::TplEdit;
using common::TplRadio;
using common::TplText;
using platform::DialogTemplate;

namespace {

// Radios of one group, ids from first up, in a column from row.
void Radios(DialogTemplate& t, UINT first, std::initializer_list<const char*> texts, int row, int col)
{
    // The id counts up with each text, so the radios take first, first + 1 and so on, in rows from
    // row down. Only the first radio is passed true as TplRadio's last argument. For example,
    // Bitmap Origin's four radios get ids 1256 to 1259 in rows 3 to 6. Row is a copy, so the
    // caller must move its own row past the group, as En10077Settings does with row += 2.
    UINT id = first;
    for (const char* text : texts)
        t.controls.push_back(TplRadio(id, text, row++, col, id == first)), ++id;
}

// One labelled field per row, then OK and Cancel.
DialogTemplate Fields(UINT id, const char* caption, std::initializer_list<std::pair<UINT, const char*>> fields)
{
    // Each label goes in column 0 and its edit in column 1 of the same row, and the buttons land
    // on the row after the last field. With the single field each caller passes, the field is in
    // row 0 and OK and Cancel are in row 1.
    DialogTemplate t{id, caption};
    int row = 0;
    for (auto [field, label] : fields) {
        t.controls.push_back(TplText(label, row, 0));
        t.controls.push_back(TplEdit(field, row++, 1));
    }
    common::AddOkCancel(t, row, 0);
    return t;
}

DialogTemplate SplitZones()
{
    DialogTemplate t{IDD_SPLIT_ZONES, "Split Zones"};
    auto& c = t.controls;
    // The three numbered sections stack down column 0. The text items with empty text but their
    // own ids (rows 3 and 10) show nothing until text is set through those ids.
    c.push_back(TplText("1. Clean", 0, 0));
    c.push_back(TplCheck(IDC_SZ_DELETE, "&Delete zones", 1, 0));
    c.push_back(TplText("Area &smaller than [pix.]", 2, 0));
    c.push_back(TplEdit(IDC_SZ_SMALL_AREA, 2, 1));
    c.push_back(TplText("= square with side [pix.], [m]", 3, 0));
    c.push_back(TplText("", 3, 1, IDC_SZ_SMALL_SIDE));
    c.push_back(TplText("", 3, 2, IDC_SZ_SMALL_SIDE_M));
    c.push_back(TplText("2. Optimise", 4, 0));
    c.push_back(TplCheck(IDC_SZ_GROOVES, "D&etect grooves and interconnections", 5, 0));
    // The groove radios take rows 6 and 7, with ids 1248 and 1249, which is why section 3 starts
    // at row 8.
    Radios(t, IDC_SZ_GROOVE_2MM, {"smaller than &2 mm", "smaller than &10 mm"}, 6, 0);
    c.push_back(TplText("3. Split", 8, 0));
    c.push_back(TplText("&area larger than [pix.]", 9, 0));
    c.push_back(TplEdit(IDC_SZ_LARGE_AREA, 9, 1));
    c.push_back(TplText("= square with side [pix.], [m]", 10, 0));
    c.push_back(TplText("", 10, 1, IDC_SZ_LARGE_SIDE));
    c.push_back(TplText("", 10, 2, IDC_SZ_LARGE_SIDE_M));
    c.push_back(TplText("&First new colour", 11, 0));
    c.push_back(TplEdit(IDC_SZ_FIRST_COLOUR, 11, 1));
    c.push_back(TplText("&Colour small zones", 12, 0));
    c.push_back(TplEdit(IDC_SZ_SMALL_COLOUR, 12, 1));
    // Set As Default sits in column 0 of the last row, and OK and Cancel start at column 1 of that
    // same row.
    c.push_back(common::TplButton(IDC_DRALO_SET_AS_DEFAULT, "Set As Default", 13, 0));
    common::AddOkCancel(t, 13, 1);
    return t;
}

DialogTemplate BitmapSize()
{
    DialogTemplate t{IDD_BITMAP_SIZE, "Bitmap Size"};
    auto& c = t.controls;
    c.push_back(TplText("Current size [pixels]", 0, 0));
    c.push_back(TplText("", 0, 1, IDC_BS_CURRENT));
    // Each entry ties a label to its pixel edit and its metre edit, so a row can be added or
    // reordered here without touching the loop below.
    const struct {
        const char* label;
        UINT pixels, metres;
    } rows[] = {{"New &width", IDC_BS_WIDTH, IDC_BS_WIDTH_M},     {"New &height", IDC_BS_HEIGHT, IDC_BS_HEIGHT_M},
                {"Margin &Top", IDC_BS_TOP, IDC_BS_TOP_M},        {"Margin &Bottom", IDC_BS_BOTTOM, IDC_BS_BOTTOM_M},
                {"Margin &Left", IDC_BS_LEFT, IDC_BS_LEFT_M},     {"Margin &Right", IDC_BS_RIGHT, IDC_BS_RIGHT_M}};
    // Row 0 holds the current size and row 1 the column headings. Rows 2 to 7 hold the six
    // entries, then come the check at row 8 and OK and Cancel at row 9.
    int row = 1;
    c.push_back(TplText("[pixels]", row, 1));
    c.push_back(TplText("[m]", row++, 2));
    for (const auto& r : rows) {
        c.push_back(TplText(r.label, row, 0));
        c.push_back(TplEdit(r.pixels, row, 1));
        c.push_back(TplEdit(r.metres, row++, 2));
    }
    c.push_back(TplCheck(IDC_BS_BORDER_COLOURS, "Use border colours", row++, 0));
    common::AddOkCancel(t, row, 1);
    return t;
}

DialogTemplate PixelBand()
{
    DialogTemplate t{IDD_PIXEL_BAND, "Insert/Delete Pixel Band"};
    // The two groups share rows 0 and 1 side by side: Insert/Delete in column 0 with ids 1209 and
    // 1210, and Vertical/Horizontal in column 1 with ids 1211 and 1212. The fields therefore start
    // at row 2.
    Radios(t, IDC_PB_INSERT, {"&Insert", "&Delete"}, 0, 0);
    Radios(t, IDC_PB_VERTICAL, {"&Vertical", "&Horizontal"}, 0, 1);
    auto& c = t.controls;
    c.push_back(TplText("&Width [pixels]", 2, 0));
    c.push_back(TplEdit(IDC_PB_WIDTH, 2, 1));
    c.push_back(TplText("Reference pixel X", 3, 0));
    c.push_back(TplEdit(IDC_PB_X, 3, 1));
    c.push_back(TplText("Reference pixel Y", 4, 0));
    c.push_back(TplEdit(IDC_PB_Y, 4, 1));
    common::AddOkCancel(t, 5, 0);
    return t;
}

DialogTemplate CropBorders()
{
    DialogTemplate t{IDD_CROP_BORDERS, "Crop Bitmap Borders"};
    // Assigning the list replaces any controls already there. The check ids are the Bitmap Size
    // margin numbers, which works because each number is a control of its own dialog only. The
    // checks fill rows 0 to 3 and the buttons row 4.
    t.controls = {TplCheck(IDC_CROP_LEFT, "&Left", 0, 0), TplCheck(IDC_CROP_RIGHT, "&Right", 1, 0),
                  TplCheck(IDC_CROP_TOP, "&Top", 2, 0), TplCheck(IDC_CROP_BOTTOM, "&Bottom", 3, 0)};
    common::AddOkCancel(t, 4, 0);
    return t;
}

DialogTemplate ReducedHeat()
{
    DialogTemplate t{IDD_REDUCED_HEAT, "Set Reduced Heat Transfer"};
    t.controls.push_back(TplText("Direction of heat flow", 0, 0));
    // Four radios in rows 1 to 4, ids 1241 to 1244, so the buttons go to row 5.
    Radios(t, IDC_RH_DIRECTION, {"&Leftwards", "&Rightwards", "&Upwards", "&Downwards"}, 1, 0);
    common::AddOkCancel(t, 5, 0);
    return t;
}

DialogTemplate BitmapOrigin()
{
    DialogTemplate t{IDD_BITMAP_ORIGIN, "Bitmap Origin"};
    auto& c = t.controls;
    c.push_back(TplText("Reference pixel X", 0, 0));
    c.push_back(TplEdit(IDC_BO_X, 0, 1));
    c.push_back(TplText("Reference pixel Y", 1, 0));
    c.push_back(TplEdit(IDC_BO_Y, 1, 1));
    c.push_back(TplText("Position", 2, 0));
    // The radios fill rows 3 to 6 with ids 1256 to 1259, so the buttons follow at row 7.
    Radios(t, IDC_BO_POSITION, {"&Top Left", "Top &Right", "Bottom &Left", "&Bottom Right"}, 3, 0);
    common::AddOkCancel(t, 7, 0);
    return t;
}

DialogTemplate En10077Settings()
{
    DialogTemplate t{IDD_EN10077_SETTINGS, "EN 10077 Settings"};
    auto& c = t.controls;
    const std::pair<UINT, const char*> fields[] = {
        {IDC_EN_SMALL_AREA, "Delete zones of cavities colour with &area smaller than [pix.]"},
        {IDC_EN_CAVITIES, "Undefined &Cavities && BCs"},
        {IDC_EN_FRAME, "&Window Frame"},
        {IDC_EN_EXTERIOR, "&Exterior"},
        {IDC_EN_INTERIOR, "&Interior (normal)"},
        {IDC_EN_INTERIOR_REDUCED, "Interi&or (reduced)"},
        {IDC_EN_PANEL, "Pa&nel length [mm]"}};
    // The seven fields leave row at 7. Each heading then takes one row and its two radios two
    // more, so the headings fall at rows 7, 10 and 13 and the radio pairs at 8–9, 11–12 and 14–15.
    // Row is 14 after the last heading, so row + 2 puts the buttons at 16.
    int row = 0;
    for (auto [id, label] : fields) {
        c.push_back(TplText(label, row, 0));
        c.push_back(TplEdit(id, row++, 1));
    }
    c.push_back(TplText("Interior BC for heat flow parallel to X", row++, 0));
    Radios(t, IDC_EN_LEFT, {"&Left", "&Right"}, row, 0);
    row += 2;
    c.push_back(TplText("Interior BC for heat flow parallel to Y", row++, 0));
    Radios(t, IDC_EN_TOP, {"To&p", "&Bottom"}, row, 0);
    row += 2;
    c.push_back(TplText("Type of Cavities", row++, 0));
    Radios(t, IDC_EN_EQUIMAT, {"E&QUIMAT", "&TRANSMAT"}, row, 0);
    common::AddOkCancel(t, row + 2, 0);
    return t;
}

common::ZoomNumbersLayout ZoomNumbersLayout()
{
    common::ZoomNumbersLayout l;
    l.dialog = IDD_ZOOM_NUMBERS;
    const UINT fields[] = {IDC_ZOOM_XMIN, IDC_ZOOM_XMAX, IDC_ZOOM_YMIN, IDC_ZOOM_YMAX};
    const char* labels[] = {"&Xmin", "X&max", "&Ymin", "Ym&ax"};
    // Index k ties each bound's edit, unit label and text together in the order Xmin, Xmax, Ymin,
    // Ymax. The unit ids are consecutive, from 1005 for Xmin up to 1008 for Ymax.
    for (int k = 0; k < 4; ++k) {
        l.fields[k] = fields[k];
        l.units[k] = IDC_ZOOM_UNIT_FIRST + static_cast<UINT>(k);
        l.labels[k] = labels[k];
    }
    l.refuseEmpty = true;
    return l;
}

} // namespace

// Hands out the same layout that RegisterDraloEditDialogs builds the template from, so the code
// running the dialog and the registered template use the same ids.
common::ZoomNumbersLayout BitmapZoomNumbersLayout()
{
    return ZoomNumbersLayout();
}

void RegisterDraloEditDialogs()
{
    auto& r = platform::Resources::Get();
    // The Zoom Numbers template comes from the shared 2-D builder, fed the local layout.
    r.AddDialog(common::ZoomNumbers2DDialogTemplate(ZoomNumbersLayout()));
    r.AddDialog(SplitZones());
    r.AddDialog(BitmapSize());
    r.AddDialog(PixelBand());
    r.AddDialog(CropBorders());
    r.AddDialog(ReducedHeat());
    r.AddDialog(BitmapOrigin());
    r.AddDialog(En10077Settings());
    r.AddDialog(common::PreviewAreaTemplate(IDD_BITMAP_PREVIEW_AREA, IDC_BITMAP_PREVIEW));
    // The last four dialogs hold one field each. Fill Line Drawing and New Colour both use
    // IDC_COLOUR_NUMBER, which is allowed because they are separate dialogs.
    r.AddDialog(Fields(IDD_FILL_LINE_DRAWING, "Fill Line Drawing", {{IDC_COLOUR_NUMBER, "First new colour"}}));
    r.AddDialog(Fields(IDD_NEW_COLOUR, "New Colour", {{IDC_COLOUR_NUMBER, "New colour"}}));
    r.AddDialog(Fields(IDD_RESIZE_PIXEL, "Resize Pixel", {{IDC_PIXEL_SIZE, "New pixel size [m]"}}));
    r.AddDialog(Fields(IDD_HARD_MATERIAL, "Definition Hard Material",
                       {{IDC_HARD_LAMBDA, "Thermal Conductivity >= [W/(m.K)]"}}));
}

} // namespace dralo
