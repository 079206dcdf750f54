// The twelve calculation settings of the steady block program's data file
// (".nvk"): how its radiation is taken, how its view factors are traced and
// when its solve and its cycles stop. Its own store holds them, and a program
// that writes such a file tells from them which results belong to it.
#pragma once
#include <cstdint>

namespace kernels {

struct NvkCalcParameters {
    std::int32_t linearRadiation = 1;   // `linr`: radiation linear (1) or non-linear (0)
    float hrBlack = 5.1f;               // `hrbl`: black-body coefficient when linear, W/(m².K)
    float minViewFactor = 0.0001f;      // `vwfc`: smallest view factor kept
    std::int32_t rays = 100;            // `rays`: rays per face pair
    std::int32_t recalcCen = 1;         // `ccen`: recalculate the CEN values in a run
    float airspaceDeltaT = 10.0f;       // `dtas`: airspace temperature difference, K
    std::int32_t cycles = 5;            // `cycl`: most outer cycles
    std::int32_t iterations = 10000;    // `iter`: most solver steps per cycle
    float maxDeltaT = 0.0001f;          // `mxdt`: change that stops the solver, K
    float maxObjectDivergence = 0.001f; // `mxod`: %
    float maxNodeDivergence = 1.0f;     // `mxnd`: %
    float maxCycleChange = 0.001f;      // `mxdc`: change between cycles that ends them, K

    bool operator==(const NvkCalcParameters&) const = default;
};

} // namespace kernels
