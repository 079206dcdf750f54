// The status read-out of the block programs' 3D views (see BlockGLView.h).
#include "common/blockui/BlockGLView.h"

#include "common/kernels/picture/BlockScenePicks.h"
#include "common/kernels/picture/QuadReadout.h"
#include "platform/core/StringTable.h"

namespace common {

// The status text follows the read-out of the kind the view shows. Colour and Value replace it
// with a fresh read-out, which is empty without a hit. Blank empties it, and Keep leaves it
// untouched.
void CBlockGLView::OnHover(CPoint point)
{
    switch (Readout()) {
    case HoverReadout::Colour:
        SetStatusText(ReadColourAtPoint(point));
        break;
    case HoverReadout::Blank:
        SetStatusText("");
        break;
    case HoverReadout::Value:
        SetStatusText(ReadValueAtPoint(point));
        break;
    case HoverReadout::Keep:
        break;
    }
}

std::string CBlockGLView::ReadColourAtPoint(CPoint point)
{
    // A negative name means the pick hit nothing. kNoBlockName means the face has no block of the
    // shown kind. Both give an empty read-out.
    const std::int64_t name = PickBlock(point);
    if (name < 0 || name == kernels::kNoBlockName)
        return {};
    // The model is taken anew for each read-out, so it reflects the latest edits.
    const BlockReadoutModel model = ReadoutModel();
    // A name past the blocks has no colour.
    const int colour = model.scene.blockColour(static_cast<std::int32_t>(name));
    if (colour < 0)
        return {};
    // The format string comes from the program's strings. It is filled with the colour number and
    // its name.
    return FillColourReadout(platform::LoadString(m_colourReadout), colour, model.colourName(colour));
}

std::string CBlockGLView::ReadValueAtPoint(CPoint point)
{
    const BlockReadoutModel model = ReadoutModel();
    // Without shown faces or temperature results there is nothing to read, so no pick runs.
    if (model.faces.empty() || !model.temperatures)
        return {};
    const std::int64_t face = PickFace(point);
    // The face index selects from model.faces, so it must lie in [0, faces.size()).
    if (face < 0 || static_cast<std::size_t>(face) >= model.faces.size())
        return {};
    // This runs before the quad pick and the screen-point lookup, which come after it.
    ComputeViewMatrixInverse(0);
    const std::int64_t quad = PickObject(point, static_cast<int>(face));
    if (quad < 0)
        return {};
    // With decimals 1 and a value of 21.46, the "%.*f°C" read-out gives "21.5°C".
    const float value =
        kernels::ValueAtScreenPoint(PictureMatrix(), model.scene.axes, model.faces[static_cast<std::size_t>(face)],
                                    static_cast<int>(quad), model.temperatures, point.x, point.y);
    return TemperatureReadout(value, model.decimals);
}

} // namespace common
