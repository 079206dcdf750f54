// The fingerprint of a steady block model (".nvk") as its calculation takes
// it: every value a run reads, and nothing else. The block program records it
// in the result files it writes, so that they are shown only for that model;
// a program that writes such a data file computes it too, to tell whether
// the results saved beside the file are the model's it wrote.
//
// Counted: the grid unit and widths, the blocks in order, every colour in use
// with its type, rule and values, the node, border-face and material
// boundary conditions, and the calculation settings (the view-factor ones,
// `vwfc` and `rays`, only when a radiating colour has its view factors
// traced). Left out:
// what no calculation reads (the title, the clip box, the view point, the
// scale limits, the report and area settings, the colours' names, display
// colours and patterns, colours not in use) and what a run writes back into
// the model (the air temperature of a BC_FREE or BC_FRE_S cavity), and a
// BC_FRE_S colour's `temp`, which its air node replaces. An EQUIMAT colour's
// name counts: its cavity rule reads the emissivities "e1=... e2=..." in it.
// The surface-rule values a run derives count as they stand after the run:
// a run recomputes its fingerprint from the model it leaves.
#pragma once
#include "common/core/CompanionFiles.h"
#include "common/core/Fingerprint.h"
#include "common/core/ResultOwner.h"
#include "common/kernels/ColourTypes.h"
#include "common/kernels/NvkCalcParameters.h"
#include "common/kernels/NvkModel.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kernels {

// A colour type whose cells radiate across a cavity (or through a
// transparent body): a model with one in use has its view factors traced,
// which reads `rays` and `vwfc`.
inline bool IsNvkRadiatingType(int type)
{
    return type == kBcFree || type == kBcSky || type == kBcNoSky || type == kTransparentMaterial;
}

template <class Model> bool NvkTracesViewFactors(const Model& m)
{
    for (const auto& c : m.colours)
        if (c.inUse && IsNvkRadiatingType(c.type))
            return true;
    return false;
}

// The model's fingerprint (Fingerprint::Hex()); the model is the block
// program's store or an NvkModel, whose records share the field names.
template <class Model> std::string NvkRunFingerprint(const Model& m, const NvkCalcParameters& calc)
{
    common::Fingerprint f;
    f.AddText("nvk run 1");
    f.Add(m.gridUnit);
    for (const auto& a : m.axes) {
        f.Add(a.n);
        for (std::size_t c = 0; c < a.n; ++c)
            f.Add(a.widths[c]);
    }
    f.Add(m.blocks.count);
    for (std::size_t b = 0; b < static_cast<std::size_t>(m.blocks.count); ++b) {
        const auto& r = m.blocks[b];
        f.Add(r.colour).Add(r.x1).Add(r.x2).Add(r.y1).Add(r.y2).Add(r.z1).Add(r.z2);
    }
    for (std::size_t n = 0; n < m.colours.size(); ++n) {
        const auto& c = m.colours[n];
        if (!c.inUse)
            continue;
        const bool zoneAir = c.type == kBcFree || c.type == kBcFreeSolar;
        f.Add(n).Add(c.type).Add(c.rule);
        f.Add(c.lambda).Add(c.epsilon).Add(c.type == kBcFreeSolar ? 0.0f : c.temperature);
        f.Add(c.hGlobal).Add(c.flux).Add(zoneAir ? 0.0f : c.airTemperature);
        f.Add(c.hConvective).Add(c.qConvective).Add(c.radiantTemperature);
        f.Add(c.con1).Add(c.con2).Add(c.con3);
        f.AddText(c.type == kEquivalentMaterial ? std::string_view(c.name) : std::string_view());
    }
    f.Add(m.nodeBcs.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.nodeBcs.count); ++n) {
        const auto& r = m.nodeBcs[n];
        f.Add(r.type).Add(r.i).Add(r.j).Add(r.k).Add(r.temperature).Add(r.power);
    }
    f.Add(m.borderBcs.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.borderBcs.count); ++n) {
        const auto& r = m.borderBcs[n];
        f.Add(r.colour1).Add(r.colour2).Add(r.type).Add(r.temperature).Add(r.flux);
    }
    f.Add(m.materialBcs.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.materialBcs.count); ++n) {
        const auto& r = m.materialBcs[n];
        f.Add(r.colour).Add(r.type).Add(r.temperature).Add(r.power);
    }
    f.Add(calc.linearRadiation).Add(calc.hrBlack).Add(calc.recalcCen).Add(calc.airspaceDeltaT);
    f.Add(calc.cycles).Add(calc.iterations).Add(calc.maxDeltaT).Add(calc.maxObjectDivergence);
    f.Add(calc.maxNodeDivergence).Add(calc.maxCycleChange);
    if (NvkTracesViewFactors(m))
        f.Add(calc.minViewFactor).Add(calc.rays);
    return f.Hex();
}

// The fingerprint the block program gives the model of a file that the
// shared reader (ReadNvkModel) read into m, or nothing when the file leaves
// a value the run reads to that program's own start-up values: a colour in
// use that no `colr` line describes, or a calculation setting it lacks (the
// view-factor ones only matter for a model with radiating colours), or one that
// does not scan as that program's reader scans it.
std::optional<std::string> NvkFileRunFingerprint(const NvkModel& m);

// The owner record of the block program's result files: "M novelk <format>
// <fingerprint> <model>" on the first line, which the solution reader (its
// letters are "DRNCTQ") and the heat-flux reader (five numbers a line) pass
// over. Its formats are "sol" and "flx".
inline constexpr char kNvkResultLetter = 'M';
inline common::ResultOwner NvkResultOwner(std::string_view format, std::string fingerprint)
{
    return {"novelk", std::string(format), std::move(fingerprint)};
}

// The fingerprint of the model in the block program's data file at dataFile
// as it stands now (NvkFileRunFingerprint); none where there is no such
// file, it cannot be read, or it tells none.
std::optional<std::string> NvkFileRunFingerprintAt(const std::string& dataFile);

// Whether the file at path is a result file of the format that the block
// program wrote for the model of one of the fingerprints (its record names
// it); false for none.
bool IsNvkResultFileOf(const std::string& path, std::string_view format,
                       std::initializer_list<const std::optional<std::string>*> fingerprints);

// The changes beside a data file of the block program's format, and the
// files at the results' names that stay although they are not the model's.
struct NvkResultChanges {
    std::vector<common::CompanionChange> changes;
    std::vector<std::string> kept;
};

// What a program that is not the block program does beside the data file
// it writes: the file's ".sol" and ".flx" stay where their record names the
// model the file is to hold (fingerprint, NvkFileRunFingerprint), so that
// the block program opens the file with them; results the block program
// wrote for the model of the file replaced (NvkFileRunFingerprintAt) go;
// any other file at those names (the user's own, another model's results)
// goes only where `mayGo` says so, and is kept otherwise. A Save checks the
// changes before it writes (common::CheckCompanionChanges).
NvkResultChanges OtherModelsNvkResults(const std::string& dataFile,
                                       const std::optional<std::string>& fingerprint,
                                       const common::OtherResultFileQuestion& mayGo);

// Removes those files after the data file was written. A link at such a
// name is removed, never followed. False when one that should go cannot be
// removed.
bool RemoveOtherModelsNvkResults(const std::string& dataFile, const std::optional<std::string>& fingerprint,
                                 const common::OtherResultFileQuestion& mayGo);

} // namespace kernels
