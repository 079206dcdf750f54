// Functions of time and temperature as the calculation uses them: the names
// in the colour and boundary-condition records resolved into function
// indices, the analytic shapes evaluated at a time, the property tables of
// temperature (conductivity, specific heat, solar reflection) read from their
// files, and the per-step evaluation of every referenced value with its
// previous-step value kept. The time series files live in FunctionFiles.h.
#pragma once
#include "gelmar/model/functions/FunctionFiles.h"
#include "gelmar/model/store/Records.h"

#include <string>
#include <vector>

namespace common {
class Fingerprint;
}

namespace gelmar {

struct ModelStore;
struct WorkArrays;

struct PropertyTable {
    std::vector<float> arguments;
    std::vector<float> values;
};

// The functions' data loaded for a run.
struct FunctionTables {
    std::vector<PropertyTable> propertyTables; // by a table function's table index
    std::vector<FunctionFileTable> files;      // by a file function's table index
    // Set when a solar function file's "DAT" line gave the site data.
    int siteFromFile = 0;
    SolarInterpolation solarInterpolation;
    int globalSolar = -1;  // function "G01" after resolution, -1 none
    int diffuseSolar = -1; // function "D01"
    // When set, every function file opened (a series' neighbours too) is
    // noted here, by its absolute path: the input files of a run.
    std::vector<std::string>* filesRead = nullptr;
};

// Notes the file in tables.filesRead when that is set.
void NoteFileRead(FunctionTables& tables, const std::string& path);

// The moment the values are evaluated at: the run's time (s), and whether
// the first step is still to come (previous-step values are then 0).
struct FunctionClock {
    double time = 0;
    bool beforeFirstStep = true;
};

// Clears every in-use flag and function index, then gives every applicable
// reference the index of the first function of its name and marks that
// function in use; also marks "G01" and "D01".
void ResolveFunctionReferences(ModelStore& model, FunctionTables& tables);
// The parts of that resolution that reach the ventilation flows and the
// controls: each flow's function, each control's target, "off" and "on"
// functions (marking the functions in use).
void ResolveVentilationFlowReferences(ModelStore& model);
void ResolveControlReferences(ModelStore& model);
// Index of "G01" / "D01" after resolution, -1 when absent.
int GlobalSolarFunction(FunctionTables& tables);
int DiffuseSolarFunction(FunctionTables& tables);

// Resolves the references, then: does a used conductive colour (MATERIAL,
// TRANSMAT, or EQUIMAT without a rule) take its conductivity or specific heat
// from a table file?
bool HasTemperatureDependentMaterials(ModelStore& model, FunctionTables& tables);

// Value of function n at time t (s); 0 for n < 0 and for a file function of
// time whose file is not loaded.
float EvaluateFunction(ModelStore& model, FunctionTables& tables, int n, double t);

// The function files a run of the model reads, by their absolute paths in
// the order it first reads them: those of the functions in use
// (ResolveFunctionReferences marks them) and, of a time series, the files of
// its chain that the run's time steps, from `first` to `last` (s), reach.
// A file that cannot be read is listed and ends its series (the run would
// stop at it). The model takes the site data a solar file gives at the
// run's start, as the run's loading of the files does.
std::vector<std::string> RunInputFiles(ModelStore& model, double first, double last);
// Adds what those files hold now to a fingerprint, by their contents only:
// the same contents under another path (a folder copied as it is) add the
// same, a file changed on disk or gone adds something else.
void AddInputFileContents(common::Fingerprint& print, const std::vector<std::string>& files);

// Reads every function in use of shape 0 whose letter is L, C or R into a
// property table; errors 2 (open) and 3 (syntax) leave by the exception.
void LoadPropertyTables(ModelStore& model, FunctionTables& tables);
void FreePropertyTables(FunctionTables& tables);
// Reads one table file ("%f %f" lines, arguments not decreasing, values not
// negative, at least one line).
void ReadPropertyTableFile(const std::string& path, PropertyTable& table);
// Linear interpolation in the table of function n, held constant beyond its
// ends; 0 for n < 0.
float EvaluatePropertyTable(ModelStore& model, FunctionTables& tables, int n, float x);

float GetConductivityAt(ModelStore& model, FunctionTables& tables, const ColourRecord& colour, float temperature, bool previous);
// Whether the colour's cells conduct at the current level, by the
// conductivity the run gives them (GetConductivityAt): a conductive type
// whose value is above 0, or whose function of temperature gives one (a
// function of one value, such as a constant, at that value; a table of
// temperature unless every value it holds is 0). A function that gives 0
// conducts nothing.
bool ConductsAtCurrentLevel(ModelStore& model, FunctionTables& tables, const ColourRecord& colour);
// ConductsAtCurrentLevel of every colour, into work.conductingColours: what
// IsSurfaceOnlyNode reads until the values change (each assembly sets it).
void JudgeConductingColours(ModelStore& model, FunctionTables& tables, WorkArrays& work);
// True when node n at grid point (i, j, k) is an unknown that no cell
// conducting at the current level reaches (work.conductingColours): only
// surface terms reach it, and theirs are lumped where they meet it
// (common/kernels/SurfaceEdges.h).
bool IsSurfaceOnlyNode(const ModelStore& model, const WorkArrays& work, std::int32_t n, int i, int j, int k);
float GetSpecificHeatAt(ModelStore& model, FunctionTables& tables, const ColourRecord& colour, float temperature);
// The colour's solar reflection factor, or its R table at the angle of
// incidence (degrees).
float GetSolarReflectionAt(ModelStore& model, FunctionTables& tables, const ColourRecord& colour, float angle);

// Evaluates every referenced value at the clock's time; with keepPrevious
// each value first moves into its previous-step slot (0 before the first
// step).
void EvaluateColourFunctions(ModelStore& model, FunctionTables& tables, const FunctionClock& clock, bool keepPrevious);
// The parts of that evaluation that drive the ventilation flows (with
// keepPrevious each flow first moves into its previous-step slot, 0 before
// the first step) and the controls' target values.
void EvaluateVentilationFlows(ModelStore& model, FunctionTables& tables, const FunctionClock& clock, bool keepPrevious);
void EvaluateControlTargets(ModelStore& model, FunctionTables& tables, double t);

} // namespace gelmar
