// Parven's main window: the shared main frame with Parven's material
// properties, resources, view groups and main title.
#pragma once
#include "common/ui/MainFrame.h"

#include <string>

namespace parven {

// The properties the material database dialog shows: conductivity and the
// pattern.
inline constexpr UINT kMaterialPropertyMask = 0x4001;

class CMainFrame : public common::CMainFrame {
  public:
    CMainFrame(const std::string& programFolder, int language);

  protected:
    common::ViewGroup ViewGroupOf(const CView* view) const override;
    // "PARVEN - name.pvn" with " *" while the model is modified.
    std::string MainTitle() override;
    void UpdateMainTitle() override;
};

} // namespace parven
