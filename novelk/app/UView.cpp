// The U Values table (see UView.h).
#include "novelk/app/UView.h"

#include "common/core/NumberPrefix.h"
#include "common/ui/CellEntryCheck.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/model/areas/Areas.h"
#include "platform/ui/Dialog.h"
#include "resources/novelk/NovelkIds.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace novelk {

namespace {

using common::GVIS_POSITIVE_REAL;
using common::GVIS_READONLY;

constexpr int kUndoUKind = 8;
constexpr int kUOverlay = 8;

std::string Format(const char* format, double value)
{
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The text is a number in form, however large: a number too large for a
// double (1e999) is one the user meant, not "none".
bool HasNumberForm(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Out of range: failbit with the largest double of the sign stored.
    if (in.fail() && std::fabs(value) != std::numeric_limits<double>::max())
        return false;
    in.clear();
    in >> std::ws;
    return in.eof();
}

} // namespace

CUView::CUView() : CIndexBoxView({10009, 9, kUndoUKind, kUOverlay}) {}

CUFrame::CUFrame() : CTableFrame(IDS_U_VALUES) {}

std::array<AreaRecord, kAreaRecords>& CUView::Records() const
{
    return TheEngine().model.elements;
}

bool CUView::Unset() const
{
    for (const AreaRecord& u : Records())
        if (u.value != 0 || u.enforced != 0)
            return false;
    return true;
}

void CUView::FillValueHeaders()
{
    SetHeaderCell(7, "         U\n[W/m²K]", RGB(0, 0, 0), DT_RIGHT, TableFont());
    SetHeaderCell(8, "Enforced U\n[W/m²K]", RGB(0, 0, 0), DT_RIGHT, TableFont());
}

void CUView::FormatValueCell(int row, int col)
{
    const AreaRecord& u = Record(row);
    if (col == 7)
        SetBodyCell(row, 7, Format("%.3f", u.value), GVIS_READONLY, DT_RIGHT, m_crInfoBk);
    else if (col == 8)
        SetBodyCell(row, 8, u.enforced > 0 ? Format("%.3f", u.enforced) : "", GVIS_POSITIVE_REAL, DT_RIGHT,
                    m_crWindow);
}

void CUView::Recompute()
{
    ComputeElementUValues(TheEngine().model);
}

void CUView::OnGridBeginEdit(int row, int col, UINT)
{
    if (col == 8 && row >= 1 && row <= kAreaRecords && Record(row).enforced > 0)
        m_pGrid->SetItemText(row, col, Format("%g", Record(row).enforced));
}

std::string CUView::CheckGridEntry(int, int col, const std::string& text)
{
    // An entry that is no number (empty included) says "none"; a number
    // must be one the data file holds, a number beyond a double's range
    // included.
    double value = 0;
    if (col != 8)
        return {};
    if (!common::ReadWholeNumber(text, value))
        return HasNumberForm(text) ? ::RealRangeMessage(-common::kLargestEntry, common::kLargestEntry, 6)
                                   : std::string();
    return common::CheckNumberEntry(text, -common::kLargestEntry, common::kLargestEntry);
}

void CUView::StoreValue(int row, int col, const std::string& text)
{
    if (col != 8)
        return;
    // 0, a negative number or an empty entry: no enforced U.
    Record(row).enforced = common::AtofText(text);
    if (!(Record(row).enforced > 0) || !std::isfinite(Record(row).enforced))
        Record(row).enforced = 0;
    FormatValueCell(row, col);
}

} // namespace novelk
