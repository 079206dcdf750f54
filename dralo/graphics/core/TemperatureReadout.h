// The temperature under a point of the picture, for the status bar: linear
// in the triangle holding the point, found through a grid over the
// triangles' boxes so that a mouse move does not scan the whole mesh; in a
// zone that is not meshed, the zone colour's temperature (the zone found by
// the nearest of the zones' border edges along the point's row); off both,
// nothing.
#pragma once
#include "dralo/model/results/MeshResults.h"
#include "dralo/model/store/BitmapModel.h"

#include <optional>
#include <string>
#include <vector>

namespace dralo {

class TemperatureReadout {
  public:
    // The grid over the triangles of the results (kept by reference, with
    // the model, for the readout's life).
    TemperatureReadout(const BitmapModel& m, const MeshResults& r);

    // At a mesh point (1/16 pixel).
    std::optional<double> TemperatureAt(double x, double y) const;
    // " %.*f" of it with the decimals, empty where there is none.
    std::string TextAt(double x, double y, int decimals) const;

  private:
    std::optional<double> InTriangle(double x, double y) const;
    std::optional<double> InZone(double x, double y) const;
    int Cell(double v, double lo, int n) const;

    const BitmapModel& m_model;
    const MeshResults& m_results;
    double m_x0 = 0, m_y0 = 0, m_cell = 1, m_perCell = 1;
    int m_nx = 0, m_ny = 0;
    std::vector<std::uint32_t> m_start; // per cell, into m_items
    std::vector<std::uint32_t> m_items; // triangle numbers
};

} // namespace dralo
