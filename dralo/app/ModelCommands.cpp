// The commands that convert the model as a whole from a file or by a fixed
// recipe: Load Palette, New Template, Convert Pixel Values, Rotate 90°, EN
// 10077 Preparation, Convert To TRANSMAT, and Calc Zones, which counts the
// zones that the edits since the last count left uncounted.
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/DraloTableView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "dralo/model/editing/ColourEdits.h"
#include "dralo/model/editing/En10077.h"
#include "dralo/model/editing/PixelValues.h"
#include "dralo/model/editing/Transmat.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/files/DataFile.h"
#include "dralo/model/store/Statistics.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/FileDialog.h"
#include "resources/dralo/DraloIds.h"

namespace dralo {

namespace {

// An open dialog on the pattern in the folder; the chosen path, empty when
// cancelled.
std::string ChooseModelFile(const char* ext, const std::string& folder, const char* pattern, UINT filter)
{
    const std::string filterText = platform::LoadString(filter);
    const std::string initial = folder.empty() ? std::string(pattern) : folder + "/" + pattern;
    CFileDialog dlg(TRUE, ext, initial.c_str(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER,
                    filterText.c_str(), AfxGetMainWnd());
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : std::string();
}

// The bitmap window shows the whole bitmap again after a change of its size.
void ShowWholeBitmapIfResized(std::int32_t width, std::int32_t height)
{
    const BitmapModel& m = TheEngine().model;
    if (CBitmapView* view = TheWindows().bitmapView)
        if (m.width != width || m.height != height)
            view->ZoomTotal();
}

} // namespace

void CDraloDoc::OnLoadPalette()
{
    Engine& e = TheEngine();
    const std::string path =
        ChooseModelFile("bmp", platform::FolderOf(e.model.bitmapPath), "*.bmp", IDS_BITMAP_FILTER);
    if (path.empty())
        return;
    CWaitCursor wait;
    try {
        if (ReadBmpPalette(e.model, path))
            RefreshViewsAfterEdit(e.edits, -1);
    } catch (const common::EngineError& error) {
        e.host.MessageBox(common::MessageWithFile(error), MessageStyle::Ok);
    }
}

// The colours of another model's data file, with the display colours of
// the bitmap it names; the model keeps its own file names. A template that
// stops at a bad line is refused as a whole (its message names the line):
// the colours stay as they were.
void CDraloDoc::OnNewTemplate()
{
    Engine& e = TheEngine();
    BitmapModel& m = e.model;
    const std::string path =
        ChooseModelFile("drl", platform::FolderOf(m.dataFilePath), "*.drl", IDS_DRALO_FILTER);
    if (path.empty())
        return;
    CWaitCursor wait;
    const std::string dataFile = m.dataFilePath, bitmap = m.bitmapPath;
    const auto colours = m.colours;
    bool read = false;
    try {
        read = ReadDataFile(m, path, ReadMode::Template, e.parameters, e.host) == ReadStatus::Read;
        if (read)
            ReadBmpPalette(m, m.bitmapPath);
        else
            m.colours = colours;
    } catch (const common::EngineError& error) {
        e.host.MessageBox(common::MessageWithFile(error), MessageStyle::Ok);
    }
    m.dataFilePath = dataFile;
    m.bitmapPath = bitmap;
    // What the template gave stays, even when its bitmap could not be read.
    if (read)
        RefreshViewsAfterEdit(e.edits, -1);
}

void CDraloDoc::OnConvertPixelValues()
{
    Engine& e = TheEngine();
    const std::string path =
        ChooseModelFile("txt", platform::FolderOf(e.model.dataFilePath), "*.txt", IDS_TEXT_FILTER);
    if (path.empty())
        return;
    CWaitCursor wait;
    ConvertPixelValuesCommand(e.edits, path);
}

void CDraloDoc::OnRotate90()
{
    const std::int32_t width = TheEngine().model.width, height = TheEngine().model.height;
    CWaitCursor wait;
    RotateModel90(TheEngine().edits);
    ShowWholeBitmapIfResized(width, height);
}

void CDraloDoc::OnEn10077Preparation()
{
    const std::int32_t width = TheEngine().model.width, height = TheEngine().model.height;
    CWaitCursor wait;
    PrepareEn10077Model(TheEngine().edits);
    ShowWholeBitmapIfResized(width, height);
}

void CDraloDoc::OnConvertTransmat()
{
    Engine& e = TheEngine();
    const int first = ConvertToTransmat(e.model);
    if (first < 0)
        return;
    SaveUndoRecord(e.history, e.model, kUndoColours, first, 2, false, e.host);
    if (auto* colours = FindOpenView<CThermView>())
        colours->FillTable();
    if (auto* borders = FindOpenView<CUvalView>())
        borders->FillTable();
    SetModified(true);
    UpdateAllViews(nullptr);
}

void CDraloDoc::OnUpdateConvertTransmat(CCmdUI* ui)
{
    ui->Enable(CanConvertToTransmat(TheEngine().model));
}

void CDraloDoc::OnCalcZones()
{
    CWaitCursor wait;
    CountColourZones(TheEngine().model);
    if (auto* measures = FindOpenView<CMeasureView>())
        measures->FillTable();
}

void CDraloDoc::OnUpdateCalcZones(CCmdUI* ui)
{
    bool uncounted = false;
    for (const ColourRecord& c : TheEngine().model.colours)
        uncounted = uncounted || (c.present && c.zoneCount == 0);
    ui->Enable(uncounted);
}

void CDraloDoc::OnUpdateHasBitmap(CCmdUI* ui)
{
    ui->Enable(!TheEngine().model.pixels.empty());
}

BOOL CDraloDoc::OnModelCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommand(ID_LOAD_PALETTE, &CDraloDoc::OnLoadPalette),
        OnUpdate(ID_LOAD_PALETTE, &CDraloDoc::OnUpdateHasBitmap),
        OnCommand(ID_NEW_TEMPLATE, &CDraloDoc::OnNewTemplate),
        OnUpdate(ID_NEW_TEMPLATE, &CDraloDoc::OnUpdateHasBitmap),
        OnCommand(ID_CONVERT_PIXEL_VALUES, &CDraloDoc::OnConvertPixelValues),
        OnUpdate(ID_CONVERT_PIXEL_VALUES, &CDraloDoc::OnUpdateHasBitmap),
        OnCommand(ID_ROTATE_90, &CDraloDoc::OnRotate90),
        OnUpdate(ID_ROTATE_90, &CDraloDoc::OnUpdateHasBitmap),
        OnCommand(ID_EN10077_PREPARATION, &CDraloDoc::OnEn10077Preparation),
        OnUpdate(ID_EN10077_PREPARATION, &CDraloDoc::OnUpdateHasBitmap),
        OnCommand(ID_CONVERT_TRANSMAT, &CDraloDoc::OnConvertTransmat),
        OnUpdate(ID_CONVERT_TRANSMAT, &CDraloDoc::OnUpdateConvertTransmat),
        OnCommand(ID_CALC_ZONES, &CDraloDoc::OnCalcZones),
        OnUpdate(ID_CALC_ZONES, &CDraloDoc::OnUpdateCalcZones),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI);
}

} // namespace dralo
