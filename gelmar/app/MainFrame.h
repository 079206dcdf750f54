// Gelmar's main window: the shared main frame with Gelmar's material
// properties, resources and view groups.
#pragma once
#include "common/ui/MainFrame.h"

namespace gelmar {

struct ProgramParameters;

// The properties the material database dialog shows: conductivity, density,
// heat capacity, the solar transmittance and reflectance, and the pattern.
inline constexpr UINT kMaterialPropertyMask = 0x6819;

using common::ArrangeMainFrameViews;
using common::ViewGroup;

class CMainFrame : public common::CMainFrame {
  public:
    explicit CMainFrame(const ProgramParameters& parameters);

  protected:
    ViewGroup ViewGroupOf(const CView* view) const override;
};

} // namespace gelmar
