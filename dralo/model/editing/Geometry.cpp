// Edits of the pixel grid as a whole. Each builds the new pixels in a new
// buffer and takes it over when complete.
#include "dralo/model/editing/Geometry.h"

#include "dralo/model/store/EngineHost.h"
#include "dralo/model/store/Errors.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace dralo {

namespace {

// Refuses a size outside 1..32767 with a message.
bool SizeAccepted(std::int64_t w, std::int64_t h, EngineHost& host)
{
    // The too-large test runs first, so a request such as 0 x 40000 gets the too-large message.
    // The int64 parameters let callers pass sums such as old width plus band before any narrowing.
    if (w > kMaxBitmapSize || h > kMaxBitmapSize) {
        host.MessageBox(kMsgBitmapTooLarge, MessageStyle::Ok);
        return false;
    }
    if (w < 1 || h < 1) {
        host.MessageBox(kMsgBitmapTooSmall, MessageStyle::Ok);
        return false;
    }
    return true;
}

// A new w x h buffer, or a message when the memory cannot be had.
bool NewPixels(std::vector<std::uint8_t>& pixels, std::int64_t w, std::int64_t h, EngineHost& host)
{
    try {
        // Each caller runs this only after SizeAccepted, so w * h is at most 32767 squared and
        // fits in size_t. The zero fill is only a start, because every caller's loop writes every
        // entry. Only bad_alloc is caught, and the model has not been touched yet, so a refusal
        // leaves it as it was.
        pixels.assign(static_cast<std::size_t>(w * h), 0);
    } catch (const std::bad_alloc&) {
        host.MessageBox(kMsgNoMemory, MessageStyle::Ok);
        return false;
    }
    return true;
}

// Applies f to each set coordinate of every distance: f(value, alongX).
template <typename F> void MoveDistancePoints(BitmapModel& m, F f)
{
    // Only the first ndis records are visited. Each coordinate is tested for -1 on its own, so a
    // point with one unset coordinate still has the other moved. Every caller's f clamps into
    // 0..side-1, so the narrowing back to int16 keeps the value.
    for (int k = 0; k < m.ndis; ++k) {
        DistanceRecord& d = m.distances[static_cast<std::size_t>(k)];
        // The flag tells f which side length and offset apply: true for the x coordinates, false
        // for the y ones.
        for (auto [v, alongX] : {std::pair{&d.x1, true}, {&d.x2, true}, {&d.y1, false}, {&d.y2, false}})
            if (*v != -1)
                *v = static_cast<std::int16_t>(f(*v, alongX));
    }
}

} // namespace

void RotateBitmap90(BitmapModel& m)
{
    const std::int64_t w = m.width, h = m.height;
    // An empty bitmap is left exactly as it is, with its distances and borders unturned.
    if (w < 1 || h < 1)
        return;
    // The turned buffer has the same w * h entries, and every entry is written by the loop below.
    std::vector<std::uint8_t> rotated(m.pixels.size());
    // Old pixel (x, y) goes to new (h-1-y, x) in a bitmap h wide.
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x)
            rotated[static_cast<std::size_t>((h - 1 - y) + x * h)] = m.pixels[static_cast<std::size_t>(x + y * w)];
    // After the swap the old pixels sit in the local vector and are freed when it goes out of
    // scope.
    m.pixels.swap(rotated);
    m.width = static_cast<std::int32_t>(h);
    m.height = static_cast<std::int32_t>(w);
    for (int k = 0; k < m.ndis; ++k) {
        DistanceRecord& d = m.distances[static_cast<std::size_t>(k)];
        // A width across x is one across y after the turn: the side flag
        // (the rest of the bitmap across that direction) keeps its meaning.
        if (d.disd == kDistanceX)
            d.disd = kDistanceY;
        else if (d.disd == kDistanceY)
            d.disd = kDistanceX;
        // A point turns only when both of its coordinates are set, so a half-set point keeps its
        // values.
        for (auto [x, y] : {std::pair{&d.x1, &d.y1}, {&d.x2, &d.y2}}) {
            if (*x == -1 || *y == -1)
                continue;
            // The old x is kept because *x is overwritten first. Example: h = 2, point (2, 0)
            // becomes (2 - 1 - 0, 2) = (1, 2).
            const std::int16_t ox = *x;
            *x = static_cast<std::int16_t>(h - 1 - *y);
            *y = ox;
        }
    }
    // The old left column is the new top row, the old top row the new right
    // column, and so on.
    ReportSettings& r = m.report;
    // Values outside 0..3 are left alone. The map is one cycle, 0 to 2 to 1 to 3 to 0, so four
    // turns give every value back.
    for (std::int32_t* side : {&r.sid1, &r.sid2, &r.sidp, &r.sip2}) {
        static constexpr std::int32_t kTurned[4] = {2, 3, 1, 0};
        if (*side >= 0 && *side < 4)
            *side = kTurned[*side];
    }
    // All four are read before any is written; assigning in place would copy an already turned
    // value.
    const float left = r.ulfc, right = r.urfc, top = r.utfc, bottom = r.ubfc;
    r.utfc = left;
    r.urfc = top;
    r.ubfc = right;
    r.ulfc = bottom;
}

// An empty old bitmap is refused without a message, because SizeAccepted only checks the requested
// size. Example: w = old width + 2, dx = 1 gives new column 0 from old column -1, which is
// outside, so it gets colour 1, or old column 0 with extend.
bool ResizeBitmap(BitmapModel& m, std::int32_t w, std::int32_t h, std::int32_t dx, std::int32_t dy, bool extend,
                  EngineHost& host)
{
    if (!SizeAccepted(w, h, host) || m.width < 1 || m.height < 1)
        return false;
    std::vector<std::uint8_t> pixels;
    if (!NewPixels(pixels, w, h, host))
        return false;
    const std::int64_t ow = m.width, oh = m.height;
    for (std::int64_t y = 0; y < h; ++y) {
        std::int64_t oy = y - dy;
        // Whether the row lies inside is recorded before the clamp. The clamp then gives extend
        // its nearest border row and keeps the index valid even when the value is not used.
        const bool rowInside = oy >= 0 && oy < oh;
        oy = std::clamp<std::int64_t>(oy, 0, oh - 1);
        for (std::int64_t x = 0; x < w; ++x) {
            std::int64_t ox = x - dx;
            const bool inside = rowInside && ox >= 0 && ox < ow;
            ox = std::clamp<std::int64_t>(ox, 0, ow - 1);
            pixels[static_cast<std::size_t>(x + y * w)] =
                inside || extend ? m.pixels[static_cast<std::size_t>(ox + oy * ow)] : 1;
        }
    }
    // Example with old width 10, new width 12 and dx = 1: point 9 is on the old last column, so it
    // goes to 11; point 0 is not shifted; point 4 goes to 5. When the bitmap shrinks, the clamp
    // pulls points into the new range.
    MoveDistancePoints(m, [&](std::int64_t v, bool alongX) {
        const std::int64_t oldLast = (alongX ? ow : oh) - 1, newLast = (alongX ? w : h) - 1;
        if (v == oldLast)
            return newLast;
        if (v > 0)
            v += alongX ? dx : dy;
        return std::clamp<std::int64_t>(v, 0, newLast);
    });
    // Distance points and pixels change only after every refusal has been passed, so a false
    // return leaves the model unchanged.
    AdoptPixels(m, w, h, std::move(pixels));
    return true;
}

bool InsertPixelBand(BitmapModel& m, std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
                     EngineHost& host)
{
    // Zero for both counts is accepted; it copies the bitmap unchanged.
    if (!InsideBitmap(m, x, y) || nx < 0 || ny < 0)
        return false;
    // The new sides are summed in int64, so a large nx or ny cannot overflow and ends up as a
    // too-large refusal instead.
    const std::int64_t ow = m.width, oh = m.height, w = ow + nx, h = oh + ny;
    std::vector<std::uint8_t> pixels;
    if (!SizeAccepted(w, h, host) || !NewPixels(pixels, w, h, host))
        return false;
    // Maps a new coordinate to its source. Example at = 2, n = 3: new 0..2 come from old 0..2, new
    // 3..5 repeat old 2, new 6 comes from old 3.
    auto source = [](std::int64_t v, std::int64_t at, std::int64_t n) { return v <= at ? v : v <= at + n ? at : v - n; };
    for (std::int64_t j = 0; j < h; ++j) {
        const std::int64_t oy = source(j, y, ny);
        for (std::int64_t i = 0; i < w; ++i)
            pixels[static_cast<std::size_t>(i + j * w)] = m.pixels[static_cast<std::size_t>(source(i, x, nx) + oy * ow)];
    }
    // A point on the copied column or row itself stays where it is; only points beyond it move.
    // With at = 2 and n = 3, point 3 goes to 6.
    MoveDistancePoints(m, [&](std::int64_t v, bool alongX) {
        const std::int64_t at = alongX ? x : y, n = alongX ? nx : ny;
        return v > at ? v + n : v;
    });
    AdoptPixels(m, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), std::move(pixels));
    return true;
}

bool DeletePixelBand(BitmapModel& m, std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
                     EngineHost& host)
{
    if (!InsideBitmap(m, x, y) || nx < 0 || ny < 0)
        return false;
    const std::int64_t ow = m.width, oh = m.height;
    // The band is cut to what lies from x (y) to the end. Example: x = 8, nx = 5, width 10 gives
    // cx = 2 and a new width of 8. A band that takes every column leaves width 0, which
    // SizeAccepted refuses as too small.
    const std::int64_t cx = std::min<std::int64_t>(nx, ow - x), cy = std::min<std::int64_t>(ny, oh - y);
    const std::int64_t w = ow - cx, h = oh - cy;
    std::vector<std::uint8_t> pixels;
    if (!SizeAccepted(w, h, host) || !NewPixels(pixels, w, h, host))
        return false;
    for (std::int64_t j = 0; j < h; ++j) {
        // Rows before y are kept as they are; later rows skip the cy deleted rows.
        const std::int64_t oy = j < y ? j : j + cy;
        for (std::int64_t i = 0; i < w; ++i)
            pixels[static_cast<std::size_t>(i + j * w)] =
                m.pixels[static_cast<std::size_t>((i < x ? i : i + cx) + oy * ow)];
    }
    // Example at = 8, cx = 2, new width 8: point 9 lies inside the band and goes to 8, then min
    // pulls it to the new last column, 7. Point 11 would become 9 and is then pulled to 7 as well.
    MoveDistancePoints(m, [&](std::int64_t v, bool alongX) {
        const std::int64_t at = alongX ? x : y, n = alongX ? cx : cy, last = (alongX ? w : h) - 1;
        if (v >= at + n)
            v -= n;
        else if (v >= at)
            v = at;
        return std::min(v, last);
    });
    AdoptPixels(m, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), std::move(pixels));
    return true;
}

bool ResizePixels(BitmapModel& m, float s, EngineHost& host)
{
    // The !(s > 0) form also turns away NaN. An empty bitmap is refused without a message.
    if (!(s > 0) || !std::isfinite(s) || m.width < 1 || m.height < 1)
        return false;
    // Example: pixs 0.002 and s 0.001 give f = 2, so 100 x 50 pixels become 200 x 100.
    const double f = static_cast<double>(m.pixs) / s;
    const double fw = std::trunc(f * m.width + 0.5), fh = std::trunc(f * m.height + 0.5);
    // Capping at 1e9 keeps the conversion to int64 in range however large f is, and such a size is
    // still refused as too large. A shrink that rounds a side to 0 is refused as too small.
    if (!SizeAccepted(static_cast<std::int64_t>(std::min(fw, 1e9)), static_cast<std::int64_t>(std::min(fh, 1e9)),
                      host))
        return false;
    const std::int64_t w = static_cast<std::int64_t>(fw), h = static_cast<std::int64_t>(fh);
    std::vector<std::uint8_t> pixels;
    if (!NewPixels(pixels, w, h, host))
        return false;
    const std::int64_t ow = m.width, oh = m.height;
    // The source column depends only on x, so it is worked out once instead of once per row. With
    // f = 2, new x = 3 gives (3.5) / 2 = 1.75, so column 1.
    std::vector<std::int64_t> column(static_cast<std::size_t>(w));
    for (std::int64_t x = 0; x < w; ++x)
        column[static_cast<std::size_t>(x)] =
            std::clamp<std::int64_t>(static_cast<std::int64_t>((x + 0.5) / f), 0, ow - 1);
    for (std::int64_t y = 0; y < h; ++y) {
        const std::int64_t oy = std::clamp<std::int64_t>(static_cast<std::int64_t>((y + 0.5) / f), 0, oh - 1);
        for (std::int64_t x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(x + y * w)] =
                m.pixels[static_cast<std::size_t>(column[static_cast<std::size_t>(x)] + oy * ow)];
    }
    // The model's values are updated only once the new buffer exists, so a refusal changes
    // nothing.
    m.pixs = s;
    m.tris = static_cast<float>(m.tris * f);
    for (ColourRecord& c : m.colours)
        if (c.present)
            c.tric = static_cast<float>(c.tric * f);
    // Example f = 2: point 7 becomes trunc(14.5) = 14. The clamp keeps points inside the new
    // sides.
    MoveDistancePoints(m, [&](std::int64_t v, bool alongX) {
        const std::int64_t scaled = static_cast<std::int64_t>(std::trunc(f * v + 0.5));
        return std::clamp<std::int64_t>(scaled, 0, (alongX ? w : h) - 1);
    });
    AdoptPixels(m, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), std::move(pixels));
    return true;
}

bool CropBitmapBorders(BitmapModel& m, bool left, bool right, bool top, bool bottom, EngineHost& host)
{
    const std::int64_t w = m.width, h = m.height;
    if (w < 1 || h < 1)
        return false;
    // Left and top compare against the top-left pixel, right against the top-right, and bottom
    // against the bottom-left. A top band therefore needs the colour of the top-left corner, not
    // of the top-right.
    auto at = [&](std::int64_t x, std::int64_t y) { return m.pixels[static_cast<std::size_t>(x + y * w)]; };
    auto uniformColumn = [&](std::int64_t x, std::uint8_t c) {
        for (std::int64_t y = 0; y < h; ++y)
            if (at(x, y) != c)
                return false;
        return true;
    };
    auto uniformRow = [&](std::int64_t y, std::uint8_t c) {
        for (std::int64_t x = 0; x < w; ++x)
            if (at(x, y) != c)
                return false;
        return true;
    };
    // Each counter is the number of uniform columns or rows found from its side. The scans may
    // overlap when the whole bitmap is uniform.
    std::int64_t l = 0, r = 0, t = 0, b = 0;
    if (left)
        while (l < w && uniformColumn(l, at(0, 0)))
            ++l;
    if (right)
        while (r < w && uniformColumn(w - 1 - r, at(w - 1, 0)))
            ++r;
    if (top)
        while (t < h && uniformRow(t, at(0, 0)))
            ++t;
    if (bottom)
        while (b < h && uniformRow(h - 1 - b, at(0, h - 1)))
            ++b;
    // A uniform bitmap keeps one column and one row.
    l = std::min(l, w - 1);
    // Right is limited by what left leaves. Example: a uniform bitmap 5 wide gives l = 5, then 4,
    // then r = min(5, 0) = 0, so one column remains.
    r = std::min(r, w - 1 - l);
    t = std::min(t, h - 1);
    b = std::min(b, h - 1 - t);
    // Nothing to remove returns false without a message and without calling ResizeBitmap.
    if (l + r + t + b == 0)
        return false;
    // Cropping is a resize with negative offsets. Every new pixel lies inside the old bitmap, so
    // extend does not matter, and ResizeBitmap moves the distance points the same way.
    return ResizeBitmap(m, static_cast<std::int32_t>(w - l - r), static_cast<std::int32_t>(h - t - b),
                        static_cast<std::int32_t>(-l), static_cast<std::int32_t>(-t), false, host);
}

// A square dynamic program: s is the edge of the largest uniform square whose bottom-right corner
// is (x, y), grown from the squares ending above, to the left and above-left. Only the two rows
// are kept. The strict > keeps the first square met in row order when sizes tie.
void FindColourLabelPositions(BitmapModel& m)
{
    // The reset gives colours with no pixels a size of 0 at the origin.
    for (ColourRecord& c : m.colours)
        c.labelX = c.labelY = c.labelSize = 0;
    const std::int64_t w = m.width;
    std::vector<std::uint8_t> above(static_cast<std::size_t>(w), 0), row(static_cast<std::size_t>(w), 0);
    for (std::int64_t y = 0; y < m.height; ++y) {
        // px points at the current row, so px[x - w] is the pixel above.
        const std::uint8_t* px = m.pixels.data() + y * w;
        for (std::int64_t x = 0; x < w; ++x) {
            std::uint8_t s = 1;
            // The first row, the first column and any corner where one of the three neighbours
            // differs start a new square of edge 1.
            if (x > 0 && y > 0 && px[x - 1] == px[x] && px[x - w] == px[x] && px[x - w - 1] == px[x])
                s = static_cast<std::uint8_t>(std::min<int>(
                    32, 1 + std::min({above[static_cast<std::size_t>(x)], above[static_cast<std::size_t>(x - 1)],
                                      row[static_cast<std::size_t>(x - 1)]})));
            row[static_cast<std::size_t>(x)] = s;
            ColourRecord& c = m.colours[px[x]];
            if (s > c.labelSize) {
                c.labelSize = s;
                // The centre of the square from its bottom-right corner. Example: s = 5 at (10,
                // 10) gives the label (8, 8).
                c.labelX = static_cast<std::int32_t>(x - (s - 1) / 2);
                c.labelY = static_cast<std::int32_t>(y - (s - 1) / 2);
            }
        }
        // After the swap the current row serves as the row above. The old row is fully rewritten
        // next time, because each x writes row[x].
        above.swap(row);
    }
}

} // namespace dralo
