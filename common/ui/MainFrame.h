// The MDI main window of the programs: toolbar, status bar, the patterns and
// material database dialogs that live as long as it, and the tiling of the
// document's child windows. A program derives it to say where its views go
// (by default the fixed groups, each view's group given by the program) and
// which document writes the main title.
#pragma once
#include "common/ui/DlgMaterialDatabase.h"
#include "common/ui/DlgPatterns.h"
#include "common/ui/ViewLayout.h"
#include "platform/ui/App.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace common {

// What a program's document gives the main frame: the caption of the main
// window while it is the active document.
class MainTitleSource {
  public:
    // "PROGRAM - name.ext", with " *" while modified; empty leaves the
    // framework's title.
    virtual std::string MainTitle() = 0;
    // Writes the caption anew.
    virtual void UpdateMainTitle() = 0;

  protected:
    ~MainTitleSource() = default;
};

// A program's document that writes the main title, anew whenever its path
// changes.
class CTitledDocument : public CDocument, public MainTitleSource {
  public:
    void SetPathName(const std::string& path, BOOL bAddToMRU = TRUE) override;
};

// What differs between the programs' main windows.
struct MainFrameSetup {
    // Holds "Patterns.pat"; the material database lies in "../Materials".
    std::string programFolder;
    // The properties the material database dialog shows.
    UINT materialPropertyMask = 0;
    // The language of the material database.
    int language = 0;
    // The toolbar resource and the status pane of the document's text.
    UINT toolBarId = 0;
    UINT statusPaneId = 0;
    // The groups (indexed as ViewGroup) whose open windows share the group's
    // rectangle side by side; in the others they lie on top of each other.
    std::array<bool, 5> sideBySideGroups{};
    // The fixed group of a view (None leaves it where it is); without it no
    // view has a group.
    ViewGroup (*viewGroupOf)(const CView* view) = nullptr;
};

// The material properties shown when only conductivity matters: the
// conductivity row and the pattern preview.
inline constexpr UINT kConductivityProperties = 0x4001;

class CMainFrame : public CMDIFrameWnd {
  public:
    // Reads the pattern file and the material databases; when there is no
    // material database the program ends here with a message.
    explicit CMainFrame(const MainFrameSetup& setup);

    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    // The program's main title, the framework's while it has none.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // Places every open window of the active document by the program's
    // tiling, then rewrites the main title.
    void ArrangeViewFrames();

    bool ToolBarVisible() const;
    bool StatusBarVisible() const;

    // The patterns first: the material dialog draws its previews from them.
    CDlgPatterns m_dlgPatterns;
    CDlgMaterialDatabase m_dlgMaterialDatabase;
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

  protected:
    // The rectangle of each open view (in the order given) in a client area
    // of width x height pixels; a view without one stays where it is. By
    // default the fixed groups of ViewGroupOf.
    virtual std::vector<std::optional<ClientRect>> TileViews(const std::vector<CView*>& views, int width,
                                                            int height) const;
    // The group of a view in the fixed groups; None leaves it where it is.
    // By default the setup's.
    virtual ViewGroup ViewGroupOf(const CView* view) const;
    // The caption of the main window for the active document; empty leaves
    // the framework's. By default the active document's, when it is a
    // MainTitleSource.
    virtual std::string MainTitle();
    // Rewrites the main title after the windows were placed.
    virtual void UpdateMainTitle();

  private:
    UINT m_toolBarId;
    UINT m_statusPaneId;
    std::array<bool, 5> m_sideBySideGroups;
    // The open views in the order they first opened: windows side by side
    // keep their columns when another one is activated.
    mutable std::vector<const CView*> m_openOrder;
    ViewGroup (*m_viewGroupOf)(const CView* view);
    bool m_arranging = false;
};

// ArrangeViewFrames of the program's main frame, when there is one.
void ArrangeMainFrameViews();
// The program's main frame; null before it is made.
CMainFrame* GetMainFrame();

} // namespace common
