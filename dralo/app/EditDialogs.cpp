// The dialogs of the editing commands and program settings (see
// EditDialogs.h).
#include "dralo/app/EditDialogs.h"

#include "common/ui/CellEntryCheck.h"
#include "resources/dralo/DraloIds.h"

#include <cmath>
#include <cstdio>

namespace dralo {

namespace {

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A colour number field.
void ExchangeColour(CDataExchange* pDX, UINT id, int& value)
{
    // A value that passes the 0..255 check always fits the std::uint8_t that the split zones and
    // EN 10077 code casts it to.
    DDX_Text(pDX, id, value);
    DDV_MinMaxInt(pDX, value, 0, 255);
}

} // namespace

CPixelBandDlg::CPixelBandDlg(int width, int height) : CDialog(IDD_PIXEL_BAND), m_width(width), m_height(height) {}

void CPixelBandDlg::DoDataExchange(CDataExchange* pDX)
{
    // DDX_Radio gives the index of the checked button in the group that starts at IDC_PB_INSERT: 0
    // for that first button, 1 for the next.
    DDX_Radio(pDX, IDC_PB_INSERT, m_delete);
    DDX_Radio(pDX, IDC_PB_VERTICAL, m_horizontal);
    DDX_Text(pDX, IDC_PB_WIDTH, m_band);
    DDV_MinMaxInt(pDX, m_band, 1, 30000);
    DDX_Text(pDX, IDC_PB_X, m_x);
    // The band position must lie inside the bitmap: for a width of 100 the accepted X is 0..99.
    DDV_MinMaxInt(pDX, m_x, 0, m_width - 1);
    DDX_Text(pDX, IDC_PB_Y, m_y);
    DDV_MinMaxInt(pDX, m_y, 0, m_height - 1);
}

CCropBordersDlg::CCropBordersDlg() : CDialog(IDD_CROP_BORDERS) {}

void CCropBordersDlg::DoDataExchange(CDataExchange* pDX)
{
    // Each crop flag is the check state of its box: 0 unchecked, 1 checked.
    DDX_Check(pDX, IDC_CROP_LEFT, m_left);
    DDX_Check(pDX, IDC_CROP_RIGHT, m_right);
    DDX_Check(pDX, IDC_CROP_TOP, m_top);
    DDX_Check(pDX, IDC_CROP_BOTTOM, m_bottom);
}

CReducedHeatDlg::CReducedHeatDlg() : CDialog(IDD_REDUCED_HEAT) {}

void CReducedHeatDlg::DoDataExchange(CDataExchange* pDX)
{
    // Index of the checked button in the group starting at IDC_RH_DIRECTION.
    DDX_Radio(pDX, IDC_RH_DIRECTION, m_direction);
}

CBitmapOriginDlg::CBitmapOriginDlg() : CDialog(IDD_BITMAP_ORIGIN) {}

void CBitmapOriginDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_BO_X, m_x);
    DDV_MinMaxInt(pDX, m_x, 0, 1000000);
    DDX_Text(pDX, IDC_BO_Y, m_y);
    DDV_MinMaxInt(pDX, m_y, 0, 1000000);
    // Index of the checked button in the group starting at IDC_BO_POSITION.
    DDX_Radio(pDX, IDC_BO_POSITION, m_position);
}

// One class serves every template that has an IDC_COLOUR_NUMBER field; the caller picks the
// template.
CColourNumberDlg::CColourNumberDlg(UINT templateId) : CDialog(templateId) {}

void CColourNumberDlg::DoDataExchange(CDataExchange* pDX)
{
    ExchangeColour(pDX, IDC_COLOUR_NUMBER, m_colour);
}

CResizePixelDlg::CResizePixelDlg() : CDialog(IDD_RESIZE_PIXEL) {}

void CResizePixelDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_PIXEL_SIZE, m_size);
    // The lower bound of 1e-9 keeps the pixel size above zero.
    DDV_MinMaxFloat(pDX, m_size, 1e-9f, 1e9f);
}

CHardMaterialDlg::CHardMaterialDlg() : CDialog(IDD_HARD_MATERIAL) {}

void CHardMaterialDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_HARD_LAMBDA, m_lambda);
    DDV_MinMaxFloat(pDX, m_lambda, 0.001f, 1000.0f);
}

// ---- Split Zones ----

CSplitZonesDlg::CSplitZonesDlg(double pixelSize) : CSetAsDefaultDialog(IDD_SPLIT_ZONES), m_pixelSize(pixelSize) {}

void CSplitZonesDlg::DoDataExchange(CDataExchange* pDX)
{
    SplitZonesSettings& s = m_settings;
    // The colours are held as std::uint8_t, so they pass through int copies, which is the type
    // DDX_Text and ExchangeColour take.
    int first = s.szcf, small = s.szcs;
    DDX_Check(pDX, IDC_SZ_DELETE, s.szcl);
    DDX_Text(pDX, IDC_SZ_SMALL_AREA, s.szpc);
    DDV_MinMaxInt(pDX, s.szpc, 0, 1000000000);
    DDX_Check(pDX, IDC_SZ_GROOVES, s.szgr);
    DDX_Radio(pDX, IDC_SZ_GROOVE_2MM, s.szig);
    DDX_Text(pDX, IDC_SZ_LARGE_AREA, s.szps);
    DDV_MinMaxInt(pDX, s.szps, 0, 1000000000);
    ExchangeColour(pDX, IDC_SZ_FIRST_COLOUR, first);
    ExchangeColour(pDX, IDC_SZ_SMALL_COLOUR, small);
    // A failed range check throws out of the exchange before these lines, so the settings keep
    // their old colours.
    s.szcf = static_cast<std::uint8_t>(first);
    s.szcs = static_cast<std::uint8_t>(small);
    // When the dialog opens, the side read-outs follow the area values just written into the
    // fields.
    if (!pDX->m_bSaveAndValidate)
        ShowSides();
}

void CSplitZonesDlg::ShowSides()
{
    // Each pair holds an area field and the first of its read-outs; the metres read-out is the
    // next control id after it.
    const std::pair<UINT, UINT> areas[] = {{IDC_SZ_SMALL_AREA, IDC_SZ_SMALL_SIDE}, {IDC_SZ_LARGE_AREA, IDC_SZ_LARGE_SIDE}};
    for (auto [area, side] : areas) {
        double typed = 0;
        // Text that is not a number shows as a side of 0 instead of leaving the old read-out.
        if (!common::ReadWholeNumber(GetDlgItemText(area), typed))
            typed = 0;
        // Negative entries are clamped so sqrt never gets a negative value. Example: an area of
        // 400 pixels gives a side of 20.0, and with a pixel size of 0.001 the metres read-out is
        // 0.0200.
        const double pixels = std::sqrt(std::max(0.0, typed));
        SetDlgItemText(side, Format("%.1f", pixels));
        SetDlgItemText(side + 1, Format("%.4f", pixels * m_pixelSize));
    }
}

BOOL CSplitZonesDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // A change notification from either area field (pCmdUI is null for notifications) refreshes
    // the read-outs on every keystroke; returning TRUE ends its routing there.
    if ((nID == IDC_SZ_SMALL_AREA || nID == IDC_SZ_LARGE_AREA) && nCode == EN_CHANGE && !pCmdUI) {
        ShowSides();
        return TRUE;
    }
    return CSetAsDefaultDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

// ---- EN 10077 Settings ----

CEn10077Dlg::CEn10077Dlg() : CDialog(IDD_EN10077_SETTINGS) {}

void CEn10077Dlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_EN_SMALL_AREA, m_smallArea);
    DDV_MinMaxInt(pDX, m_smallArea, 0, 1000000000);
    ExchangeColour(pDX, IDC_EN_CAVITIES, m_cavities);
    ExchangeColour(pDX, IDC_EN_FRAME, m_frame);
    ExchangeColour(pDX, IDC_EN_EXTERIOR, m_exterior);
    ExchangeColour(pDX, IDC_EN_INTERIOR, m_interior);
    ExchangeColour(pDX, IDC_EN_INTERIOR_REDUCED, m_reduced);
    DDX_Text(pDX, IDC_EN_PANEL, m_panel);
    DDV_MinMaxInt(pDX, m_panel, 0, 1000000);
    // m_right is the index in the group starting at IDC_EN_LEFT, so 0 means left and 1 means
    // right; m_bottom works the same way from IDC_EN_TOP.
    DDX_Radio(pDX, IDC_EN_LEFT, m_right);
    DDX_Radio(pDX, IDC_EN_TOP, m_bottom);
    DDX_Radio(pDX, IDC_EN_EQUIMAT, m_transmat);
}

// DoDataExchange shows these members when the dialog opens, so Load has to run before that to show
// the stored parameters.
void CEn10077Dlg::Load(const ProgramParameters& p)
{
    m_smallArea = p.npxd;
    m_cavities = p.ccav;
    m_frame = p.cfrm;
    m_exterior = p.cext;
    m_interior = p.cint;
    m_reduced = p.crht;
    m_panel = p.panl;
    m_right = p.ilef;
    m_bottom = p.inup;
    m_transmat = p.tcav;
}

// The colour casts keep their value only once DoDataExchange has checked the 0..255 ranges.
void CEn10077Dlg::Store(ProgramParameters& p) const
{
    p.npxd = m_smallArea;
    p.ccav = static_cast<std::uint8_t>(m_cavities);
    p.cfrm = static_cast<std::uint8_t>(m_frame);
    p.cext = static_cast<std::uint8_t>(m_exterior);
    p.cint = static_cast<std::uint8_t>(m_interior);
    p.crht = static_cast<std::uint8_t>(m_reduced);
    p.panl = m_panel;
    p.ilef = m_right;
    p.inup = m_bottom;
    p.tcav = m_transmat;
}

// ---- Bitmap Size ----

namespace {

// One row of the size table: the pixel and metre control ids, the field kind passed to the size
// rules, and the member of BitmapSizeFields that holds its pixels.
struct SizeField {
    UINT pixels, metres;
    BitmapSizeField field;
    int BitmapSizeFields::*value;
};

// Every loop of the dialog runs over this table, so a field is added by adding its row here.
constexpr SizeField kSizeFields[] = {
    {IDC_BS_WIDTH, IDC_BS_WIDTH_M, BitmapSizeField::Width, &BitmapSizeFields::width},
    {IDC_BS_HEIGHT, IDC_BS_HEIGHT_M, BitmapSizeField::Height, &BitmapSizeFields::height},
    {IDC_BS_TOP, IDC_BS_TOP_M, BitmapSizeField::Top, &BitmapSizeFields::top},
    {IDC_BS_BOTTOM, IDC_BS_BOTTOM_M, BitmapSizeField::Bottom, &BitmapSizeFields::bottom},
    {IDC_BS_LEFT, IDC_BS_LEFT_M, BitmapSizeField::Left, &BitmapSizeFields::left},
    {IDC_BS_RIGHT, IDC_BS_RIGHT_M, BitmapSizeField::Right, &BitmapSizeFields::right},
};

} // namespace

CBitmapSizeDlg::CBitmapSizeDlg(int width, int height, double pixelSize)
    : CDialog(IDD_BITMAP_SIZE), m_currentWidth(width), m_currentHeight(height), m_pixelSize(pixelSize)
{
    m_fields.width = width;
    m_fields.height = height;
}

BOOL CBitmapSizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Shows the bitmap's size before the change, for example "640 x 480".
    SetDlgItemText(IDC_BS_CURRENT, std::to_string(m_currentWidth) + " x " + std::to_string(m_currentHeight));
    ShowFields();
    return TRUE;
}

void CBitmapSizeDlg::ShowFields()
{
    for (const SizeField& f : kSizeFields) {
        // The metre text is always derived from the pixels: 200 pixels at a pixel size of 0.005
        // show as 1.
        const int pixels = m_fields.*f.value;
        SetDlgItemText(f.pixels, std::to_string(pixels));
        SetDlgItemText(f.metres, Format("%g", pixels * m_pixelSize));
        // The texts are read back as the controls hold them, so OnFieldLeft compares against
        // exactly what was shown.
        m_shown[f.pixels] = GetDlgItemText(f.pixels);
        m_shown[f.metres] = GetDlgItemText(f.metres);
    }
}

void CBitmapSizeDlg::OnFieldLeft(UINT id)
{
    // A field that was never shown, or whose text is unchanged, is left alone, so merely moving
    // the focus never reformats a value.
    if (m_shown.count(id) == 0 || GetDlgItemText(id) == m_shown[id])
        return;
    for (const SizeField& f : kSizeFields) {
        if (id != f.pixels && id != f.metres)
            continue;
        // A text that is no number ("0,5") stays as typed, for OK to refuse
        // with its message: it is never read as the number before the comma.
        double entry = 0;
        // Returning here skips ShowFields, so the unreadable text stays in the field.
        if (!common::ReadWholeNumber(GetDlgItemText(id), entry))
            return;
        const bool size = f.field == BitmapSizeField::Width || f.field == BitmapSizeField::Height;
        // A pixel entry is taken with any fraction dropped by the cast.
        int pixels = static_cast<int>(entry);
        if (id == f.metres)
            pixels = size ? SizeFromMetres(entry, m_pixelSize) : MarginFromMetres(entry, m_pixelSize);
        // The change may also move the field's partner; ShowFields then redraws every field and
        // refreshes the texts kept for comparison.
        ApplyBitmapSizeChange(m_fields, f.field, pixels, m_currentWidth, m_currentHeight);
    }
    ShowFields();
}

BOOL CBitmapSizeDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // m_shown is empty until OnInitDialog calls ShowFields, so before that every kill-focus
    // notification goes to the base class.
    if (nCode == EN_KILLFOCUS && !pCmdUI && m_shown.count(nID)) {
        OnFieldLeft(nID);
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

void CBitmapSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    if (pDX->m_bSaveAndValidate) {
        // A field still being typed in counts as left.
        for (const SizeField& f : kSizeFields) {
            OnFieldLeft(f.pixels);
            OnFieldLeft(f.metres);
        }
    }
    // The metre text is read only for its range check; the pixel members are what the dialog
    // keeps.
    for (const SizeField& f : kSizeFields) {
        const bool size = f.field == BitmapSizeField::Width || f.field == BitmapSizeField::Height;
        DDX_Text(pDX, f.pixels, m_fields.*f.value);
        // Width and height must be 1..32767 pixels; the margins may be negative, within
        // -30000..30000.
        DDV_MinMaxInt(pDX, m_fields.*f.value, size ? 1 : -30000, size ? 32767 : 30000);
        float metres = static_cast<float>((m_fields.*f.value) * m_pixelSize);
        DDX_Text(pDX, f.metres, metres);
        DDV_MinMaxFloat(pDX, metres, size ? 1e-9f : -1e9f, 1e9f);
    }
    DDX_Check(pDX, IDC_BS_BORDER_COLOURS, m_borderColours);
}

} // namespace dralo
