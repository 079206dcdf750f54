// EN 10077 Preparation.
#include "dralo/model/editing/En10077.h"

#include "dralo/model/editing/Dissolve.h"
#include "dralo/model/editing/Geometry.h"
#include "dralo/model/editing/ReducedHeatTransfer.h"
#include "dralo/model/editing/SplitZones.h"
#include "dralo/model/lines/Distances.h"
#include "dralo/model/lines/LineWalk.h"
#include "dralo/model/store/ColourQueries.h"
#include "dralo/model/store/FloodFill.h"
#include "dralo/model/store/PixelLengths.h"
#include "dralo/model/store/Statistics.h"

#include <cmath>

namespace dralo {

bool HasNoActiveBoundaryColours(const BitmapModel& m)
{
    for (const ColourRecord& c : m.colours) {
        if (!c.present)
            continue;
        // A boundary colour counts as active when it is BC_SIMPL or BC_FRE_S with a nonzero hglo
        // or flux, or any BC_SKY or BC_NOSKY.
        if ((c.type == BC_SIMPL || c.type == BC_FRE_S) && (c.hglo != 0 || c.flux != 0))
            return false;
        if (c.type == BC_SKY || c.type == BC_NOSKY)
            return false;
    }
    return true;
}

bool IsBorderOfColour(const BitmapModel& m, int side, int colour)
{
    if (m.width < 1 || m.height < 1)
        return false;
    const bool column = side == 0 || side == 1;
    // Sides 0 and 1 are the left and right columns, 2 and 3 the top and bottom rows. Example: side
    // 1 of a 10×5 bitmap checks x = 9, y = 0..4.
    const std::int32_t at = side == 0 ? 0 : side == 1 ? m.width - 1 : side == 2 ? 0 : m.height - 1;
    const std::int32_t n = column ? m.height : m.width;
    for (std::int32_t i = 0; i < n; ++i)
        if (GetPixelColour(m, column ? at : i, column ? i : at) != colour)
            return false;
    return true;
}

namespace {

// Step 1: cavity zones of at most npxd pixels dissolve into their neighbours.
bool RemoveSmallCavities(BitmapModel& m, const ProgramParameters& p)
{
    // Statistics first so the present flags read below are current.
    ComputeColourStatistics(m);
    const int f = FindFreeColour(m, 0);
    const ColourRecord& cavity = m.colours[p.ccav];
    // Colour f serves as scratch for the small zones, so it must be unused; without a present
    // cavity colour there is nothing to do.
    if (m.colours[static_cast<std::size_t>(f)].present || !cavity.present)
        return false;
    CountColourZones(m);
    // With a single zone, the whole colour dissolves only when it has at most npxd pixels.
    if (cavity.zoneCount == 1) {
        if (cavity.pixelCount > p.npxd)
            return false;
        DissolveColour(m, p.ccav, true, -1, p.lahm);
        return true;
    }
    // counted marks each zone once so the scan skips its other pixels; filled is separate so
    // recolouring does not clash with that marking.
    FillWork counted, filled;
    counted.Reset(m);
    filled.Reset(m);
    bool any = false;
    for (std::int64_t i = 0; i < PixelTotal(m); ++i) {
        if (m.pixels[static_cast<std::size_t>(i)] != p.ccav || counted.visited[static_cast<std::size_t>(i)])
            continue;
        // Row-major index: with width 10, i = 23 gives x = 3, y = 2.
        const std::int64_t x = i % m.width, y = i / m.width;
        // The first fill keeps ccav and yields the zone's size; only zones of at most npxd pixels
        // are recoloured to f, and all of them dissolve together afterwards.
        if (FloodFillColourZone(m, x, y, p.ccav, p.ccav, counted) <= p.npxd) {
            FloodFillColourZone(m, x, y, p.ccav, static_cast<std::uint8_t>(f), filled);
            any = true;
        }
    }
    if (any)
        DissolveColour(m, f, true, p.ccav, p.lahm);
    return any;
}

enum class Environments { Made, Unchanged, NoLayout };

// Step 2: the cavity colour's zones at two opposite borders become the
// interior and the exterior.
Environments MakeEnvironments(BitmapModel& m, const ProgramParameters& p)
{
    CountColourZones(m);
    if (m.colours[p.ccav].zoneCount < 2)
        return Environments::NoLayout;
    const bool l = IsBorderOfColour(m, 0, p.ccav), r = IsBorderOfColour(m, 1, p.ccav);
    const bool t = IsBorderOfColour(m, 2, p.ccav), b = IsBorderOfColour(m, 3, p.ccav);
    // No border fully of the cavity colour: the model is left as it is, not refused.
    if (!l && !r && !t && !b)
        return Environments::Unchanged;
    std::int64_t second;
    bool interiorFirst;
    // Only the left and right borders: the second seed is the top-right pixel, and the interior
    // goes left when ilef is 0. Top and bottom only: the bottom-left pixel, with inup. Any other
    // mix is NoLayout.
    if (l && r && !t && !b) {
        second = m.width - 1;
        interiorFirst = p.ilef == 0;
    } else if (t && b && !l && !r) {
        second = PixelIndex(m, 0, m.height - 1);
        interiorFirst = p.inup == 0;
    } else {
        return Environments::NoLayout;
    }
    const std::uint8_t firstColour = interiorFirst ? p.cint : p.cext, otherColour = interiorFirst ? p.cext : p.cint;
    FillWork work;
    work.Reset(m);
    // (0,0) lies on a border that is wholly cavity in both layouts, so the fill starts inside a
    // cavity zone.
    FloodFillColourZone(m, 0, 0, p.ccav, firstColour, work);
    // If the first fill already reached the second seed, both borders share one zone and it keeps
    // firstColour.
    if (!work.visited[static_cast<std::size_t>(second)])
        FloodFillColourZone(m, second % m.width, second / m.width, p.ccav, otherColour, work);
    return Environments::Made;
}

// Step 4: the layout from the borders along which a U value can be
// computed and the environments in the corners.
FrameLayout RecogniseLayout(const BitmapModel& m, const ProgramParameters& p)
{
    const bool l = IsLineUValueComputable(m, 0), r = IsLineUValueComputable(m, 1);
    const bool t = IsLineUValueComputable(m, 2), b = IsLineUValueComputable(m, 3);
    const int corner = GetPixelColour(m, 0, 0);
    // With computable top and bottom lines only, the two top corners decide: interior at top-left
    // and exterior at top-right puts the interior on the left.
    if (t && b && !l && !r) {
        const int topRight = GetPixelColour(m, m.width - 1, 0);
        if (corner == p.cint && topRight == p.cext)
            return FrameLayout::XInteriorLeft;
        if (corner == p.cext && topRight == p.cint)
            return FrameLayout::XInteriorRight;
    } else if (l && r && !t && !b) {
        const int bottomLeft = GetPixelColour(m, 0, m.height - 1);
        if (corner == p.cint && bottomLeft == p.cext)
            return FrameLayout::YInteriorTop;
        if (corner == p.cext && bottomLeft == p.cint)
            return FrameLayout::YInteriorBottom;
    }
    return FrameLayout::None;
}

// Step 7: insulation panels shorter than `panl` are lengthened at the
// bitmap's border, new pixels repeating the border.
bool LengthenPanels(EditSession& s, bool alongX)
{
    BitmapModel& m = s.model;
    const ProgramParameters& p = s.defaults;
    // Needs the standard layout and at least two distance records, counting from distances[1].
    if (!IsStandardFrameLayout(m, alongX ? 0 : 1) || m.ndis < 2)
        return false;
    const double pixel = PixelSize(m);
    // The wanted length in pixels: panl 190 with a 0.0005 pixel size gives 380.
    const double wanted = p.panl * 0.001 / pixel;
    const double wantedLength = p.panl * 0.001;
    bool resized = false;
    auto lo = [alongX](const DistanceRecord& d) { return alongX ? std::min(d.x1, d.x2) : std::min(d.y1, d.y2); };
    auto hi = [alongX](const DistanceRecord& d) { return alongX ? std::max(d.x1, d.x2) : std::max(d.y1, d.y2); };
    int next = 1;
    const DistanceRecord& first = m.distances[1];
    // A first panel starting at 0 grows at the near border; the offset k shifts the old pixels.
    // Example: wanted 380, hi 299 gives length 300 and k = trunc(80.5) = 80.
    if (lo(first) == 0 && !ReachesLength(m, (hi(first) + 1) * pixel, wantedLength)) {
        const auto k = static_cast<std::int32_t>(std::trunc(wanted - (hi(first) + 1) + 0.5));
        if (k > 0 && (alongX ? ResizeBitmap(m, m.width + k, m.height, k, 0, true, s.host)
                             : ResizeBitmap(m, m.width, m.height + k, 0, k, true, s.host)))
            resized = true;
        // After a near-border panel, distances[2] is checked against the far border; otherwise
        // distances[1] is.
        next = 2;
    }
    if (next < m.ndis) {
        const DistanceRecord& d = m.distances[static_cast<std::size_t>(next)];
        const std::int32_t last = (alongX ? m.width : m.height) - 1;
        const std::int32_t length = hi(d) - lo(d) + 1;
        if (hi(d) == last && !ReachesLength(m, length * pixel, wantedLength)) {
            const auto k = static_cast<std::int32_t>(std::trunc(wanted - length + 0.5));
            // The far border grows at the end, so the offsets stay 0.
            if (k > 0 && (alongX ? ResizeBitmap(m, m.width + k, m.height, 0, 0, true, s.host)
                                 : ResizeBitmap(m, m.width, m.height + k, 0, 0, true, s.host)))
                resized = true;
        }
    }
    return resized;
}

} // namespace

FrameLayout PrepareEn10077Model(EditSession& s)
{
    BitmapModel& m = s.model;
    const ProgramParameters& p = s.defaults;
    bool changed = RemoveSmallCavities(m, p);
    bool wholeBitmap = false;
    FrameLayout layout = FrameLayout::None;
    Environments environments = Environments::Unchanged;
    // Environments are made only when no boundary colour is active.
    if (HasNoActiveBoundaryColours(m)) {
        environments = MakeEnvironments(m, p);
        changed = changed || environments == Environments::Made;
    }
    ComputeColourStatistics(m);
    // NoLayout skips recognition, so layout stays None and only step 1's change can be refreshed.
    if (environments != Environments::NoLayout && HasTwoBoundaryTemperatures(m))
        layout = RecogniseLayout(m, p);
    if (layout != FrameLayout::None) {
        changed = true;
        const bool layoutX = layout == FrameLayout::XInteriorLeft || layout == FrameLayout::XInteriorRight;
        // Cavities: equivalent materials, each zone a colour of its own, when
        // the cavity colour has more than one zone.
        CountColourZones(m);
        ColourRecord& cavity = m.colours[p.ccav];
        if (cavity.present && cavity.zoneCount > 1) {
            // tcav 0 makes the cavities equivalent materials with the rule matching the layout's
            // axis; otherwise transparent ones with a unit flow vector along x or y.
            if (p.tcav == 0) {
                cavity.type = EQUIMAT;
                cavity.rule = layoutX ? CEN_Xy_I : CEN_Yx_I;
            } else {
                cavity.type = TRANSMAT;
                cavity.rule = CEN_DIR_I_TRANSMAT;
                cavity.flowX = layoutX ? 1.0f : 0.0f;
                cavity.flowY = layoutX ? 0.0f : 1.0f;
            }
            // szcf of 0 defaults to the cavity colour and is kept for later splits.
            if (s.session.split.szcf == 0)
                s.session.split.szcf = p.ccav;
            SplitZones(m, s.session.split, p.lahm, p.ccav, s.session.split.szcf);
        }
        ComputeColourStatistics(m);
        // Frame widths are computed only when the model has no distances yet.
        if (m.ndis == 0)
            ComputeFrameWidths(m, p);
        // Distances along y for heat flow along x, and the reverse.
        wholeBitmap = LengthenPanels(s, !layoutX);
        const int direction = layout == FrameLayout::XInteriorLeft    ? kFlowRightwards
                              : layout == FrameLayout::XInteriorRight ? kFlowLeftwards
                              : layout == FrameLayout::YInteriorTop   ? kFlowDownwards
                                                                      : kFlowUpwards;
        SetReducedHeatTransfer(m, p.crht, p.cint, direction);
        // Set whatever LengthenPanels returned, since the reduced heat transfer colours change the
        // whole bitmap.
        wholeBitmap = true;
    }
    if (changed) {
        ComputeColourStatistics(m);
        // Views are refreshed only when a step changed something, naming the first present colour.
        RefreshViewsAfterEdit(s, GetNthPresentColour(m, 0), wholeBitmap);
    }
    return layout;
}

} // namespace dralo
