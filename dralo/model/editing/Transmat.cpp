// Convert To TRANSMAT.
#include "dralo/model/editing/Transmat.h"

#include <cmath>

namespace dralo {

namespace {

// A colour qualifies only when it is present and is either EQUIMAT with one of the three listed
// rules or BC_FREE; every other type is left untouched, so calling the conversion twice changes
// nothing the second time.
bool IsTransmatCandidate(const ColourRecord& c)
{
    if (!c.present)
        return false;
    if (c.type == EQUIMAT)
        return c.rule == CEN_Xy_I || c.rule == CEN_Yx_I || c.rule == CEN_DIR_I;
    return c.type == BC_FREE;
}

} // namespace

bool CanConvertToTransmat(const BitmapModel& m)
{
    for (const ColourRecord& c : m.colours)
        if (IsTransmatCandidate(c))
            return true;
    return false;
}

int ConvertToTransmat(BitmapModel& m)
{
    int first = -1;
    for (int k = 0; k < kColourCount; ++k) {
        ColourRecord& c = m.colours[static_cast<std::size_t>(k)];
        if (!IsTransmatCandidate(c))
            continue;
        // Colours are scanned in ascending index order, so the value returned is the lowest
        // converted index.
        if (first < 0)
            first = k;
        if (c.type == EQUIMAT) {
            c.type = TRANSMAT;
            c.rule = CEN_DIR_I_TRANSMAT;
            if (c.con1 > 0.0f)
                c.lamb = c.con1;
        } else {
            c.rule = CEN_DIR_I_FREE;
            // For example, con2 = 2.5, dtas = 16 and con3 = 0.25 give 2 × 2.5 × 16^0.25 = 5 × 2 =
            // 10. A negative dtas with a fractional con3 makes std::pow return NaN, which the
            // finiteness test rejects.
            const double h =
                2.0 * c.con2 * std::pow(static_cast<double>(m.calc.dtas), static_cast<double>(c.con3));
            if (std::isfinite(h))
                c.hcon = static_cast<float>(h);
        }
    }
    // The calculation parameters are only touched when at least one colour qualified.
    if (first >= 0) {
        m.calc.cycl = 5;
        m.calc.linr = 0;
        m.calc.ccen = 1;
        m.calc.usol = 1;
    }
    return first;
}

} // namespace dralo
