// Writer of the Novelk data file, the inverse of the reader: title, settings,
// grid, colours, blocks, the view point (after the blocks, which a preview
// read needs before it), the boundary-condition lists, the area and element
// boxes and the report settings. Each count or selector comes before the keys
// that depend on it; numbers that read back exactly.
#include "common/core/KeyedLineWriter.h"
#include "common/kernels/BlockFileLines.h"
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

void Colours(KeyedLineWriter& out, const ModelStore& m)
{
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        if (c.inUse)
            kernels::WriteColourLines(out, n, c, [] {});
    }
}

void BoundaryConditions(KeyedLineWriter& out, const ModelStore& m)
{
    if (m.nodeBcs.count > 0)
        out.Line("nnbc=", m.nodeBcs.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.nodeBcs.count); ++n) {
        const NodeBcRecord& r = m.nodeBcs[n];
        out.Line("nbcd=", n, r.i, r.j, r.k);
        out.Line("nbty=", r.type);
        out.Line("nbte=", r.temperature);
        out.Line("nbpo=", r.power);
    }
    if (m.borderBcs.count > 0)
        out.Line("nbor=", m.borderBcs.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.borderBcs.count); ++n) {
        const BorderFaceBcRecord& r = m.borderBcs[n];
        out.Line("bori=", n);
        out.Line("bor1=", r.colour1);
        out.Line("bor2=", r.colour2);
        out.Line("bory=", r.type);
        out.Line("bort=", r.temperature);
        out.Line("borq=", r.flux);
    }
    if (m.materialBcs.count > 0)
        out.Line("nmat=", m.materialBcs.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.materialBcs.count); ++n) {
        const MaterialBcRecord& r = m.materialBcs[n];
        out.Line("mati=", n);
        out.Line("matc=", r.colour);
        out.Line("maty=", r.type);
        out.Line("matt=", r.temperature);
        out.Line("matp=", r.power);
    }
}

void Boxes(KeyedLineWriter& out, const ModelStore& m)
{
    for (std::size_t k = 0; k < kAreaRecords; ++k) {
        const AreaRecord& a = m.areas[k];
        out.Line("area=", k, a.x1, a.x2, a.y1, a.y2, a.z1, a.z2);
    }
    for (std::size_t k = 0; k < kAreaRecords; ++k) {
        const AreaRecord& u = m.elements[k];
        out.Line("uval=", k, u.x1, u.x2, u.y1, u.y2, u.z1, u.z2);
        if (u.enforced >= 0)
            out.Line("uenf=", k, u.enforced);
    }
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
    BoundaryConditions(out, m);
    Boxes(out, m);
    Report(out, m);
}

// Numbers as "%g" would write them where that is exact.
constexpr kernels::BlockDataFileLayout<ModelStore> kNovelkFile{common::RealForm::GeneralExact, Settings,
                                                               Colours, ViewToReport};

} // namespace

std::string FormatDataFile(const ModelStore& m)
{
    return kNovelkFile.Format(m).Bytes();
}

void WriteDataFile(const ModelStore& m, const std::string& path)
{
    kNovelkFile.Format(m).SaveOrThrow<EngineError>(path);
}

} // namespace novelk
