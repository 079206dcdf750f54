// CDlgLineStyles (dialog 12003 "Line Styles"): colour and width in pixels of
// the lines of the graphic outputs: object lines and grid lines (1 ... 1000),
// the isothermal lines of the first and second increments and of the single
// value, and the isoflux lines of the first and second increments (0 ...
// 1000). Each colour shows on a button of its own; a click opens the colour
// dialog on that colour. With "Set As Default". A program's layout gives
// its template, the controls of each line and the names of the grid and
// isoflux lines.
#pragma once
#include "common/ui/SetAsDefaultDialog.h"
#include "platform/ui/Resources.h"

#include <array>
#include <cstdint>
#include <memory>

namespace common {

enum : UINT {
    IDD_LINE_STYLES = 12003,
    IDC_LINE_COLOUR = 1130, // seven colour buttons, 1130 .. 1136
    IDC_LINE_WIDTH = 1140,  // seven width edits, 1140 .. 1146
};

// The seven lines, in the dialog's order.
enum LineStyleIndex : int {
    kObjectLines = 0,
    kGridLines,
    kIsothermFirst,
    kIsothermSecond,
    kIsothermSingle,
    kIsofluxFirst,
    kIsofluxSecond,
    kLineStyleCount
};

struct LineStylesLayout {
    UINT dialog = IDD_LINE_STYLES;
    UINT colour[kLineStyleCount] = {IDC_LINE_COLOUR,     IDC_LINE_COLOUR + 1, IDC_LINE_COLOUR + 2, IDC_LINE_COLOUR + 3,
                                    IDC_LINE_COLOUR + 4, IDC_LINE_COLOUR + 5, IDC_LINE_COLOUR + 6};
    UINT width[kLineStyleCount] = {IDC_LINE_WIDTH,     IDC_LINE_WIDTH + 1, IDC_LINE_WIDTH + 2, IDC_LINE_WIDTH + 3,
                                   IDC_LINE_WIDTH + 4, IDC_LINE_WIDTH + 5, IDC_LINE_WIDTH + 6};
    const char* gridLines = "Grid lines";
    const char* isofluxLines = "Isoflux lines";
    UINT setAsDefault = IDC_SET_AS_DEFAULT_BUTTON;
};

// The dialog under a program's own numbers of the colour buttons and width
// fields, in the dialog's order of the lines.
LineStylesLayout LineStylesWithFields(UINT dialog, const UINT (&colours)[kLineStyleCount],
                                      const UINT (&widths)[kLineStyleCount]);

platform::DialogTemplate LineStylesDialogTemplate(const LineStylesLayout& layout = {});

// Where a program keeps the seven lines' colours and widths, in the dialog's
// order.
struct LineStyleFields {
    std::array<std::int32_t*, kLineStyleCount> colours{};
    std::array<std::int32_t*, kLineStyleCount> widths{};
};

// The fields of settings that keep the lines under the parameter file's
// names (lcob lcgr lct1 lct2 lcts lcq1 lcq2, lwob ... lwq2).
template <class Settings> LineStyleFields KeyedLineStyleFields(Settings& s)
{
    return {{&s.lcob, &s.lcgr, &s.lct1, &s.lct2, &s.lcts, &s.lcq1, &s.lcq2},
            {&s.lwob, &s.lwgr, &s.lwt1, &s.lwt2, &s.lwts, &s.lwq1, &s.lwq2}};
}

// The dialog's colours and widths from the fields, and back into them.
void ReadLineStyles(const LineStyleFields& fields, COLORREF colours[kLineStyleCount], int widths[kLineStyleCount]);
void WriteLineStyles(const LineStyleFields& fields, const COLORREF colours[kLineStyleCount],
                     const int widths[kLineStyleCount]);

// A button that shows a colour and nothing else.
class CColourButton : public CWnd {
  public:
    COLORREF m_colour = 0;
    void OnPaint() override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
};

class CDlgLineStyles : public CSetAsDefaultDialog {
  public:
    explicit CDlgLineStyles(CWnd* pParent = nullptr, const LineStylesLayout& layout = {});
    ~CDlgLineStyles() override;

    COLORREF m_colour[kLineStyleCount] = {};
    int m_width[kLineStyleCount] = {};

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    CColourButton& Button(int line) { return m_buttons[line]; }

  private:
    void OnColourButton(int line);
    LineStylesLayout m_layout;
    CColourButton m_buttons[kLineStyleCount];
};

} // namespace common
