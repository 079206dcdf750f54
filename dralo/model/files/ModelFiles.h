// Opening and saving a model as the document does: the program's start-up
// (colour table, default data file, parameter file), a file opened by its
// extension (.drl with its bitmap, .bmp, old .dat, .dxf), and Save's writing
// of the bitmap and the data file.
#pragma once
#include "common/core/WorkFolder.h"
#include "dralo/model/editing/EditSession.h"
#include "dralo/model/import/DxfImport.h"

#include <array>
#include <functional>
#include <string>

namespace dralo {

using ColourTable = std::array<ColourRecord, kColourCount>;

inline constexpr const char* kDefaultDataFileName = "Dralo.drl";

// Start-up: the colour table at its defaults, the program folder's
// "Dralo.drl" read quietly (a missing file is skipped; no file is removed), "Dralo.prm" read (a missing
// file keeps the built-in values; each value it refuses is said through the
// host) and its defaults applied to the model.
// Returns the colour table as the default data file left it, against which
// Save writes the colours.
ColourTable StartUp(BitmapModel& m, ProgramParameters& parameters, SessionSettings& session,
                    const std::string& programFolder, EngineHost& host);

// The model as the start-up left it, without a bitmap: what every file
// opened starts from.
BitmapModel StartupModel(const BitmapModel& m);

// Opens the file by its extension (compared without regard to case): the
// model's data file is the file read when it is a ".drl" file; a model read
// from anything else takes the path with ".drl" where no file stands at
// that name, else it keeps the path it was read from, which Save takes
// through Save As and the reports name. Every file starts from the
// start-up model (StartupModel: its colour table, pixel size, mesh sizes,
// settings and options) with the program's defaults of the calculation and
// display settings as they are now, never from the model open before, as a
// program just started would. A .drl file reads its data and then its
// bitmap; a .bmp file takes the bitmap; a .dat file reads the old format
// and its bitmap; a .dxf file is imported. The document is
// modified after all but a .drl file. A model without distances gets the
// frame method's distances; the undo list starts with a base snapshot.
// The temporary result files of `workFolder` (the folder of the file as the
// program holds it, or a driver's current folder) go once the file is open;
// none without a folder.
// A read is all or nothing: false, and the model as it was, when the file
// or its bitmap cannot be read or a data file has a bad line; its message is
// shown with the file it concerns (a data file without `bmpf`, an old one
// without `bmp`, says that its key is missing; a bad line, its line). A data
// file whose reading stopped at a graphic-report line with fewer than eight
// numbers opens with what was read before it, the message naming the line.
bool OpenModelFile(EditSession& s, const BitmapModel& startup, const std::string& path, DxfImportState& dxf,
                   const common::WorkFolder& workFolder);

// Asked before a file of other contents is replaced (the bitmap another
// data file names, say): true replaces it; false keeps it.
using ReplaceFileQuestion = std::function<bool(const std::string& path)>;

// Which bitmap Save writes with the data file.
enum class SavedBitmap {
    // The model's bitmap as the user chose it in Save As's bitmap step.
    Chosen,
    // Save: the model's bitmap when it lies in the data file's folder or a
    // folder below it (links resolved), else "<data file>.bmp" beside it:
    // Save writes no bitmap outside the data file's folder.
    Kept,
    // Save As with its bitmap step cancelled: as Kept while the model's
    // bitmap file shows the model's pixels (BmpFileShowsModel), else
    // "<data file>.bmp" beside the data file, so that the bitmap another
    // data file names is not written over.
    KeptUnlessChanged,
};

// Whether writing the model's bitmap to `bitmap` beside its data file
// `dataFile` would replace a file that is not the model's own: a regular
// file or a link is there (a link is replaced, what it leads to kept), and
// it is neither the bitmap the model was read from (through that name) or
// last wrote (ownBitmapPath) nor the one the data file there names, and it
// does not show the model already (BmpFileShowsModel, through a link).
bool ReplacesOtherBitmap(const BitmapModel& m, const std::string& bitmap, const std::string& dataFile);

// Save: writes the bitmap (as `bitmap` says) and the data file to its
// data-file path, naming that bitmap, as one set (platform::FileSet): both
// take their places only once both are written whole, or neither does. A
// bitmap not chosen in Save As that would replace a file not the model's
// own (ReplacesOtherBitmap) is written only when mayReplace says so;
// without it nothing is written and false is returned, the model as it
// was. On success the bitmap written is the model's own, the bitmap
// window's mark is cleared, the document is not modified and the undo list
// starts again with a base snapshot. On failure message 260 names the file,
// and the model stays modified.
bool SaveModelFiles(EditSession& s, const ColourTable& startupColours, SavedBitmap bitmap = SavedBitmap::Kept,
                    const ReplaceFileQuestion& mayReplace = {});

// The path with its extension replaced (or added): "a/b.bmp", ".drl" -> "a/b.drl".
std::string ReplaceExtension(const std::string& path, const std::string& extension);

// The file of that name in the folder (the program folder's files): "a", "b" -> "a/b".
std::string InFolder(const std::string& folder, const char* name);

} // namespace dralo
