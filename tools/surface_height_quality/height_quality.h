#pragma once
// Height of every triangle of a surface above a boundary triangle surface,
// measured along the triangle's normal from its centre, with its size and
// the angle against the boundary triangle that the normal line hits.

#include <vector>

#include "src/mesh/polyhedron.h"

namespace surface_height_quality {

// Height of a triangle whose normal line hits no boundary triangle.
constexpr double kNoHeight = 1e6;

// One value (or 3 for the vectors) per triangle, in triangle order.
struct HeightQualities {
  std::vector<double> height;         // line parameter of the nearest crossing
  std::vector<double> area;
  std::vector<double> minEdgeLength;
  std::vector<double> maxEdgeLength;
  std::vector<double> avrEdgeLength;
  std::vector<double> quality;        // height / longest side (1e10 for a collapsed triangle)
  std::vector<double> normal;         // unit normal, zero for a degenerate triangle
  std::vector<double> gradient;       // unit normal of the hit boundary triangle, or zero
  std::vector<double> angle;          // between normal and gradient, radians
};

// The boundary must carry its face normals (polyhedron_compute_point_normals).
// A degenerate triangle has no normal line: height kNoHeight, no hit.
HeightQualities compute_height_qualities(const Polyhedron *surface, const Polyhedron *boundary);

}  // namespace surface_height_quality
