// Parven's document rules (see DocumentRules.h).
#include "parven/app/core/DocumentRules.h"

#include "common/core/TempFiles.h"
#include "parven/model/mesh/FillColumns.h"

#include <filesystem>

namespace parven {

std::string ParvenMainTitle(const std::string& dataFilePath, bool modified)
{
    if (dataFilePath.empty())
        return "PARVEN";
    // The directory and extension are dropped and ".pvn" is always added, so "/m/wall.nvk" gives
    // "PARVEN - wall.pvn".
    std::string title = "PARVEN - " + std::filesystem::path(dataFilePath).stem().string() + ".pvn";
    if (modified)
        title += " *";
    return title;
}

bool IsNovelkFormat(const std::string& path)
{
    return common::LowerCaseExtension(path) == ".nvk";
}

std::string SaveAsNameRefusal(const std::string& path)
{
    const std::string extension = common::LowerCaseExtension(path);
    // An empty answer means the name is accepted.
    if (extension == ".pvn" || extension == ".nvk")
        return {};
    return "Not saved: " + path +
           "\nPARVEN saves a model only under a name ending in .pvn, or a copy of it in NOVELK's format under one "
           "ending in .nvk. Nothing was written. Choose a name with one of them.";
}

EditEffects ApplySetModified(DocumentFlags& flags, bool modified, bool blocksChanged, bool gridChanged)
{
    // Clearing the modified flag also clears both change flags, whatever the caller passed.
    if (!modified)
        blocksChanged = gridChanged = false;
    flags.blocksChanged = blocksChanged;
    flags.gridChanged = gridChanged;
    EditEffects effects;
    if (modified) {
        effects.freeResults = true;
        // An edit that changes neither blocks nor grid still frees the results but keeps the fill.
        effects.resetFill = blocksChanged || gridChanged;
        effects.rebuildView = effects.resetFill;
    }
    // Compared before the assignment below; swapping the two lines would always give false.
    effects.titleChanged = flags.modified != modified;
    flags.modified = modified;
    return effects;
}

std::vector<FillStep> PlanFillSteps(const DocumentFlags& flags, const FillState& state)
{
    std::vector<FillStep> steps;
    // Each step forces the next. With the blocks unchanged, triangles present, the grid changed
    // and the grid fitted, the plan is FillGrid then FitGrid.
    const bool fillBlocks = !state.fillDisabled && (flags.blocksChanged || !state.hasTriangles);
    if (fillBlocks)
        steps.push_back(FillStep::FillBlocks);
    const bool fillGrid = fillBlocks || flags.gridChanged || !state.gridFilled;
    if (fillGrid)
        steps.push_back(FillStep::FillGrid);
    if (fillGrid || !state.gridFitted)
        steps.push_back(FillStep::FitGrid);
    return steps;
}

void AfterCalcFill(DocumentFlags& flags, const FillState& state)
{
    // Flags are only cleared, so a run stopped before a stage keeps them set for the next plan.
    if (state.hasTriangles)
        flags.blocksChanged = false;
    if (state.gridFilled)
        flags.gridChanged = false;
}

bool CanFillBlocks(const FillState& state)
{
    return !state.fillDisabled;
}

bool CanFillGrid(const DocumentFlags& flags, const FillState& state)
{
    // With Fill Blocks disabled, Fill Grid is offered even without triangles.
    return (!flags.blocksChanged && state.hasTriangles) || state.fillDisabled;
}

bool CanFitGrid(const DocumentFlags& flags, const FillState& state)
{
    return !flags.blocksChanged && !flags.gridChanged && state.hasTriangles && state.gridFilled;
}

bool HasVoidCells(const FillColumnTable& fill)
{
    if (!fill.Present())
        return false;
    for (int i = 0; i < fill.nx; ++i)
        for (int j = 0; j < fill.ny; ++j) {
            const std::span<const std::uint16_t> runs = ColumnRuns(fill, i, j);
            // Even entries are compared with kVoidColour; the r + 1 bound skips a trailing odd
            // entry.
            for (std::size_t r = 0; r + 1 < runs.size(); r += 2)
                if (runs[r] == kVoidColour)
                    return true;
        }
    return false;
}

} // namespace parven
