// The solution and heat-flux lines: what is written reads back, and every
// line that fails its check rejects the file.
#include "common/kernels/ResultFiles.h"

#include "ScratchFolder.h"
#include "common/core/NumberText.h"
#include "common/kernels/Parallel.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace kernels {
namespace {

class ResultFilesTest : public testing::ScratchFolderTest {
  protected:
    std::string Write(const char* name, const std::string& text) const
    {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is handed back. It is written in binary so that the line endings stay
        // exactly as the test spells them, whether "\n" or "\r\n".
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
};

// Records what ReadSolutionFile hands on. The three temperature slots start at -1, so a node that
// no N line reached stays visible as -1. Temperatures gives the same span whatever the Index.
struct Sink : SolutionFileSink {
    std::vector<double> values = std::vector<double>(3, -1.0);
    std::map<int, double> air;
    std::map<int, ColourExtremes> extremes;
    std::map<int, ColourFlows> flows;
    std::span<double> Temperatures(Index) override { return values; }
    void AirTemperature(int c, double t) override { air[c] = t; }
    void Extremes(int c, const ColourExtremes& e) override { extremes[c] = e; }
    void Flows(int c, const ColourFlows& f) override { flows[c] = f; }
};

// Only used with kNodeNumberLines, where the T lines carry node numbers and arrive through
// ExtremeNodes rather than Extremes.
struct NodeSink : Sink {
    std::map<int, NodeExtremes> nodes;
    void ExtremeNodes(int c, const NodeExtremes& e) override { nodes[c] = e; }
};

TEST_F(ResultFilesTest, SolutionLinesReadBack)
{
    ResultFileWriter w;
    ASSERT_TRUE(w.Open(Path("tmp.sol")));
    SolutionHeader h;
    // The D line is built from blocks, nodeBcs and zones. The R line is built from rows, gridRows,
    // largestChange, objectDivergence and nodeDivergence.
    h.blocks = 2, h.nodeBcs = 1, h.zones = 1, h.rows = 3, h.gridRows = 2;
    h.largestChange = 1.5e-5f, h.objectDivergence = 0.25f, h.nodeDivergence = 3;
    PutSolutionHeader(w, h);
    PutGridTemperature(w, 20.123456789012, 0, 0, 1);
    PutGridTemperature(w, -1.0 / 3.0, 1, 0, 0);
    PutZoneTemperature(w, 12.5);
    PutAirTemperature(w, 4, 12.5);
    ColourExtremes e;
    e.lowest = -0.5f, e.highest = 20;
    e.lowestPoint[0] = 1, e.highestPoint[2] = 7;
    PutColourExtremes(w, 1, e);
    PutColourFlows(w, 2, {3.25f, 0.5f});
    ASSERT_TRUE(w.Close());

    std::ifstream in(Path("tmp.sol"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Every line ends in "\r\n". Grid and zone temperatures get ten decimals; float fields get the
    // short %g form. The T line is colour, lowest, lowestPoint, highest, highestPoint, so "T 1
    // -0.5 1 0 0 20 0 0 7".
    EXPECT_EQ(text, "D 2 1 1\r\nR 3 2 1.5e-05 0.25 3\r\nN 20.1234567890 0 0 1\r\nN -0.3333333333 1 0 0\r\n"
                    "N 12.5000000000\r\nC 4 12.5000000000\r\nT 1 -0.5 1 0 0 20 0 0 7\r\nQ 2 3.25 0.5\r\n");

    Sink sink;
    SolutionHeader read;
    // The checks {2, 1, 2} must match the D line's block and node-BC counts and the R line's grid
    // unknowns (see BadLinesRejectTheFile). The zone count is not checked.
    EXPECT_EQ(ReadSolutionFile(Path("tmp.sol"), {2, 1, 2}, read, sink), SolutionReadStatus::Read);
    // The N lines fill the slots in file order. The zone line "N 12.5000000000" carries no i j k
    // and lands in the third slot.
    EXPECT_EQ(sink.values, (std::vector<double>{20.123456789, -0.3333333333, 12.5}));
    EXPECT_EQ(read.largestChange, 1.5e-5f);
    EXPECT_EQ(read.nodeDivergence, 3.0f);
    EXPECT_EQ(sink.air.at(4), 12.5);
    EXPECT_EQ(sink.extremes.at(1).lowest, -0.5f);
    EXPECT_EQ(sink.extremes.at(1).highestPoint[2], 7);
    EXPECT_EQ(sink.flows.at(2).in, 3.25f);
    // A missing file is NotOpened, not Rejected.
    EXPECT_EQ(ReadSolutionFile(Path("none.sol"), {2, 1, 2}, read, sink), SolutionReadStatus::NotOpened);
}

TEST_F(ResultFilesTest, GridTemperaturesOnATeamAreTheLinesOfOnePass)
{
    // 30 x 28 x 26 cells; every third point along k is no unknown, and the
    // values span signs and magnitudes.
    const int nx = 30, ny = 28, nz = 26;
    // Holds one entry per grid point, (nx+1)(ny+1)(nz+1) in all. -1 marks a point that is no
    // unknown.
    std::vector<std::int32_t> index(std::size_t(nx + 1) * (ny + 1) * (nz + 1), -1);
    std::vector<double> t;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j)
            for (int k = 0; k <= nz; ++k)
                if (k % 3 != 1) {
                    // i varies fastest: point (i, j, k) sits at i + (nx+1)(j + (ny+1)k), the
                    // layout NodeGrid::At reads.
                    index[i + std::size_t(nx + 1) * (j + std::size_t(ny + 1) * k)] = std::int32_t(t.size());
                    // sin(0.37 n) is scaled by 2^(n % 41 - 20). The values therefore change sign
                    // and run from about 2^-20 to 2^20, which exercises the ten-decimal
                    // formatting.
                    t.push_back(std::ldexp(std::sin(0.37 * double(t.size())), int(t.size() % 41) - 20));
                }
    // The team comparison is only run on a grid holding at least kParallelRows points.
    ASSERT_GE(Index(index.size()), kParallelRows);
    const NodeGrid nodes{nx, ny, nz, index};
    // Without a team, the lines are written one by one with i outermost and k innermost, skipping
    // points that are no unknown. The result is the reference byte order the team output must
    // match.
    auto file = [&](const char* name, ThreadTeam* team) {
        ResultFileWriter w;
        EXPECT_TRUE(w.Open(Path(name)));
        if (team)
            PutGridTemperatures(w, nodes, t.data(), team);
        else
            for (int i = 0; i <= nx; ++i)
                for (int j = 0; j <= ny; ++j)
                    for (int k = 0; k <= nz; ++k)
                        if (nodes.At(i, j, k) >= 0)
                            PutGridTemperature(w, t[nodes.At(i, j, k)], i, j, k);
        EXPECT_TRUE(w.Close());
        std::ifstream in(Path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string one = file("one.sol", nullptr);
    // One line per unknown: 31·29·18 points, since k takes 18 of its 27 values.
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), std::ptrdiff_t(t.size()));
    // One thread, an odd count and the machine's count must each give the single pass's bytes
    // exactly.
    for (int threads : {1, 3, MachineThreads()}) {
        SCOPED_TRACE(threads);
        ThreadTeam team(threads);
        EXPECT_EQ(file("many.sol", &team), one);
    }
}

TEST(ResultFileNumbers, FloatFieldsReadBackAsFloats)
{
    // Under the float range a value is written as 0; every other value a
    // float can hold reads back as a float, to the six digits of "%g".
    const double cases[][2] = {{1.80176e-98, 0}, {-1e-39, 0}, {1.2e-38, 1.2e-38}, {-3.4e38, -3.4e38},
                               {3.4028234e38, 3.40282e38}, {0.5, 0.5}, {-0.0, 0}};
    // 1.2e-38 lies just above the smallest normal float and survives. -1e-39 is below it and is
    // written as 0. -0.0 reads back as 0. 3.4028234e38 keeps six digits, giving 3.40282e38.
    for (const auto& c : cases) {
        const std::string text = FormatShortGFloat(c[0]);
        const char* p = text.c_str();
        float back = -1;
        ASSERT_TRUE(common::ScanFloat(p, back)) << text;
        EXPECT_FLOAT_EQ(back, static_cast<float>(c[1])) << text;
    }
    EXPECT_EQ(FormatShortGFloat(1.80176e-98), "0");
}

// Values of the float fields from the float range's ends: what a float
// holds reads back to the digits written, what lies under its smallest
// normal value reads back as 0; no line is refused.
TEST_F(ResultFilesTest, ExtremeFloatFieldsReadBack)
{
    ResultFileWriter w;
    ASSERT_TRUE(w.Open(Path("tmp.sol")));
    SolutionHeader h;
    h.blocks = 1, h.rows = 1, h.gridRows = 1;
    // 1e-45f and 1e-40f are subnormal floats, so both are written as 0 and read back as 0.0f
    // (checked below).
    h.largestChange = 3.4e38f, h.objectDivergence = 1e-45f, h.nodeDivergence = 1e-40f;
    PutSolutionHeader(w, h);
    PutGridTemperature(w, -3.4e38, 0, 0, 0);
    ColourExtremes e;
    e.lowest = -3.4028234e38f, e.highest = 1e-39f;
    PutColourExtremes(w, 1, e);
    PutColourFlows(w, 2, {3.4028234e38f, 1.5e-44f});
    ASSERT_TRUE(w.Close());
    Sink sink;
    SolutionHeader read;
    ASSERT_EQ(ReadSolutionFile(Path("tmp.sol"), {1, 0, 1}, read, sink), SolutionReadStatus::Read);
    EXPECT_EQ(read.largestChange, 3.4e38f);
    EXPECT_EQ(read.objectDivergence, 0.0f);
    EXPECT_EQ(read.nodeDivergence, 0.0f);
    // The grid temperature is a double field, so -3.4e38 comes back exactly and is not cut to six
    // digits.
    EXPECT_EQ(sink.values[0], -3.4e38);
    EXPECT_FLOAT_EQ(sink.extremes.at(1).lowest, -3.40282e38f);
    EXPECT_EQ(sink.extremes.at(1).highest, 0.0f);
    EXPECT_FLOAT_EQ(sink.flows.at(2).in, 3.40282e38f);
    EXPECT_EQ(sink.flows.at(2).out, 0.0f);

    // The same writer is opened again after Close for a second file.
    ASSERT_TRUE(w.Open(Path("tmp.flx")));
    PutFluxLine(w, 1, 2, 3, 4, -3.4e38);
    // 1.80176e-98 lies under the float range, so its flow reads back as 0.
    PutFluxLine(w, 1, 2, 3, 5, 1.80176e-98);
    ASSERT_TRUE(w.Close());
    const std::vector<FluxRecord> fluxes = ReadFluxFile(Path("tmp.flx"));
    ASSERT_EQ(fluxes.size(), 2u);
    EXPECT_FLOAT_EQ(fluxes[0].flow, -3.4e38f);
    EXPECT_EQ(fluxes[1].flow, 0.0f);
}

TEST_F(ResultFilesTest, BadLinesRejectTheFile)
{
    // Block count 2, node-BC count 1, zone count 5 (free), then 3 unknowns of which 2 are grid
    // unknowns, and one N line.
    const std::string good = "D 2 1 5\nR 3 2 0 1 2\nN 1 0 0 0\n";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"other block count", "D 3 1 0\n"},
        {"other node-BC count", "D 2 0 0\n"},
        {"other grid unknowns", "R 3 3 0 1 2\n"},
        {"fewer unknowns than grid unknowns", "R 1 2 0 1 2\n"},
        {"negative change", "R 3 2 -1 1 2\n"},
        {"divergence above 200", "R 3 2 0 201 2\n"},
        {"second R line", good.substr(8) + "R 3 2 0 1 2\n"},
        {"N before R", "N 1\nR 3 2 0 1 2\n"},
        {"N without a number", good + "N x\n"},
        {"colour 256", good + "C 256 1\n"},
        {"negative colour", good + "T -1 0 0 0 0 1 0 0 0\n"},
        {"short T line", good + "T 1 0 0 0 0 1 0 0\n"},
        {"negative flow", good + "Q 1 1 -1\n"},
        {"line too long", good + std::string(300, '1') + "\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        Sink sink;
        SolutionHeader read;
        EXPECT_EQ(ReadSolutionFile(Write("bad.sol", text), {2, 1, 2}, read, sink), SolutionReadStatus::Rejected);
    }
    // Other letters are skipped; the zone count is free; more N lines than
    // there is room for are ignored; an N line may carry more fields.
    Sink sink;
    SolutionHeader read;
    // "N 2 1 1 1 9" carries an extra field and is taken. "N 4" finds no fourth slot and is
    // ignored. "X anything" is skipped.
    EXPECT_EQ(ReadSolutionFile(Write("ok.sol", good + "X anything\nN 2 1 1 1 9\nN 3\nN 4\n"), {2, 1, 2}, read, sink),
              SolutionReadStatus::Read);
    EXPECT_EQ(sink.values, (std::vector<double>{1, 2, 3}));
}

// A file read as the results it records must hold the node lines its R
// line counts, right after it: lines lost, lines more (every node shifted),
// a line of another letter before the last, or no R line at all, and it is
// damaged, refused before its colour lines are handed on. Read as a start
// vector the same files pass: lines beyond the count are ignored, and nodes
// without a line keep what the sink holds.
TEST_F(ResultFilesTest, NodeLinesOtherThanTheCountDamageAFileReadAsResults)
{
    const std::string head = "D 2 1 5\nR 3 2 0 1 2\n";
    const std::string tail = "C 4 9\nT 1 0 0 0 0 1 0 0 0\nQ 1 1 1\n";
    const struct {
        const char* what;
        std::string text;
        bool damaged;
        // Under plain checks, slots without an N line keep the sink's -1. In "lines more at the
        // start", the first three N lines take the slots, giving {7, 8, 1}.
        std::vector<double> start; // the start vector read under the old rules
    } cases[] = {
        {"the count", head + "N 1 0 0 0\nN 2 1 0 0\nN 3\n" + tail, false, {1, 2, 3}},
        {"a line lost", head + "N 1 0 0 0\nN 3\n" + tail, true, {1, 3, -1}},
        {"lines more at the start", head + "N 7 0 0 0\nN 8 0 0 0\nN 1 0 0 0\nN 2 1 0 0\nN 3\n" + tail, true,
         {7, 8, 1}},
        {"lines more at the end", head + "N 1 0 0 0\nN 2 1 0 0\nN 3\nN 4\n" + tail, true, {1, 2, 3}},
        {"a colour line among them", head + "N 1 0 0 0\nC 4 9\nN 2 1 0 0\nN 3\n" + tail, true, {1, 2, 3}},
        {"no node line", head + tail, true, {-1, -1, -1}},
        {"no R line", std::string("D 2 1 5\n") + tail, true, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("step.sol", c.text);
        Sink results;
        SolutionHeader read;
        SolutionFileChecks checks{2, 1, 2};
        // Demands exactly rows N lines directly after the R line. Any other count, an interleaved
        // line of another letter, or a missing R line makes the file Rejected.
        checks.exactNodeLines = true;
        EXPECT_EQ(ReadSolutionFile(path, checks, read, results),
                  c.damaged ? SolutionReadStatus::Rejected : SolutionReadStatus::Read);
        // Only an accepted file passes its "C 4 9" line on. A damaged one leaves air empty.
        EXPECT_EQ(results.air.empty(), c.damaged) << "the colour lines of a damaged file are not handed on";
        Sink start;
        // The default checks accept every case, including the damaged ones.
        EXPECT_EQ(ReadSolutionFile(path, {2, 1, 2}, read, start), SolutionReadStatus::Read);
        EXPECT_EQ(start.values, c.start);
    }
}

TEST_F(ResultFilesTest, NodeNumberedLinesReadBack)
{
    ResultFileWriter w;
    ASSERT_TRUE(w.Open(Path("tmp.sol")));
    SolutionHeader h;
    h.blocks = 2, h.rows = 3, h.gridRows = 2, h.objectDivergence = 0.5f, h.nodeDivergence = 1;
    // In this mode no D line is written. N lines carry no i j k, and T lines are colour, lowest,
    // lowestNode, highest, highestNode.
    PutSolutionHeader(w, h, kNodeNumberLines);
    for (double t : {20.25, -1.0 / 3.0, 7.0})
        PutZoneTemperature(w, t);
    // The values are {lowest, highest, lowestNode, highestNode}, so the line reads "T 3 -0.5 1
    // 20.25 0".
    PutColourNodeExtremes(w, 3, {-0.5f, 20.25f, 1, 0});
    PutColourFlows(w, 3, {0.5f, 2});
    ASSERT_TRUE(w.Close());
    std::ifstream in(Path("tmp.sol"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}),
              "R 3 2 0 0.5 1\r\nN 20.2500000000\r\nN -0.3333333333\r\nN 7.0000000000\r\nT 3 -0.5 1 20.25 0\r\n"
              "Q 3 0.5 2\r\n");

    NodeSink sink;
    SolutionHeader read;
    // Only the grid count 2 is checked here. The D line is skipped whatever it holds; see {9, 9,
    // 2} below.
    EXPECT_EQ(ReadSolutionFile(Path("tmp.sol"), {0, 0, 2}, read, sink, {}, kNodeNumberLines),
              SolutionReadStatus::Read);
    EXPECT_EQ(sink.values, (std::vector<double>{20.25, -0.3333333333, 7}));
    EXPECT_EQ(sink.nodes.at(3).lowestNode, 1);
    EXPECT_EQ(sink.nodes.at(3).highest, 20.25f);
    // In this mode T lines reach ExtremeNodes only.
    EXPECT_TRUE(sink.extremes.empty());
    EXPECT_EQ(sink.flows.at(3).out, 2.0f);
}

TEST_F(ResultFilesTest, DamagedNodeNumberedFilesAreRejected)
{
    const std::string good = "R 3 2 0 1 2\nN 1\nN 2\nN 3\n";
    // With three unknowns the valid nodes are 0 to 2, so node 3 or -1 on a T line rejects the
    // file. So does any non-finite value.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"other grid node count", "R 3 1 0 1 2\n"},
        {"node divergence below 0", "R 3 2 0 1 -2\n"},
        {"largest change not a number", "R 3 2 nan 1 2\n"},
        {"infinite temperature", good + "N inf\n"},
        {"temperature not a number", good + "N nan\n"},
        {"temperature beyond a double", good + "N 1e999\n"},
        {"T before R", "T 1 0 0 1 0\n" + good},
        {"T node at the node count", good + "T 1 0 3 1 0\n"},
        {"negative T node", good + "T 1 0 0 1 -1\n"},
        {"T without its last node", good + "T 1 0 0 1\n"},
        {"C value not finite", good + "C 4 -inf\n"},
        {"Q flow not finite", good + "Q 4 inf 0\n"},
        {"binary garbage", good + std::string("N \x01\xff\x80", 6) + "\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        NodeSink sink;
        SolutionHeader read;
        EXPECT_EQ(ReadSolutionFile(Write("bad.sol", text), {0, 0, 2}, read, sink, {}, kNodeNumberLines),
                  SolutionReadStatus::Rejected);
    }
    // A D line, whatever it says, is skipped.
    NodeSink sink;
    SolutionHeader read;
    // lowestNode 2 is the last valid node for a count of 3.
    EXPECT_EQ(ReadSolutionFile(Write("ok.sol", "D x\n" + good + "T 1 0 2 1 0\n"), {9, 9, 2}, read, sink, {},
                               kNodeNumberLines),
              SolutionReadStatus::Read);
    EXPECT_EQ(sink.nodes.at(1).lowestNode, 2);
}

TEST_F(ResultFilesTest, NodeFluxLinesSetTheirNodes)
{
    ResultFileWriter w;
    ASSERT_TRUE(w.Open(Path("tmp.flx")));
    PutNodeFluxLine(w, 2, -3.25);
    PutNodeFluxLine(w, 0, 0.1234567);
    ASSERT_TRUE(w.Close());
    std::ifstream in(Path("tmp.flx"), std::ios::binary);
    // Flows are written to six significant digits, so 0.1234567 becomes 0.123457.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "2 -3.25\r\n0 0.123457\r\n");

    std::ofstream(Path("tmp.flx"), std::ios::binary | std::ios::app)
        << "3 1\n-1 1\n1 nan\n1 inf\n1\nx 2\n" << std::string(300, '1') << " 5\n1 4 extra\n";
    bool opened = false;
    EXPECT_EQ(ReadNodeFluxFile(Path("tmp.flx"), 3, &opened), (std::vector<float>{0.123457f, 4, -3.25f}));
    EXPECT_TRUE(opened);
    // A missing file still gives the requested count of zeros, and reports opened as false.
    EXPECT_EQ(ReadNodeFluxFile(Path("none.flx"), 2, &opened), (std::vector<float>{0, 0}));
    EXPECT_FALSE(opened);
}

TEST_F(ResultFilesTest, FluxLinesSortedAndCheckedOneByOne)
{
    // Dropped lines: the four-field line, direction 6, i of -1, i of 70000, and "x". The last line
    // keeps its flow of 1e3 despite an extra field.
    const std::string path = Write("tmp.flx", "2 0 0 1 -3.5\r\n1 5 0 4 2\r\n1 5 0 1 7\r\n1 2 3 4\r\n"
                                              "1 2 3 6 1\r\n-1 0 0 0 1\r\n70000 0 0 0 1\r\nx\r\n1 0 0 0 1e3 9\r\n");
    bool opened = false;
    const std::vector<FluxRecord> r = ReadFluxFile(path, &opened);
    EXPECT_TRUE(opened);
    // The four kept records come back ordered by i, then j, then direction. That gives (1,0,0,0),
    // (1,5,0,1), (1,5,0,4), then (2,0,0,1).
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].i, 1);
    EXPECT_EQ(r[0].flow, 1000.0f);
    EXPECT_EQ(r[1].direction, 1);
    EXPECT_EQ(r[1].flow, 7.0f);
    EXPECT_EQ(r[2].direction, 4);
    EXPECT_EQ(r[3].i, 2);
    EXPECT_EQ(r[3].flow, -3.5f);
    EXPECT_TRUE(ReadFluxFile(Path("none.flx"), &opened).empty());
    EXPECT_FALSE(opened);

    ResultFileWriter w;
    ASSERT_TRUE(w.Open(Path("out.flx")));
    PutFluxLine(w, 3, 4, 5, 2, 0.1234567);
    ASSERT_TRUE(w.Close());
    std::ifstream in(Path("out.flx"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "3 4 5 2 0.123457\r\n");
}

} // namespace
} // namespace kernels
