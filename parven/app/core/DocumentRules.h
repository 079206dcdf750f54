// The rules of Parven's document that need no window: the main title, what
// an edit does to the fill and the results (the after-edit hook), which fill
// steps a calculation still needs, when the Calc Fill window shows progress,
// and when the fill and show commands are offered.
#pragma once
#include "parven/model/store/FillColumnTable.h"

#include <string>
#include <vector>

namespace parven {

// "PARVEN - name.pvn", " *" added while modified; "PARVEN" without a data file.
std::string ParvenMainTitle(const std::string& dataFilePath, bool modified);

// A data file of the block program (".nvk" in any case), which Save As
// writes as a copy of a box model in that program's format.
bool IsNovelkFormat(const std::string& path);

// Why Save As writes nothing under the name chosen, which is the file the
// dialog asked about: a model is written only under a name ending in
// ".pvn", a copy in the block program's format under one ending in ".nvk"
// (either in any case), each as chosen. Empty for those two.
std::string SaveAsNameRefusal(const std::string& path);

// The document's flags: modified, and whether the last edits changed the
// blocks (the surface triangles are out of date) or the grid (the filled
// grid is out of date). Nothing is filled at first.
struct DocumentFlags {
    bool modified = false;
    bool blocksChanged = true;
    bool gridChanged = true;
};

// What the after-edit hook does besides setting the flags.
struct EditEffects {
    bool freeResults = false;    // the results of the last calculation go
    bool resetFill = false;      // fill stage 0, node and fill-grid tables freed
    bool rebuildView = false;    // the 3D view shows the model without fill
    bool titleChanged = false;   // the modified flag changed: the title follows
};

// SetModified(modified, blocks, grid): a call that clears the modified flag
// changes neither blocks nor grid; the change flags take the arguments; an
// edit (modified set) frees the results; a change of blocks or grid resets
// the fill.
EditEffects ApplySetModified(DocumentFlags& flags, bool modified, bool blocksChanged, bool gridChanged);

// What the fill has reached, as the mesh state says.
struct FillState {
    bool hasTriangles = false;
    bool gridFilled = false;
    bool gridFitted = false;
    bool fillDisabled = false; // the fill option "Disable": no Fill Blocks
};

enum class FillStep { FillBlocks, FillGrid, FitGrid };

// The steps before a calculation (given the state reached after each step
// is as planned): Fill Blocks when the blocks changed or no triangles exist
// (unless disabled), Fill Grid when the grid changed or is not filled (or
// Fill Blocks runs), Fit Grid when the grid is not fitted (or is filled
// anew). Nothing when everything is up to date.
std::vector<FillStep> PlanFillSteps(const DocumentFlags& flags, const FillState& state);

// After a Calc Fill run: the blocks count as unchanged once triangles exist,
// the grid once it is filled.
void AfterCalcFill(DocumentFlags& flags, const FillState& state);

// The Calc Fill window's bar moves only for a surface of 200 triangles or more.
constexpr bool FillBarShown(std::size_t triangles)
{
    return triangles >= 200;
}

// The update rules of the fill commands.
bool CanFillBlocks(const FillState& state);
bool CanFillGrid(const DocumentFlags& flags, const FillState& state);
bool CanFitGrid(const DocumentFlags& flags, const FillState& state);

// A filled grid with at least one void cell (Convert Void to Blocks).
bool HasVoidCells(const FillColumnTable& fill);

} // namespace parven
