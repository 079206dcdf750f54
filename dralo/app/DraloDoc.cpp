// Dralo's document (see DraloDoc.h).
#include "dralo/app/DraloDoc.h"

#include "common/core/KeyedLineWriter.h"
#include "common/core/TempFiles.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/DraloApp.h"
#include "dralo/app/DraloTableView.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/core/DocumentRules.h"
#include "dralo/graphics/OutputCommands.h"
#include "dralo/model/calc/CalcSystem.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/store/ColourQueries.h"
#include "platform/core/Folders.h"
#include "platform/core/Memory.h"
#include "platform/core/StringTable.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/dralo/DraloIds.h"

#include <filesystem>
#include <iterator>

namespace dralo {

namespace {

// The tool commands in the order of the bitmap window's tools.
constexpr UINT kToolIds[] = {ID_SELECT, ID_PAN, ID_ZOOM_WINDOW, ID_ZOOM_IN, ID_DRAW, ID_FILL};
constexpr int kToolCount = static_cast<int>(std::size(kToolIds));

// The absolute folder of a model's file.
std::string ModelFolder(const std::string& path)
{
    return std::filesystem::absolute(std::filesystem::path(path)).parent_path().string();
}

} // namespace

CBitmapView* CDraloDoc::BitmapView() const
{
    for (CView* v : GetViews())
        if (auto* b = dynamic_cast<CBitmapView*>(v))
            return b;
    return nullptr;
}

BOOL CDraloDoc::OnOpenDocument(const char* lpszPathName)
{
    Engine& e = TheEngine();
    CWaitCursor wait;
    // The model's results are read and written in its own folder, held,
    // whatever folder a file dialog makes current later.
    common::WorkFolder previousFolder;
    if (lpszPathName)
        previousFolder = common::ExchangeWorkFolder(e.knownWorkFolder, e.run.workFolder,
                                                    common::WorkFolder(ModelFolder(lpszPathName)));
    auto refuse = [&] {
        // Nothing of the failed file may stay the target of a later Save.
        FreeBitmapModel(e.model);
        e.model.dataFilePath.clear();
        if (lpszPathName)
            common::ExchangeWorkFolder(e.knownWorkFolder, e.run.workFolder, std::move(previousFolder));
        return FALSE;
    };
    if (!lpszPathName || !OpenModelFile(e.edits, e.startup, lpszPathName, e.dxf, e.knownWorkFolder))
        return refuse();
    // Its reading asked for the model's arrays with the windows' room kept;
    // what opening took besides (statistics, boundary edges, the undo list's
    // base) may have eaten into that room: a model the windows could not
    // draw is not shown.
    if (platform::AvailableMemory() == 0) {
        e.history.Clear();
        refuse();
        e.host.Tell(common::MessageWithFile(common::EngineError::Memory(lpszPathName)));
        return FALSE;
    }
    // A model from anything but a data file is new: it is modified.
    m_bModified = common::LowerCaseExtension(lpszPathName) == ".drl" ? FALSE : TRUE;
    m_folder.Remember(e.model.dataFilePath);
    OpenModelTables();
    return TRUE;
}

void CDraloDoc::SetModified(bool modified)
{
    if (modified)
        TheEngine().history.NoteModified();
    if ((m_bModified != FALSE) == modified)
        return;
    m_bModified = modified ? TRUE : FALSE;
    UpdateTitle();
}

std::string CDraloDoc::MainTitle()
{
    return DraloMainTitle(TheEngine().model.dataFilePath, IsModified() != FALSE);
}

void CDraloDoc::UpdateTitle()
{
    const std::string& path = TheEngine().model.dataFilePath;
    if (path.empty())
        return;
    SetTitle(std::filesystem::path(path).stem().string() + ".drl");
    if (CWnd* main = AfxGetMainWnd())
        main->SetWindowText(MainTitle());
    if (CBitmapView* view = BitmapView())
        view->UpdateTitle();
}

// A model that keeps the path of the file it was read from (a bitmap whose
// ".drl" name is another model's) is saved through Save As, never over that
// file or the other model's.
bool CDraloDoc::Save()
{
    Engine& e = TheEngine();
    if (e.model.dataFilePath.empty() || common::LowerCaseExtension(e.model.dataFilePath) != ".drl")
        return SaveAs();
    // Into the folder the model came from; where another folder has its
    // name now, Save says so and goes through Save As.
    const auto write = [&] {
        CWaitCursor wait;
        const bool ok = SaveModelFiles(e.edits, e.startup.colours, SavedBitmap::Kept, MayReplaceFile);
        UpdateTitle();
        return ok;
    };
    return m_folder.Save(e.model.dataFilePath, write, [this, &e](const std::string& why) {
        e.host.Tell(why);
        return SaveAs();
    });
}

// The bitmap first (its own name), then the data file, which starts at the
// bitmap's name; cancelling the bitmap still offers the data file, and the
// model's bitmap file is then written only when it shows the model already.
bool CDraloDoc::SaveAs()
{
    Engine& e = TheEngine();
    BitmapModel& m = e.model;
    const std::string bitmapFilter = platform::LoadString(IDS_BITMAP_FILTER);
    CFileDialog bmp(FALSE, "bmp", m.bitmapPath.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, bitmapFilter.c_str(),
                    AfxGetMainWnd());
    std::string dataStart = m.dataFilePath.empty() ? m.dataFilePath : ReplaceExtension(m.dataFilePath, ".drl");
    std::string bitmap = m.bitmapPath;
    SavedBitmap saved = SavedBitmap::KeptUnlessChanged;
    if (bmp.DoModal() == IDOK) {
        saved = SavedBitmap::Chosen;
        bitmap = bmp.GetPathName();
        dataStart = ReplaceExtension(bitmap, ".drl");
    }
    const std::string dataFilter = platform::LoadString(IDS_DRALO_FILTER);
    CFileDialog drl(FALSE, "drl", dataStart.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, dataFilter.c_str(),
                    AfxGetMainWnd());
    if (drl.DoModal() != IDOK) {
        if (bitmap == m.bitmapPath)
            return false;
        // The bitmap alone, as chosen.
        m.bitmapPath = bitmap;
        if (const platform::FileSave saved = SaveModelBmp(m, bitmap); !saved) {
            e.host.Tell(common::NotSavedError(bitmap, saved).Message());
            return false;
        }
        m.ownBitmapPath = bitmap;
        m.view.bitmapModified = 0;
        UpdateTitle();
        return false;
    }
    const std::string oldData = m.dataFilePath, oldBitmap = m.bitmapPath;
    m.bitmapPath = bitmap;
    m.dataFilePath = drl.GetPathName();
    CWaitCursor wait;
    if (!m_folder.SaveAs(m.dataFilePath,
                         [&] { return SaveModelFiles(e.edits, e.startup.colours, saved, MayReplaceFile); })) {
        m.dataFilePath = oldData;
        m.bitmapPath = oldBitmap;
        return false;
    }
    SetPathName(m.dataFilePath);
    // The model's folder is the one it was saved in.
    common::ExchangeWorkFolder(e.knownWorkFolder, e.run.workFolder,
                               common::WorkFolder(ModelFolder(m.dataFilePath)));
    UpdateTitle();
    return true;
}

void CDraloDoc::OnFileClose()
{
    auto& app = common::TheAppObject<CDraloApp>();
    if (app.ConfirmDiscardOrSave(*this))
        app.CloseModelWindow();
}

void CDraloDoc::OnBitmap()
{
    if (CWinApp* app = AfxGetApp())
        app->OpenView<CBitmapView>(this);
}

void CDraloDoc::OnTool(UINT id)
{
    if (CBitmapView* view = BitmapView())
        for (int i = 0; i < kToolCount; ++i)
            if (kToolIds[i] == id)
                view->SetTool(static_cast<BitmapTool>(i));
}

void CDraloDoc::OnUpdateTool(CCmdUI* ui)
{
    CBitmapView* view = BitmapView();
    const bool colours = FindOpenView<CThermView>() != nullptr;
    // Drawing needs the Colours table's colour: without the table the
    // window falls back to Select.
    if (view && !colours && (view->Tool() == BitmapTool::Draw || view->Tool() == BitmapTool::Fill))
        view->SetTool(BitmapTool::Select);
    const bool drawing = ui->m_nID == ID_DRAW || ui->m_nID == ID_FILL;
    ui->Enable(view != nullptr && !(ui->m_nID == ID_PAN && view->IsTotalView()) && (!drawing || colours));
    ui->SetCheck(view && kToolIds[static_cast<int>(view->Tool()) % kToolCount] == ui->m_nID);
}

void CDraloDoc::OnZoomOut()
{
    if (CBitmapView* view = BitmapView())
        view->ZoomOut();
}

void CDraloDoc::OnZoomTotal()
{
    if (CBitmapView* view = BitmapView())
        view->ZoomTotal();
}

void CDraloDoc::OnUpdateZoomOut(CCmdUI* ui)
{
    CBitmapView* view = BitmapView();
    ui->Enable(view && !view->IsTotalView());
}

void CDraloDoc::OnPreviousView()
{
    if (CBitmapView* view = BitmapView())
        view->PreviousView();
}

void CDraloDoc::OnUpdatePreviousView(CCmdUI* ui)
{
    CBitmapView* view = BitmapView();
    ui->Enable(view && view->HasPreviousView());
}

void CDraloDoc::OnCalcSystem()
{
    Engine& e = TheEngine();
    if (e.model.dataFilePath.empty())
        return;
    bool triangulate = true;
    if (MeshMayBeKept(e.model, e.run.workFolder)) {
        switch (AfxMessageBox(platform::LoadString(IDS_RECALCULATE_TRIANGULATION), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDCANCEL:
            return;
        case IDNO:
            triangulate = false;
            break;
        default:
            break;
        }
    }
    RunCalcSystem(e.model, e.run, e.history, e.host, triangulate);
    // The base snapshot of the run is the clean one only when the model was
    // unmodified once the run ended: edits before it are still unsaved.
    e.history.SettleBase(IsModified() != FALSE);
    // The calculation gives the cavities their air temperatures and
    // coefficients and the borders their U values: the open tables show them.
    RefillOpenTables();
    UpdateAllViews(nullptr);
}

void CDraloDoc::OnUpdateCalcSystem(CCmdUI* ui)
{
    ui->Enable(CalcSystemRefusal(TheEngine().model).empty());
}

void CDraloDoc::OnUndo()
{
    Engine& e = TheEngine();
    if (UndoEdit(e.history, e.model, e.host))
        UpdateAllViews(nullptr);
}

void CDraloDoc::OnRedo()
{
    Engine& e = TheEngine();
    if (RedoEdit(e.history, e.model, e.host))
        UpdateAllViews(nullptr);
}

void CDraloDoc::OnUpdateUndo(CCmdUI* ui)
{
    ui->Enable(TheEngine().history.CanUndo());
}

void CDraloDoc::OnUpdateRedo(CCmdUI* ui)
{
    ui->Enable(TheEngine().history.CanRedo());
}

BOOL CDraloDoc::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommand(ID_FILE_CLOSE, &CDraloDoc::OnFileClose),
        OnCommand(ID_FILE_SAVE, &CDraloDoc::OnFileSave),
        OnCommand(ID_FILE_SAVE_AS, &CDraloDoc::OnFileSaveAs),
        OnCommand(ID_BITMAP, &CDraloDoc::OnBitmap),
        OnCommandRange(ID_SELECT, ID_ZOOM_IN, &CDraloDoc::OnTool),
        OnUpdateRange(ID_SELECT, ID_ZOOM_IN, &CDraloDoc::OnUpdateTool),
        OnCommandRange(ID_DRAW, ID_FILL, &CDraloDoc::OnTool),
        OnUpdateRange(ID_DRAW, ID_FILL, &CDraloDoc::OnUpdateTool),
        OnCommand(ID_ZOOM_OUT, &CDraloDoc::OnZoomOut),
        OnUpdate(ID_ZOOM_OUT, &CDraloDoc::OnUpdateZoomOut),
        OnCommand(ID_ZOOM_TOTAL, &CDraloDoc::OnZoomTotal),
        OnUpdate(ID_ZOOM_TOTAL, &CDraloDoc::OnUpdateZoomOut),
        OnCommand(ID_PREVIOUS_VIEW, &CDraloDoc::OnPreviousView),
        OnUpdate(ID_PREVIOUS_VIEW, &CDraloDoc::OnUpdatePreviousView),
        OnCommand(ID_CALC_SYSTEM, &CDraloDoc::OnCalcSystem),
        OnUpdate(ID_CALC_SYSTEM, &CDraloDoc::OnUpdateCalcSystem),
        OnCommand(ID_EDIT_UNDO, &CDraloDoc::OnUndo),
        OnUpdate(ID_EDIT_UNDO, &CDraloDoc::OnUpdateUndo),
        OnCommand(ID_EDIT_REDO, &CDraloDoc::OnRedo),
        OnUpdate(ID_EDIT_REDO, &CDraloDoc::OnUpdateRedo),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || OnTableCmdMsg(nID, nCode, pCmdUI) ||
           OnDialogCmdMsg(nID, nCode, pCmdUI) || OnEditCmdMsg(nID, nCode, pCmdUI) ||
           OnModelCmdMsg(nID, nCode, pCmdUI) || DispatchOutputCommand(this, nID, nCode, pCmdUI) ||
           CDocument::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace dralo
