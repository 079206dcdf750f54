// The document's opening and saving.
#include "dralo/model/files/ModelFiles.h"

#include "common/core/TempFiles.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/files/DataFile.h"
#include "dralo/model/files/OldDataFile.h"
#include "dralo/model/files/ParameterFile.h"
#include "dralo/model/files/SettingKeys.h"
#include "dralo/model/lines/Distances.h"
#include "dralo/model/store/BoundaryEdges.h"
#include "dralo/model/store/EngineHost.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/store/Statistics.h"
#include "dralo/model/store/TempFiles.h"
#include "platform/core/FileSet.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace dralo {

std::string ReplaceExtension(const std::string& path, const std::string& extension)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + extension;
    return path.substr(0, dot) + extension;
}

namespace {

std::string LowerExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot);
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext;
}

// The data file of a model read from the file at path: a ".drl" file is its
// own; a model read from anything else (a bitmap, an old data file, a
// drawing) takes the path with ".drl", unless a file stands at that name,
// another model's: the model then keeps the path it was read from, so that
// Save asks where it goes and its reports are the file's, never taken for
// those of the model of that name.
std::string ModelDataFilePath(const std::string& path)
{
    if (LowerExtension(path) == ".drl")
        return path;
    const std::string data = ReplaceExtension(path, ".drl");
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(data, ec)) ? path : data;
}

// Reads the model's bitmap; a bitmap the reader passes over in silence (no
// "BM" file) is reported as the file that could not be opened. A data file
// whose key naming the bitmap (`key`) was not read says so.
void ReadModelBitmap(BitmapModel& m, const std::string& dataFile = {}, const char* key = nullptr)
{
    if (m.bitmapPath.empty() && key)
        throw EngineError::MissingKey(dataFile, key);
    if (!ReadBmpFile(m, m.bitmapPath))
        throw EngineError::FileOpen(m.bitmapPath);
}

// A data file (or an old one) that stopped at a bad line: its message has
// been shown.
struct DataFileStopped {};

// Reads the file into m in the way its extension says; EngineError when it
// or its bitmap cannot be read, DataFileStopped at a bad line of a data
// file. `modified` tells whether the document is modified after it.
void ReadByExtension(EditSession& s, BitmapModel& m, const std::string& path, DxfImportState& dxf,
                     bool& modified)
{
    const std::string ext = LowerExtension(path);
    modified = true;
    if (ext == ".dat") {
        if (!ReadOldDataFile(m, path, s.defaults, s.host))
            throw DataFileStopped{};
        ReadModelBitmap(m, path, "bmp");
    } else if (ext == ".bmp") {
        ResetModelOptions(m);
        m.bitmapPath = path;
        ReadModelBitmap(m);
    } else if (ext == ".dxf") {
        ImportDxfFile(m, path, dxf);
        ResetModelOptions(m);
        m.bitmapPath = ReplaceExtension(path, ".bmp");
        BuildColourBoundaryEdges(m);
    } else {
        // A file that stopped at a short graphic-report line opens with what
        // was read (the reader said where it stopped).
        if (ReadDataFile(m, path, ReadMode::Open, s.defaults, s.host) == ReadStatus::SyntaxError)
            throw DataFileStopped{};
        ReadModelBitmap(m, path, "bmpf");
        ComputeColourStatistics(m);
        ValidateDistances(m);
        modified = false;
    }
    m.fromDxf = ext == ".dxf";
}

} // namespace

std::string InFolder(const std::string& folder, const char* name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

ColourTable StartUp(BitmapModel& m, ProgramParameters& parameters, SessionSettings& session,
                    const std::string& programFolder, EngineHost& host)
{
    LoadMaterialColours(m);
    common::ReadOptionalFile([&] {
        ReadDataFile(m, InFolder(programFolder, kDefaultDataFileName), ReadMode::Quiet, parameters, host);
    });
    m.dataFilePath.clear();
    const ColourTable startup = m.colours;
    if (!common::ReadOptionalFile([&] { ReadParameterFile(parameters, session, programFolder); }))
        TakeSessionSettings(session, parameters);
    ApplyParameterDefaults(m, parameters);
    return startup;
}

BitmapModel StartupModel(const BitmapModel& m)
{
    BitmapModel copy = m;
    copy.pixels.clear();
    copy.edges.clear();
    copy.changed = {};
    copy.width = copy.height = 0;
    for (ColourRecord& c : copy.colours)
        c.present = 0;
    return copy;
}

bool OpenModelFile(EditSession& s, const BitmapModel& startup, const std::string& path, DxfImportState& dxf,
                   const common::WorkFolder& workFolder)
{
    // The file is read into a model of its own that starts from the start-up
    // model (its colour table, pixel size, mesh sizes and settings, with the
    // program's defaults as they are now), so that nothing of an earlier
    // model stays and a file that fails leaves the open model as it was.
    BitmapModel next = startup;
    ApplyParameterDefaults(next, s.defaults);
    next.lastCalc = {};
    bool modified = true;
    try {
        ReadByExtension(s, next, path, dxf, modified);
    } catch (const common::EngineError& e) {
        s.host.MessageBox(common::MessageWithFile(e), MessageStyle::Ok);
        return false;
    } catch (const DataFileStopped&) {
        return false;
    }
    RemoveTempFiles(workFolder);
    BitmapModel& m = s.model;
    m = std::move(next);
    m.dataFilePath = ModelDataFilePath(path);
    // A drawing's model has no bitmap file of its own until it writes one.
    m.ownBitmapPath = m.fromDxf ? std::string() : m.bitmapPath;
    if (m.ndis == 0)
        ComputeFrameWidths(m, s.defaults);
    s.undo.Clear();
    SaveUndoRecord(s.undo, m, kUndoBase, 0, 0, false, s.host);
    s.host.SetModified(modified);
    // A model read from anything but its data file matches no file yet.
    s.undo.SettleBase(modified);
    return true;
}

namespace {

// The bitmap Save writes for the model's data file: the model's own, or
// one of the data file's name (where the model's lies outside the data
// file's folder or, in Save As, no longer shows the model).
std::string SavedBitmapPath(const BitmapModel& m, SavedBitmap which)
{
    if (m.bitmapPath.empty() || which == SavedBitmap::Chosen)
        return m.bitmapPath;
    const bool elsewhere = !common::LiesInDataFolder(m.bitmapPath, m.dataFilePath) ||
                           (which == SavedBitmap::KeptUnlessChanged && !BmpFileShowsModel(m, m.bitmapPath));
    return elsewhere ? ReplaceExtension(m.dataFilePath, ".bmp") : m.bitmapPath;
}

// Whether two paths name one file: the same path, or the same file by its
// device and inode (a link at either is not followed).
bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    namespace fs = std::filesystem;
    std::error_code ec, ec2;
    const fs::path x = fs::absolute(fs::path(a), ec).lexically_normal();
    const fs::path y = fs::absolute(fs::path(b), ec2).lexically_normal();
    if (!ec && !ec2 && x == y)
        return true;
    struct stat first {}, second {};
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace

bool ReplacesOtherBitmap(const BitmapModel& m, const std::string& bitmap, const std::string& dataFile)
{
    // A link at the name is replaced, never written through, and it is no
    // more the model's than a file there: the link the model was read
    // through, or the one its data file names, is its own; any other (to a
    // file of other pixels, to nothing) is not.
    std::error_code ec;
    const std::filesystem::file_status there = std::filesystem::symlink_status(bitmap, ec);
    if (bitmap.empty() || !(std::filesystem::is_regular_file(there) || std::filesystem::is_symlink(there)))
        return false;
    if (SameFile(bitmap, m.ownBitmapPath) || SameFile(bitmap, NamedBitmapPath(dataFile)))
        return false;
    return !BmpFileShowsModel(m, bitmap);
}

bool SaveModelFiles(EditSession& s, const ColourTable& startupColours, SavedBitmap which,
                    const ReplaceFileQuestion& mayReplace)
{
    BitmapModel& m = s.model;
    const std::string bitmap = m.width > 0 ? SavedBitmapPath(m, which) : m.bitmapPath;
    const bool withBitmap = !bitmap.empty() && m.width > 0;
    // The data file names the bitmap written with it.
    const std::string modelBitmap = m.bitmapPath;
    m.bitmapPath = bitmap;
    // The data file's lines come first: a text it cannot hold refuses the
    // Save before the bitmap is written, so a refused Save writes nothing.
    const common::KeyedLineWriter lines = DataFileLines(m, startupColours);
    try {
        if (m.dataFilePath.empty())
            throw EngineError::FileOpen(m.dataFilePath);
        if (!lines.Refusal().empty())
            throw lines.RefusalError(m.dataFilePath);
        // A file the user may not write refuses the Save before either is written.
        common::RefuseUnwritable(m.dataFilePath);
        if (withBitmap)
            common::RefuseUnwritable(bitmap);
        // A bitmap chosen in Save As was asked about there; any other that
        // is not the model's own is asked about now.
        if (withBitmap && which != SavedBitmap::Chosen && ReplacesOtherBitmap(m, bitmap, m.dataFilePath) &&
            !(mayReplace && mayReplace(bitmap))) {
            m.bitmapPath = modelBitmap;
            return false;
        }
        // The two files are written as one: both or neither.
        platform::FileSet files(platform::WhereNoNewFile::WriteInPlace);
        if (withBitmap) {
            platform::ReplacingFile& file = files.Add(bitmap);
            platform::FileSave failed;
            if (file.IsOpen() && (failed.error = WriteModelBmpTo(m, file)) != 0)
                throw common::NotSavedError(bitmap, failed);
        }
        files.Add(m.dataFilePath).Write(lines.Bytes());
        const platform::FileSetOutcome saved = files.Commit();
        if (!saved)
            throw common::NotSavedError(saved);
        // Saved; a hidden name the Save made on the way and could not
        // remove is named.
        if (const std::string note = common::NotRemovedNote(m.dataFilePath, saved); !note.empty())
            s.host.MessageBox(note, MessageStyle::Ok);
    } catch (const common::EngineError& e) {
        s.host.MessageBox(common::MessageWithFile(e), MessageStyle::Ok);
        m.bitmapPath = modelBitmap;
        return false;
    }
    if (withBitmap)
        m.ownBitmapPath = bitmap;
    m.view.bitmapModified = 0;
    s.host.SetModified(true);
    s.host.SetModified(false);
    s.undo.Clear();
    SaveUndoRecord(s.undo, m, kUndoBase, 0, 0, false, s.host);
    s.undo.MarkClean();
    return true;
}

} // namespace dralo
