// CDlgImageSize (dialog 12004 "Image Size"): the size in pixels (1 ...
// 1,000,000 each way) and the font size in points (1 ... 1000) at which the
// graphic outputs render the pictures they save, whatever the window's size;
// with "Set As Default". A program's layout gives its template and controls,
// and may add the choice of format ("&PNG" or "&BMP").
#pragma once
#include "common/ui/SetAsDefaultDialog.h"
#include "platform/ui/Resources.h"

namespace common {

enum : UINT {
    IDD_IMAGE_SIZE = 12004,
    IDC_IMAGE_WIDTH = 1076,
    IDC_IMAGE_HEIGHT = 1077,
    IDC_IMAGE_FONT_SIZE = 1078,
};

struct ImageSizeLayout {
    UINT dialog = IDD_IMAGE_SIZE;
    UINT width = IDC_IMAGE_WIDTH, height = IDC_IMAGE_HEIGHT, fontSize = IDC_IMAGE_FONT_SIZE;
    // The first of the two format radios (PNG, BMP); 0 for none.
    UINT format = 0;
    UINT setAsDefault = IDC_SET_AS_DEFAULT_BUTTON;
};

// The dialog under a program's own numbers, with the PNG or BMP choice
// (format: the PNG radio, the BMP radio the next number).
ImageSizeLayout ImageSizeWithFormat(UINT dialog, UINT width, UINT height, UINT fontSize, UINT format);

platform::DialogTemplate ImageSizeDialogTemplate(const ImageSizeLayout& layout = {});

class CDlgImageSize : public CSetAsDefaultDialog {
  public:
    explicit CDlgImageSize(CWnd* pParent = nullptr, const ImageSizeLayout& layout = {})
        : CSetAsDefaultDialog(layout.dialog, pParent, layout.setAsDefault), m_layout(layout)
    {
    }

    int m_width = 1200;
    int m_height = 900;
    int m_fontSize = 10;
    int m_format = 0; // 0 PNG, 1 BMP

    void DoDataExchange(CDataExchange* pDX) override;

  private:
    ImageSizeLayout m_layout;
};

} // namespace common
