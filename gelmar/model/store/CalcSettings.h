// The calculation settings of a model: the values of the Calculation
// Parameters, Save Frequency and Report Frequency dialogs. A model imported
// from another program's file takes those of the start-up model, as every
// model read from a Gelmar file has its own.
#pragma once
#include "gelmar/model/store/ModelStore.h"

#include <cstdint>

namespace gelmar {

struct CalcSettings {
    std::int32_t linearRadiation = 0;
    float hrBlack = 0;
    float minViewFactor = 0;
    std::int32_t rays = 0;
    std::int32_t recalcCen = 0;
    std::int32_t cycles = 0;
    std::int32_t iterations = 0;
    float maxDeltaT = 0;
    float maxObjectDivergence = 0;
    float maxNodeDivergence = 0;
    float airspaceDeltaT = 0;
    std::int32_t timeStep = 0;
    std::int32_t startupDuration = 0;
    std::int32_t calcDuration = 0;
    std::int32_t day0 = 0;
    std::int32_t saveResults = 0;
    std::int32_t saveFrequency = 0;
    std::int32_t reportFrequency = 0;

    bool operator==(const CalcSettings&) const = default;
};

CalcSettings TakeCalcSettings(const ModelStore& m);
void ApplyCalcSettings(ModelStore& m, const CalcSettings& s);

} // namespace gelmar
