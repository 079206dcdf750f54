// The Colours tables' colour, pattern and cavity choices (see
// ColourTableChoices.h).
#include "common/ui/ColourTableChoices.h"

#include "common/kernels/CavityRules.h"
#include "common/ui/MainFrame.h"
#include "common/ui/TextValueDialogs.h"
#include "platform/ui/ColorDialog.h"

namespace common {

std::optional<COLORREF> ChooseDisplayColour(COLORREF current)
{
    // CC_FULLOPEN opens the dialog with its custom-colour part expanded, starting on the current
    // colour.
    CColorDialog dlg(current, CC_FULLOPEN, AfxGetMainWnd());
    // Choosing the same colour counts as no change and returns nothing, just like Cancel.
    if (dlg.DoModal() != IDOK || dlg.GetColor() == current)
        return std::nullopt;
    return dlg.GetColor();
}

std::optional<int> ChoosePattern(int current)
{
    // Without a main frame there is no Patterns dialog to show, so nothing is chosen.
    CMainFrame* main = GetMainFrame();
    if (!main)
        return std::nullopt;
    // The main frame's one Patterns dialog is reused; it is seeded with the current pattern so it
    // opens on it, and it keeps the last choice afterwards.
    main->m_dlgPatterns.m_nPattern = current;
    if (main->m_dlgPatterns.DoModal() != IDOK || main->m_dlgPatterns.m_nPattern == current)
        return std::nullopt;
    return main->m_dlgPatterns.m_nPattern;
}

bool ChooseCavityEmissivities(std::string& name, UINT templateId, UINT side1Id, UINT side2Id)
{
    // The starting pair is read from the colour's name, which is where a cavity's emissivities are
    // kept.
    const kernels::CavityEmissivityPair start = kernels::ReadCavityEmissivities(name);
    CDlgCavityEmissivities dlg(templateId, side1Id, side2Id);
    dlg.m_e1 = start.e1;
    dlg.m_e2 = start.e2;
    // An unchanged pair returns false and leaves the name as it was.
    if (dlg.DoModal() != IDOK || (dlg.m_e1 == start.e1 && dlg.m_e2 == start.e2))
        return false;
    name = kernels::FormatCavityEmissivities(dlg.m_e1, dlg.m_e2);
    return true;
}

} // namespace common
