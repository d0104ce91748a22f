#pragma once
// The cut of a polygon surface by a plane or a sphere: afterwards no face
// crosses the cutting surface. Crossed edges get new points, a face crossed
// twice is split along its chord into two polygons, and a face that gains a
// single new point takes it into its vertex list.

#include <vector>

namespace facetslicer {

// The largest face the cut handles; larger faces are left whole.
constexpr int kMaxCutFaceSize = 100;

// The result of a cut. Points are the surface's points followed by the new
// ones (dim doubles each); cells are the kept faces in face order, then the
// new polygons; origin is the input face of each output cell.
struct SurfaceCut {
  int npoints = 0;
  std::vector<double> points;
  int ncells = 0;
  std::vector<int> cells;    // flat vertex list
  std::vector<int> offsets;  // ncells + 1 entries
  std::vector<int> origins;
};

// Cuts the faces (faces[offsets[f] .. offsets[f + 1] - 1]) by the plane
// through p with normal n, or, for a zero normal with R > 0, by the sphere of
// centre p and radius R. Faces are selected by a flag > 0 (all when
// face_flags is null); edges are (first, second) point pairs with their
// first and second face (-1 when none) in edge_faces, and face_edges holds
// the edge of every face side, parallel to faces. new_point_edges and
// new_point_params receive the edge and parameter of each new point when
// given (the parameters only together with the edges). Returns 0, or 1 with
// nothing produced when the cutting surface is refused.
int chop_sausage_plane_cells(int npoints, const double *points, int dim, int nfaces, const int *faces,
                             const int *offsets, const int *face_flags, int nedges, const int *edges,
                             const int *edge_faces, const int *face_edges, const double *p, double R,
                             const double *n, double eps, SurfaceCut *out, std::vector<int> *new_point_edges,
                             std::vector<double> *new_point_params);

}  // namespace facetslicer
