// The framework's message numbers, styles, codes and small records that the
// program code is written against. Only the names our code uses are here; the
// values are those the program's stored resources and notifications rely on.
#pragma once
#include "platform/core/Types.h"

#include <cstdint>
#include <string>

class CWnd;

using UINT = unsigned int;
using LONG = std::int32_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// A window handle is the window object itself; null for no window.
using HWND = CWnd*;

// Keeps bits 0–15 and drops the rest, including any bits above 32 of a 64-bit value; for a
// WM_COMMAND wParam of 0x03000412 it gives the id 0x0412.
constexpr WORD LOWORD(std::uintptr_t v)
{
    return static_cast<WORD>(v & 0xFFFF);
}
// Shifts before masking, so only bits 16–31 count; 0x03000412 gives 0x0300, which is EN_CHANGE.
constexpr WORD HIWORD(std::uintptr_t v)
{
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
// Masks each half first, so a low part above 0xFFFF cannot leak into the high word;
// MAKEWPARAM(0x0412, EN_CHANGE) is 0x03000412, which LOWORD and HIWORD take apart again.
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi)
{
    return (lo & 0xFFFF) | ((hi & 0xFFFF) << 16);
}
// Goes through a 32-bit unsigned value, so the result is zero-extended and never negative:
// MAKELPARAM(-1, -2) is 0xFFFEFFFF, not -65537.
constexpr LPARAM MAKELPARAM(int lo, int hi)
{
    return static_cast<LPARAM>(static_cast<std::uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
// Reads the low 16 bits as a signed short, so points left of the origin come back negative: 0xFFFF
// gives -1, which undoes MAKELPARAM's masking.
constexpr int GET_X_LPARAM(LPARAM l)
{
    return static_cast<short>(l & 0xFFFF);
}
// Same as GET_X_LPARAM for bits 16–31; on MAKELPARAM(-1, -2) it gives -2.
constexpr int GET_Y_LPARAM(LPARAM l)
{
    return static_cast<short>((l >> 16) & 0xFFFF);
}

// Messages.
enum : UINT {
    // Message numbers are not flags: compare a message with ==, never test it with &.
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_SIZE = 0x0005,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_ERASEBKGND = 0x0014,
    WM_SYSCOLORCHANGE = 0x0015,
    WM_SETTINGCHANGE = 0x001A,
    WM_SETCURSOR = 0x0020,
    WM_SETFONT = 0x0030,
    WM_GETFONT = 0x0031,
    WM_NOTIFY = 0x004E,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSCHAR = 0x0106,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_INITMENUPOPUP = 0x0117,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,
    WM_GETDLGCODE = 0x0087,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSEWHEEL = 0x020A,
    WM_CAPTURECHANGED = 0x0215,
    WM_COPY = 0x0301,
    // The framework's idle messages: to a control bar, run the update
    // handlers of its items; to a modal dialog, the message loop is idle.
    WM_IDLEUPDATECMDUI = 0x0363,
    WM_KICKIDLE = 0x036A,
    // Values from WM_USER up are free for the program's own messages; none of the framework's
    // numbers listed here reach them.
    WM_USER = 0x0400,
    WM_APP = 0x8000,
};

// Message-loop record handed to PreTranslateMessage.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CPoint pt;
};

// WM_NOTIFY header; records of particular notifications begin with it.
struct NMHDR {
    // code is signed so that negative notification codes keep their sign.
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    int code = 0;
};

// Window styles.
enum : DWORD {
    // Zero, so style & WS_OVERLAPPED is always false; an overlapped window is one with neither
    // WS_CHILD nor WS_POPUP set.
    WS_OVERLAPPED = 0x00000000,
    WS_TABSTOP = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_HSCROLL = 0x00100000,
    WS_VSCROLL = 0x00200000,
    WS_DLGFRAME = 0x00400000,
    WS_BORDER = 0x00800000,
    // This is WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000), so test (style & WS_CAPTION) ==
    // WS_CAPTION when both bits are required.
    WS_CAPTION = 0x00C00000,
    WS_MAXIMIZE = 0x01000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
    // WS_CAPTION, WS_SYSMENU and WS_THICKFRAME plus the two bits that WS_GROUP and WS_TABSTOP also
    // use: 0x00C00000 + 0x00080000 + 0x00040000 + 0x00020000 + 0x00010000 = 0x00CF0000.
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
    // Extended styles go in a word of their own, so their small values do not clash with the style
    // bits above.
    WS_EX_TOPMOST = 0x00000008,
    WS_EX_TOOLWINDOW = 0x00000080,
    FWS_ADDTOTITLE = 0x00008000,
};

// Control styles.
enum : DWORD {
    // One value can mean different things per control class: 0x0001 is ES_CENTER, BS_DEFPUSHBUTTON
    // and SS_CENTER, so a style can only be read together with the class it was given to.
    ES_LEFT = 0x0000,
    ES_CENTER = 0x0001,
    ES_RIGHT = 0x0002,
    ES_MULTILINE = 0x0004,
    ES_AUTOHSCROLL = 0x0080,
    ES_READONLY = 0x0800,
    BS_PUSHBUTTON = 0x0000,
    BS_DEFPUSHBUTTON = 0x0001,
    // Button kinds are numbers, not bits: BS_AUTORADIOBUTTON (9) & BS_AUTOCHECKBOX (3) is 1, so
    // compare the kind with == rather than testing it with &.
    BS_AUTOCHECKBOX = 0x0003,
    BS_AUTORADIOBUTTON = 0x0009,
    BS_GROUPBOX = 0x0007,
    // CBS_DROPDOWNLIST (3) contains the CBS_DROPDOWN bit (2), so style & CBS_DROPDOWN is true for
    // both kinds.
    CBS_DROPDOWN = 0x0002,
    CBS_DROPDOWNLIST = 0x0003,
    CBS_AUTOHSCROLL = 0x0040,
    LBS_EXTENDEDSEL = 0x0800,
    SS_LEFT = 0x0000,
    SS_CENTER = 0x0001,
    SS_RIGHT = 0x0002,
};

// Window class styles.
enum : UINT {
    CS_VREDRAW = 0x0001,
    CS_HREDRAW = 0x0002,
    CS_DBLCLKS = 0x0008,
    CS_SAVEBITS = 0x0800,
    CS_CLASSDC = 0x0040
};

// Control notification codes (HIWORD of WM_COMMAND's wParam).
enum : UINT {
    // CBN_SELCHANGE and LBN_SELCHANGE are both 1, and CBN_DBLCLK and LBN_DBLCLK are both 2, so a
    // handler must know which kind of control sent the code.
    BN_CLICKED = 0,
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300,
    EN_UPDATE = 0x0400,
    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
};

// ShowWindow commands.
enum : int {
    // Commands are numbers, not flags, and the list is not in numeric order: SW_SHOWNOACTIVATE is
    // 4, below SW_SHOW.
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOW = 5,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOWNA = 8,
    SW_RESTORE = 9
};

// SetWindowPos flags.
enum : UINT {
    // Each flag is a single bit, so several can be combined with |.
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOACTIVATE = 0x0010,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
};

// GetSystemMetrics.
enum : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,
    SM_CYHSCROLL = 3,
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
};

// Message boxes: styles and answers.
enum : UINT {
    // The button set lives in the low four bits (MB_TYPEMASK) and the icon in the next four
    // (MB_ICONMASK): MB_YESNO | MB_ICONQUESTION is 0x24, from which the masks give back 0x04 and
    // 0x20. Several icon names share one value.
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    MB_TYPEMASK = 0x000F,
    MB_ICONHAND = 0x0010,
    MB_ICONSTOP = 0x0010,
    MB_ICONERROR = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONWARNING = 0x0030,
    MB_ICONASTERISK = 0x0040,
    MB_ICONINFORMATION = 0x0040,
    MB_ICONMASK = 0x00F0,
    MB_DEFBUTTON2 = 0x0100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Virtual keys.
enum : UINT {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
};

// Mouse-message key flags.
enum : UINT { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10 };

// WM_GETDLGCODE answers.
enum : UINT { DLGC_WANTARROWS = 0x01, DLGC_WANTTAB = 0x02, DLGC_WANTALLKEYS = 0x04, DLGC_WANTCHARS = 0x80 };

// Scroll bars.
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_BOTH = 3 };
// Line and page codes of the two directions share values (SB_LINEUP and SB_LINELEFT are both 0);
// which one is meant follows from whether the message is WM_VSCROLL or WM_HSCROLL.
enum : UINT {
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_LEFT = 6,
    SB_BOTTOM = 7,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
};
// SIF_ALL is 0x01 | 0x02 | 0x04 | 0x10 = 0x17: range, page, position and track position, but not
// SIF_DISABLENOSCROLL.
enum : UINT {
    SIF_RANGE = 0x01,
    SIF_PAGE = 0x02,
    SIF_POS = 0x04,
    SIF_DISABLENOSCROLL = 0x08,
    SIF_TRACKPOS = 0x10,
    SIF_ALL = 0x17,
};
// cbSize defaults to the record's own size, so a default-built record carries the right value
// without the caller setting it.
struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// WM_SETCURSOR hit-test code.
enum : int { HTCLIENT = 1 };

// Standard cursors (LoadStandardCursor).
enum class StdCursor { Arrow, Wait, SizeWE, SizeNS, Cross, IBeam, SizeAll };
using HCURSOR = const StdCursor*;
extern const StdCursor* const IDC_ARROW;
extern const StdCursor* const IDC_WAIT;
extern const StdCursor* const IDC_SIZEWE;
extern const StdCursor* const IDC_SIZENS;
extern const StdCursor* const IDC_CROSS;
extern const StdCursor* const IDC_IBEAM;
extern const StdCursor* const IDC_SIZEALL;

// System colours (GetSysColor).
enum : int {
    // Several names share one index (COLOR_BTNFACE and COLOR_3DFACE are both 15), so they name the
    // same colour.
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_WINDOWTEXT = 8,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_3DFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_3DSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
};

// DrawText flags.
enum : UINT {
    // DT_TOP and DT_LEFT are zero, so they apply when no vertical or horizontal flag is given, and
    // they can never be detected with &.
    DT_TOP = 0x0000,
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_BOTTOM = 0x0008,
    DT_WORDBREAK = 0x0010,
    DT_SINGLELINE = 0x0020,
    DT_EXPANDTABS = 0x0040,
    DT_NOCLIP = 0x0100,
    DT_CALCRECT = 0x0400,
    DT_NOPREFIX = 0x0800,
    DT_END_ELLIPSIS = 0x8000,
};

// TextOut alignment.
enum : UINT { TA_LEFT = 0, TA_TOP = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24 };

// Background modes, mapping modes, mix modes, raster operations.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { MM_TEXT = 1, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };
// Mix modes are numbers from 1 to 16, not bits; SetROP2 takes exactly one of them.
enum : int { R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_COPYPEN = 13, R2_WHITE = 16 };
enum : DWORD {
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
    PATCOPY = 0x00F00021,
    PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};
enum : int { ALTERNATE = 1, WINDING = 2 };

// Pens, brushes, stock objects, fonts.
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_NULL = 5, PS_INSIDEFRAME = 6 };
// NULL_BRUSH and HOLLOW_BRUSH have the same value, so both select the same stock brush.
enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    DEFAULT_GUI_FONT = 17,
};
enum : int { FW_NORMAL = 400, FW_SEMIBOLD = 600, FW_BOLD = 700 };
enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, GREEK_CHARSET = 161 };
enum : BYTE { DEFAULT_QUALITY = 0, NONANTIALIASED_QUALITY = 3, ANTIALIASED_QUALITY = 4 };

// lfFaceName holds at most 31 characters plus a terminating null; the member initialisers leave
// every field zero.
struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

// CDC::GetTextMetrics fills this record in.
struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
};

// DrawEdge.
enum : UINT {
    // EDGE_RAISED is BDR_RAISEDOUTER | BDR_RAISEDINNER (1 | 4 = 5) and EDGE_SUNKEN is 2 | 8 = 0xA.
    // The BF_ sides reuse the same bits but go in DrawEdge's separate flags argument, and BF_RECT
    // is all four sides.
    BDR_RAISEDOUTER = 0x1,
    BDR_SUNKENOUTER = 0x2,
    BDR_RAISEDINNER = 0x4,
    BDR_SUNKENINNER = 0x8,
    EDGE_RAISED = 0x5,
    EDGE_SUNKEN = 0xA,
    BF_LEFT = 0x1,
    BF_TOP = 0x2,
    BF_RIGHT = 0x4,
    BF_BOTTOM = 0x8,
    BF_RECT = 0xF,
};

// GetDeviceCaps.
enum : int { HORZRES = 8, VERTRES = 10, NUMCOLORS = 24, LOGPIXELSX = 88, LOGPIXELSY = 90 };

// Printer orientation (the print set-up's dmOrientation) and DIB colour use.
enum : int { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
// StretchDIBits accepts only DIB_RGB_COLORS.
enum : UINT { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };

// Region combination.
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
// ERROR_REGION is 0, so a failed region result tests false; the other values tell whether the
// result is empty, a single rectangle or more complex.
enum : int { ERROR_REGION = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

// File dialogs.
enum : DWORD {
    OFN_READONLY = 0x00000001,
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_ENABLETEMPLATE = 0x00000040,
    OFN_ALLOWMULTISELECT = 0x00000200,
    OFN_PATHMUSTEXIST = 0x00000800,
    OFN_FILEMUSTEXIST = 0x00001000,
    OFN_EXPLORER = 0x00080000,
};

// Command ids the framework itself handles, and its bar ids.
enum : UINT {
    // The MRU range from 57616 to 57631 holds 16 command ids.
    ID_SEPARATOR = 0,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_MRU_FILE1 = 57616,
    ID_FILE_MRU_LAST = 57631,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_APP_EXIT = 57665,
    // ID_VIEW_TOOLBAR equals AFX_IDW_TOOLBAR (59392) and ID_VIEW_STATUS_BAR equals
    // AFX_IDW_STATUS_BAR (59393), so the command that toggles a bar carries that bar's own id.
    ID_VIEW_TOOLBAR = 59392,
    // The string shown in the status bar's message pane when no command is
    // highlighted ("Ready").
    AFX_IDS_IDLEMESSAGE = 57345,
    ID_VIEW_STATUS_BAR = 59393,
    AFX_IDW_TOOLBAR = 59392,
    AFX_IDW_STATUS_BAR = 59393,
    // Control bars take the 256 ids from 59392 through 59647, and pane ids start right after, at
    // 59648.
    AFX_IDW_CONTROLBAR_FIRST = 59392,
    AFX_IDW_CONTROLBAR_LAST = 59647,
    AFX_IDW_PANE_FIRST = 59648,
};

// First parameter of WM_KICKIDLE from a dialog's message loop.
enum : WPARAM { MSGF_DIALOGBOX = 0 };

// RepositionBars: place the bars, or only tell the client area they leave.
enum : UINT { reposDefault = 0, reposQuery = 1 };

// Command routing codes.
enum : int { CN_COMMAND = 0, CN_UPDATE_COMMAND_UI = -1 };
