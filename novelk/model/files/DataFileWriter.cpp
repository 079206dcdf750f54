// Writer of the Novelk data file, the inverse of the reader: title, settings,
// grid, colours, blocks, the view point (after the blocks, which a preview
// read needs before it), the boundary-condition lists, the area and element
// boxes and the report settings. Each count or selector comes before the keys
// that depend on it; numbers that read back exactly.
#include "common/core/KeyedLineWriter.h"
#include "common/kernels/BlockFileLines.h"
#include "common/kernels/NvkFileLines.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/files/GraphicReportLine.h"
#include "novelk/model/store/Errors.h"
#include "novelk/model/store/SettingKeys.h"

#include <string_view>

namespace novelk {

namespace {

using common::KeyedLineWriter;

void Settings(KeyedLineWriter& out, const ModelStore& m)
{
    // Every setting, so that the file never depends on the defaults of the
    // machine that reads it; a value the reader would refuse is left out (the
    // reader's default then stands). Every key is written, whatever the
    // defaults compared with.
    const ProgramParameters builtIn;
    ForEachSettingTable(m, [&out, &builtIn](auto table, const auto& record) {
        for (const auto& e : table)
            common::WriteKeyLine(out, e, record, builtIn);
    });
}

void Report(KeyedLineWriter& out, const ModelStore& m)
{
    const ReportSettings& r = m.report;
    out.Text("naue=", r.elementName);
    for (const GraphicReportEntry& e : r.graphicReport)
        WriteGraphicReportLine(out, e);
}

// After the block list: the view point, the boundary conditions, the boxes
// and the report.
void ViewToReport(KeyedLineWriter& out, const ModelStore& m)
{
    out.Line("vwpt=", m.output.viewAzimuth, m.output.viewAltitude);
    kernels::WriteNvkBoundaryConditions(out, m);
    kernels::WriteNvkBoxes(out, m);
    Report(out, m);
}

// Numbers as "%g" would write them where that is exact.
constexpr kernels::BlockDataFileLayout<ModelStore> kNovelkFile{
    common::RealForm::GeneralExact, Settings, kernels::WriteNvkColours<ModelStore>, ViewToReport};

} // namespace

std::string FormatDataFile(const ModelStore& m)
{
    return kNovelkFile.Format(m).Bytes();
}

common::KeyedLineWriter DataFileLines(const ModelStore& m)
{
    return kNovelkFile.Format(m);
}

void WriteDataFile(const ModelStore& m, const std::string& path)
{
    DataFileLines(m).SaveOrThrow<EngineError>(path);
}

} // namespace novelk
