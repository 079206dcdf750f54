// The 3D view's picks: the block pick for the tables, and the picks and the
// model the status-bar read-outs read (see GraphView.h).
#include "gelmar/graphics/GraphView.h"
#include "gelmar/graphics/GraphViewAccess.h"
#include "gelmar/graphics/core/SceneFaces.h"
#include "gelmar/graphics/core/ValueReadout.h"
#include "gelmar/graphics/core/ViewModel.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ViewState.h"
#include "resources/gelmar/GelmarIds.h"

#include <algorithm>

namespace gelmar {

namespace {

// ---- The model, read through these only ----

using graph_view::Store;
using graph_view::View;
using graph_view::Work;

} // namespace

// ---- Read-outs ----

common::BlockReadoutModel CGraphView::ReadoutModel()
{
    const ModelStore& m = Store();
    return {SceneModelOf(m), ListedFaces(View().faces),
            [&m](int colour) { return m.colours[static_cast<std::size_t>(colour)].name; },
            LoadedTemperatures(m, Work()), TheEngine().output.dect};
}

// ---- Picking ----

std::int64_t CGraphView::Pick(CPoint point, PickKind kind, int face)
{
    const ModelStore& m = Store();
    // The names count grows with the model. With 10 blocks, a block pick passes 40 and a face pick
    // 480; a quad pick passes 800 whatever the model.
    std::size_t names = 800;
    std::uint32_t base = 0xFFFFFFFFu;
    if (kind == PickKind::Blocks) {
        names = 4 * static_cast<std::size_t>(m.blocks.count);
        base = 99999;
    } else if (kind == PickKind::Faces) {
        names = 48 * static_cast<std::size_t>(m.blocks.count);
    }
    // PickQuads calls this with a region filter. Blocks and faces hand the filter to their
    // collectors. Quads collect every quad of the given face first, then drop those whose corners
    // the filter does not keep.
    const auto collect = [&](const kernels::PickRegionFilter& filter, std::vector<kernels::NamedQuad>& quads) {
        switch (kind) {
        case PickKind::Blocks:
            CollectBlockNames(m, m_viewKind, &filter, View().faces, quads);
            break;
        case PickKind::Faces:
            CollectFaceNames(m, &filter, View().faces, quads);
            break;
        case PickKind::Quads:
            CollectQuadNames(m, face, View().faces, quads);
            quads.erase(std::remove_if(quads.begin(), quads.end(),
                                       [&](const kernels::NamedQuad& q) { return !filter.Keep(q.corners); }),
                        quads.end());
            break;
        }
    };
    // The two flags are true for block and face picks and false for quad picks.
    return PickQuads(point, collect, base, kind != PickKind::Quads, names, kind != PickKind::Quads);
}

// Block picks with no face.
std::int64_t CGraphView::PickBlock(CPoint point)
{
    return Pick(point, PickKind::Blocks, -1);
}

std::int64_t CGraphView::PickFace(CPoint point)
{
    return Pick(point, PickKind::Faces, -1);
}

std::int64_t CGraphView::PickObject(CPoint point, int face)
{
    return Pick(point, PickKind::Quads, face);
}

// Shows the block under a double or right click in whichever of the Blocks, Colours and Clip
// Colours tables are open.
void CGraphView::OnBlockPick(CPoint point)
{
    // A transparent view picks nothing and keeps its overlay.
    if (m_viewKind == ViewKind::Transparent)
        return;
    WindowRegistry& tables = TheRegistry();
    const bool blocks = tables.TableOpen(ViewTable::Blocks);
    const bool colours = tables.TableOpen(ViewTable::Colours);
    const bool clipColours = tables.TableOpen(ViewTable::ClipColours);
    const ModelStore& m = Store();
    // Without one of the three tables open, or without listed faces, the click changes nothing.
    if (!(blocks || colours || clipColours) || View().faces.count <= 0)
        return;
    const std::int64_t name = PickBlock(point);
    if (name < 0)
        return;
    // A face without a block, or a name at or past the block count, moves no table, yet still
    // reaches the overlay switch below.
    if (name != kNoBlockName && name < m.blocks.count) {
        const int block = static_cast<int>(name);
        const int colour = m.blocks[static_cast<std::size_t>(block)].colour;
        if (blocks) {
            // The document's Blocks command runs first, then the record is focused.
            if (CDocument* doc = GetDocument())
                doc->OnCmdMsg(ID_BLOCKS, CN_COMMAND, nullptr);
            tables.GoToRecord(ViewTable::Blocks, block, 2);
        }
        if (colours)
            tables.GoToRecord(ViewTable::Colours, colour, 2);
        if (clipColours)
            tables.GoToRecord(ViewTable::ClipColours, colour, 5);
    }
    // Overlay 2 outlines the focused Blocks record's part inside the clip box. Invalidate(FALSE)
    // repaints without erasing the background.
    m_overlayKind = 2;
    Invalidate(FALSE);
}

} // namespace gelmar
