// The cycle test over the calculation's temperatures.
#include "parven/model/calc/Cycles.h"

#include "common/kernels/VectorOps.h"
#include "parven/model/store/Errors.h"

#include <new>

namespace parven {

void SavePreviousTemperatures(CalcArrays& calc)
{
    // A copy that cannot get its memory becomes the engine's memory error.
    try {
        calc.previous = calc.temperature;
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
}

bool CheckCycleConvergence(const ShapeModel& m, CalcArrays& calc, EngineHost& host)
{
    calc.readouts.cycleChange = static_cast<float>(kernels::LargestDifference(calc.temperature, calc.previous));
    host.ShowSolverProgress(calc.readouts);
    // The change is tested as the stored float, so the value shown and the value compared agree.
    return calc.readouts.cycleChange <= m.settings.mxdc;
}

} // namespace parven
