// The calculation settings of a model, taken and given back field by field.
#include "gelmar/model/store/CalcSettings.h"

namespace gelmar {

namespace {

// Copies every calculation setting from one record to the other (a model
// or the settings alone).
template <class From, class To> void CopyCalcSettings(const From& f, To& t)
{
    t.linearRadiation = f.linearRadiation;
    t.hrBlack = f.hrBlack;
    t.minViewFactor = f.minViewFactor;
    t.rays = f.rays;
    t.recalcCen = f.recalcCen;
    t.cycles = f.cycles;
    t.iterations = f.iterations;
    t.maxDeltaT = f.maxDeltaT;
    t.maxObjectDivergence = f.maxObjectDivergence;
    t.maxNodeDivergence = f.maxNodeDivergence;
    t.airspaceDeltaT = f.airspaceDeltaT;
    t.timeStep = f.timeStep;
    t.startupDuration = f.startupDuration;
    t.calcDuration = f.calcDuration;
    t.day0 = f.day0;
    t.saveResults = f.saveResults;
    t.saveFrequency = f.saveFrequency;
    t.reportFrequency = f.reportFrequency;
}

} // namespace

CalcSettings TakeCalcSettings(const ModelStore& m)
{
    CalcSettings s;
    CopyCalcSettings(m, s);
    return s;
}

void ApplyCalcSettings(ModelStore& m, const CalcSettings& s)
{
    CopyCalcSettings(s, m);
}

} // namespace gelmar
