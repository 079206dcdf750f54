// Colour-table queries.
#include "dralo/model/store/ColourQueries.h"

#include "common/kernels/ColourRows.h"

#include <vector>

namespace dralo {

// Every colour number that occurs in a pixel is marked, then the present flags are added. A colour
// flagged present without any pixel counts, and so does a pixel colour that is not flagged
// present.
std::array<bool, kColourCount> CalculatedColours(const BitmapModel& m)
{
    std::array<bool, kColourCount> used{};
    for (std::uint8_t pixel : m.pixels)
        used[pixel] = true;
    for (int n = 0; n < kColourCount; ++n)
        used[static_cast<std::size_t>(n)] = used[static_cast<std::size_t>(n)] || m.colours[static_cast<std::size_t>(n)].present;
    return used;
}

int CountPresentColours(const BitmapModel& m)
{
    int n = 0;
    for (const ColourRecord& c : m.colours)
        n += c.present ? 1 : 0;
    return n;
}

namespace {

// Walks colours 0..255 in order, counting only those the predicate accepts, and returns the one at
// position n. When n is past the count, or negative, it falls back to the first accepted colour,
// or 0 when none is accepted. With accepted colours 3, 7 and 9, n = 1 gives 7 and n = 5 gives 3.
template <typename Pred> int NthColour(const BitmapModel& m, int n, Pred pred)
{
    int first = -1, k = 0;
    for (int c = 0; c < kColourCount; ++c) {
        if (!pred(m.colours[c]))
            continue;
        if (first < 0)
            first = c;
        if (k++ == n)
            return c;
    }
    return first < 0 ? 0 : first;
}

// This is the inverse of NthColour: -1 for a c outside 0..255 or one the predicate rejects, else
// the number of accepted colours below c. With accepted colours 3, 7 and 9, c = 9 gives 2.
template <typename Pred> int ColourIndex(const BitmapModel& m, int c, Pred pred)
{
    if (c < 0 || c >= kColourCount || !pred(m.colours[c]))
        return -1;
    int k = 0;
    for (int i = 0; i < c; ++i)
        k += pred(m.colours[i]) ? 1 : 0;
    return k;
}

bool IsPresent(const ColourRecord& r)
{
    return r.present != 0;
}

} // namespace

int GetNthPresentColour(const BitmapModel& m, int n)
{
    return NthColour(m, n, IsPresent);
}

int GetPresentColourIndex(const BitmapModel& m, int c)
{
    return ColourIndex(m, c, IsPresent);
}

bool IsColourRowNonDefault(const ColourRecord& r)
{
    return r.present || r.type != MATERIAL || r.lamb != 1.0f || !r.name.empty();
}

int GetNthDefinedColour(const BitmapModel& m, int n)
{
    return NthColour(m, n, IsColourRowNonDefault);
}

int GetDefinedColourIndex(const BitmapModel& m, int c)
{
    return ColourIndex(m, c, IsColourRowNonDefault);
}

int FindFreeColour(const BitmapModel& m, int c)
{
    // Masking c to 0..255 lets any int start a valid search. After 256 steps k has wrapped back to
    // the start, which is what an all-present table returns. With c = 254 and colours 254 and 255
    // present, the search ends at 0 when 0 is free.
    int k = c & 0xFF;
    for (int step = 0; step < kColourCount; ++step) {
        if (!m.colours[k].present)
            return k;
        k = (k + 1) & 0xFF;
    }
    return k;
}

int FindUndescribedColour(const BitmapModel& m)
{
    for (const ColourRecord& c : m.colours)
        if (c.present && !c.described)
            return c.number;
    return -1;
}

bool HasRadiatingColours(const BitmapModel& m)
{
    for (const ColourRecord& c : m.colours)
        if (c.present && (c.type == BC_FREE || c.type == BC_SKY || c.type == BC_NOSKY || c.type == TRANSMAT))
            return true;
    return false;
}

bool IsAdiabaticBoundary(const ColourRecord& r)
{
    // A surface rule (HI_NORML, HI_REDUC, HE) gives the colour its fixed
    // coefficient, whatever hglo holds before the rules run.
    const bool ruled = r.rule >= 1 && r.rule <= 3;
    // hglo and flux are compared exactly with 0, so any non-zero value, however small, makes the
    // boundary take part.
    return (r.type == BC_SIMPL || r.type == BC_FRE_S) && !ruled && r.hglo == 0.0f && r.flux == 0.0f;
}

bool HasTwoBoundaryTemperatures(const BitmapModel& m)
{
    std::vector<float> temperatures;
    // Colours of any other type, materials included, fall to the default case and are skipped. Any
    // early return ends the whole check with false.
    for (const ColourRecord& c : m.colours) {
        if (!c.present)
            continue;
        float t = 0;
        switch (c.type) {
        case BC_SIMPL:
        case BC_FRE_S:
            if (IsAdiabaticBoundary(c))
                continue;
            if (c.flux != 0.0f)
                return false;
            t = c.temp;
            break;
        case BC_SKY:
            if (c.tair != c.trad || c.flux != 0.0f)
                return false;
            t = c.tair;
            break;
        case BC_NOSKY:
            return false;
        default:
            continue;
        }
        // Duplicates are dropped by exact float equality. Boundaries at 20, 0 and 20 give {20, 0}
        // and true; a further one at 5 gives three values and false.
        bool known = false;
        for (float u : temperatures)
            known = known || u == t;
        if (!known)
            temperatures.push_back(t);
    }
    return temperatures.size() == 2;
}

std::string CalcSystemRefusal(const BitmapModel& m)
{
    // The kernel gets the whole colour table, a present test and the types MATERIAL and EQUIMAT;
    // its text is returned unchanged.
    return kernels::UncalculableColoursText(m.colours, [](const ColourRecord& c) { return c.present != 0; },
                                            {MATERIAL, EQUIMAT});
}

} // namespace dralo
