// CGraphicOutputDlg (dialog 152): Gelmar's graphic output window. Over the
// shared shell (panes, painting, navigation, exports, the settings dialogs)
// it shows the model and its results as Gelmar's picture: the perspective of
// the 3D view's camera or a section on a face of the clip object, with its
// fills, lines, legend, sun and shadow displays and the temperature profile.
// It walks through the saved time steps one at a time or as an animation
// (Play), turns the perspective continuously, saves an image series or an
// AVI file, and prints through the 3D view's print path.
#pragma once
#include "common/kernels/picture/SectionView.h"
#include "common/kernels/picture/ViewCamera.h"
#include "common/ui/BlockGraphicOutput.h"
#include "gelmar/graphics/GraphicOutputSettings.h"
#include "gelmar/graphics/GraphicRender.h"
#include "gelmar/graphics/RangeDialogs.h"
#include "gelmar/graphics/WindowRegistry.h"
#include "gelmar/graphics/core/Picture.h"
#include "gelmar/graphics/core/ViewModel.h"
#include "gelmar/model/Engine.h"
#include "platform/core/AviWriter.h"

#include <functional>
#include <string>

namespace common {
class FramePalette;
}

namespace gelmar {

struct SavedTimes;

class CGraphicOutputDlg : public common::CBlockGraphicOutput<Engine, TheEngine, Picture> {
  public:
    // Takes the 3D view's size and mouse mode and prepares the model: cell
    // array, node numbers, solar colours and, with saved results, those of
    // the current time.
    explicit CGraphicOutputDlg(CWnd* pParent = nullptr);
    // Closes an AVI file left open and gives the 3D view its size and (from
    // the perspective) its mouse mode back.
    ~CGraphicOutputDlg() override;

    // Gelmar's commands.
    void OnSaveAnimationImages();
    void OnWriteAviFile();
    void OnFirstTimeStep();
    void OnNextTimeStep();
    void OnPreviousTimeStep();
    void OnGoTo();
    void OnPlay();
    void OnRotateContinuous(UINT id);
    void OnToggle(UINT id) override;
    void OnFill(UINT id) override;
    void OnSunPosition();

    // The enable and check rule of a command of the window (menus and
    // toolbar), by command id.
    void CommandState(UINT id, bool& enable, int& check) const override;

    // Loads the results of the current time and refreshes.
    void LoadResults();

    // The host the window's loads, Esc checks and messages go through: the
    // engine's, or a test's own.
    void UseHost(EngineHost& host) { m_host = &host; }

  protected:
    void SetProjection(int projection) override;
    kernels::ViewCamera& Camera() override;
    RenderResult DrawPicture(const RenderRequest& request, CBitmap& bitmap) override;
    RenderResult DrawPrintedPicture(CDC* pDC) override;
    void GiveBackBorrowedSettings() override;
    bool ReadoutAt(CPoint point, std::string& text) override;
    void ResetSectionWindow() override;
    void EditCameraNumbers() override;
    void ClipChanged() override;
    std::string FigureName(const std::string& folder) const override;
    platform::FileSave WriteImage(const std::string& path, const CBitmap& bitmap) const override;
    void RunPrintLoop() override;

    // What the window of the block programs asks of Gelmar's: its own
    // commands, the fields its lines are drawn with, the flag of changed
    // parameters and where the profile line dialog starts.
    BOOL OnOwnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    common::LineStyleFields DrawnLineStyles() const override;
    bool& ParametersChanged() const override;
    int PrepareProfileLineDialog(ProfileLine& line) override;

  private:
    void StepSavedTime(long long (*rule)(long long, const SavedTimes&));
    PictureSource Source();
    // The rule of one command: enable, and check (-1: no check mark).
    bool FillRule(UINT id, bool& enable, int& check) const;
    bool SettingsRule(UINT id, bool& enable, int& check) const;
    void GiveSettingsBack();
    std::string ChooseSeriesPath(const char* extension, UINT filterId);
    void RunFrames(const SavedTimes& times, const std::function<bool(int)>& write,
                   const std::function<void()>& close = nullptr);
    bool WriteFrame(platform::AviWriter& avi, common::FramePalette& palette, int width, int height);

    EngineHost* m_host;
    kernels::ViewCamera m_ownCamera; // used when no 3D view is open
    int m_savedViewSize[2] = {0, 0};
};

} // namespace gelmar
