// Moved STL blocks written to a file of their own.
#include "parven/model/editing/StlMoves.h"

#include "parven/model/store/Errors.h"
#include "parven/model/stl/StlFiles.h"
#include "parven/model/stl/StlMesh.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace parven {

namespace fs = std::filesystem;

namespace {

// Moves one STL block's triangles and writes them to a file the user picks. SameFile compares two
// paths, and IsFileTheModelReads uses it to refuse the data file and every named STL block's file.
// MoveStlBlock asks through the chooser and checks the path and the title. It then gives the block
// private vertices, moves them and writes the file. The old triangles and the old vertex count are
// saved before any change, so a failed write puts both back. Only after a good write does the
// block take the file's stem as its name, and only then are the vertices merged again.
bool SameFile(const fs::path& a, const fs::path& b)
{
    // One error_code serves every call here, so nothing throws. When both paths exist they are
    // compared as files on disk, so two spellings of one file match.
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec))
        return fs::equivalent(a, b, ec);
    // A path that does not exist yet cannot be equivalent to anything, so the absolute, normalised
    // spellings are compared instead. For example, "dir/../a.stl" and "a.stl" match when the
    // current folder holds dir.
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

} // namespace

std::string SuggestedStlPath(const ShapeModel& m, std::size_t i)
{
    // With an empty data-file path the folder is empty, and the suggestion is just the block's
    // name plus ".stl".
    const fs::path folder = fs::path(m.dataFilePath).parent_path();
    return (folder / (std::string(StlName(m, m.blocks[i])) + ".stl")).string();
}

bool IsFileTheModelReads(const ShapeModel& m, const std::string& path)
{
    // An empty data-file path is skipped: there is then no data file to compare against.
    if (!m.dataFilePath.empty() && SameFile(path, m.dataFilePath))
        return true;
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        const BlockRecord& b = m.blocks[i];
        // A block without an STL name names no file; the others are resolved against the data
        // file's path.
        if (b.kind == STL && !StlName(m, b).empty() && SameFile(path, StlFilePath(m.dataFilePath, StlName(m, b))))
            return true;
    }
    return false;
}

EditResult MoveStlBlock(ShapeModel& m, std::size_t i, const StlFileChooser& choose,
                        const std::function<void(float p[3])>& move)
{
    const std::optional<std::string> path = choose(i, SuggestedStlPath(m, i));
    // A cancel returns with the third field set and changes nothing.
    if (!path)
        return {false, std::string(), true};
    if (IsFileTheModelReads(m, *path))
        return EditResult::Refused("The file " + *path +
                                   " is read by the model and cannot be replaced: choose another file.");
    const std::string title = fs::path(*path).stem().string();
    // The stem becomes the block's name, so an empty stem or one longer than kMaxStlName is
    // refused before any change.
    if (title.empty() || title.size() > kMaxStlName)
        return EditResult::Refused(FileOpenText(*path));

    BlockRecord& b = m.blocks[i];
    // The vertex count and a copy of the block's triangles are taken first, so the failure branch
    // below can restore both.
    const std::size_t oldVertices = m.stl.vertices.size();
    const auto first = m.stl.triangles.begin() + b.firstTriangle;
    const std::vector<StlTriangle> oldTriangles(first, first + b.triangleCount);
    UnshareBlockVertices(m.stl, b);
    // Only vertices from oldVertices onward are moved, so each of them moves exactly once.
    for (std::size_t v = oldVertices; v < m.stl.vertices.size(); ++v) {
        StlVertex& s = m.stl.vertices[v];
        float p[3] = {s.x, s.y, s.z};
        move(p);
        s = StlVertex{p[0], p[1], p[2]};
    }
    if (const platform::FileSave saved = WriteBinaryStl(m.stl, b.firstTriangle, b.triangleCount, *path);
        !saved) {
        // The triangles get their old vertex indices back, and the appended vertices are cut off.
        std::copy(oldTriangles.begin(), oldTriangles.end(), m.stl.triangles.begin() + b.firstTriangle);
        m.stl.vertices.resize(oldVertices);
        return EditResult::Refused(EngineError::WriteFailure(*path, saved).Message());
    }
    // The name and the flags change only after the write succeeds. The merge then joins moved
    // vertices with any equal ones.
    SetStlName(m, b, title);
    ClearBlockEditFlags(b);
    MergeDuplicateVertices(m.stl);
    return {};
}

} // namespace parven
