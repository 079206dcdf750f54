// The MDI child frame of the programs' 3D view ("Image"): its Close is
// greyed, since the view closes with the document only; its title is the
// program's string; the open windows are placed again when it closes.
#pragma once
#include "platform/ui/App.h"

namespace common {

class CGraphFrame : public CMDIChildWnd {
  public:
    // titleId: the string of the frame's title.
    explicit CGraphFrame(UINT titleId) : m_titleId(titleId) {}
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnClose() override;

  private:
    UINT m_titleId;
};

// The frame of a program's 3D view, titled by its string `TitleId`, as its
// document template creates it.
template <UINT TitleId> class CTitledGraphFrame : public CGraphFrame {
  public:
    CTitledGraphFrame() : CGraphFrame(TitleId) {}
};

} // namespace common
