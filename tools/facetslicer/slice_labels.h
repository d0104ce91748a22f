#pragma once
// The side of the cutting surface on which each face of a cut surface lies.

#include <vector>

#include "src/primary_geometry/polyhedral_complex.h"
#include "tools/facetslicer/face_cut.h"

namespace facetslicer {

enum SliceLabel : int {
  SLICE_OUTSIDE = 0,  // positive side of the plane, outside the sphere
  SLICE_INSIDE = 1,   // negative side, inside the sphere
  SLICE_ON = 2,       // every vertex within epsilon of the surface
};

// The cutting surface as the user gave it: a sphere when radius > 0, else
// the plane through point with the normal as given (not made unit length).
struct SliceSurface {
  double point[3];
  double normal[3];
  double radius;
  double epsilon;
};

// One label per cut cell (points 3 doubles each): the first vertex off the
// surface by more than epsilon decides. Cells without vertices and cells
// whose origin is not of `material` (when material >= 0) get SLICE_OUTSIDE.
std::vector<int> label_cut_cells(const SurfaceCut *cut, const PolyhedralComplex *surface, int material,
                                 const SliceSurface *slice);

// Labels combined with the source mesh's cell mask (absent: all 0):
// (M + 1) * label + mask of the cell's origin, M the largest mask value.
std::vector<int> combine_with_mask(const std::vector<int> &labels, const std::vector<int> &origins,
                                   const std::vector<int> &cell_mask, int ncells);

}  // namespace facetslicer
