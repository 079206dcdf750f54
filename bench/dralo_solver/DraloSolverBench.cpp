// Dralo's calculation on a section of about 1,000,000 mesh points (a 1000 x
// 1000 pixel section at a mesh size of one pixel; 100 x 100 with
// SUITE_BENCH_SMALL=1): insulation of λ 0.01 crossed by steel studs and
// flanges of λ 100 (four decades apart), 20 °C with h 7.7 on the left and
// 0 °C with h 25 on the right. The mesh, the system (in the solve's order of
// the points) and its factor are built by the engine as a calculation
// builds them.
//
// Reported as counters of one run of BM_DraloSolver:
//  speedup_solve: time (factorisation + iterations) to come within 1e-4 K
//      of a tightly converged solution on one thread over the same on all
//      (target at least 2.5 on 8 threads); ours_s, ours_one_thread_s.
//  ours_iterations, file_order_iterations: our iterations to the accuracy
//      in the solve's order and in the order of "tmp.tri".
//  peak_bytes_per_point: growth of the peak resident memory from the
//      triangulation to the end of the tight solve, per mesh point.
//  mesh_s, system_s: the triangulation (with "tmp.tri") and the system's
//      build (mesh read back, neighbours, structure, assembly).
// BM_WholeRunAgainstEigen: the same section with the default stop limits,
// written as a data file and its bitmap and calculated by dralo-calc as a
// user would, in a process of its own (mesh, system, solve, result files,
// reports):
//  whole_run_vs_eigen: the whole run's wall time on all cores over the time
//      Eigen's ConjugateGradient with its IncompleteCholesky (one thread,
//      natural order, set-up included) takes to bring the system, in the
//      order of "tmp.tri", as close to a tight solution as the run's
//      "tmp.sol" is; target at most 1/3 (0.4 in busy mode). Eigen's AMD order
//      is left out: on these meshes it takes longer, 0.30 s against 0.19 s on
//      the small section and over four times as long on the large one, where
//      it alone kept the benchmark silent for a quarter of an hour.
//  vs_one_thread_<n>t: the run on n threads over the run on one (target at
//      most 1); peak_bytes_per_point: the run's peak resident memory (the
//      whole process) per mesh point, target below 300.
// With SUITE_BENCH_BUSY=1 two other processes keep two cores busy all the
// while. At full size (1.14 million points) the benchmark runs for the
// better part of an hour on 8 cores: two tight solves of some 10,000
// iterations, eight whole runs of one to two minutes, Eigen's solve of some
// 3500 iterations; its stages are noted on standard error.
#include "bench/BenchSupport.h"
#include "bench/DraloBenchModel.h"
#include "bench/EigenReference.h"
#include "bench/WholeRuns.h"
#include "common/core/ErrorCode.h"
#include "dralo/model/Engine.h"
#include "dralo/model/calc/Assembly.h"
#include "dralo/model/calc/Solver.h"
#include "dralo/model/calc/SystemCheck.h"
#include "dralo/model/check/ModelCheck.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/files/DataFile.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/mesh/MeshBuild.h"
#include "dralo/model/mesh/SolveOrder.h"
#include "dralo/model/store/BoundaryEdges.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

int SectionPixels()
{
    return bench::Small() ? 100 : 1000;
}

// The system of the mesh in "tmp.tri" as a calculation builds it, its
// points in the solve's order or (inSolveOrder false) in the file's.
void BuildSystem(dralo::BitmapModel& m, dralo::RunState& run, dralo::EngineHost& host, bool inSolveOrder)
{
    dralo::ReadMeshFile(m, run.workFolder, run.mesh);
    if (inSolveOrder)
        run.solveNumber = dralo::OrderMeshForSolve(run.mesh);
    dralo::BuildMeshNeighbours(run.mesh, host);
    run.equations = static_cast<kernels::Index>(run.mesh.points.size());
    dralo::ApplyBorderlineBcs(m, run, host);
    dralo::BuildMatrixStructure(run, host);
    dralo::ClearNodeTemperatures(run);
    dralo::AssembleCoefficients(m, run, host);
    dralo::PrepareCycleSystem(m, run, false);
}

// Iterations from zero until the temperatures lie within the accuracy of
// the reference, counted on a probe that is stopped as the user would, by
// Esc, once it got there.
int IterationsToAccuracy(dralo::RunState& run, const std::vector<double>& reference, double accuracy,
                         const kernels::SolverHooks& hooks);

double MaxDifference(const std::vector<double>& u, const std::vector<double>& v)
{
    double worst = 0.0;
    for (std::size_t i = 0; i < u.size(); ++i)
        worst = std::max(worst, std::abs(u[i] - v[i]));
    return worst;
}

void BM_DraloSolver(benchmark::State& state)
{
    const double accuracy = 1e-4;
    for (auto _ : state) {
        dralo::NullEngineHost host;
        dralo::Engine engine(host);
        engine.run.workFolder = common::RunFolder::Current(); // works here, as a driver does
        engine.model = bench::DraloSection(SectionPixels());
        dralo::BitmapModel& m = engine.model;
        dralo::RunState& run = engine.run;
        const long baseline = bench::ProcStatus("VmRSS");
        bench::ResetPeakMemory();

        auto tMesh = Clock::now();
        {
            dralo::CheckCalculationModel(m, host);
            dralo::MeshBuild build;
            dralo::BuildMesh(m, build, host);
            dralo::WriteMeshFile(m, build.contours, build.triangles, run.workFolder);
        }
        const double meshSeconds = Seconds(tMesh);

        auto tSystem = Clock::now();
        BuildSystem(m, run, host, true);
        const double systemSeconds = Seconds(tSystem);
        dralo::FactorIncompleteCholesky(run, host);
        bench::Note("mesh and system of " + std::to_string(run.equations) + " points built; the tight solve");

        // The tight solution.
        kernels::SolverHooks hooks;
        hooks.balanceRule = dralo::BalanceRule();
        kernels::SolverState tight;
        kernels::SolveConjugateGradient(*run.matrix, run.factor, run.rhs.data(), run.temperature.data(), run.work,
                                        tight, {200000, 1e-11, 1e-9, 1e-9}, hooks);
        const long peak = bench::ProcStatus("VmHWM");
        const std::vector<double> reference = run.temperature;

        bench::Note("tight solve: " + std::to_string(tight.iterations) + " iterations; our solves to the accuracy");
        const int needed = IterationsToAccuracy(run, reference, accuracy, hooks);

        // Timed: the factor and that many iterations from zero.
        auto timedSolve = [&] {
            std::fill(run.temperature.begin(), run.temperature.end(), 0.0);
            kernels::SolverState timed;
            auto t0 = Clock::now();
            dralo::FactorIncompleteCholesky(run, host);
            kernels::SolveConjugateGradient(*run.matrix, run.factor, run.rhs.data(), run.temperature.data(),
                                            run.work, timed, {needed, 0, 0, 0}, hooks);
            return Seconds(t0);
        };
        const double ours = timedSolve();
        const double ourError = MaxDifference(run.temperature, reference);

        // The same on one thread: on a machine that other processes keep busy
        // a team's threads wait for each other.
        const int threads = run.work.team.Size();
        run.work.team = kernels::ThreadTeam(1);
        const double oneThread = timedSolve();

        // The iterations in the order of "tmp.tri".
        bench::Note("the same in the order of tmp.tri");
        int fileOrderIterations = 0;
        {
            std::vector<double> fileReference(reference.size());
            for (std::size_t i = 0; i < reference.size(); ++i)
                fileReference[i] = reference[dralo::EquationOfFileIndex(run, i)];
            dralo::RunState fileRun;
            fileRun.workFolder = common::RunFolder::Current();
            BuildSystem(m, fileRun, host, false);
            dralo::FactorIncompleteCholesky(fileRun, host);
            fileOrderIterations = IterationsToAccuracy(fileRun, fileReference, accuracy, hooks);
        }

        state.counters["points"] = double(run.equations);
        state.counters["triangles"] = double(run.mesh.triangles.size());
        state.counters["peak_bytes_per_point"] = double(peak - baseline) / double(run.equations);
        state.counters["mesh_s"] = meshSeconds;
        state.counters["system_s"] = systemSeconds;
        state.counters["tight_iterations"] = tight.iterations;
        state.counters["ours_s"] = ours;
        state.counters["ours_iterations"] = needed;
        state.counters["ours_error_K"] = ourError;
        state.counters["threads"] = threads;
        state.counters["ours_one_thread_s"] = oneThread;
        state.counters["speedup_solve"] = oneThread / ours;
        state.counters["file_order_iterations"] = fileOrderIterations;
        state.counters["load"] = bench::LoadAverage();
    }
    std::remove(dralo::kMeshFileName);
}

int IterationsToAccuracy(dralo::RunState& run, const std::vector<double>& reference, double accuracy,
                         const kernels::SolverHooks& hooks)
{
    int needed = -1;
    std::fill(run.temperature.begin(), run.temperature.end(), 0.0);
    kernels::SolverState probe;
    kernels::SolverHooks watch = hooks;
    watch.progress = [&](const kernels::SolverState& p) {
        if (needed < 0 && p.iterations > 1 && MaxDifference(run.temperature, reference) < accuracy)
            needed = p.iterations - 1;
    };
    watch.esc = [&] { return needed >= 0; };
    try {
        kernels::SolveConjugateGradient(*run.matrix, run.factor, run.rhs.data(), run.temperature.data(), run.work,
                                        probe, {200000, 0, 0, 0}, watch);
    } catch (const common::EngineException&) {
    }
    return needed;
}

void BM_WholeRunAgainstEigen(benchmark::State& state)
{
    for (auto _ : state) {
        dralo::BitmapModel m = bench::DraloSection(SectionPixels());
        m.dataFilePath = "section.drl";
        m.bitmapPath = "section.bmp";
        if (!dralo::WriteModelBmp(m, m.bitmapPath)) {
            state.SkipWithError("cannot write the bitmap");
            return;
        }
        dralo::WriteDataFile(m, dralo::ColourTable{}, m.dataFilePath);
        bench::Note("whole runs of dralo-calc");
        const int repeats = bench::Small() ? 1 : 2;
        const bench::WholeRuns runs = bench::RunAtEveryThreadCount(DRALO_CALC_EXE, {"section.drl"}, repeats,
                                                                   [] { std::filesystem::remove("tmp.sol"); });
        if (!runs.ok) {
            state.SkipWithError("dralo-calc failed");
            return;
        }

        // The run's mesh and solution in the order of "tmp.tri", and the
        // same system solved tightly here.
        dralo::NullEngineHost host;
        dralo::RunState run;
        run.workFolder = common::RunFolder::Current();
        BuildSystem(m, run, host, false);
        if (!dralo::ReadSolutionFile(m, run)) {
            state.SkipWithError("the run's tmp.sol does not read");
            return;
        }
        const std::vector<double> solution = run.temperature;
        bench::Note("the tight solve of the file's system");
        dralo::FactorIncompleteCholesky(run, host);
        kernels::SolverHooks hooks;
        hooks.balanceRule = dralo::BalanceRule();
        kernels::SolverState tight;
        std::fill(run.temperature.begin(), run.temperature.end(), 0.0);
        kernels::SolveConjugateGradient(*run.matrix, run.factor, run.rhs.data(), run.temperature.data(), run.work,
                                        tight, {200000, 1e-11, 1e-9, 1e-9}, hooks);
        const double runError = MaxDifference(solution, run.temperature);
        bench::Note("Eigen's solves to the run's accuracy");
        int eigenIterations = 0;
        const double eigen = bench::EigenNaturalSeconds(*run.matrix, run.rhs.data(), run.temperature.data(),
                                                        std::max(runError, 1e-9), eigenIterations);

        const double points = double(run.mesh.points.size());
        state.counters["points"] = points;
        state.counters["run_error_K"] = runError;
        state.counters["eigen_s"] = eigen;
        state.counters["eigen_iterations"] = eigenIterations;
        state.counters["whole_run_vs_eigen"] = runs.all.seconds / eigen;
        bench::ReportWholeRuns(state, runs, points, "peak_bytes_per_point");
    }
    // The result files, the model and the reports the runs wrote beside it.
    for (const char* file : {"tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"})
        std::remove(file);
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("section", 0) == 0)
            std::filesystem::remove(e.path());
}

} // namespace

BENCHMARK(BM_DraloSolver)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WholeRunAgainstEigen)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return bench::Main(argc, argv);
}
