// The readers of the result files for the outputs: each line is checked
// against the counts of the mesh file before anything is stored, so a file
// of another model, a truncated one or garbage ends with a message and never
// with values beyond the arrays.
#include "dralo/model/results/MeshResults.h"

#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "dralo/model/mesh/MeshFile.h"
#include "dralo/model/results/ResultOwner.h"
#include "dralo/model/store/TempFiles.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace dralo {

namespace {

// A file of the working folder as a message names it (its bare name
// without a folder).
std::string NameInFolder(const common::RunFolder& workFolder, const char* name)
{
    return workFolder.PathOf(name).value_or(name);
}

// A broken rule in the file being read.
struct BadLine {};

bool ScanInts(const char* p, int* v, int n)
{
    for (int k = 0; k < n; ++k) {
        if (!common::ScanInt(p, v[k])) {
            return false;
        }
    }
    return true;
}

bool ScanFloats(const char* p, float* v, int n)
{
    for (int k = 0; k < n; ++k) {
        if (!common::ScanFloat(p, v[k])) {
            return false;
        }
    }
    return true;
}

void Require(bool ok)
{
    if (!ok) {
        throw BadLine();
    }
}

// A value the float arrays can hold.
float ToFloat(double v)
{
    Require(std::abs(v) <= FLT_MAX);
    return static_cast<float>(v);
}

// The model's result files (FindModelResults).
struct ModelResultFiles {
    std::string mesh, solution, flows, fluxes; // empty: the model has none
    std::string meshRecord;                    // the mesh file's record then
};

// Whether the result file at the path is the run's of this fingerprint.
bool IsModelsFile(const std::string& path, const std::string& fingerprint, const char* format)
{
    return common::FileRecordsOwner(path, kOwnerRecordLetter, ResultFileOwner(fingerprint, format));
}

// The model's results lie in one place: the working folder when its
// "tmp.sol" is the model's, else beside the data file (its name with the
// extensions) when the solution there is. A solution is the model's when its
// record holds the fingerprint of the model as it stands with the record of
// the mesh file beside it, and that mesh was made from the model (or does
// not say what from). The flow and flux files count only with the same
// record; a run stopped by Esc leaves none, and another run's are never
// taken for them.
ModelResultFiles FindModelResults(const BitmapModel& m, const common::RunFolder& workFolder)
{
    const std::string calculation = CalculationFingerprint(m);
    const std::string meshSource = MeshSourceFingerprint(m);
    auto at = [&](bool working, const char* tmpName, const char* extension) {
        return working ? workFolder.PathToRead(tmpName)
                       : common::CompanionFilePath(m.dataFilePath, extension);
    };
    for (const bool working : {true, false}) {
        ModelResultFiles files;
        files.solution = at(working, kSolutionFileName, "sol");
        if (files.solution.empty() || !FileExists(files.solution)) {
            continue;
        }
        files.mesh = at(working, kMeshFileName, "tri");
        files.meshRecord = MeshFileRecord(files.mesh);
        const std::string fingerprint = ResultsFingerprint(calculation, files.meshRecord);
        if ((!files.meshRecord.empty() && files.meshRecord != meshSource) ||
            !IsModelsFile(files.solution, fingerprint, kSolutionFormat)) {
            continue;
        }
        files.flows = at(working, kFlowFileName, "flw");
        if (!IsModelsFile(files.flows, fingerprint, kFlowFormat)) {
            files.flows.clear();
        }
        files.fluxes = at(working, kFluxFileName, "flx");
        if (!IsModelsFile(files.fluxes, fingerprint, kFluxFormat)) {
            files.fluxes.clear();
        }
        return files;
    }
    return {};
}

// Opens the result file; EngineError FileOpen when it cannot be.
void OpenResultFile(const std::string& path, common::KeywordLineReader& reader)
{
    if (!reader.Open(path)) {
        throw EngineError::FileOpen(path);
    }
}

// Next keyed line; false at the end. A line without a key is passed over.
bool NextLine(common::KeywordLineReader& reader, const char* keys, int& key)
{
    for (;;) {
        const common::LineStatus status = reader.ReadKeywordLine(keys, 1, key);
        if (status == common::LineStatus::End) {
            return false;
        }
        Require(!common::IsRefused(status));
        if (key >= 0) {
            return true;
        }
    }
}

bool IsFreeCavity(const BitmapModel& m, int colour)
{
    const int type = m.colours[static_cast<std::size_t>(colour)].type;
    return type == BC_FREE || type == BC_FRE_S;
}

// The first pass counts the radiation edges, the second stores them; the
// second must meet no more than the first counted.
void AddRadiationEdge(MeshResults& r, bool store, std::size_t& count, int start, int end, int colour)
{
    if (store) {
        Require(count < r.radiationEdges.size());
        r.radiationEdges[count] = {start, end, static_cast<std::uint8_t>(colour)};
    }
    ++count;
}

// The mesh's record (its F line) goes to `record`.
void ReadMeshPass(const BitmapModel& m, common::KeywordLineReader& reader, MeshResults& r, bool edgesOnly,
                  std::string& record)
{
    bool counted = false;
    int points = 0, triangles = 0, borders = 0, zones = 0;
    std::size_t pointsRead = 0, trianglesRead = 0;
    int bordersRead = 0;
    std::size_t radiation = 0;
    int key = -1;
    while (NextLine(reader, "DPTBAF", key)) {
        int v[5] = {};
        if (key == 5) {
            if (!counted && record.empty()) {
                std::string_view value = reader.ValueView();
                while (!value.empty() && value.front() == ' ') {
                    value.remove_prefix(1);
                }
                record = std::string(value);
            }
            continue;
        }
        if (key == 0) {
            Require(!counted && ScanInts(reader.Value(), v, 4) && v[0] > 0 && v[1] > 0 && v[2] >= 0 && v[3] >= 0);
            counted = true;
            points = v[0];
            triangles = v[1];
            borders = v[2];
            zones = v[3];
            r.zones = zones;
            continue;
        }
        Require(counted);
        if (key == 1) {
            Require(ScanInts(reader.Value(), v, 3) && v[0] == static_cast<int>(pointsRead) + 1 && v[0] <= points &&
                    v[1] >= 0 && v[2] >= 0);
            if (!edgesOnly) {
                r.points.push_back({v[1], v[2], 0.0f, 0.0f});
            }
            ++pointsRead;
        } else if (key == 2) {
            Require(ScanInts(reader.Value(), v, 4) && v[0] >= 0 && v[0] <= 255 &&
                    trianglesRead < static_cast<std::size_t>(triangles));
            ResultTriangle t;
            t.colour = static_cast<std::uint8_t>(v[0]);
            for (int k = 0; k < 3; ++k) {
                const long long index = v[k + 1] < 0 ? -static_cast<long long>(v[k + 1]) : v[k + 1];
                Require(index >= 1 && index <= points);
                t.v[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(index - 1);
                if (v[k + 1] < 0) {
                    t.contour |= static_cast<std::uint8_t>(1 << k);
                }
            }
            if (!edgesOnly) {
                r.triangles.push_back(t);
            }
            ++trianglesRead;
        } else if (key == 3) {
            Require(ScanInts(reader.Value(), v, 5) && v[0] >= 0 && v[0] <= 255 && v[1] >= 0 && v[1] <= 255 &&
                    v[2] >= 0 && v[2] <= zones && v[3] >= 1 && v[3] <= points && v[4] >= 1 && v[4] <= points &&
                    bordersRead < borders);
            ++bordersRead;
            if (!edgesOnly) {
                r.zoneBorders.push_back({v[3] - 1, v[4] - 1, static_cast<std::uint8_t>(v[1])});
            }
            if (IsFreeCavity(m, v[1])) {
                AddRadiationEdge(r, edgesOnly, radiation, v[3] - 1, v[4] - 1, v[1]);
            }
        } else {
            Require(zones > 0 && ScanInts(reader.Value(), v, 3) && v[0] >= 0 && v[0] <= 255 && v[1] >= 1 &&
                    v[1] <= points && v[2] >= 1 && v[2] <= points);
            AddRadiationEdge(r, edgesOnly, radiation, v[1] - 1, v[2] - 1, v[0]);
        }
    }
    Require(counted && pointsRead == static_cast<std::size_t>(points) &&
            trianglesRead == static_cast<std::size_t>(triangles) && bordersRead == borders);
    if (!edgesOnly) {
        r.borderEdges = borders;
        r.radiationEdges.assign(radiation, RadiationEdge());
    }
}

// Reads the mesh the model's solution was computed on, the one with the
// record FindModelResults found: a mesh file that another run has put in its
// place since is not the model's.
void ReadMesh(const BitmapModel& m, const ModelResultFiles& files, const common::RunFolder& workFolder,
              MeshResults& r)
{
    const std::string& path = files.mesh;
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    if (!FileExists(path)) {
        throw EngineError::ResultFile(NameInFolder(workFolder, kMeshFileName));
    }
    OpenResultFile(path, reader);
    std::string record;
    try {
        ReadMeshPass(m, reader, r, false, record);
        std::stable_sort(r.zoneBorders.begin(), r.zoneBorders.end(),
                         [](const RadiationEdge& a, const RadiationEdge& b) { return a.start < b.start; });
        if (!r.radiationEdges.empty()) {
            reader.Close();
            OpenResultFile(path, reader);
            std::string again;
            ReadMeshPass(m, reader, r, true, again);
            std::stable_sort(r.radiationEdges.begin(), r.radiationEdges.end(),
                             [](const RadiationEdge& a, const RadiationEdge& b) { return a.start < b.start; });
        }
    } catch (const BadLine&) {
        throw EngineError::Syntax(path, reader.LineCounter());
    }
    if (record != files.meshRecord) {
        throw EngineError::ResultFile(NameInFolder(workFolder, kMeshFileName));
    }
}

void ReadSolution(BitmapModel& m, const std::string& path, MeshResults& r)
{
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    r.largestChange = 0.0f;
    r.objectDivergence = 200.0f;
    r.nodeDivergence = 200.0f;
    OpenResultFile(path, reader);
    try {
        std::size_t temperatures = 0;
        int key = -1;
        while (NextLine(reader, "DRNCIF", key)) {
            const char* p = reader.Value();
            int v[3] = {};
            if (key == 0) {
                Require(ScanInts(p, v, 3) && v[0] == static_cast<int>(r.points.size()) &&
                        v[1] == static_cast<int>(r.triangles.size()) && v[2] == r.borderEdges);
            } else if (key == 1) {
                float f[3] = {};
                Require(common::ScanInt(p, v[0]) && ScanFloats(p, f, 3) && v[0] > 0 && f[0] >= 0 && f[1] >= 0 &&
                        f[1] <= 200 && f[2] >= 0 && f[2] <= 200);
                r.equations = v[0];
                r.largestChange = f[0];
                r.objectDivergence = f[1];
                r.nodeDivergence = f[2];
            } else if (key == 2) {
                double t = 0;
                Require(common::ScanDouble(p, t));
                // Beyond the mesh points come the radiation nodes.
                if (temperatures < r.points.size()) {
                    r.points[temperatures].temperature = ToFloat(t);
                }
                ++temperatures;
            } else if (key == 3) {
                double t = 0;
                Require(common::ScanInt(p, v[0]) && v[0] >= 0 && v[0] <= 255 && common::ScanDouble(p, t));
                m.colours[static_cast<std::size_t>(v[0])].tair = ToFloat(t);
            } else if (key == 4) {
                double lo = 0, hi = 0;
                Require(common::ScanInt(p, v[0]) && v[0] >= 0 && v[0] <= 255 && common::ScanDouble(p, lo) &&
                        common::ScanDouble(p, hi));
                ColourRecord& c = m.colours[static_cast<std::size_t>(v[0])];
                c.lowestTemperature = ToFloat(lo);
                c.highestTemperature = ToFloat(hi);
            }
        }
        Require(temperatures >= r.points.size());
    } catch (const BadLine&) {
        throw EngineError::Syntax(path, reader.LineCounter());
    }
}

// Without a flow file of the model's the flows stay as they are.
void ReadFlows(BitmapModel& m, const std::string& path, MeshResults& r)
{
    if (path.empty()) {
        return;
    }
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    OpenResultFile(path, reader);
    try {
        std::size_t read = 0;
        int key = -1;
        while (NextLine(reader, "DTB", key)) {
            const char* p = reader.Value();
            int v[3] = {};
            float f[3] = {};
            if (key == 0) {
                Require(ScanInts(p, v, 3) && v[0] == static_cast<int>(r.points.size()) &&
                        v[1] == static_cast<int>(r.triangles.size()) && v[2] == r.borderEdges);
            } else if (key == 1) {
                Require(ScanFloats(p, f, 3) && read < r.triangles.size());
                std::copy(f, f + 3, r.triangles[read].flow.begin());
                ++read;
            } else {
                Require(common::ScanInt(p, v[0]) && v[0] >= 0 && v[0] <= 255 && ScanFloats(p, f, 2) && f[0] >= 0 &&
                        f[1] >= 0);
                ColourRecord& c = m.colours[static_cast<std::size_t>(v[0])];
                c.heatFlowIn = f[0];
                c.heatFlowOut = f[1];
            }
        }
        Require(read == r.triangles.size());
    } catch (const BadLine&) {
        throw EngineError::Syntax(path, reader.LineCounter());
    }
}

// Without a flux file of the model's every flux is 0.
void ReadFluxes(const std::string& path, MeshResults& r)
{
    for (ResultPoint& p : r.points) {
        p.flux = 0.0f;
    }
    if (path.empty()) {
        return;
    }
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    OpenResultFile(path, reader);
    try {
        std::size_t read = 0;
        int key = -1;
        while (NextLine(reader, "DN", key)) {
            const char* p = reader.Value();
            if (key == 0) {
                int n = 0;
                Require(common::ScanInt(p, n) && n == static_cast<int>(r.points.size()));
            } else {
                float f = 0;
                Require(common::ScanFloat(p, f));
                if (read < r.points.size()) {
                    r.points[read].flux = f;
                }
                ++read;
            }
        }
        Require(read >= r.points.size());
    } catch (const BadLine&) {
        throw EngineError::Syntax(path, reader.LineCounter());
    }
}

} // namespace

void ReadResults(BitmapModel& m, const common::RunFolder& workFolder, MeshResults& r)
{
    FreeFillBuffers(r);
    const ModelResultFiles files = FindModelResults(m, workFolder);
    if (files.solution.empty()) {
        throw EngineError::ResultFile(NameInFolder(workFolder, kSolutionFileName));
    }
    // Memory that cannot be had names the file being read.
    auto read = [&](const std::string& path, auto&& reader) {
        try {
            reader();
        } catch (const std::bad_alloc&) {
            FreeFillBuffers(r);
            throw EngineError::Memory(path);
        }
    };
    read(files.mesh, [&] { ReadMesh(m, files, workFolder, r); });
    read(files.solution, [&] { ReadSolution(m, files.solution, r); });
    read(files.flows, [&] { ReadFlows(m, files.flows, r); });
    read(files.fluxes, [&] { ReadFluxes(files.fluxes, r); });
}

bool SolutionFileExists(const BitmapModel& m, const common::RunFolder& workFolder)
{
    return !FindModelResults(m, workFolder).solution.empty();
}

bool FinishedResultsExist(const BitmapModel& m, const common::RunFolder& workFolder)
{
    return !FindModelResults(m, workFolder).flows.empty();
}

void FreeFillBuffers(MeshResults& r)
{
    r = MeshResults();
}

} // namespace dralo
