// The values the programs' Calculation Parameters dialogs share: the
// iteration limits of cycles and solver, the radiation values and the
// airspace temperature difference, with the ranges the dialogs accept and
// their exchange with the parameter sets the programs keep. A dialog names
// its own control for each value; a control of 0 is a value its dialog does
// not have.
#pragma once
#include "platform/ui/Dialog.h"

namespace common {

struct CalcParamValues {
    int cycles = 1, iterations = 1;
    float maxDeltaT = 0, maxCycleChange = 0, maxObjectDivergence = 0, maxNodeDivergence = 0;
    float hrBlack = 0, minViewFactor = 0;
    int rays = 0;
    float airspaceDeltaT = 0;

    bool operator==(const CalcParamValues&) const = default;
};

struct CalcParamControls {
    UINT cycles = 0, iterations = 0, maxDeltaT = 0, maxCycleChange = 0, maxObjectDivergence = 0,
         maxNodeDivergence = 0;
    UINT hrBlack = 0, minViewFactor = 0, rays = 0;
    UINT airspaceDeltaT = 0;
};

// Cycles (1..1,000,000), iterations (1..10^9), the largest temperature change
// (1e-9..1 K), the largest change between cycles (alike) and the object's and
// a node's divergence (1e-9..300 %), in that order.
void DDX_IterationLimits(CDataExchange* pDX, const CalcParamControls& ids, CalcParamValues& v);
// The black radiation coefficient (1e-9..1000 W/(m².K)), the smallest view
// factor kept (1e-9..1) and the rays (0..1,000,000), in that order.
void DDX_RadiationValues(CDataExchange* pDX, const CalcParamControls& ids, CalcParamValues& v);
// The airspace temperature difference, 0..1000 K.
void DDX_AirspaceDeltaT(CDataExchange* pDX, const CalcParamControls& ids, CalcParamValues& v);

// From and to a parameter set named by the parameter file's keys ("cycl",
// "iter", "mxdt", "mxdc", "mxod", "mxnd", "hrbl", "vwfc", "rays", "dtas");
// a set without "mxdc", or without "vwfc" and "rays", leaves those values.
template <class Keyed> void LoadKeyed(const Keyed& k, CalcParamValues& v)
{
    v.cycles = k.cycl;
    v.iterations = k.iter;
    v.maxDeltaT = k.mxdt;
    if constexpr (requires(Keyed & x) { x.mxdc; })
        v.maxCycleChange = k.mxdc;
    v.maxObjectDivergence = k.mxod;
    v.maxNodeDivergence = k.mxnd;
    v.hrBlack = k.hrbl;
    if constexpr (requires(Keyed & x) { x.vwfc; }) {
        v.minViewFactor = k.vwfc;
        v.rays = k.rays;
    }
    v.airspaceDeltaT = k.dtas;
}

template <class Keyed> void StoreKeyed(const CalcParamValues& v, Keyed& k)
{
    k.cycl = v.cycles;
    k.iter = v.iterations;
    k.mxdt = v.maxDeltaT;
    if constexpr (requires(Keyed & x) { x.mxdc; })
        k.mxdc = v.maxCycleChange;
    k.mxod = v.maxObjectDivergence;
    k.mxnd = v.maxNodeDivergence;
    k.hrbl = v.hrBlack;
    if constexpr (requires(Keyed & x) { x.vwfc; }) {
        k.vwfc = v.minViewFactor;
        k.rays = v.rays;
    }
    k.dtas = v.airspaceDeltaT;
}

// From and to a model's calculation values, which carry the same names as
// CalcParamValues; a model without "maxCycleChange" leaves it.
template <class Named> void LoadNamed(const Named& m, CalcParamValues& v)
{
    v.cycles = m.cycles;
    v.iterations = m.iterations;
    v.maxDeltaT = m.maxDeltaT;
    if constexpr (requires(Named & x) { x.maxCycleChange; })
        v.maxCycleChange = m.maxCycleChange;
    v.maxObjectDivergence = m.maxObjectDivergence;
    v.maxNodeDivergence = m.maxNodeDivergence;
    v.hrBlack = m.hrBlack;
    v.minViewFactor = m.minViewFactor;
    v.rays = m.rays;
    v.airspaceDeltaT = m.airspaceDeltaT;
}

template <class Named> void StoreNamed(const CalcParamValues& v, Named& m)
{
    m.cycles = v.cycles;
    m.iterations = v.iterations;
    m.maxDeltaT = v.maxDeltaT;
    if constexpr (requires(Named & x) { x.maxCycleChange; })
        m.maxCycleChange = v.maxCycleChange;
    m.maxObjectDivergence = v.maxObjectDivergence;
    m.maxNodeDivergence = v.maxNodeDivergence;
    m.hrBlack = v.hrBlack;
    m.minViewFactor = v.minViewFactor;
    m.rays = v.rays;
    m.airspaceDeltaT = v.airspaceDeltaT;
}

} // namespace common
