// The colour types as every model numbers them: the type of a colour record
// in the data files and in the engines' stores.
#pragma once

namespace kernels {

enum CavityColourType : int {
    kMaterial = 0,
    kBcSimple = 1,
    kBcFree = 2,
    kBcSky = 3,
    kBcNoSky = 4,
    kEquivalentMaterial = 5,
    kBcFreeSolar = 6,
    kTransparentMaterial = 7,
};

} // namespace kernels
