// The Title, Cavity Emissivities and Split Zones dialogs (see TextValueDialogs.h).
#include "common/ui/TextValueDialogs.h"

#include "common/ui/DialogTemplates.h"

#include <QFontMetrics>
#include <QWidget>

namespace common {

// The header's default text id is 1018, the control TitleTemplate gives its edit, so a dialog
// built on that template needs no second argument.
CDlgTitle::CDlgTitle(UINT templateId, UINT textId) : CDialog(templateId), m_textId(textId) {}

BOOL CDlgTitle::OnInitDialog()
{
    CDialog::OnInitDialog();
    // GetDlgItem is null when the program's template has no control of m_textId; the box then
    // keeps the size the template gives it.
    if (CWnd* box = GetDlgItem(m_textId)) {
        QWidget* w = box->GetWidget();
        const QFontMetrics metrics(w->font());
        // The minimum size comes from the box's own font, 72 average characters wide and four
        // lines high, so a larger font gives a larger box.
        w->setMinimumSize(72 * metrics.averageCharWidth(), 4 * metrics.lineSpacing());
    }
    return TRUE;
}

void CDlgTitle::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_textId, m_title);
    // The limit is checked after the exchange, so on saving, a title of more than 800 characters
    // is rejected.
    DDV_MaxChars(pDX, m_title, 800);
}

CDlgCavityEmissivities::CDlgCavityEmissivities(UINT templateId, UINT side1Id, UINT side2Id)
    : CDialog(templateId), m_side1Id(side1Id), m_side2Id(side2Id)
{
}

void CDlgCavityEmissivities::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_side1Id, m_e1);
    // Each side's emissivity must lie in 0.001 to 1. It starts at 0.9 from the member's
    // initialiser.
    DDV_MinMaxFloat(pDX, m_e1, 0.001f, 1.0f);
    DDX_Text(pDX, m_side2Id, m_e2);
    DDV_MinMaxFloat(pDX, m_e2, 0.001f, 1.0f);
}

CDlgSplitZones::CDlgSplitZones(UINT templateId, UINT colourId) : CDialog(templateId), m_colourId(colourId) {}

void CDlgSplitZones::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_colourId, m_firstColour);
    DDV_MinMaxInt(pDX, m_firstColour, 0, 255);
}

platform::DialogTemplate TitleTemplate(UINT id)
{
    platform::DialogTemplate title{id, "Title"};
    // The text box's id is fixed at 1018 whatever CDlgTitle is given, and ES_MULTILINE lets the
    // title span lines.
    title.controls = {{platform::Ctl::Edit, 1018, "", 0, 0, 1, 2, ES_MULTILINE}};
    AddOkCancel(title, 1, 0);
    return title;
}

platform::DialogTemplate CavityEmissivitiesTemplate(UINT id, UINT side1Id, UINT side2Id)
{
    platform::DialogTemplate cavity{id, "Cavity Emissivities"};
    // The "&1" and "&2" mark Alt+1 and Alt+2 as access keys of the two labels, each with its edit
    // box beside it in the same row.
    cavity.controls = {TplText("Emissivity of side &1", 0, 0), TplEdit(side1Id, 0, 1),
                       TplText("Emissivity of side &2", 1, 0), TplEdit(side2Id, 1, 1)};
    AddOkCancel(cavity, 2, 0);
    return cavity;
}

platform::DialogTemplate SplitZonesTemplate(UINT id, UINT colourId)
{
    platform::DialogTemplate split{id, "Split Zones"};
    split.controls = {TplText("First new colour", 0, 0), TplEdit(colourId, 0, 1)};
    AddOkCancel(split, 1, 1);
    return split;
}

} // namespace common
