// The colour types as every model numbers them: the type of a colour record
// in the data files and in the engines' stores.
#pragma once
#include <cstdint>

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

// The same types under the names the block programs' stores give them (the
// `type` or `ctyp` value of a colour record); a store takes the names with
// `using enum kernels::ColourType`. In a namespace of their own, so that a
// call with a type finds no kernels function by its argument.
namespace colour_types {
enum ColourType : std::int32_t {
    MATERIAL = kMaterial,            // material with a conductivity
    BC_SIMPL = kBcSimple,            // simplified boundary condition (combined convection and radiation)
    BC_FREE = kBcFree,               // cavity with unknown (free) air temperature
    BC_SKY = kBcSky,                 // environment with known air and radiation temperature
    BC_NOSKY = kBcNoSky,             // environment with known air temperature, no external radiation
    EQUIMAT = kEquivalentMaterial,   // cavity with equivalent thermal conductivity
    BC_FRE_S = kBcFreeSolar,         // cavity with unknown temperature (combined convection and radiation)
    TRANSMAT = kTransparentMaterial, // transparent material (conduction + radiation)
};
} // namespace colour_types
using colour_types::ColourType;
inline constexpr int kColourTypeCount = 8;
// Surface rules 0 (`NIHIL`) .. 12, accepted for every type; the type's list
// interprets them.
inline constexpr int kRuleCount = 13;

} // namespace kernels
