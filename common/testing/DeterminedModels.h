// Models for the rule that a steady model's temperatures are determined:
// a program's example varied so that a part of it is reached by nothing of
// known temperature (refused, naming a colour of that part) or so that
// every part still is (calculated, with the temperatures no heat flow
// leaves), and the checks the engines', the drivers' and the windows' tests
// make of them. Header-only.
#pragma once
#include "common/testing/DriverRefusals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common::testing {

// A temperature a calculated model must have at every place from..to (a
// grid point's index, or a coordinate, as the program's tests read them).
struct PlaceTemperature {
    double from = 0, to = 0;
    double temperature = 0; // °C
};

struct DeterminedModel {
    const char* what;
    std::string text;
    int refusedColour = -1; // -1: calculated
    std::vector<PlaceTemperature> temperatures;
};

// Whether the message is the refusal that names the colour.
inline ::testing::AssertionResult RefusalNames(const std::string& message, int colour)
{
    const std::string says = "The model has no boundary condition for colour " + std::to_string(colour) + ": ";
    if (message.rfind(says, 0) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not \"" << says << "...\": " << message;
}

// The refused models as rows of ExpectRefusedBeforeWriting, each read from
// a file of the name with the options given.
inline void AddRefusedModels(std::vector<RefusedFile>& rows, const std::vector<DeterminedModel>& models,
                             const std::string& name, const std::vector<std::string>& options)
{
    for (const DeterminedModel& model : models)
        if (model.refusedColour >= 0)
            rows.push_back({model.what, name, model.text, options,
                            name + ":\nThe model has no boundary condition for colour " +
                                std::to_string(model.refusedColour) + ": nothing"});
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

} // namespace common::testing
