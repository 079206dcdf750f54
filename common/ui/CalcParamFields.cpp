// The shared calculation values' exchange and ranges (see CalcParamFields.h).
#include "common/ui/CalcParamFields.h"

namespace common {

namespace {

void ExchangeInt(CDataExchange* pDX, UINT id, int& value, int low, int high)
{
    // A control id of 0 skips both the exchange and the range check, so a value the dialog lacks
    // keeps whatever the caller put in it.
    if (id == 0)
        return;
    DDX_Text(pDX, id, value);
    // The range check runs after the read; on load the value is only shown, and on save an
    // out-of-range number fails the exchange.
    DDV_MinMaxInt(pDX, value, low, high);
}

void ExchangeFloat(CDataExchange* pDX, UINT id, float& value, float low, float high)
{
    if (id == 0)
        return;
    DDX_Text(pDX, id, value);
    DDV_MinMaxFloat(pDX, value, low, high);
}

} // namespace

void DDX_IterationLimits(CDataExchange* pDX, const CalcParamControls& ids, CalcParamValues& v)
{
    // Each lower bound is 1e-9 rather than 0, so typing 0 for a limit such as the largest
    // temperature change is refused.
    ExchangeInt(pDX, ids.cycles, v.cycles, 1, 1000000);
    ExchangeInt(pDX, ids.iterations, v.iterations, 1, 1000000000);
    ExchangeFloat(pDX, ids.maxDeltaT, v.maxDeltaT, 1e-9f, 1.0f);
    ExchangeFloat(pDX, ids.maxCycleChange, v.maxCycleChange, 1e-9f, 1.0f);
    ExchangeFloat(pDX, ids.maxObjectDivergence, v.maxObjectDivergence, 1e-9f, 300.0f);
    ExchangeFloat(pDX, ids.maxNodeDivergence, v.maxNodeDivergence, 1e-9f, 300.0f);
}

void DDX_RadiationValues(CDataExchange* pDX, const CalcParamControls& ids, CalcParamValues& v)
{
    ExchangeFloat(pDX, ids.hrBlack, v.hrBlack, 1e-9f, 1000.0f);
    ExchangeFloat(pDX, ids.minViewFactor, v.minViewFactor, 1e-9f, 1.0f);
    // Unlike the other radiation values, rays accepts 0.
    ExchangeInt(pDX, ids.rays, v.rays, 0, 1000000);
}

void DDX_AirspaceDeltaT(CDataExchange* pDX, const CalcParamControls& ids, CalcParamValues& v)
{
    // The lower bound here is 0, so an airspace difference of 0 is accepted.
    ExchangeFloat(pDX, ids.airspaceDeltaT, v.airspaceDeltaT, 0.0f, 1000.0f);
}

} // namespace common
