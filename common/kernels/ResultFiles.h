// The text lines of the programs' result files: the solution file (D, R, N,
// C, T and Q lines, one record a line, each led by its letter) and the
// heat-flux file, their writer and their readers with the checks every value
// passes before it is kept. The engines decide the file names and what the
// values mean to their stores.
//
//   D <blocks> <node BCs> <zones>
//   R <unknowns> <grid unknowns> <largest change> <object div.> <node div.>
//   N <temperature> <i> <j> <k>      one per grid unknown, numbering order
//   N <temperature>                  one per zone unknown
//   C <colour> <air temperature>
//   T <colour> <lowest> <i> <j> <k> <highest> <i> <j> <k>
//   Q <colour> <heat in> <heat out>
//
// Heat-flux lines of the block programs: <i> <j> <k> <orientation>
// <heat-flux density>, one radiating face a line.
//
// The shaped-block program (SolutionLines) writes no D line and skips one it
// reads, writes every N line without indices, names the nodes of a colour's
// extremes by number (T <colour> <lowest> <node> <highest> <node>), and its
// heat-flux file has a line per node: <node> <heat-flux density>.
#pragma once
#include "common/core/EngineError.h"
#include "common/kernels/ColourResults.h"
#include "common/kernels/NodeNumbering.h"
#include "platform/core/FileAccess.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kernels {

// Writes a result file line by line through a buffer, so that a file of
// millions of lines never has to be held in memory; CRLF line ends. The
// lines go to a fresh file beside the path (platform::ReplacingFile) that
// takes the path's place at Close: a link at the path is replaced, never
// written through.
class ResultFileWriter {
  public:
    ResultFileWriter() = default;
    ~ResultFileWriter();
    ResultFileWriter(const ResultFileWriter&) = delete;
    ResultFileWriter& operator=(const ResultFileWriter&) = delete;

    // False when the file cannot be created; the path is then left as it was.
    bool Open(const std::string& path);
    // One line. A line longer than the readers of result files take
    // (common::KeywordLineReader::kMaxLine) fails the file: its readers
    // would refuse it, so it holds no results of this run.
    void Line(std::string_view text);
    // Text of whole lines, each with its CRLF end.
    void Lines(std::string_view text);
    // Writes what is left and puts the file in the path's place; false when
    // any write failed. A file not written whole (a failed write, or a
    // writer left without Close when the run stopped on the way) holds no
    // results of this run: nothing takes the path's place, and an earlier
    // file of that name, whose results this run was replacing, is removed
    // (a link there is removed, never its target), as the results it holds
    // are not this run's.
    bool Close();
    // Why Open or Close failed: FileOpen where the file could not be made,
    // else FileWrite naming the file and the reason (a line longer than the
    // readers take, or the write's, common::EngineError::WriteFailure):
    // either names its cause, a refusal as decided from what the file and
    // its folder are (common/core/FileRefusal.h).
    common::EngineError Failure() const;

  private:
    void Flush();
    void Abandon();

    std::string m_path;
    std::unique_ptr<platform::ReplacingFile> m_file;
    std::string m_buffer;
    bool m_failed = false;
    bool m_lineTooLong = false;
    platform::FileSave m_outcome; // of the file's Open, or of its failed write
};

// "%g" and "%.10f" of a value, independent of the process locale.
std::string FormatShortG(double value);
// "%g" of a value that its reader takes back as a float: a magnitude under
// the float range's smallest normal value is written as 0 (its "%g" text
// would not read back as a float). The value must be finite as a float
// (common::FiniteAsFloat); the writer's caller checks that first.
std::string FormatShortGFloat(double value);
std::string FormatFixed10(double value);

struct SolutionHeader {
    long long blocks = 0;
    long long nodeBcs = 0;
    long long zones = 0;
    Index rows = 0;     // unknowns: grid and zone nodes
    Index gridRows = 0; // grid unknowns
    float largestChange = 0;
    float objectDivergence = 200;
    float nodeDivergence = 200;
};

// Where a program's solution lines differ from the block programs'.
struct SolutionLines {
    bool blockCounts = true;  // a D line is written and checked
    bool nodeNumbers = false; // T lines name node numbers, not grid points
};
inline constexpr SolutionLines kNodeNumberLines{false, true};

// A colour's extremes with the numbers of the nodes where they occur.
struct NodeExtremes {
    float lowest = 9.0e9f;
    float highest = -9.0e9f;
    std::int32_t lowestNode = 0;
    std::int32_t highestNode = 0;
};

// The lines of a solution file; their float fields (the read-outs, the
// extremes and flows) are written with FormatShortGFloat, so that every
// value they hold reads back.
void PutSolutionHeader(ResultFileWriter& w, const SolutionHeader& h, const SolutionLines& lines = {});
void PutGridTemperature(ResultFileWriter& w, double t, int i, int j, int k);
// The lines of PutGridTemperature of every unknown of the grid, its points
// in order (i outermost, k innermost), unknown n at t[n]. The lines of a few
// planes at a time are formatted on the team's threads, each plane's apart,
// and written in order: the file is the one of a single pass.
void PutGridTemperatures(ResultFileWriter& w, const NodeGrid& nodes, const double* t, ThreadTeam* team);
void PutZoneTemperature(ResultFileWriter& w, double t);
void PutAirTemperature(ResultFileWriter& w, int colour, double t);
void PutColourExtremes(ResultFileWriter& w, int colour, const ColourExtremes& e);
void PutColourNodeExtremes(ResultFileWriter& w, int colour, const NodeExtremes& e);
void PutColourFlows(ResultFileWriter& w, int colour, const ColourFlows& f);

// What the reader hands on, line by line, once each line passed its checks.
class SolutionFileSink {
  public:
    virtual ~SolutionFileSink() = default;
    // After the R line: where the N values go, in order; values beyond its
    // size (or beyond the file's own unknown count) are ignored.
    virtual std::span<double> Temperatures(Index fileRows) = 0;
    virtual void AirTemperature(int colour, double t) = 0;
    virtual void Extremes(int colour, const ColourExtremes& e) = 0;
    // The T lines of node-numbered files (SolutionLines::nodeNumbers).
    virtual void ExtremeNodes(int /*colour*/, const NodeExtremes& /*e*/) {}
    virtual void Flows(int colour, const ColourFlows& f) = 0;
    // A line of one of the caller's extra keys (its index among them) with
    // the text after the letter; false rejects the file.
    virtual bool ExtraLine(int /*key*/, const char* /*text*/) { return false; }
};

// The model the file must belong to.
struct SolutionFileChecks {
    long long blocks = 0;
    long long nodeBcs = 0;
    Index gridRows = 0;
    // The file is read as results of the model it records: its N lines are
    // exactly as many as its R line gives, right after it, or the file is
    // damaged (lines lost, or lines more that shift every node). Without
    // it, as for a start vector, lines beyond the count are ignored and
    // nodes without a line keep what the sink holds.
    bool exactNodeLines = false;
    // The model's own unknowns, grid and zone nodes together, which the R
    // line of a file read as its results (exactNodeLines) must give; 0 where
    // the caller cannot tell them.
    Index rows = 0;
};

enum class SolutionReadStatus {
    Read,      // every line passed
    NotOpened, // no such file (or unreadable): nothing was handed on
    Rejected,  // a line failed; what came before it was handed on
};

// Reads the file. A D line must name the model's block and node-BC counts
// (its zone count is free; without lines.blockCounts a D line is skipped),
// an R line its grid-unknown count (and, read as its results, its unknown
// count where checks.rows gives it) with a largest change of 0 or more and
// divergences 0..200 (which go to readouts); N lines count only after the R
// line (with checks.exactNodeLines, an R line there must be, and its count
// of N lines must follow it before any line of another letter is handed
// on); colours lie in 0..255; the nodes of a node-numbered T line come
// after the R line and lie below its unknown count; heat flows are 0 or
// more; a value that is not finite and a line longer than the line limit
// reject the file. Lines of other letters are skipped.
SolutionReadStatus ReadSolutionFile(const std::string& path, const SolutionFileChecks& checks,
                                    SolutionHeader& readouts, SolutionFileSink& sink,
                                    std::string_view extraKeys = {}, const SolutionLines& lines = {});

// What a program says, once, of a result file of the model's own that it
// refuses as damaged, so that no results are shown without a word.
std::string DamagedResultFileMessage(const std::string& path);

// One line of the heat-flux file: a radiating face and its heat-flux density.
struct FluxRecord {
    std::uint16_t i = 0, j = 0, k = 0; // the face's cell
    std::uint8_t direction = 0;        // its orientation 0..5: -x, +x, -y, +y, -z, +z
    float flow = 0;                    // W/m2
};

// A line of the heat-flux file, its density written with FormatShortGFloat.
void PutFluxLine(ResultFileWriter& w, int i, int j, int k, int direction, double flow);

// The records of a heat-flux file sorted by i, j, k and orientation (empty,
// with opened false, when the file cannot be read). Lines that do not scan
// as five numbers with cell indices 0..65535 and an orientation 0..5 are
// skipped.
std::vector<FluxRecord> ReadFluxFile(const std::string& path, bool* opened = nullptr);

// The records of a heat-flux file as ReadFluxFile gives them, only where the
// file is whole as written: its first line may be an owner record (the
// letter and a blank), and every other line is five numbers (cell indices
// 0..65535, an orientation 0..5, a finite density) and nothing else. None
// where the file cannot be read or any line is otherwise (cut, garbled, too
// long).
std::optional<std::vector<FluxRecord>> ReadWholeFluxFile(const std::string& path, char recordLetter);

void PutNodeFluxLine(ResultFileWriter& w, Index node, double flux);

// The heat-flux densities of a node-numbered heat-flux file: one per node of
// nodeCount, 0 where no line names the node (all 0, with opened false, when
// the file cannot be read). Lines that do not scan as a node 0..nodeCount-1
// and a finite value are skipped.
std::vector<float> ReadNodeFluxFile(const std::string& path, Index nodeCount, bool* opened = nullptr);

} // namespace kernels
