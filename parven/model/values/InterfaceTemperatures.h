// The temperatures on the interfaces between touching colours: for every
// pair of colours that meet on a face between two cells, one of them MATERIAL
// or EQUIMAT, the area of their interface, its area-weighted mean temperature
// and the lowest and highest node temperature on it.
#pragma once
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/store/ShapeModel.h"

#include <span>
#include <vector>

namespace parven {

struct InterfaceRecord {
    double area = 0;            // model units squared
    double temperatureSum = 0;  // Σ area · mean temperature of each triangle
    float minimum = 1.0e38f;    // °C, over the triangles' nodes
    float maximum = -1.0e38f;

    double Mean() const { return temperatureSum / area; }
};

// The record of colours a and b.
constexpr std::size_t InterfaceIndex(int a, int b)
{
    return a < b ? std::size_t(a) * 256 + std::size_t(b) : std::size_t(b) * 256 + std::size_t(a);
}

// 65536 records, by InterfaceIndex. Each face is split into two triangles
// along its F1-F3 diagonal; a triangle with a corner without a node or of
// area 0 adds nothing. EngineError Memory when the table cannot be had.
std::vector<InterfaceRecord> ComputeInterfaceTemperatures(const ShapeModel& m, const CalcMesh& mesh,
                                                          std::span<const double> temperature);

} // namespace parven
