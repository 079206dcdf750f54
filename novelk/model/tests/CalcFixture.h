// Test fixture of the calculation tests: small models built in the store,
// calculated as the calculation window calculates them, read out at grid
// points; tight stop limits for comparisons with references; and helpers
// that assemble a model's system for a dense Eigen solve.
#pragma once
#include "ModelFixture.h"
#include "novelk/model/calc/Assembly.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/calc/Zones.h"
#include "novelk/model/files/ParameterFile.h"

#include <Eigen/Dense>
#include <cstdio>

namespace novelk::test {

// A figure of a comparison for the test report, three significant digits.
inline std::string Figure(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

// Answers the questions as told (Yes when no answer is left), counts the
// progress windows and keeps the read-outs.
class CalcHost : public RecordingHost {
  public:
    MessageAnswer MessageBox(std::string_view text, MessageStyle style) override
    {
        NullEngineHost::MessageBox(text, style);
        if (answers.empty())
            return style == MessageStyle::Ok || style == MessageStyle::OkCancel ? MessageAnswer::Ok
                                                                                : MessageAnswer::Yes;
        const MessageAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    void RunProgressWindow(ProgressWindow window, const std::function<void()>& work) override
    {
        windows.push_back(window);
        work();
    }
    void ShowCycle(int cycle) override
    {
        cycles.push_back(cycle);
        last = {};
        // Esc between the start read and the solve, as in the assembly.
        if (escAtCycle)
            throw EscAbort{};
    }
    void ShowSolverProgress(const SolverReadouts& r) override { last = r; }
    void ShowNodeCount(long long n) override { nodeCount = n; }
    void RefillColours() override { calls.push_back("colours"); }
    void ShowTemperatures() override { calls.push_back("temperatures"); }
    bool EscPressed() override
    {
        return (escAfter >= 0 && ++polls > escAfter) || (escAtStep >= 0 && last.steps >= escAtStep);
    }

    std::vector<MessageAnswer> answers;
    std::vector<ProgressWindow> windows;
    std::vector<int> cycles;
    SolverReadouts last;
    long long nodeCount = -1;
    long escAfter = -1; // Esc once this many polls have passed; -1 never
    long polls = 0;
    int escAtStep = -1;      // Esc once the solver has shown this step; -1 never
    bool escAtCycle = false; // Esc as a cycle begins
};

class CalcTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        model.dataFilePath = "model.nvk";
        model.calc.cycles = 1;
    }
    // The example of the program folder opened as the program opens it: the
    // parameter file and the start-up model read first, the example copied
    // here under its name and read; the message of a failed read, or "".
    std::string OpenExampleAsStarted(const std::string& example)
    {
        CurrentOutputSettings current;
        ReadParameterFile(parameters, current, SUITE_EXAMPLES_DIR);
        ReadStartupModel(model, run, parameters, SUITE_EXAMPLES_DIR,
                         std::string(SUITE_EXAMPLES_DIR) + "/Novelk.nvk", calcHost);
        WriteBytes(example, ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + example));
        return ReadFile(example);
    }
    // Stop limits far below the tolerances of the comparisons.
    void Tight()
    {
        model.calc.iterations = 100000;
        model.calc.maxDeltaT = 1e-11f;
        model.calc.maxObjectDivergence = 1e-7f;
        model.calc.maxNodeDivergence = 1e-5f;
        model.calc.maxCycleChange = 1e-9f;
    }
    // The calculation as its window runs it; "" or the message of the error.
    std::string Calculate()
    {
        const WorkOutcome outcome = RunCalculation(model, run, calcHost);
        if (outcome.error)
            return outcome.error->Message();
        return outcome.Normal() ? "" : "aborted";
    }
    std::string ViewFactors()
    {
        const WorkOutcome outcome = RunViewFactorWork(model, run, calcHost);
        if (outcome.error)
            return outcome.error->Message();
        return outcome.Normal() ? "" : "aborted";
    }
    double T(long long i, long long j, long long k) const { return GetNodeValueAt(model, run, i, j, k); }
    // A boundary colour: BC_SIMPL with temperature and h.
    void Surface(int n, float temperature, float h)
    {
        SetColour(n, BC_SIMPL, 1.0f, temperature, h);
    }
    void Material(int n, float lambda) { SetColour(n, MATERIAL, lambda); }
    // One material cell (λ 1) between the inside (20 °C, h 7.7) and the
    // outside (0 °C, h 25) on a 3 x 1 x 1 grid of unit cells.
    void ThreeCellWall()
    {
        SetUnitGrid(3, 1, 1);
        Surface(10, 20, 7.7f);
        Material(1, 1.0f);
        Surface(12, 0, 25);
        AddBlock(10, 0, 1, 0, 1, 0, 1);
        AddBlock(1, 1, 2, 0, 1, 0, 1);
        AddBlock(12, 2, 3, 0, 1, 0, 1);
    }
    // A wall with a BC_FREE cavity, on a refined grid (no minimum-grid question).
    void CavityWall()
    {
        SetGrid({1, 0.1f, 0.05f, 0.05f, 0.1f, 1}, {0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f});
        Surface(10, 20, 7.7f);
        Surface(12, 0, 25);
        Material(1, 0.5f);
        SetColour(13, BC_FREE);
        AddBlock(1, 1, 5, 0, 3, 0, 3);
        AddBlock(13, 2, 4, 1, 2, 1, 2);
        AddBlock(10, 0, 1, 0, 3, 0, 3);
        AddBlock(12, 5, 6, 0, 3, 0, 3);
    }
    void AddNodeBc(int type, int i, int j, int k, float t, float power = 0)
    {
        GrowNodeBcArray(model, std::size_t(model.nodeBcs.count) + 1);
        NodeBcRecord& r = model.nodeBcs[std::size_t(model.nodeBcs.count++)];
        r = NodeBcRecord{};
        r.type = static_cast<std::uint8_t>(type);
        r.i = std::uint16_t(i), r.j = std::uint16_t(j), r.k = std::uint16_t(k);
        r.temperature = t;
        r.power = power;
    }
    void AddMaterialBc(int type, int colour, float t, float power = 0)
    {
        GrowMaterialBcArray(model, std::size_t(model.materialBcs.count) + 1);
        MaterialBcRecord& r = model.materialBcs[std::size_t(model.materialBcs.count++)];
        r = MaterialBcRecord{};
        r.colour = std::int16_t(colour);
        r.type = static_cast<std::uint8_t>(type);
        r.temperature = t;
        r.power = power;
    }
    void AddBorderBc(int type, int c1, int c2, float t, float flux = 0)
    {
        GrowBorderBcArray(model, std::size_t(model.borderBcs.count) + 1);
        BorderFaceBcRecord& r = model.borderBcs[std::size_t(model.borderBcs.count++)];
        r = BorderFaceBcRecord{};
        r.colour1 = std::int16_t(c1), r.colour2 = std::int16_t(c2);
        r.type = static_cast<std::uint8_t>(type);
        r.temperature = t;
        r.flux = flux;
    }
    // The model's system as the calculation assembles it (raster, numbers,
    // zones, structure, assembly at the present temperatures), dense; its
    // zero diagonals made 1 as the solve has them, unless asked not to.
    void AssembleDense(Eigen::MatrixXd& k, Eigen::VectorXd& b, bool fixZeroDiagonals = true)
    {
        RasteriseBlocks(model, run, calcHost);
        BuildNodeNumbering(model, run, calcHost);
        PrepareRadiationZones(model, run, calcHost);
        BuildMatrixStructure(model, run, calcHost);
        AssembleCoefficients(model, run, calcHost);
        if (fixZeroDiagonals)
            run.calc.matrix->FixZeroDiagonals();
        const kernels::SymmetricMatrix& a = *run.calc.matrix;
        const auto n = Eigen::Index(run.unknowns);
        k = Eigen::MatrixXd::Zero(n, n);
        b = Eigen::Map<const Eigen::VectorXd>(run.calc.rhs.data(), n);
        const kernels::SymmetricPattern& p = a.Pattern();
        for (Eigen::Index r = 0; r < n; ++r) {
            k(r, r) = a.Diagonal()[std::size_t(r)];
            for (kernels::Index e = p.RowStarts()[r]; e < p.RowStarts()[r + 1]; ++e) {
                const Eigen::Index c = p.Columns()[e];
                k(r, c) = k(c, r) = a.Lower()[std::size_t(e)];
            }
        }
    }

    CalcHost calcHost;
};

} // namespace novelk::test
