// The 3D view's resources: the shared Zoom Numbers dialog (154), which the
// graphic output window shares for its perspective.
#include "common/ui/DlgZoomNumbers3D.h"
#include "platform/ui/Resources.h"

namespace gelmar {

void RegisterView3DResources()
{
    platform::Resources::Get().AddDialog(common::ZoomNumbers3DDialogTemplate());
}

} // namespace gelmar
