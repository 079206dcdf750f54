// The mesh file "tmp.tri" in the working folder: written at the end of a
// triangulation and read back by every calculation (a calculation that keeps
// the mesh only reads it). Text lines, each led by its letter:
//
//   S <16 × width> <16 × height> 16
//   F <fingerprint>                               what the mesh was made from
//       (MeshSourceFingerprint); a reader that does not know it passes it over
//   D <points> <triangles> <border edges> <radiation zones>
//   P <index from 1> <x> <y>                       one per point, 1/16 pixel
//   T <colour> <i1> <i2> <i3>                      one per triangle, colour by
//       colour; the start points of its three sides in cycle order, negative
//       for a side on a contour
//   B <material> <boundary> <zone + 1> <i1> <i2>   one per border edge
//   A <colour> <i1> <i2>                           an outer edge of a free
//       cavity colour (towards the outside or an adiabatic boundary)
//
// Border edges lie between a meshed colour and a boundary colour (or a
// TRANSMAT colour, which is then the boundary), oriented so that the
// boundary colour is on their left.
#pragma once
#include "dralo/model/mesh/Contours.h"
#include "dralo/model/mesh/Triangulation.h"
#include "dralo/model/store/TempFiles.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dralo {

class EngineHost;


struct MeshVertex {
    std::int32_t x = 0, y = 0; // 1/16 pixel
};

struct BorderEdge {
    std::int32_t start = 0, end = 0; // points
    std::uint8_t material = 0, boundary = 0;
    std::int32_t zone = -1; // radiation zone, -1 none
};

// The mesh of a calculation as read from the file, with what the
// calculation derives from it.
struct Mesh {
    std::int32_t width16 = 0, height16 = 0;
    std::vector<MeshVertex> points;
    std::vector<MeshTriangle> triangles;
    std::vector<BorderEdge> borders;
    std::vector<std::int32_t> zoneEdges; // per radiation zone: its border edges
    // The file's record of what the mesh was made from (its F line; empty
    // for a file without one), which the run's result files take over.
    std::string source;

    // BuildMeshNeighbours: the triangle across side k (corner k to k+1),
    // -1 for none.
    std::vector<std::array<std::int32_t, 3>> neighbours;
};

// The triangles at each point, point by point: those at point p are
// list[start[p]] .. list[start[p + 1] - 1], in triangle order. Made where
// a step needs them and dropped after it, so that they take no room while
// the system is solved.
struct PointTriangles {
    std::vector<std::int32_t> start, list;
};
PointTriangles ListPointTriangles(const Mesh& mesh);

// The pair's material and boundary colour when its contour gives border
// edges: one colour MATERIAL or EQUIMAT and the other of any other type, or
// a TRANSMAT colour and a boundary colour.
bool BorderEdgeColours(const BitmapModel& m, int a, int b, int& material, int& boundary);

// The fingerprint of what a mesh is made from: the pixels and the bitmap's
// size, `pixs`, `tris`, the contour margin `strm` and each calculated
// colour's type, mesh size and whether it is an adiabatic boundary
// (CalculatedColours: a colour that is not present takes no part). Equal fingerprints
// give the same mesh.
std::string MeshSourceFingerprint(const BitmapModel& m);

// What the mesh file a calculation would read records of its source.
enum class MeshSource {
    None,       // no mesh file
    Unrecorded, // a mesh file without the record (an earlier build's)
    Model,      // made from the model as it is now
    Other,      // made from another model or from this one before an edit
};
// Looks at the first lines of the mesh file ReadMeshFile would read.
MeshSource KeptMeshSource(const BitmapModel& m, const common::RunFolder& workFolder);
// The record (the F line's fingerprint) of the mesh file at the path; empty
// for a file without one, or none that can be read.
std::string MeshFileRecord(const std::string& path);

// Writes "tmp.tri" of the working folder from the contours, their points
// and the triangles, recording the model's MeshSourceFingerprint;
// EngineError FileOpen when it cannot be written (refused without a folder).
void WriteMeshFile(const BitmapModel& m, const ContourSet& c, const std::vector<MeshTriangle>& triangles,
                   const common::RunFolder& workFolder);

// Reads "tmp.tri" of the working folder (else the data file's name with
// ".tri") with its record (Mesh::source). Each border
// edge's zone goes to its boundary colour's record, and each colour's first
// triangle and triangle count are taken from the T lines. A missing file is
// EngineError FileOpen, a line that breaks the rules EngineError Syntax with
// its number; the arrays grow with the lines read and the D line's counts
// are only compared with them.
void ReadMeshFile(BitmapModel& m, const common::RunFolder& workFolder, Mesh& mesh);

// Links every triangle with the triangles across its sides (the one with
// the side in the opposite direction); polls Esc every 501st triangle.
void BuildMeshNeighbours(Mesh& mesh, EngineHost& host);

} // namespace dralo
