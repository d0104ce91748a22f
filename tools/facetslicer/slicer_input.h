#pragma once
// The polygon surface as the flat arrays that the cut takes.

#include <vector>

#include "src/primary_geometry/polyhedral_complex.h"

namespace facetslicer {

struct FlatSurface {
  std::vector<int> faces;       // the face vertex lists one after another
  std::vector<int> face_edges;  // the edge of every face side, parallel to faces
  std::vector<int> offsets;     // nfaces + 1 entries
  std::vector<int> flags;       // 1 selected for the cut, 0 not
  std::vector<int> edge_faces;  // first and second face of every edge (-1 when none)
};

// The material of a face; 0 for a surface without materials.
int face_material(const PolyhedralComplex *surface, int face);

// Flattens a built surface. With material >= 0 only the faces of that
// material are selected. Prints "Non-manifold edges found" once for every
// edge of more than two faces; only its first two faces take part.
FlatSurface flatten_surface(const PolyhedralComplex *surface, int material);

}  // namespace facetslicer
