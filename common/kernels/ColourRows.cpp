// Colour type order, the last rule of a type and the columns that apply to
// a type in the Colours tables.
#include "common/kernels/ColourRows.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace kernels {

namespace {

enum : int {
    kMaterial = 0,
    kSimpl = 1,
    kFree = 2,
    kSky = 3,
    kNoSky = 4,
    kEquimat = 5,
    kFreS = 6,
    kTransmat = 7
};

bool In(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

int NextColourType(int type)
{
    static const int kOrder[] = {kMaterial, kEquimat, kSimpl, kFreS, kFree, kSky, kNoSky, kTransmat};
    for (std::size_t i = 0; i + 1 < std::size(kOrder); ++i)
        if (kOrder[i] == type)
            return kOrder[i + 1];
    return kMaterial;
}

int LastRule(int type)
{
    int last = 0;
    while (RuleName(type, last + 1))
        ++last;
    return last;
}

bool ColourColumnApplies(ColourColumn column, int type, bool radiating)
{
    switch (column) {
    case ColourColumn::Rule:
        return type != kMaterial && type != kTransmat;
    case ColourColumn::Pattern:
    case ColourColumn::Conductivity:
        return In(type, {kMaterial, kEquimat, kTransmat});
    case ColourColumn::Emissivity:
        return In(type, {kMaterial, kEquimat}) && radiating;
    case ColourColumn::Temperature:
        return type == kSimpl;
    case ColourColumn::SurfaceCoefficient:
        return In(type, {kSimpl, kFreS});
    case ColourColumn::HeatFlux:
        return In(type, {kSimpl, kFree, kSky, kNoSky, kFreS});
    case ColourColumn::AirTemperature:
        return In(type, {kSky, kNoSky});
    case ColourColumn::ConvectiveCoefficient:
        return In(type, {kFree, kSky, kNoSky});
    case ColourColumn::ConvectivePower:
        return In(type, {kFree, kFreS});
    case ColourColumn::RadiantTemperature:
        return type == kSky;
    }
    return false;
}

} // namespace kernels
