// The solver over the shared kernels and the solution file.
#include "dralo/model/calc/Solver.h"

#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "common/kernels/ResultFiles.h"
#include "common/kernels/SolverReadouts.h"
#include "common/kernels/VectorOps.h"
#include "dralo/model/calc/Assembly.h"
#include "dralo/model/calc/FiniteChecks.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/results/ResultOwner.h"
#include "dralo/model/store/EngineHost.h"
#include "dralo/model/store/Errors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace dralo {

namespace {

std::string Text(long long v)
{
    return std::to_string(v);
}

// A temperature the file may hold: finite and within the range of the
// colours' float values (so that what the writer makes of it reads back).
bool Plausible(double t)
{
    // NaN compares false and infinity exceeds the bound, so both are refused along with finite
    // values beyond the float range.
    return std::abs(t) <= double(std::numeric_limits<float>::max());
}

} // namespace

kernels::HeatBalanceRule BalanceRule()
{
    return {1e-10, true};
}

void ClearNodeTemperatures(RunState& run)
{
    // Sizes the vector to the equation count and zeroes every entry; with 0 equations it ends
    // empty.
    run.temperature.assign(U(run.equations), 0.0);
}

bool RunConjugateGradient(BitmapModel& m, RunState& run, EngineHost& host)
{
    // Short-circuit: without a solution the start check is skipped. Marking the solution available
    // here lets the next cycle start from this one's temperatures. A matrix must already be
    // assembled.
    if (!run.solutionAvailable || kernels::StartWorseThanNone(*run.matrix, run.rhs, run.temperature)) {
        std::fill(run.temperature.begin(), run.temperature.end(), 0.0);
        run.solutionAvailable = true;
    }
    // The iteration cap and the three stop criteria all come from the model's calc record.
    const kernels::SolverLimits limits{m.calc.iter, m.calc.mxdt, m.calc.mxod, m.calc.mxnd};
    kernels::SolverHooks hooks;
    // Esc keeps what the solve has reached: the solution file first.
    hooks.esc = [&m, &run, &host] {
        if (host.EscPressed()) {
            WriteSolutionFile(m, run);
            throw EscAbort{};
        }
        host.StepProgress();
        return false;
    };
    hooks.balanceRule = BalanceRule();
    // The readouts are updated in run.readouts and shown through host.
    return kernels::SolveShowingReadouts(*run.matrix, run.factor, run.rhs.data(), run.temperature.data(),
                                         run.work, run.solver, limits, hooks, run.readouts, host);
}

void ComputeColourTemperatureRanges(BitmapModel& m, const RunState& run)
{
    // Present colours are reset before widening, so a colour that touches no node keeps these
    // values.
    for (ColourRecord& c : m.colours)
        if (c.present) {
            c.lowestTemperature = kNoLowestTemperature;
            c.highestTemperature = kNoHighestTemperature;
        }
    auto widen = [&](int colour, std::int32_t n) {
        ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
        // Absent colours and node numbers past the temperature array are skipped. Example: a
        // colour 5 triangle on nodes 3, 7 and 9 widens colour 5 to the min and max of those three
        // temperatures.
        if (!c.present || U(n) >= run.temperature.size())
            return;
        const float t = static_cast<float>(run.temperature[U(n)]);
        c.lowestTemperature = std::min(c.lowestTemperature, t);
        c.highestTemperature = std::max(c.highestTemperature, t);
    };
    for (const MeshTriangle& t : run.mesh.triangles)
        for (std::int32_t n : t.v)
            widen(t.colour, n);
    // Border edges widen their boundary colour, so boundary colours get ranges from their edge end
    // nodes.
    for (const BorderEdge& e : run.mesh.borders) {
        widen(e.boundary, e.start);
        widen(e.boundary, e.end);
    }
}

void WriteSolutionFile(BitmapModel& m, RunState& run)
{
    // Runs first, so a non-finite value throws before ranges, fingerprint or file are touched.
    CheckSolutionFinite(run);
    ComputeColourTemperatureRanges(m, run);
    // A free cavity's air temperature: its zone's air node, stored in the
    // colour before the fingerprint is taken, since a later run may read it.
    std::vector<std::pair<int, double>> airNodes;
    for (int n = 0; n < kColourCount; ++n) {
        ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        // Only present free cavity colours with a zone index inside the zone list.
        if (!c.present || (c.type != BC_FREE && c.type != BC_FRE_S) || c.radiationZone < 0 ||
            U(c.radiationZone) >= run.radiation.zones.size())
            continue;
        const std::size_t air = U(run.radiation.zones[U(c.radiationZone)].AirNode());
        // An air node past the temperature array leaves the colour's tair unchanged and writes no
        // C line.
        if (air < run.temperature.size()) {
            c.tair = static_cast<float>(run.temperature[air]);
            airNodes.emplace_back(n, run.temperature[air]);
        }
    }
    run.resultsFingerprint = ResultsFingerprint(CalculationFingerprint(m), run.mesh.source);
    const std::string path = run.workFolder.PathToWrite(kSolutionFileName);
    kernels::ResultFileWriter w;
    // Open and Close failures both throw with the writer's own failure, so a file that was not
    // written is never taken as done.
    if (!w.Open(path))
        throw EngineError(w.Failure());
    w.Line(ResultOwnerLine(m, run.resultsFingerprint, kSolutionFormat));
    const Mesh& mesh = run.mesh;
    // ReadSolutionFile refuses the file unless these four counts match its mesh exactly.
    w.Line("D " + Text(static_cast<long long>(mesh.points.size())) + " " + Text(static_cast<long long>(mesh.triangles.size())) +
           " " + Text(static_cast<long long>(mesh.borders.size())) + " " + Text(static_cast<long long>(mesh.zoneEdges.size())));
    const SolverReadouts& r = run.readouts;
    // The reader needs this equation count to match, a largest change of at least 0, and both
    // divergences within 0..200.
    w.Line("R " + Text(run.equations) + " " + kernels::FormatShortG(r.largestChange) + " " +
           kernels::FormatShortG(r.objectDivergence) + " " + kernels::FormatShortG(r.nodeDivergence));
    std::string line;
    for (kernels::Index n = 0; n < run.equations; ++n) {
        const std::size_t e = EquationOfFileIndex(run, U(n));
        // An equation past the temperature array is written as 0.
        const double t = e < run.temperature.size() ? run.temperature[e] : 0.0;
        // assign resets the reused buffer for each N line.
        line.assign(1, 'N');
        line += ' ';
        line += kernels::FormatFixed10(t);
        w.Line(line);
    }
    for (const auto& [n, t] : airNodes)
        w.Line("C " + Text(n) + " " + kernels::FormatFixed10(t));
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        if (c.present)
            w.Line("I " + Text(n) + " " + kernels::FormatShortG(c.lowestTemperature) + " " +
                   kernels::FormatShortG(c.highestTemperature));
    }
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        // EQUIMAT colours of rule 1..4 only; the reader takes axis values 0..2.
        if (c.present && c.type == EQUIMAT && c.rule >= 1 && c.rule <= 4)
            w.Line("F " + Text(n) + " " + Text(c.flowAxis));
    }
    if (!w.Close())
        throw EngineError(w.Failure());
}

bool ReadSolutionFile(BitmapModel& m, RunState& run)
{
    // These defaults remain if the read fails, because the values read are only copied in at the
    // end.
    run.readouts.largestChange = 0.0f;
    run.readouts.objectDivergence = run.readouts.nodeDivergence = 200.0f;
    run.solutionAvailable = false;
    // Zero temperatures and no solution until the whole file is accepted.
    run.temperature.assign(U(run.equations), 0.0);

    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    // The data file's .sol is tried only when the working folder's file will not open and a data
    // path is set. Returning here skips fail(), but the temperatures were already zeroed above.
    if (!reader.Open(run.workFolder.PathToRead(kSolutionFileName)) &&
        (m.dataFilePath.empty() || !reader.Open(ReplaceExtension(m.dataFilePath, ".sol"))))
        return false;
    // Colour values are taken only from a file read whole.
    struct ColourLine {
        int key, colour;
        double a, b;
    };
    std::vector<ColourLine> colourLines;
    SolverReadouts readouts = run.readouts;
    kernels::Index values = 0;
    const Mesh& mesh = run.mesh;
    // Zeroes temperatures again because N lines before the failure may already have set some of
    // them.
    auto fail = [&] {
        std::fill(run.temperature.begin(), run.temperature.end(), 0.0);
        return false;
    };
    for (;;) {
        int key = -1;
        // The key is the letter's position in "DRNCIF": D 0, R 1, N 2, C 3, I 4, F 5.
        const common::LineStatus status = reader.ReadKeywordLine("DRNCIF", 1, key);
        if (status == common::LineStatus::End)
            break;
        if (common::IsRefused(status))
            return fail();
        const char* p = reader.Value();
        int i[4] = {};
        double d[3] = {};
        float f[3] = {};
        switch (key) {
        case 0:
            // Counts must match the present mesh; a later D line is checked the same way.
            if (!common::ScanInt(p, i[0]) || !common::ScanInt(p, i[1]) || !common::ScanInt(p, i[2]) ||
                !common::ScanInt(p, i[3]) || U(i[0]) != mesh.points.size() || U(i[1]) != mesh.triangles.size() ||
                U(i[2]) != mesh.borders.size() || U(i[3]) != mesh.zoneEdges.size() || i[0] < 0 || i[1] < 0 ||
                i[2] < 0 || i[3] < 0)
                return fail();
            break;
        case 1:
            // The !(x >= 0) form also refuses NaN. A repeated R line overwrites the earlier
            // readouts.
            if (!common::ScanInt(p, i[0]) || !common::ScanFloat(p, f[0]) || !common::ScanFloat(p, f[1]) ||
                !common::ScanFloat(p, f[2]) || i[0] != run.equations || !(f[0] >= 0) || !(f[1] >= 0 && f[1] <= 200) ||
                !(f[2] >= 0 && f[2] <= 200))
                return fail();
            readouts.largestChange = f[0];
            readouts.objectDivergence = f[1];
            readouts.nodeDivergence = f[2];
            break;
        case 2:
            // More N lines than equations are refused. Line k is stored at its equation, so file
            // order maps back to the solve numbering.
            if (!common::ScanDouble(p, d[0]) || !Plausible(d[0]) || values >= run.equations)
                return fail();
            run.temperature[EquationOfFileIndex(run, U(values++))] = d[0];
            break;
        case 3:
            // 0..255 keeps the colour usable as an index into m.colours when the lines are
            // applied.
            if (!common::ScanInt(p, i[0]) || !common::ScanDouble(p, d[0]) || !Plausible(d[0]) || i[0] < 0 ||
                i[0] > 255)
                return fail();
            colourLines.push_back({key, i[0], d[0], 0});
            break;
        case 4:
            if (!common::ScanInt(p, i[0]) || !common::ScanDouble(p, d[0]) || !common::ScanDouble(p, d[1]) ||
                !Plausible(d[0]) || !Plausible(d[1]) || i[0] < 0 || i[0] > 255)
                return fail();
            colourLines.push_back({key, i[0], d[0], d[1]});
            break;
        case 5:
            // The flow axis must be 0, 1 or 2.
            if (!common::ScanInt(p, i[0]) || !common::ScanInt(p, i[1]) || i[0] < 0 || i[0] > 255 || i[1] < 0 ||
                i[1] > 2)
                return fail();
            colourLines.push_back({key, i[0], double(i[1]), 0});
            break;
        default:
            break;
        }
    }
    // Fewer N lines than equations also refuses the file.
    if (values != run.equations)
        return fail();
    for (const ColourLine& l : colourLines) {
        ColourRecord& c = m.colours[static_cast<std::size_t>(l.colour)];
        if (l.key == 3) {
            // The air node of a free cavity; a file of another model may
            // name a colour that is of another type here.
            if (c.type == BC_FREE || c.type == BC_FRE_S)
                c.tair = static_cast<float>(l.a);
        } else if (l.key == 4) {
            // Ranges are taken for any colour type, unlike the C line's air temperature.
            c.lowestTemperature = static_cast<float>(l.a);
            c.highestTemperature = static_cast<float>(l.b);
        } else {
            c.flowAxis = static_cast<int>(l.a);
        }
    }
    // Readouts and the flag are set only after every check has passed.
    run.readouts = readouts;
    run.solutionAvailable = true;
    return true;
}

} // namespace dralo
