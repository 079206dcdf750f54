// The Clip Object dialogs of the graphic outputs: CDlgClipObject (dialog 155)
// with the grid-line indices of a Cartesian model's clip box, each maximum
// between its minimum + 1 and the axis's cell count and each minimum between
// 0 and its maximum - 1; and CDlgClipObjectRCL (dialog 156) with the same box
// in the odd numbering of the R/C/L naming (2 i + 1, the L values counted
// from the top of z), each maximum between its minimum + 2 and 2 n + 1 and
// each minimum between 1 and its maximum - 2. The caller converts the box to
// and from the fields with the functions below.
#pragma once
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace common {

enum : UINT {
    IDD_CLIP_OBJECT = 155,
    IDD_CLIP_OBJECT_RCL = 156,
    IDC_CLIP_FIRST = 1110, // six edits, 1110 .. 1115: min and max of x, y, z (R, C, L)
};

// A program whose own dialog numbers differ gives its number (0: 155 or 156)
// and the first of its six field numbers.
platform::DialogTemplate ClipObjectDialogTemplate(bool rcl, UINT id = 0, UINT firstField = IDC_CLIP_FIRST);

// The clip box: lower and upper grid-line index of each axis.
struct ClipBox {
    std::uint16_t lo[3] = {};
    std::uint16_t hi[3] = {};
    bool operator==(const ClipBox&) const = default;
};

// The clip box of a model that keeps it as clipLo[3] and clipHi[3], its grid
// counts (axes[a].n), and the box stored back into the model.
template <class Model> ClipBox ModelClipBox(const Model& m)
{
    ClipBox box;
    for (int a = 0; a < 3; ++a) {
        box.lo[a] = static_cast<std::uint16_t>(m.clipLo[a]);
        box.hi[a] = static_cast<std::uint16_t>(m.clipHi[a]);
    }
    return box;
}

template <class Model> void ModelGridCounts(const Model& m, int n[3])
{
    for (int a = 0; a < 3; ++a)
        n[a] = m.axes[static_cast<std::size_t>(a)].n;
}

template <class Model> void SetModelClipBox(Model& m, const ClipBox& box)
{
    for (int a = 0; a < 3; ++a) {
        m.clipLo[a] = static_cast<std::remove_reference_t<decltype(m.clipLo[a])>>(box.lo[a]);
        m.clipHi[a] = static_cast<std::remove_reference_t<decltype(m.clipHi[a])>>(box.hi[a]);
    }
}

// The clip box takes the whole grid (Clip Off has nothing to do).
template <class Model> bool ClipIsWholeGrid(const Model& m)
{
    for (int a = 0; a < 3; ++a)
        if (m.clipLo[a] != 0 || m.clipHi[a] != m.axes[static_cast<std::size_t>(a)].n)
            return false;
    return true;
}

class CDlgClipObject : public CDialog {
  public:
    // n: the number of grid cells along x, y, z.
    // id and firstField: the program's dialog and first field numbers, as
    // its template was registered with (0: the dialog's own number).
    CDlgClipObject(const int n[3], bool rcl, CWnd* pParent = nullptr, UINT id = 0,
                   UINT firstField = IDC_CLIP_FIRST);

    // Xmin, Xmax, Ymin, Ymax, Zmin, Zmax (Rmin ... Lmax) as the fields show them.
    int m_value[6] = {};

    void DoDataExchange(CDataExchange* pDX) override;

    // The fields of a box and the box of the fields, in the dialog's numbering.
    static void BoxToFields(const ClipBox& box, const int n[3], bool rcl, int fields[6]);
    static ClipBox FieldsToBox(const int fields[6], const int n[3], bool rcl);

  private:
    int m_n[3];
    bool m_rcl;
    UINT m_firstField;
};

} // namespace common
