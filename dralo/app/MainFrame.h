// Dralo's main window: the shared main frame with Dralo's material
// properties, resources, its own tiling of the child windows and main title.
#pragma once
#include "common/ui/MainFrame.h"

#include <optional>
#include <string>
#include <vector>

namespace dralo {

// The properties the material database dialog shows: conductivity and the
// pattern.
inline constexpr UINT kMaterialPropertyMask = 0x4001;

class CMainFrame : public common::CMainFrame {
  public:
    CMainFrame(const std::string& programFolder, int language);

  protected:
    // Every open window at its place of Dralo's arrangement.
    std::vector<std::optional<common::ClientRect>> TileViews(const std::vector<CView*>& views, int width,
                                                            int height) const override;
    // "DRALO - name.drl" with " *" while the model is modified.
    std::string MainTitle() override;
    void UpdateMainTitle() override;
};

} // namespace dralo
