// Writer and readers of the solution and heat-flux lines.
#include "common/kernels/ResultFiles.h"

#include "common/kernels/Parallel.h"

#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>
#include <unistd.h>

namespace kernels {

namespace {

// The buffer is written out once it holds 65536 bytes or more.
constexpr std::size_t kFlushSize = 1 << 16;

std::string S(long long v)
{
    return std::to_string(v);
}

} // namespace

// A writer destroyed while still open abandons its work: the target file is removed.
ResultFileWriter::~ResultFileWriter()
{
    if (m_file)
        Abandon();
}

// Resets all state, so one writer can be opened again. After a failed open, the outcome is kept
// for Failure().
bool ResultFileWriter::Open(const std::string& path)
{
    m_path = path;
    m_file = std::make_unique<platform::ReplacingFile>(path);
    m_buffer.clear();
    m_lineTooLong = false;
    m_outcome = m_file->Outcome();
    m_failed = !m_file->IsOpen();
    if (m_failed) {
        m_file.reset();
        return false;
    }
    // The headroom lets the buffer take one more line past the flush size without growing.
    m_buffer.reserve(kFlushSize + 256);
    return true;
}

void ResultFileWriter::Line(std::string_view text)
{
    // An overlong line is still appended. Close then abandons the file, and Failure reports the
    // length instead of the write outcome.
    if (text.size() > common::KeywordLineReader::kMaxLine)
        m_failed = m_lineTooLong = true;
    m_buffer.append(text);
    m_buffer.append("\r\n");
    if (m_buffer.size() >= kFlushSize)
        Flush();
}

// The text already carries its own line ends and is not checked for length.
void ResultFileWriter::Lines(std::string_view text)
{
    m_buffer.append(text);
    if (m_buffer.size() >= kFlushSize)
        Flush();
}

void ResultFileWriter::Flush()
{
    // The buffer is cleared whether or not the write succeeded; a failed write is remembered in
    // m_failed.
    if (m_file && !m_buffer.empty() && !m_file->Write(m_buffer))
        m_failed = true;
    m_buffer.clear();
}

void ResultFileWriter::Abandon()
{
    // The target name is taken before m_file is destroyed. Callers only call this while a file is
    // open.
    const std::string target = m_file->Target();
    m_file.reset();
    m_buffer.clear();
    platform::RemoveFile(target);
}

// Returns false when no file is open: never opened, failed to open, or already closed. An earlier
// failure or a refused commit removes the target file and records the outcome.
bool ResultFileWriter::Close()
{
    if (!m_file)
        return false;
    Flush();
    if (m_failed || !m_file->Commit()) {
        m_failed = true;
        m_outcome = m_file->Outcome();
        Abandon();
        return false;
    }
    m_file.reset();
    return true;
}

common::EngineError ResultFileWriter::Failure() const
{
    if (!m_lineTooLong)
        return common::EngineError::WriteFailure(m_path, m_outcome);
    return common::EngineError::FileWrite(m_path, "A line is longer than the " +
                                                      S(static_cast<long long>(common::KeywordLineReader::kMaxLine)) +
                                                      " characters its readers take.");
}

// Six significant digits in the shortest of fixed or exponent form. Example: 1234567.0 gives
// "1.23457e+06".
std::string FormatShortG(double v)
{
    char buf[64];
    return {buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6).ptr};
}

std::string FormatShortGFloat(double v)
{
    // Magnitudes below the smallest normal float print as 0. Example: 1e-40 gives "0".
    return FormatShortG(std::abs(v) < std::numeric_limits<float>::min() ? 0.0 : v);
}

std::string FormatFixed10(double v)
{
    // 400 characters hold even the largest double in fixed form with ten decimals.
    char buf[400];
    return {buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 10).ptr};
}

void PutSolutionHeader(ResultFileWriter& w, const SolutionHeader& h, const SolutionLines& lines)
{
    // The D line is written only when the block counts are part of the format; the R line is
    // always written.
    if (lines.blockCounts)
        w.Line("D " + S(h.blocks) + " " + S(h.nodeBcs) + " " + S(h.zones));
    w.Line("R " + S(h.rows) + " " + S(h.gridRows) + " " + FormatShortGFloat(h.largestChange) + " " +
           FormatShortGFloat(h.objectDivergence) + " " + FormatShortGFloat(h.nodeDivergence));
}

namespace {

// "N <t with ten decimals> <i> <j> <k>" from p on (at least 512 chars of
// room); returns the end.
char* WriteGridTemperature(char* p, double t, int i, int j, int k)
{
    // The limits start+400 and start+500 keep every write within the caller's 512 bytes, with room
    // left for a line end.
    char* const start = p;
    *p++ = 'N';
    *p++ = ' ';
    p = std::to_chars(p, start + 400, t, std::chars_format::fixed, 10).ptr;
    for (int v : {i, j, k}) {
        *p++ = ' ';
        p = std::to_chars(p, start + 500, v).ptr;
    }
    return p;
}

} // namespace

void PutGridTemperature(ResultFileWriter& w, double t, int i, int j, int k)
{
    char line[512];
    w.Line({line, WriteGridTemperature(line, t, i, j, k)});
}

void PutGridTemperatures(ResultFileWriter& w, const NodeGrid& nodes, const double* t, ThreadTeam* team)
{
    // There is one more grid-point plane than cells along i, so the planes run 0..nx.
    const Index planes = Index{nodes.nx} + 1;
    if (OnOneThread(team, Index(nodes.PointCount())))
        team = nullptr;
    // The planes of one round, each formatted into its own text.
    const Index round = team ? 2 * Index{team->Size()} : 1;
    std::vector<std::string> text(static_cast<std::size_t>(round));
    for (Index from = 0; from < planes; from += round) {
        const Index count = std::min(round, planes - from);
        ForEachPiece(count, 1, team, {}, [&](Index piece, Index) {
            std::string& out = text[static_cast<std::size_t>(piece)];
            out.clear();
            const int i = static_cast<int>(from + piece);
            char line[512];
            // j and k run up to ny and nz inclusive for the same reason. Points with a negative
            // node number are skipped.
            for (int j = 0; j <= nodes.ny; ++j)
                for (int k = 0; k <= nodes.nz; ++k) {
                    const std::int32_t n = nodes.At(i, j, k);
                    if (n < 0)
                        continue;
                    char* p = WriteGridTemperature(line, t[n], i, j, k);
                    *p++ = '\r';
                    *p++ = '\n';
                    out.append(line, p);
                }
        });
        for (Index piece = 0; piece < count; ++piece)
            w.Lines(text[static_cast<std::size_t>(piece)]);
    }
}

void PutZoneTemperature(ResultFileWriter& w, double t)
{
    w.Line("N " + FormatFixed10(t));
}

void PutAirTemperature(ResultFileWriter& w, int colour, double t)
{
    w.Line("C " + S(colour) + " " + FormatFixed10(t));
}

void PutColourExtremes(ResultFileWriter& w, int colour, const ColourExtremes& e)
{
    const auto& lo = e.lowestPoint;
    const auto& hi = e.highestPoint;
    w.Line("T " + S(colour) + " " + FormatShortGFloat(e.lowest) + " " + S(lo[0]) + " " + S(lo[1]) + " " +
           S(lo[2]) + " " + FormatShortGFloat(e.highest) + " " + S(hi[0]) + " " + S(hi[1]) + " " + S(hi[2]));
}

void PutColourNodeExtremes(ResultFileWriter& w, int colour, const NodeExtremes& e)
{
    w.Line("T " + S(colour) + " " + FormatShortGFloat(e.lowest) + " " + S(e.lowestNode) + " " +
           FormatShortGFloat(e.highest) +
           " " + S(e.highestNode));
}

void PutColourFlows(ResultFileWriter& w, int colour, const ColourFlows& f)
{
    w.Line("Q " + S(colour) + " " + FormatShortGFloat(f.in) + " " + FormatShortGFloat(f.out));
}

namespace {

// A T line of grid points: "lowest i j k highest i j k".
bool ScanPointExtremes(const char* p, ColourExtremes& e)
{
    int lo[3], hi[3];
    if (!(common::ScanFloat(p, e.lowest) && common::ScanInt(p, lo[0]) && common::ScanInt(p, lo[1]) &&
          common::ScanInt(p, lo[2]) && common::ScanFloat(p, e.highest) && common::ScanInt(p, hi[0]) &&
          common::ScanInt(p, hi[1]) && common::ScanInt(p, hi[2])))
        return false;
    for (int q = 0; q < 3; ++q) {
        e.lowestPoint[q] = static_cast<std::uint16_t>(lo[q]);
        e.highestPoint[q] = static_cast<std::uint16_t>(hi[q]);
    }
    return true;
}

// A T line of node numbers: "lowest node highest node", nodes below rows.
bool ScanNodeExtremes(const char* p, Index rows, NodeExtremes& e)
{
    int lo = 0, hi = 0;
    if (!(common::ScanFloat(p, e.lowest) && common::ScanInt(p, lo) && common::ScanFloat(p, e.highest) &&
          common::ScanInt(p, hi) && lo >= 0 && lo < rows && hi >= 0 && hi < rows))
        return false;
    e.lowestNode = lo;
    e.highestNode = hi;
    return true;
}

} // namespace

SolutionReadStatus ReadSolutionFile(const std::string& path, const SolutionFileChecks& checks,
                                    SolutionHeader& readouts, SolutionFileSink& sink, std::string_view extraKeys,
                                    const SolutionLines& lines)
{
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    if (!reader.Open(path))
        return SolutionReadStatus::NotOpened;
    // A key's position in this string is its number: D=0, R=1, N=2, C=3, T=4, Q=5. Extra keys
    // follow from 6.
    const std::string keys = "DRNCTQ" + std::string(extraKeys);
    std::span<double> values;
    bool haveRows = false;
    // rows is the count the sink can store, and stored is how many N values were written into it.
    Index rows = 0, stored = 0;
    // The N lines after the R line, and whether the count the R line gives
    // is still short: a line of another letter then means lines were lost.
    Index nodeLines = 0;
    const auto nodeLinesShort = [&] { return checks.exactNodeLines && (!haveRows || nodeLines < readouts.rows); };
    for (;;) {
        int key = -1;
        const common::LineStatus status = reader.ReadKeywordLine(keys, 1, key);
        if (status == common::LineStatus::End)
            return nodeLinesShort() ? SolutionReadStatus::Rejected : SolutionReadStatus::Read;
        if (common::IsRefused(status))
            return SolutionReadStatus::Rejected;
        // Only the D and R lines come before the N lines.
        if (key > 2 && nodeLinesShort())
            return SolutionReadStatus::Rejected;
        const char* p = reader.Value();
        int a = 0, b = 0, c = 0;
        float x = 0, y = 0, z = 0;
        double v = 0;
        auto colour = [&] { return a >= 0 && a <= 255; };
        bool good = true;
        switch (key) {
        case 0: // D
            // Without block counts in the format, a D line is accepted and ignored.
            if (!lines.blockCounts)
                break;
            good = common::ScanInt(p, a) && common::ScanInt(p, b) && common::ScanInt(p, c) &&
                   a == checks.blocks && b == checks.nodeBcs;
            if (good)
                readouts.blocks = a, readouts.nodeBcs = b, readouts.zones = c;
            break;
        case 1: // R
            // The R line must match the expected grid rows and have at least as many rows. With
            // exact node lines it must give the expected row count. The largest change must not be
            // negative, the divergences must lie in 0..200, and only one R line may appear.
            good = common::ScanInt(p, a) && common::ScanInt(p, b) && common::ScanFloat(p, x) &&
                   common::ScanFloat(p, y) && common::ScanFloat(p, z) && b == checks.gridRows && a >= b &&
                   !(checks.exactNodeLines && checks.rows > 0 && a != checks.rows) && x >= 0 && y >= 0 &&
                   y <= 200 && z >= 0 && z <= 200 && !haveRows;
            if (good) {
                readouts.rows = a;
                readouts.gridRows = b;
                readouts.largestChange = x;
                readouts.objectDivergence = y;
                readouts.nodeDivergence = z;
                // The sink supplies the storage. Rows beyond its size are still counted, but their
                // values are not kept.
                values = sink.Temperatures(a);
                rows = std::min<Index>(a, static_cast<Index>(values.size()));
                haveRows = true;
            }
            break;
        case 2: // N: only after the R line, and never beyond the rows
            // Every N line is counted, even beyond the storage. With exact node lines, one past
            // the R line's count rejects the file.
            good = haveRows && common::ScanDouble(p, v) && !(checks.exactNodeLines && nodeLines >= readouts.rows);
            ++nodeLines;
            if (good && stored < rows)
                values[static_cast<std::size_t>(stored++)] = v;
            break;
        case 3: // C
            good = common::ScanInt(p, a) && common::ScanDouble(p, v) && colour();
            if (good)
                sink.AirTemperature(a, v);
            break;
        case 4: // T
            good = common::ScanInt(p, a) && colour();
            // The form of a T line depends on the format. The node form needs the R line first, to
            // check the node range.
            if (good && lines.nodeNumbers) {
                NodeExtremes e;
                good = haveRows && ScanNodeExtremes(p, readouts.rows, e);
                if (good)
                    sink.ExtremeNodes(a, e);
            } else if (good) {
                ColourExtremes e;
                good = ScanPointExtremes(p, e);
                if (good)
                    sink.Extremes(a, e);
            }
            break;
        case 5: // Q
            good = common::ScanInt(p, a) && common::ScanFloat(p, x) && common::ScanFloat(p, y) && colour() &&
                   x >= 0 && y >= 0;
            if (good)
                sink.Flows(a, {x, y});
            break;
        default:
            // Extra keys reach the sink numbered from 0, and the sink decides whether the line is
            // good.
            if (key >= 6)
                good = sink.ExtraLine(key - 6, p);
            break;
        }
        // One bad line rejects the whole file; values already handed to the sink stay there.
        if (!good)
            return SolutionReadStatus::Rejected;
    }
}

std::string DamagedResultFileMessage(const std::string& path)
{
    return "The result file " + path + " is damaged: its results are not shown.";
}

void PutFluxLine(ResultFileWriter& w, int i, int j, int k, int direction, double flow)
{
    // Flux lines have no key letter: "i j k direction flow".
    w.Line(S(i) + " " + S(j) + " " + S(k) + " " + S(direction) + " " + FormatShortGFloat(flow));
}

namespace {

// Hands the text of every line within the line limit to take, longer lines
// skipped; false when the file cannot be read.
template <class Take> bool ForEachFluxLine(const std::string& path, bool* opened, Take&& take)
{
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    const bool open = reader.Open(path);
    // The opened flag is reported even when the caller ignores the return value.
    if (opened != nullptr)
        *opened = open;
    for (bool more = open; more;) {
        int key = -1;
        const common::LineStatus status = reader.ReadKeywordLine({}, 0, key);
        more = status != common::LineStatus::End;
        if (status == common::LineStatus::Line)
            take(reader.Value());
    }
    return open;
}

} // namespace

// Lenient: malformed or out-of-range lines are dropped silently. The stable sort by cell and
// direction keeps duplicates in file order.
std::vector<FluxRecord> ReadFluxFile(const std::string& path, bool* opened)
{
    std::vector<FluxRecord> records;
    ForEachFluxLine(path, opened, [&](const char* p) {
        int i = 0, j = 0, k = 0, d = 0;
        float q = 0;
        // Cell indices must fit the 16-bit record fields.
        auto index = [](int v) { return v >= 0 && v <= 0xFFFF; };
        if (common::ScanInt(p, i) && common::ScanInt(p, j) && common::ScanInt(p, k) && common::ScanInt(p, d) &&
            common::ScanFloat(p, q) && index(i) && index(j) && index(k) && d >= 0 && d <= 5)
            records.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j),
                               static_cast<std::uint16_t>(k), static_cast<std::uint8_t>(d), q});
    });
    std::stable_sort(records.begin(), records.end(), [](const FluxRecord& a, const FluxRecord& b) {
        return std::tie(a.i, a.j, a.k, a.direction) < std::tie(b.i, b.j, b.k, b.direction);
    });
    return records;
}

// Strict: an unreadable line, bad fields, a non-finite flow or trailing text makes the whole file
// nullopt. Only the first line may be a header starting with recordLetter and a space; it is
// skipped.
std::optional<std::vector<FluxRecord>> ReadWholeFluxFile(const std::string& path, char recordLetter)
{
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    if (!reader.Open(path))
        return std::nullopt;
    std::vector<FluxRecord> records;
    for (bool first = true;; first = false) {
        int key = -1;
        const common::LineStatus status = reader.ReadKeywordLine({}, 0, key);
        if (status == common::LineStatus::End)
            break;
        if (status != common::LineStatus::Line)
            return std::nullopt;
        const char* p = reader.Value();
        if (first && p[0] == recordLetter && p[1] == ' ')
            continue;
        int i = 0, j = 0, k = 0, d = 0;
        float q = 0;
        auto index = [](int v) { return v >= 0 && v <= 0xFFFF; };
        if (!(common::ScanInt(p, i) && common::ScanInt(p, j) && common::ScanInt(p, k) &&
              common::ScanInt(p, d) && common::ScanFloat(p, q) && index(i) && index(j) && index(k) &&
              d >= 0 && d <= 5 && std::isfinite(q)))
            return std::nullopt;
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        if (*p != '\0')
            return std::nullopt;
        records.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j),
                           static_cast<std::uint16_t>(k), static_cast<std::uint8_t>(d), q});
    }
    std::stable_sort(records.begin(), records.end(), [](const FluxRecord& a, const FluxRecord& b) {
        return std::tie(a.i, a.j, a.k, a.direction) < std::tie(b.i, b.j, b.k, b.direction);
    });
    return records;
}

void PutNodeFluxLine(ResultFileWriter& w, Index node, double flux)
{
    w.Line(S(node) + " " + FormatShortGFloat(flux));
}

std::vector<float> ReadNodeFluxFile(const std::string& path, Index nodeCount, bool* opened)
{
    // A negative nodeCount gives an empty vector. Nodes without a line stay 0, and a later line
    // for the same node overwrites an earlier one.
    std::vector<float> fluxes(static_cast<std::size_t>(std::max<Index>(nodeCount, 0)), 0.0f);
    ForEachFluxLine(path, opened, [&](const char* p) {
        int node = 0;
        float q = 0;
        if (common::ScanInt(p, node) && common::ScanFloat(p, q) && node >= 0 && node < nodeCount)
            fluxes[static_cast<std::size_t>(node)] = q;
    });
    return fluxes;
}

} // namespace kernels
