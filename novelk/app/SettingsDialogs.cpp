// The Flanking Elements dialog (see SettingsDialogs.h).
#include "novelk/app/SettingsDialogs.h"

#include "resources/novelk/NovelkIds.h"

namespace novelk {

CDlgFlankingElements::CDlgFlankingElements() : CDialog(IDD_FLANKING_ELEMENTS) {}

void CDlgFlankingElements::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_EXTERNAL_DIMENSIONS, m_choice);
}

} // namespace novelk
