#pragma once
// The cut of a triangle surface by a family of parallel planes into slabs,
// each triangle labelled with its slab.

#include <vector>

namespace facetslicer {

// The cut surface: points (dim doubles each), triangles (three point
// indices each), the value of each triangle's source triangle and its slab
// (0 below the first plane, nparts - 1 above the last).
struct SlabCut {
  int npoints = 0;
  std::vector<double> points;
  int ntriangles = 0;
  std::vector<int> triangles;
  std::vector<int> values;
  std::vector<int> labels;
};

// Cuts by nparts - 1 planes of normal dir (dim doubles, dim 2 or 3): plane k
// passes through origin + (step[0] + ... + step[k]) * dir / |dir|. Ends the
// process with status 1 for a zero direction or an edge crossing a plane at
// too flat an angle.
void chop_sausage(int npoints, const double *points, int dim, int ntriangles, const int *triangles,
                  const int *values, const double *origin, const double *dir, int nparts, const double *step,
                  double eps, SlabCut *out);

}  // namespace facetslicer
