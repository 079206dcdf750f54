// Writer of the Gelmar data file, the inverse of the reader: settings, grid,
// colours, blocks and lists, each count or selector before the keys that
// depend on it, values before their function names, numbers in their
// shortest exact form.
#include "common/core/KeyedLineWriter.h"
#include "common/kernels/BlockFileLines.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "gelmar/model/store/SettingKeys.h"

#include <string_view>

namespace gelmar {

namespace {

using common::KeyedLineWriter;

// A function name, unless it is the name that resets it.
void Func(KeyedLineWriter& out, std::string_view key, const FunctionName& name, const char* resetValue)
{
    // Writes nothing when the name equals the reset name built from resetValue, so a colour whose
    // lambdaFunc is still "L00" gets no "lafu=" line; only operator== is needed, hence the
    // negation.
    if (!(name == FunctionName(resetValue)))
        out.Text(key, name.View());
}

// Writes every entry of the settings table through the shared key-line writer, in the table's own
// order.
void Settings(KeyedLineWriter& out, const ModelStore& m)
{
    // The settings table's order; a value the reader would refuse leaves its
    // key out. The keys written only when changed have constant reset
    // values, so the built-in parameter defaults serve as any.
    const ProgramParameters builtIn;
    // Each key is checked against the model and the built-in defaults, and the writer decides for
    // each one whether the line is written or left out.
    for (const SettingKey& s : SettingKeys())
        common::WriteKeyLine(out, s, m, builtIn);
}

// Writes one block of lines for each colour that is in use, then one "unlk=" line for each
// unlinked colour, after all the blocks.
void Colours(KeyedLineWriter& out, const ModelStore& m)
{
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        // Colours not in use produce no lines at all, so gaps in the colour numbering stay gaps in
        // the file.
        if (!c.inUse)
            continue;
        // The shared colour writer calls this lambda at its own point in the block, to add the
        // density and heat-capacity lines that are specific to this file.
        kernels::WriteColourLines(out, n, c, [&out, &c] {
            out.Line("ro  =", c.density);
            out.Line("c   =", c.heatCapacity);
        });
        // The three solar values are always written, even when they are zero; only the function
        // names below are left out when reset.
        out.Line("solz=", c.solar);
        out.Line("refs=", c.solarReflection);
        out.Line("tras=", c.solarTransmission);
        // Each function kind has its own reset name. The temperature-like functions (tmpf, tafu,
        // trfu) share "T00", and both heat-transfer functions share "H00".
        Func(out, "lafu=", c.lambdaFunc, "L00");
        Func(out, "lmfu=", c.lambda2Func, "M00");
        Func(out, "cefu=", c.heatCapacityFunc, "C00");
        Func(out, "tmpf=", c.temperatureFunc, "T00");
        Func(out, "hgfu=", c.hGlobalFunc, "H00");
        Func(out, "flxf=", c.fluxFunc, "I00");
        Func(out, "tafu=", c.airTemperatureFunc, "T00");
        Func(out, "hcfu=", c.hConvectiveFunc, "H00");
        Func(out, "pcfu=", c.qConvectiveFunc, "P00");
        Func(out, "trfu=", c.radiantTemperatureFunc, "T00");
        Func(out, "rffu=", c.reflectionFunc, "R00");
        Func(out, "tsfu=", c.transmissionFunc, "S00");
        Func(out, "emfu=", c.emissivityFunc, "E00");
    }
    // This second pass checks the unlinked flag on all kColourCount colours, whether in use or
    // not.
    for (int n = 0; n < kColourCount; ++n)
        if (m.colours[static_cast<std::size_t>(n)].unlinked)
            out.Line("unlk=", n);
}

// Writes the node, border-face and material boundary lists. Each count line appears only when the
// count is positive, and it comes before that list's records.
void Lists(KeyedLineWriter& out, const ModelStore& m)
{
    if (m.nodeBcs.count > 0)
        out.Line("nnbc=", m.nodeBcs.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.nodeBcs.count); ++n) {
        const NodeBcRecord& r = m.nodeBcs[n];
        // The zero-based position n opens each record, followed by the node's i, j and k.
        out.Line("nbcd=", static_cast<long long>(n), r.i, r.j, r.k);
        // Zero fields are left out, so a record with all zeros and reset function names writes
        // only its "nbcd=" line.
        if (r.type != 0)
            out.Line("nbty=", r.type);
        if (r.temperature != 0)
            out.Line("nbte=", r.temperature);
        if (r.power != 0)
            out.Line("nbpo=", r.power);
        Func(out, "nbtf=", r.temperatureFunc, "T00");
        Func(out, "nbpf=", r.powerFunc, "P00");
    }
    if (m.borderBcs.count > 0)
        out.Line("nbor=", m.borderBcs.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.borderBcs.count); ++n) {
        const BorderFaceBcRecord& r = m.borderBcs[n];
        out.Line("bori=", static_cast<long long>(n));
        // A colour of -1 is left out, in the same way that zero is left out for the numeric
        // fields.
        if (r.colour1 != -1)
            out.Line("bor1=", r.colour1);
        if (r.colour2 != -1)
            out.Line("bor2=", r.colour2);
        if (r.type != 0)
            out.Line("bory=", r.type);
        if (r.temperature != 0)
            out.Line("bort=", r.temperature);
        if (r.flux != 0)
            out.Line("borq=", r.flux);
        Func(out, "botf=", r.temperatureFunc, "T00");
        Func(out, "boqf=", r.fluxFunc, "I00");
    }
    if (m.materialBcs.count > 0)
        out.Line("nmat=", m.materialBcs.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.materialBcs.count); ++n) {
        const MaterialBcRecord& r = m.materialBcs[n];
        out.Line("mati=", static_cast<long long>(n));
        if (r.colour != -1)
            out.Line("matc=", r.colour);
        if (r.type != 0)
            out.Line("maty=", r.type);
        if (r.temperature != 0)
            out.Line("matt=", r.temperature);
        if (r.power != 0)
            out.Line("matp=", r.power);
        Func(out, "matf=", r.temperatureFunc, "T00");
        Func(out, "mapf=", r.powerFunc, "P00");
    }
}

// Writes the function table and then the ventilation flows. Neither list gets a count line.
void Functions(KeyedLineWriter& out, const ModelStore& m)
{
    for (std::size_t n = 0; n < m.functions.count; ++n) {
        const FunctionRecord& f = m.functions[n];
        // Functions are numbered from one (n + 1), unlike the zero-based indices of the other
        // lists.
        out.Line("funt=", static_cast<long long>(n + 1), f.shape);
        // The name is always written, and the file path only when it is non-empty.
        out.Text("funr=", std::string(f.name.View()));
        if (!f.filePath.empty())
            out.FilePath("funn=", f.filePath);
        // All six parameters are always written on one line, whatever the function's shape.
        out.Line("funp=", f.params[0], f.params[1], f.params[2], f.params[3], f.params[4], f.params[5]);
    }
    // Each ventilation flow is identified only by its pair of colours, with no index.
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.ventFlowCount); ++n) {
        const VentilationFlowRecord& v = m.ventFlows[n];
        out.Line("vent=", v.colourFrom, v.colourTo);
        if (v.flow != 0)
            out.Line("veco=", v.flow);
        Func(out, "vefl=", v.flowFunc, "V00");
    }
}

// Writes the control list. Each control writes only the fields that differ from a
// default-constructed ControlRecord.
void Controls(KeyedLineWriter& out, const ModelStore& m)
{
    if (m.controls.count > 0)
        out.Line("nctr=", m.controls.count);
    // One default record, built once, serves as the reset value for every field of every control.
    const ControlRecord reset;
    for (std::size_t n = 0; n < m.controls.count; ++n) {
        const ControlRecord& c = m.controls[n];
        out.Line("ctrl=", static_cast<long long>(n));
        if (c.sensor != reset.sensor)
            out.Line("csen=", c.sensor);
        if (!(c.targetFunc == reset.targetFunc))
            out.Text("ctgf=", std::string(c.targetFunc.View()));
        if (c.sensitivityUp != reset.sensitivityUp)
            out.Line("cstu=", c.sensitivityUp);
        if (c.sensitivityDown != reset.sensitivityDown)
            out.Line("cstd=", c.sensitivityDown);
        if (c.purpose != reset.purpose)
            out.Line("cpur=", c.purpose);
        if (c.timeOn != reset.timeOn)
            out.Line("cdto=", c.timeOn);
        if (c.timeOff != reset.timeOff)
            out.Line("cdtf=", c.timeOff);
        if (!(c.offFunc == reset.offFunc))
            out.Text("csrf=", std::string(c.offFunc.View()));
        if (!(c.onFunc == reset.onFunc))
            out.Text("cdsf=", std::string(c.onFunc.View()));
        if (c.testDeltaT != reset.testDeltaT)
            out.Line("ctdt=", c.testDeltaT);
        if (c.deltaT != reset.deltaT)
            out.Line("cdtp=", c.deltaT);
        if (c.zone1 != reset.zone1)
            out.Line("czn1=", c.zone1);
        if (c.zone2 != reset.zone2)
            out.Line("czn2=", c.zone2);
    }
}

// Writes the output nodes, output blocks and report items, each as a count line plus its records,
// then the sun obstacles.
void Output(KeyedLineWriter& out, const ModelStore& m)
{
    if (m.outputNodes.count > 0)
        out.Line("nond=", m.outputNodes.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.outputNodes.count); ++n) {
        const OutputNodeRecord& r = m.outputNodes[n];
        out.Line("onod=", static_cast<long long>(n), r.i, r.j, r.k);
    }
    if (m.outputBlocks.count > 0)
        out.Line("nobl=", m.outputBlocks.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.outputBlocks.count); ++n) {
        const OutputBlockRecord& r = m.outputBlocks[n];
        // The block bounds are written as i1, i2, j1, j2, k1, k2: each axis's pair together.
        out.Line("oblk=", static_cast<long long>(n), r.i1, r.i2, r.j1, r.j2, r.k1, r.k2);
    }
    if (m.reportItems.count > 0)
        out.Line("nrpt=", m.reportItems.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.reportItems.count); ++n) {
        const ReportItemRecord& r = m.reportItems[n];
        // Each report item packs all of its fields onto one line after its index.
        out.Line("rept=", static_cast<long long>(n), r.kind, r.number, r.subKind, r.width, r.decimals);
    }
    // A reset leaves one obstacle, so the count is always written.
    out.Line("nsob=", m.sunObstacleCount);
    // One "sobs=" line for each obstacle: its azimuth range, then its altitude range.
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.sunObstacleCount); ++n) {
        const SunObstacleRecord& s = m.sunObstacles[n];
        out.Line("sobs=", static_cast<long long>(n), s.azimuthFrom, s.azimuthTo, s.altitudeFrom,
                 s.altitudeTo);
    }
}

// What follows the block list: the lists, functions, controls and output.
void ListsToOutput(KeyedLineWriter& out, const ModelStore& m)
{
    // The order of these four calls fixes the order of the sections in the file, after the block
    // list.
    Lists(out, m);
    Functions(out, m);
    Controls(out, m);
    Output(out, m);
}

// Numbers in their shortest exact form.
constexpr kernels::BlockDataFileLayout<ModelStore> kGelmarFile{common::RealForm::Shortest, Settings, Colours,
                                                               ListsToOutput};

} // namespace

// Formats the whole model in memory and returns the bytes, without touching the disk.
std::string FormatDataFile(const ModelStore& m)
{
    return kGelmarFile.Format(m).Bytes();
}

// Formats with the target path and then saves to that path. A failed save is raised as
// EngineError.
void WriteDataFile(const ModelStore& m, const std::string& path)
{
    // The path is given to Format as well as to SaveOrThrow, unlike FormatDataFile, which has no
    // path.
    kGelmarFile.Format(m, path).SaveOrThrow<EngineError>(path);
}

} // namespace gelmar
