// The graphic output window's settings and exports: Clip Object and Clip
// Off, the temperature and heat-flux ranges, Line Styles, Image Size, Save
// Image and the printed picture.
#include "common/core/ImageFile.h"
#include "common/ui/DlgImageSize.h"
#include "common/ui/EscLatch.h"
#include "common/ui/GraphicOutputShell.h"
#include "common/ui/OpenFailedMessage.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "platform/ui/DC.h"
#include "platform/ui/DocView.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

#include <cerrno>
#include <filesystem>

namespace common {

// ---- Clip and settings ----

void CGraphicOutputShell::ApplyClipChange()
{
    // After a clip change, a section projection also resets its window and goes back to Zoom
    // Window mode.
    ClipChanged();
    if (IsSection()) {
        ResetSectionWindow();
        m_mouseMode = MouseModes::ZoomWindow;
    }
    InvalidatePicture();
}

void CGraphicOutputShell::OnClipObject()
{
    int n[3];
    GridCounts(n);
    CDlgClipObject dlg(n, m_setup.rcl, this, m_setup.ids.clipObjectDialog, m_setup.ids.clipObjectFirstField);
    // The current clip box is turned into dialog fields using the grid counts and rcl, and
    // FieldsToBox reverses this on OK.
    CDlgClipObject::BoxToFields(ClipRange(), n, m_setup.rcl, dlg.m_value);
    if (dlg.DoModal() != IDOK)
        return;
    SetClipRange(CDlgClipObject::FieldsToBox(dlg.m_value, n, m_setup.rcl));
    ApplyClipChange();
}

void CGraphicOutputShell::OnClipOff()
{
    int n[3];
    GridCounts(n);
    ClipBox box;
    // Clip Off spans the full grid on each axis, from 0 to the count, narrowed to 16 bits.
    for (int a = 0; a < 3; ++a) {
        box.lo[a] = 0;
        box.hi[a] = static_cast<std::uint16_t>(n[a]);
    }
    SetClipRange(box);
    ApplyClipChange();
}

void CGraphicOutputShell::OnTemperatureRange()
{
    // Borrowed settings are given back before the range is edited; the ranges are taken again only
    // after an accepted edit.
    GiveBackBorrowedSettings();
    if (!EditTemperatureRange())
        return;
    TakeModelRanges();
    // A repaint happens only when the picture shows the quantity whose range changed.
    if (ShowsTemperatures())
        InvalidatePicture();
}

void CGraphicOutputShell::OnHeatFluxRange()
{
    GiveBackBorrowedSettings();
    if (!EditHeatFluxRange())
        return;
    TakeModelRanges();
    if (ShowsFluxes())
        InvalidatePicture();
}

void CGraphicOutputShell::OnLineStyles()
{
    CDlgLineStyles dlg(this, m_setup.lineStyles);
    const LineStyleStore store = LineStyleStorage();
    // The styles currently drawn fill the dialog. On OK they are written back, and also to the
    // defaults when Set as Default is ticked, which marks the parameters as changed.
    ReadLineStyles(store.drawn, dlg.m_colour, dlg.m_width);
    if (dlg.DoModal() != IDOK)
        return;
    WriteLineStyles(store.drawn, dlg.m_colour, dlg.m_width);
    if (dlg.m_setAsDefault) {
        WriteLineStyles(store.defaults, dlg.m_colour, dlg.m_width);
        *store.parametersChanged = true;
    }
    LineStylesStored();
    TakeModelRanges();
    InvalidatePicture();
}

void CGraphicOutputShell::OnImageSize()
{
    const ImageSize now = GetImageSize();
    CDlgImageSize dlg(this, m_setup.imageSize);
    dlg.m_width = now.width;
    dlg.m_height = now.height;
    dlg.m_fontSize = now.fontSize;
    dlg.m_format = now.format;
    if (dlg.DoModal() != IDOK)
        return;
    // The Set as Default choice is passed along with the new width, height, font size and format.
    SetImageSize({dlg.m_width, dlg.m_height, dlg.m_fontSize, dlg.m_format}, dlg.m_setAsDefault);
}

// ---- Exports ----

void CGraphicOutputShell::ReportOpenFailed(const std::string& path)
{
    ShowOpenFailed(m_setup.ids.openFailed, path);
}

void CGraphicOutputShell::ReportWriteFailed(const std::string& path, const platform::FileSave& outcome)
{
    ShowWriteFailed(m_setup.ids.openFailed, path, outcome);
}

std::string CGraphicOutputShell::ChooseSavePath(const char* extension, UINT filterId,
                                                const std::string& initial)
{
    const std::string filter = platform::LoadString(filterId);
    CFileDialog dlg(FALSE, extension, initial.c_str(),
                    OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(),
                    this);
    // Cancel returns an empty string, which callers take to mean no save. A chosen path is also
    // kept as the shared save path, and OnSaveImage starts its next dialog in that path's folder.
    if (dlg.DoModal() != IDOK)
        return {};
    OutputSavePath() = dlg.GetPathName();
    return OutputSavePath();
}

bool CGraphicOutputShell::RefusePictureName(const std::string& path)
{
    // Any name whose image kind is recognised is accepted; any other name shows a message and is
    // refused.
    if (GetPathImageKind(path) != kImageKindNone)
        return false;
    AfxMessageBox(std::filesystem::path(path).filename().string() + " is neither a .bmp nor a .png name",
                  MB_ICONEXCLAMATION);
    return true;
}

CGraphicOutputShell::FileResult CGraphicOutputShell::RenderToImageFile(const std::string& path, int width,
                                                                       int height, bool keepStopped)
{
    // The previous outcome is cleared first so that a failed or stopped render does not leave an
    // old result. A refused name records EINVAL.
    m_imageSaved = {};
    if (RefusePictureName(path)) {
        m_imageSaved = {.error = EINVAL};
        return FileResult::NotWritten;
    }
    // m_rendering is set only around Render, and the panes are laid out again before the flag is
    // cleared.
    m_rendering = true;
    CBitmap bitmap;
    const RenderResult r = Render(width, height, GetImageSize().fontSize, RGB(255, 255, 255), bitmap);
    LayoutPanes();
    m_rendering = false;
    if (r == RenderResult::NoBitmap) {
        BitmapFailed();
        return FileResult::NoBitmap;
    }
    // A picture Esc interrupted is not written, unless asked for.
    if (r == RenderResult::Stopped && !keepStopped)
        return FileResult::Stopped;
    // The write outcome is kept in m_imageSaved; an outcome that tests false is reported with the
    // path.
    m_imageSaved = WriteImage(path, bitmap);
    if (!m_imageSaved) {
        ReportWriteFailed(path, m_imageSaved);
        return FileResult::NotWritten;
    }
    return FileResult::Written;
}

void CGraphicOutputShell::OnSaveImage()
{
    namespace fs = std::filesystem;
    const fs::path shared(OutputSavePath());
    // The folder gets a trailing separator so a file name can be appended; with no save path yet
    // the folder is empty and the proposed name is bare.
    std::string folder = shared.parent_path().string();
    if (!folder.empty())
        folder += fs::path::preferred_separator;
    // The format the Image Size chose: its extension, its files in the
    // dialog and the first free name among them.
    const bool bmp = SavesBmp();
    // The BMP filter is used only when BMP is chosen and that filter id is nonzero; otherwise the
    // general image filter is used.
    const UINT filter = bmp && m_setup.ids.bmpFilter != 0 ? m_setup.ids.bmpFilter : m_setup.ids.imageFilter;
    const std::string path = ChooseSavePath(bmp ? "bmp" : "png", filter, folder + FigureName(folder));
    if (path.empty())
        return;
    CWaitCursor wait;
    const ImageSize size = GetImageSize();
    RenderToImageFile(path, size.width, size.height);
}

void CGraphicOutputShell::OnPrintImage()
{
    RunPrintLoop();
    // Focus comes back to the window after the print loop.
    SetFocus();
}

void CGraphicOutputShell::PrintPicture(CDC* pDC, CPrintInfo*)
{
    m_rendering = true;
    ++m_picturesDrawn;
    // m_drawing is saved and restored, not just cleared, so any drawing state it already held
    // survives the print.
    const bool wasDrawing = m_drawing;
    m_drawing = true;
    RenderResult r;
    {
        // The Esc watch exists only while the picture is drawn, and its scope ends before the
        // state is restored.
        const OptionalEscWatch watch(Setup().escLatch);
        r = DrawPrintedPicture(pDC);
    }
    m_drawing = wasDrawing;
    LayoutPanes();
    m_rendering = false;
    // A print stopped by Esc sets m_stop.
    if (r == RenderResult::NoBitmap)
        BitmapFailed();
    else if (r == RenderResult::Stopped)
        m_stop = true;
}

} // namespace common
