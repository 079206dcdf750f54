// The block model of a bitmap section.
#include "novelk/model/files/SectionImport.h"

#include "common/kernels/SectionModel.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/store/Errors.h"

namespace novelk {

ModelStore ImportModelFile(const ProgramParameters& parameters, const std::string& path,
                           const std::string& programFolder)
{
    ModelStore m;
    ResetModel(m, parameters);
    try {
        kernels::FillSectionModel(m, kernels::ReadSectionForImport(path, programFolder), path);
    } catch (const common::EngineError& e) {
        throw EngineError(e);
    }
    ComputeAreas(m);
    ComputeElementUValues(m);
    return m;
}

} // namespace novelk
