// The block model of a bitmap section.
#include "novelk/model/files/SectionImport.h"

#include "common/core/TempFiles.h"
#include "common/kernels/SectionModel.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/store/Errors.h"

namespace novelk {

// ResetModel fills the new model from the parameters' defaults first, so the section reader adds
// its blocks and colours to a fresh model and not to an open one.
ModelStore ImportModelFile(const ProgramParameters& parameters, const std::string& path,
                           const std::string& programFolder)
{
    ModelStore m;
    ResetModel(m, parameters);
    try {
        // The library's common::EngineError is rethrown as novelk's own EngineError built from it,
        // so callers of this layer catch only the novelk type.
        kernels::FillSectionModel(m, kernels::ReadSectionForImport(path, programFolder), path);
    } catch (const common::EngineError& e) {
        throw EngineError(e);
    }
    // Areas and element U-values depend on the blocks, so they are computed only after the section
    // has filled the model.
    ComputeAreas(m);
    ComputeElementUValues(m);
    return m;
}

bool IsImportExtension(const std::string& path)
{
    const std::string ext = common::LowerCaseExtension(path);
    // The extension is compared in lower case, so "WALL.BMP" and "wall.Drl" count as imports too.
    return ext == ".dat" || ext == ".drl" || ext == ".bmp";
}

bool OpenModelFile(ModelStore& m, RunState& run, const ProgramParameters& parameters, const std::string& path,
                   const std::string& programFolder, EngineHost& host)
{
    // Anything that is not an import is read straight into m, and false tells the caller that no
    // import took place.
    if (!IsImportExtension(path)) {
        ReadDataFile(m, run, parameters, path, ReadMode::Open, host);
        return false;
    }
    // m is assigned only after ImportModelFile returns, so a throw during the import leaves the
    // open model untouched.
    m = ImportModelFile(parameters, path, programFolder);
    return true;
}

} // namespace novelk
