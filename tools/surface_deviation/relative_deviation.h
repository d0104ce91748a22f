#pragma once
// Deviation of a polygon surface from a boundary surface relative to the
// local edge length: for a face the mean length of its sides, for a point the
// mean length of the edges at it.

#include <vector>

#include "src/primary_geometry/polyhedral_complex.h"

namespace surface_deviation {

// Relative errors below this are not counted.
constexpr double kRelativeThreshold = 1e-8;

struct RelativeDeviation {
  int count = 0;          // items whose height reaches the threshold
  double maximum = -1.0;  // the largest relative error among them
  int item = -1;          // its face or point, -1 for none
};

// Faces by |centre height| over the mean side length; faces without vertices
// are not counted.
RelativeDeviation face_relative_deviation(const PolyhedralComplex *surface, const std::vector<double> &centre_heights);
// Points by |point height| over the mean length of their edges; points on no
// edge are not counted.
RelativeDeviation point_relative_deviation(const PolyhedralComplex *surface, const std::vector<double> &point_heights);

// "Center deviation:" and its lines.
void print_center_deviation(const RelativeDeviation &d);
// "Point deviation:" and its lines.
void print_point_deviation(const RelativeDeviation &d);

}  // namespace surface_deviation
