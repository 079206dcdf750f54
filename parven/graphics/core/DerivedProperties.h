// The figures the Results listing derives from a calculation with two
// boundary temperatures: the temperature factor f of the inside surface,
// and from the heat flow Q between the two temperatures the linear thermal
// transmittance psi (a model one cell deep across an axis) or the surplus
// transmittance dL, and the equivalent transmittance Ueq over the areas
// A1..A3, with their texts.
#pragma once
#include "common/core/ReportSink.h"
#include "parven/model/store/ProgramParameters.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

struct TemperatureFactor {
    double te = 1e9, ti = -1e9; // the lowest and highest boundary temperature, °C
    double tsi = 1e9;           // the lowest surface temperature at ti, °C
    double h = 0;               // its colour's h, W/(m².K); -1 for BC_SKY and BC_NOSKY
    double f = 0;               // (tsi - te) / (ti - te)
};

// Over the used BC_SIMPL colours (their temperature) and BC_FRE_S rooms
// (the air temperature the calculation found), those with neither h nor
// flux passed over, and BC_SKY and BC_NOSKY (their air temperature); among
// the colours at ti the lowest calculated tmin.
TemperatureFactor ComputeTemperatureFactor(const ShapeModel& m);

struct DerivedProperties {
    double te = 1e9, ti = -1e9; // °C
    double q = 0;               // W, the flow from ti to te
    bool transmittance = false; // some row has U > 0 and A > 0: psi or dL follows
    bool linear = false;        // psi (W/(m.K)) over l, else dL (W/K)
    double l = 0;               // m, the one cell's width across the flat axis
    double value = 0;           // psi or dL
    double ueq = 0;             // W/(m².K)
};

// Over the used BC_SIMPL and BC_FRE_S colours with h other than 0 (as
// above) and BC_SKY (its air temperature); the U values of the rows as they
// stand. cellsExist: the grid was filled.
DerivedProperties ComputeDerivedProperties(const ShapeModel& m, bool cellsExist);

// "Temperature factor (EN ISO 10211-2) = ..." with hi and Rsi.
void WriteTemperatureFactorText(common::ReportSink& out, const ShapeModel& m);
// With areas only: the U values of the rows computed first, then psi or dL
// (when a row has one), Ueq, Q, ti, te, each row's U and A with their
// points; nothing when te >= ti.
void WriteDerivedPropertiesText(common::ReportSink& out, ShapeModel& m, const MeshState& mesh,
                                const CurrentOutputSettings& decimals);

} // namespace parven
