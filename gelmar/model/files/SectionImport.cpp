// The 2D block model of a bitmap section.
#include "gelmar/model/files/SectionImport.h"

#include "common/kernels/SectionModel.h"
#include "gelmar/model/store/Errors.h"

namespace gelmar {

ModelStore ImportModelFile(const std::array<ColourRecord, kColourCount>& startColours,
                           const CalcSettings& startSettings, const ProgramParameters& parameters,
                           const std::string& path, const std::string& programFolder)
{
    ModelStore m;
    m.colours = startColours;
    // The start colours are set first and the calculation settings are applied after the reset.
    // Whatever the reset writes to the settings, the start-up model's settings are the ones the
    // model keeps.
    ResetModel(m, parameters);
    ApplyCalcSettings(m, startSettings);
    try {
        kernels::FillSectionModel(m, kernels::ReadSectionForImport(path, programFolder), path);
    } catch (const common::EngineError& e) {
        // The kernel's common error is rethrown as Gelmar's EngineError built from it, so callers
        // catch one error type.
        throw EngineError(e);
    }
    return m;
}

} // namespace gelmar
