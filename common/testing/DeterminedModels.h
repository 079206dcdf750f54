// Models for the rule that a steady model's temperatures are determined:
// a program's example varied so that a part of it is reached by nothing of
// known temperature (refused, naming a colour of that part, and whether heat
// is put into it) or so that
// every part still is (calculated, with the temperatures no heat flow
// leaves, or between those that reach a part heat flows through), and the
// checks the engines', the drivers' and the windows' tests make of them.
// Header-only.
#pragma once
#include "common/testing/DriverRefusals.h"
#include "common/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace common::testing {

// A temperature a calculated model must have at every place from..to (a
// grid point's index, or a coordinate, as the program's tests read them);
// with a highest, every temperature from `temperature` to it (those that
// reach a part heat flows through).
struct PlaceTemperature {
    double from = 0, to = 0;
    double temperature = 0; // °C
    std::optional<double> highest = std::nullopt;
};

// Whether a node's temperature t is the place's, within the tolerance.
inline ::testing::AssertionResult TemperatureFits(const PlaceTemperature& p, double t, double tolerance)
{
    const double highest = p.highest.value_or(p.temperature);
    if (t >= p.temperature - tolerance && t <= highest + tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << t << " °C, not " << p.temperature
                                         << (p.highest ? " to " + std::to_string(highest) : std::string());
}

// The heat a boundary colour passes into a calculated model and out of it.
struct ColourFlow {
    int colour = 0;
    double in = 0, out = 0; // W
};

// The flows of a calculated model of the tables, whose heat comes and goes
// through its boundary colours alone, each of one temperature and at most
// two temperatures in all: what comes in goes out, and no colour both gives
// and takes heat (every node lies between the two, so heat passes each
// colour's surface one way), each within `tolerance` of the larger of 1 W
// and what comes in.
inline void ExpectFlowsInBalance(const std::vector<ColourFlow>& flows, double tolerance)
{
    double in = 0, out = 0;
    for (const ColourFlow& f : flows) {
        in += f.in;
        out += f.out;
    }
    const double allowed = tolerance * std::max(1.0, in);
    EXPECT_NEAR(in, out, allowed);
    for (const ColourFlow& f : flows)
        EXPECT_LE(std::min(f.in, f.out), allowed)
            << "colour " << f.colour << ": " << f.in << " W in, " << f.out << " W out";
}

struct DeterminedModel {
    const char* what;
    std::string text;
    int refusedColour = -1; // -1: calculated
    std::vector<PlaceTemperature> temperatures = {};
    // Refused for heat put where it has no way out, not for a part that
    // nothing of known temperature reaches.
    bool heatWithoutWayOut = false;
};

// How the refusal that names the colour begins: heat put where it has no
// way out, or a part that nothing of known temperature reaches.
inline std::string RefusalStart(int colour, bool heatWithoutWayOut = false)
{
    const std::string c = std::to_string(colour);
    return heatWithoutWayOut ? "The model puts heat into colour " + c + " where it has no way out: "
                             : "The model has no boundary condition for colour " + c + ": ";
}

// Whether the message is the refusal that names the colour, for the reason
// given.
inline ::testing::AssertionResult RefusalNames(const std::string& message, int colour, bool heatWithoutWayOut = false)
{
    const std::string says = RefusalStart(colour, heatWithoutWayOut);
    if (message.rfind(says, 0) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not \"" << says << "...\": " << message;
}

// The example's text with LF line ends, for the variations below.
inline std::string ExampleText(const std::string& name)
{
    std::string text = ExampleFile(name);
    std::erase(text, '\r');
    return text;
}

// The text with the lines put after its first line `line` (a colour's name,
// say).
inline std::string AfterLine(const std::string& text, const std::string& line, const std::string& lines)
{
    return Replaced(text, line + "\n", line + "\n" + lines);
}

// The text with the coefficient lines "hglo=<h>" of each value given set to 0.
inline std::string WithoutCoefficients(std::string text, const std::vector<std::string>& values)
{
    for (const std::string& h : values)
        text = Replaced(text, "hglo=" + h + "\n", "hglo=0\n");
    return text;
}

// The lines of a file's one BC that fixes 15 °C: a node BC at grid point
// (i, 0, 0), a material BC of a colour, a border-face BC where two colours
// meet.
inline std::string NodeBcLines(int i)
{
    return "nnbc=1\nnbcd=0 " + std::to_string(i) + " 0 0\nnbty=0\nnbte=15\n";
}

inline std::string MaterialBcLines(int colour)
{
    return "nmat=1\nmati=0\nmatc=" + std::to_string(colour) + "\nmaty=0\nmatt=15\n";
}

inline std::string BorderFaceBcLines(int a, int b)
{
    return "nbor=1\nbori=0\nbor1=" + std::to_string(a) + "\nbor2=" + std::to_string(b) + "\nbory=0\nbort=15\n";
}

// The refused models as rows of ExpectRefusedBeforeWriting, each read from
// a file of the name with the options given.
inline void AddRefusedModels(std::vector<RefusedFile>& rows, const std::vector<DeterminedModel>& models,
                             const std::string& name, const std::vector<std::string>& options)
{
    for (const DeterminedModel& model : models)
        if (model.refusedColour >= 0)
            rows.push_back({model.what, name, model.text, options,
                            name + ":\n" + RefusalStart(model.refusedColour, model.heatWithoutWayOut) + "nothing"});
}

// Runs the driver `times` times on each calculated model, in a folder of
// its own ("run1", "run2" ... below the current one) with the files given
// beside it: every run ends with status 0 and writes the file named.
// Returns the folders in the order of the calculated models.
inline std::vector<std::string> ExpectModelsCalculated(const std::string& exe,
                                                       const std::vector<DeterminedModel>& models,
                                                       const std::string& name, const std::string& written,
                                                       const FileList& beside = {}, int times = 1)
{
    std::vector<std::string> folders;
    for (const DeterminedModel& model : models) {
        if (model.refusedColour >= 0)
            continue;
        SCOPED_TRACE(model.what);
        folders.push_back("run" + std::to_string(folders.size() + 1));
        for (int time = 1; time <= times; ++time) {
            const ProgramRun run = RunDriverInFolder(exe, folders.back(), name, model.text, beside);
            EXPECT_EQ(run.status, 0) << time << run.err;
            EXPECT_NE(run.out.find("Written: " + written), std::string::npos) << time << run.out;
        }
    }
    return folders;
}

// The solution files `name` that a driver wrote into `folders`
// (ExpectModelsCalculated's, in the order of the calculated models): every
// colour's lowest and highest node temperature (its "T" line) lies between
// the lowest and the highest temperature of the model's places, and the
// colours' flows (their "Q" lines) are in balance as ExpectFlowsInBalance
// has them.
inline void ExpectSolutionFilesFit(const std::vector<std::string>& folders, const std::vector<DeterminedModel>& models,
                                   const std::string& name)
{
    std::size_t next = 0;
    for (const DeterminedModel& model : models) {
        if (model.refusedColour >= 0 || next >= folders.size())
            continue;
        SCOPED_TRACE(model.what);
        double lowest = 1e30, highest = -1e30;
        for (const PlaceTemperature& p : model.temperatures) {
            lowest = std::min(lowest, p.temperature);
            highest = std::max(highest, p.highest.value_or(p.temperature));
        }
        std::istringstream file(ReadBytes(folders[next++] + "/" + name));
        std::vector<ColourFlow> flows;
        for (std::string line; std::getline(file, line);) {
            std::istringstream in(line);
            in.imbue(std::locale::classic());
            std::vector<std::string> f;
            for (std::string field; in >> field;)
                f.push_back(field);
            const auto number = [&f](std::size_t k) {
                std::istringstream v(f.at(k));
                v.imbue(std::locale::classic());
                double x = 0;
                v >> x;
                return x;
            };
            // T colour lowest (its place) highest (its place); Q colour and
            // its two flows.
            if (f.size() >= 6 && f[0] == "T") {
                EXPECT_TRUE(TemperatureFits({0, 0, lowest, highest}, number(2), 1e-3)) << line;
                EXPECT_TRUE(TemperatureFits({0, 0, lowest, highest}, number(2 + (f.size() - 2) / 2), 1e-3)) << line;
            } else if (f.size() == 4 && f[0] == "Q") {
                flows.push_back({int(number(1)), number(2), number(3)});
            }
        }
        ExpectFlowsInBalance(flows, 1e-5);
    }
}

// Calls run(model, row) for every refused model and the first `calculated`
// of the others, row counting from 1: what the window tests run through
// the window's Calc System.
template <class Run> void ForWindowModels(const std::vector<DeterminedModel>& models, int calculated, Run&& run)
{
    int row = 0, others = 0;
    for (const DeterminedModel& model : models) {
        if (model.refusedColour < 0 && ++others > calculated)
            continue;
        SCOPED_TRACE(model.what);
        run(model, ++row);
    }
}

// What the window's Calc System must leave: a refused model's one message
// names its colour and no result is shown; a calculated one says nothing
// and shows its results.
inline void ExpectWindowOutcome(const DeterminedModel& model, const std::vector<std::string>& messages, bool results)
{
    if (model.refusedColour >= 0) {
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_TRUE(RefusalNames(messages.empty() ? "" : messages[0], model.refusedColour, model.heatWithoutWayOut));
        EXPECT_FALSE(results);
    } else {
        EXPECT_TRUE(messages.empty()) << messages[0];
        EXPECT_TRUE(results);
    }
}

} // namespace common::testing
