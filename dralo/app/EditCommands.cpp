// The editing commands that ask for their values in a dialog: Zoom Numbers,
// Fill Line Drawing, Size, Resize Pixel and Crop Bitmap Borders on the whole
// bitmap, and the bitmap window's colour commands on the selected colour
// (Split Zones, New Colour, Delete Colour, Merge Colours, Insert/Delete
// Pixel Band, Set Reduced Heat Transfer, Import Bitmap). Each runs the engine's edit, whose end refreshes the windows.
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapPreviewFileDlg.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/DraloTableView.h"
#include "dralo/app/EditDialogs.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/editing/ColourEdits.h"
#include "dralo/model/editing/Geometry.h"
#include "dralo/model/editing/ReducedHeatTransfer.h"
#include "dralo/model/editing/SplitZones.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/store/ColourQueries.h"
#include "dralo/model/store/Statistics.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "resources/dralo/DraloIds.h"

namespace dralo {

namespace {

// The colour the bitmap window's commands work on: the focused Measures
// row's (highlight 1) or Colours row's (highlight 2); -1 for none.
int SelectedColour()
{
    // Without the bitmap window no colour is selected.
    CBitmapView* view = TheWindows().bitmapView;
    if (!view)
        return -1;
    // The highlight kind is the one the focused table gave the bitmap window. When that table is
    // no longer open, no colour is selected. A row that RowToColour maps to a negative number also
    // gives -1.
    if (view->HighlightKind() == 1) {
        auto* measures = FindOpenView<CMeasureView>();
        return measures ? measures->RowToColour(measures->FocusRow()) : -1;
    }
    if (view->HighlightKind() == 2) {
        auto* colours = FindOpenView<CThermView>();
        return colours ? colours->RowToColour(colours->FocusRow()) : -1;
    }
    return -1;
}

const ColourRecord* SelectedRecord()
{
    const int c = SelectedColour();
    // Null when no colour is selected; otherwise the selected colour's record in the model.
    return c >= 0 ? &TheEngine().model.colours[static_cast<std::size_t>(c)] : nullptr;
}

// The end of a whole-bitmap edit: the whole bitmap shown anew.
void AfterBitmapEdit(int colour)
{
    Engine& e = TheEngine();
    // Every caller in this file passes -1. ZoomTotal comes after the refresh so that the window
    // shows the whole bitmap at its new size.
    RefreshViewsAfterEdit(e.edits, colour, true);
    if (CBitmapView* view = TheWindows().bitmapView)
        view->ZoomTotal();
}

bool SplitZonesAllowed(const BitmapModel& m, int c)
{
    // A colour can be split while its zones are not yet counted (zoneCount 0) or while fewer than
    // kColourCount colours are present. For example, with all kColourCount colours present and a
    // zone count of 3, the command is disabled.
    return c >= 0 && (m.colours[static_cast<std::size_t>(c)].zoneCount == 0 || CountPresentColours(m) < kColourCount);
}

} // namespace

void CDraloDoc::OnZoomNumbers()
{
    if (CBitmapView* view = BitmapView())
        view->ZoomNumbers();
}

void CDraloDoc::OnFillLineDrawing()
{
    CColourNumberDlg dlg(IDD_FILL_LINE_DRAWING);
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    FillLineDrawingCommand(TheEngine().edits, dlg.m_colour);
}

void CDraloDoc::OnUpdateFillLineDrawing(CCmdUI* ui)
{
    // Fill Line Drawing is offered only when exactly two colours are present.
    ui->Enable(CountPresentColours(TheEngine().model) == 2);
}

void CDraloDoc::OnSize()
{
    BitmapModel& m = TheEngine().model;
    CBitmapSizeDlg dlg(m.width, m.height, m.pixs);
    dlg.m_borderColours = TheEngine().session.useBorderColours;
    if (dlg.DoModal() != IDOK)
        return;
    // The border-colours choice is kept for the session on OK even when the size does not change.
    TheEngine().session.useBorderColours = dlg.m_borderColours;
    const BitmapSizeFields& f = dlg.m_fields;
    // The same width and height with both offsets at 0 is no change, so nothing is run. For
    // example, 100 x 80 to 100 x 80 at offset (0, 0) returns here.
    if (f.width == m.width && f.height == m.height && f.left == 0 && f.top == 0)
        return;
    CWaitCursor wait;
    if (ResizeBitmap(m, f.width, f.height, f.left, f.top, dlg.m_borderColours != 0, TheEngine().host))
        AfterBitmapEdit(-1);
}

void CDraloDoc::OnResizePixel()
{
    BitmapModel& m = TheEngine().model;
    CResizePixelDlg dlg;
    dlg.m_size = static_cast<float>(m.pixs);
    // Cancel, or a pixel size equal to the current one compared as float, runs nothing.
    if (dlg.DoModal() != IDOK || dlg.m_size == static_cast<float>(m.pixs))
        return;
    CWaitCursor wait;
    if (ResizePixels(m, dlg.m_size, TheEngine().host)) {
        AfterBitmapEdit(-1);
        // A new pixel size changes the lengths that Measures, distances and Border U Values show,
        // so those tables are refilled too.
        RefillLengthTables();
    }
}

void CDraloDoc::OnCropBorders()
{
    CCropBordersDlg dlg;
    // Cropping 0 pixels from every side runs nothing.
    if (dlg.DoModal() != IDOK || !(dlg.m_left || dlg.m_right || dlg.m_top || dlg.m_bottom))
        return;
    CWaitCursor wait;
    if (CropBitmapBorders(TheEngine().model, dlg.m_left, dlg.m_right, dlg.m_top, dlg.m_bottom, TheEngine().host))
        AfterBitmapEdit(-1);
}

void CDraloDoc::OnSplitZones()
{
    Engine& e = TheEngine();
    const int c = SelectedColour();
    if (c < 0)
        return;
    CWaitCursor wait;
    const int first = GetNthPresentColour(e.model, 0);
    // A zone count of 0 on the first present colour is taken to mean the zones have not been
    // counted. They are counted first and Measures is refilled. The split is then checked again,
    // because the counted zones can make it disallowed.
    if (first >= 0 && e.model.colours[static_cast<std::size_t>(first)].zoneCount == 0) {
        CountColourZones(e.model);
        if (auto* measures = FindOpenView<CMeasureView>())
            measures->FillTable();
        if (!SplitZonesAllowed(e.model, c))
            return;
    }
    SplitZonesSettings& s = e.session.split;
    // An szcf of 0 counts as unset, so the first split starts from the selected colour.
    if (s.szcf == 0)
        s.szcf = static_cast<std::uint8_t>(c);
    CSplitZonesDlg dlg(e.model.pixs);
    dlg.m_settings = s;
    if (dlg.DoModal() != IDOK)
        return;
    s = dlg.m_settings;
    // With Set As Default, the split settings are copied into the program parameters, which are
    // flagged as changed.
    if (dlg.m_setAsDefault) {
        ProgramParameters& p = e.parameters;
        p.szcl = s.szcl, p.szpc = s.szpc, p.szgr = s.szgr, p.szig = s.szig, p.szps = s.szps;
        p.szcf = s.szcf, p.szcs = s.szcs;
        e.parametersChanged = true;
    }
    RunSplitZones(e.edits, c);
}

void CDraloDoc::OnUpdateSplitZones(CCmdUI* ui)
{
    ui->Enable(SplitZonesAllowed(TheEngine().model, SelectedColour()));
}

void CDraloDoc::OnNewColour()
{
    const int c = SelectedColour();
    if (c < 0)
        return;
    CColourNumberDlg dlg(IDD_NEW_COLOUR);
    // The dialog starts from the last target number. That number is remembered only when the
    // dialog ends with OK.
    dlg.m_colour = m_lastNewColour;
    if (dlg.DoModal() != IDOK)
        return;
    m_lastNewColour = dlg.m_colour;
    CWaitCursor wait;
    AssignNewColour(TheEngine().edits, c, dlg.m_colour);
}

void CDraloDoc::OnUpdateNewColour(CCmdUI* ui)
{
    const ColourRecord* c = SelectedRecord();
    // New Colour needs a selected colour that is present in the bitmap.
    ui->Enable(c && c->present);
}

void CDraloDoc::OnDeleteColour()
{
    const int c = SelectedColour();
    if (c < 0)
        return;
    CWaitCursor wait;
    DeleteColour(TheEngine().edits, c);
}

void CDraloDoc::OnUpdateDeleteColour(CCmdUI* ui)
{
    const ColourRecord* c = SelectedRecord();
    // Delete Colour is disabled when the selected colour is the only one present, so the bitmap
    // always keeps one colour.
    ui->Enable(c && c->present && CountPresentColours(TheEngine().model) > 1);
}

void CDraloDoc::OnMergeColours()
{
    const int c = SelectedColour();
    if (c < 0)
        return;
    CWaitCursor wait;
    MergeEqualColours(TheEngine().edits, c);
}

void CDraloDoc::OnPixelBand()
{
    CBitmapView* view = BitmapView();
    BitmapModel& m = TheEngine().model;
    if (!view)
        return;
    CPixelBandDlg dlg(m.width, m.height);
    // The dialog's position starts at the pixel last pressed in the bitmap window.
    view->PressPixel(dlg.m_x, dlg.m_y);
    if (dlg.DoModal() != IDOK)
        return;
    // The band runs along one axis only. For example, a horizontal band of 5 gives nx = 0 and ny =
    // 5.
    const int nx = dlg.m_horizontal ? 0 : dlg.m_band, ny = dlg.m_horizontal ? dlg.m_band : 0;
    CWaitCursor wait;
    bool done = false;
    // A deletion runs only when the band is narrower than the bitmap. For example, deleting a
    // horizontal band of 10 from a bitmap 10 pixels high does nothing.
    if (!dlg.m_delete)
        done = InsertPixelBand(m, dlg.m_x, dlg.m_y, nx, ny, TheEngine().host);
    else if (nx < m.width && ny < m.height)
        done = DeletePixelBand(m, dlg.m_x, dlg.m_y, nx, ny, TheEngine().host);
    if (done)
        AfterBitmapEdit(-1);
}

void CDraloDoc::OnReducedHeatTransfer()
{
    const int c = SelectedColour();
    if (c < 0)
        return;
    CReducedHeatDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    RunSetReducedHeatTransfer(TheEngine().edits, c, dlg.m_direction);
}

void CDraloDoc::OnUpdateReducedHeatTransfer(CCmdUI* ui)
{
    const ColourRecord* c = SelectedRecord();
    // Reduced heat transfer is offered only for a present colour of type BC_SIMPL whose rule is
    // HI_NORML.
    ui->Enable(c && c->present && c->type == BC_SIMPL && c->rule == HI_NORML);
}

// A bitmap pasted into the model at a corner: File Open with the preview,
// then the corner's pixel and which corner it is (kept for the next use).
void CDraloDoc::OnImportBitmap()
{
    Engine& e = TheEngine();
    CBitmapView* view = BitmapView();
    if (!view)
        return;
    const std::string filter = platform::LoadString(IDS_BITMAP_FILTER);
    const std::string folder = platform::FolderOf(e.model.dataFilePath);
    // File Open starts in the folder of the model's data file, or with a bare "*.bmp" when there
    // is no folder.
    const std::string initial = folder.empty() ? "*.bmp" : folder + "/*.bmp";
    CBitmapPreviewFileDlg files("bmp", initial.c_str(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER,
                                filter.c_str(), AfxGetMainWnd());
    if (files.DoModal() != IDOK)
        return;
    const std::string path = files.GetPathName();
    CWaitCursor wait;
    try {
        // A file whose header CheckBmpHeader refuses ends the command without changing the model.
        if (!CheckBmpHeader(path))
            return;
        CBitmapOriginDlg origin;
        view->PressPixel(origin.m_x, origin.m_y);
        origin.m_position = e.session.importCorner;
        if (origin.DoModal() != IDOK)
            return;
        // The corner is kept for the session only when the dialog ends with OK, before the import
        // runs.
        e.session.importCorner = origin.m_position;
        if (ImportBitmapFile(e.model, path, origin.m_x, origin.m_y, origin.m_position))
            AfterBitmapEdit(-1);
    } catch (const common::EngineError& error) {
        // An EngineError thrown by the header check or by the import is shown with its file name,
        // and the model gets no refresh.
        e.host.MessageBox(common::MessageWithFile(error), MessageStyle::Ok);
    }
}

BOOL CDraloDoc::OnEditCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // Size, Resize Pixel, Crop Borders and Merge Colours have no update entry in this map.
    static const CommandMap map = {
        OnCommand(ID_ZOOM_NUMBERS, &CDraloDoc::OnZoomNumbers),
        OnUpdate(ID_ZOOM_NUMBERS, &CDraloDoc::OnUpdateBitmapOpen),
        OnCommand(ID_FILL_LINE_DRAWING, &CDraloDoc::OnFillLineDrawing),
        OnUpdate(ID_FILL_LINE_DRAWING, &CDraloDoc::OnUpdateFillLineDrawing),
        OnCommand(ID_SIZE, &CDraloDoc::OnSize),
        OnCommand(ID_RESIZE_PIXEL, &CDraloDoc::OnResizePixel),
        OnCommand(ID_CROP_BORDERS, &CDraloDoc::OnCropBorders),
        OnCommand(ID_SPLIT_ZONES, &CDraloDoc::OnSplitZones),
        OnUpdate(ID_SPLIT_ZONES, &CDraloDoc::OnUpdateSplitZones),
        OnCommand(ID_NEW_COLOUR, &CDraloDoc::OnNewColour),
        OnUpdate(ID_NEW_COLOUR, &CDraloDoc::OnUpdateNewColour),
        OnCommand(ID_DELETE_COLOUR, &CDraloDoc::OnDeleteColour),
        OnUpdate(ID_DELETE_COLOUR, &CDraloDoc::OnUpdateDeleteColour),
        OnCommand(ID_MERGE_COLOURS, &CDraloDoc::OnMergeColours),
        OnCommand(ID_PIXEL_BAND, &CDraloDoc::OnPixelBand),
        OnUpdate(ID_PIXEL_BAND, &CDraloDoc::OnUpdateBitmapOpen),
        OnCommand(ID_REDUCED_HEAT_TRANSFER, &CDraloDoc::OnReducedHeatTransfer),
        OnUpdate(ID_REDUCED_HEAT_TRANSFER, &CDraloDoc::OnUpdateReducedHeatTransfer),
        OnCommand(ID_IMPORT_BITMAP, &CDraloDoc::OnImportBitmap),
        OnUpdate(ID_IMPORT_BITMAP, &CDraloDoc::OnUpdateBitmapOpen),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI);
}

void CDraloDoc::OnUpdateBitmapOpen(CCmdUI* ui)
{
    // Zoom Numbers, Pixel Band and Import Bitmap are enabled only while the bitmap window is open.
    ui->Enable(BitmapView() != nullptr);
}

} // namespace dralo
